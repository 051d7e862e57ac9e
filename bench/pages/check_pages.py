#!/usr/bin/python3
"""An independent check of pages against their truth, from the pixels alone.

For each of the 361 points (placed by the truth's four corners, so turned
pages too) it looks at the ink around the point with the stone radius the
route recorded (or 0.45 of the smaller spacing):
- rays from 0.55 of the radius to 1 px past it: on a stone nearly every ray meets ink
  (the disc or its outline); on an empty point only the rays along the lines;
- the annulus 0.5-0.8 of the radius: mostly ink on a black stone, mostly paper
  on a white one (the digits take a part of it);
- the disc 0.45 of the radius: a numbered or marked stone has ink of the other
  colour there, an unnumbered stone none.
Each point must agree with the truth: empty/black/white, and numbered-or-marked
or plain.  Pages with an "ink_note" or a scan get the same test; they are
reported apart so that a failing variant does not hide a failing clean page.

usage: check_pages.py ROUTE_DIR... [--root EXTRA_PAGES_DIR] [--show N]
"""
import json
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pagelib as P  # noqa: E402

RAYS = 64


def features(ink, x, y, r):
    h, w = ink.shape

    def sample(xs, ys):
        xi = np.clip(np.floor(xs).astype(int), 0, w - 1)
        yi = np.clip(np.floor(ys).astype(int), 0, h - 1)
        return ink[yi, xi]
    ang = np.linspace(0, 2 * math.pi, RAYS, endpoint=False)
    rad = np.arange(0.55 * r, r + 1.0, 0.35)
    xs = x + np.outer(np.cos(ang), rad)
    ys = y + np.outer(np.sin(ang), rad)
    ray_hit = sample(xs, ys).any(axis=1).mean()
    # annulus and disc on a fine polar grid (equal area per sample)
    ang2 = np.linspace(0, 2 * math.pi, 96, endpoint=False)
    ann_r = np.sqrt(np.linspace((0.5 * r) ** 2, (0.8 * r) ** 2, 10))
    ann = sample(x + np.outer(np.cos(ang2), ann_r), y + np.outer(np.sin(ang2), ann_r)).mean()
    disc_r = np.sqrt(np.linspace(0, (0.45 * r) ** 2, 12))
    disc = sample(x + np.outer(np.cos(ang2), disc_r), y + np.outer(np.sin(ang2), disc_r)).mean()
    return ray_hit, ann, disc


def judge(ray_hit, ann, disc):
    """(state, content): state E/B/W, content True (digits or mark), False, None (unsure)."""
    if ray_hit < 0.8:
        return 'E', None
    if ann >= 0.55:
        other = 1.0 - disc
        return 'B', (True if other > 0.04 else False if other < 0.02 else None)
    return 'W', (True if disc > 0.04 else False if disc < 0.02 else None)


def check_page(json_path):
    t = json.load(open(json_path))
    ink = P.read_bmp1(os.path.join(os.path.dirname(json_path), t['image']))
    if t.get('ink') == 'white on black':
        ink = ~ink
    g = t['grid_px']
    r = t.get('render', {}).get('stone_radius_px') or 0.45 * min(g['spacing_x'], g['spacing_y'])
    truth = {(s['col'], s['row']): s for s in t['stones']}
    bad = []
    for col in range(1, 20):
        for row in range(1, 20):
            x, y = P.point_xy(g, col, row)
            f = features(ink, x, y, r)
            state, content = judge(*f)
            s = truth.get((col, row))
            want = s['colour'] if s else 'E'
            want_content = s is not None and (s['number'] is not None or 'mark' in s)
            if state != want or (s is not None and content != want_content):
                bad.append((col, row, want, want_content, state, content, [round(v, 2) for v in f]))
    return t, bad


def check_dir(route_dir, root=None, show=3):
    names = sorted(n for n in os.listdir(route_dir) if n.endswith('.json'))
    failed = 0
    by_kind = {}
    for n in names:
        t, bad = check_page(os.path.join(route_dir, n))
        kind = t['variant']
        k = by_kind.setdefault(kind, [0, 0, 0])
        k[0] += 1
        k[1] += 361 - len(bad)
        k[2] += 361
        if bad:
            failed += 1 if kind == 'clean' else 0
            print('%s: %d points disagree, e.g. %s' % (n, len(bad), bad[:show]))
    for kind, (pages, ok, all_) in sorted(by_kind.items()):
        print('%s %-8s %3d pages, %d/%d points agree' % (os.path.basename(route_dir.rstrip('/')), kind,
                                                          pages, ok, all_))
    return failed


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    failed = sum(check_dir(d) for d in args)
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
