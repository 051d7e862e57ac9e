"""Measuring the grid on a rendered page, for routes whose drawing we do not
place pixel by pixel (TeX): the 19 lines each way are found as peaks of a
thin-stroke profile near where the typesetter was told to put them, the 17
inner ones fitted to a regular lattice (edge lines may be heavier or framed),
and the result checked against the spacing the typesetter was given and the
centres of isolated black stones."""
import numpy as np

import pagelib as P


def thin_profile(ink, axis, max_run):
    """Per column (axis=0: vertical lines) the count of ink pixels lying in
    runs across the line no longer than max_run: long strokes of lines count,
    stones and wide glyphs do not."""
    a = ink if axis == 0 else ink.T
    h, w = a.shape
    # run lengths along each row
    runs = np.zeros_like(a, dtype=np.int32)
    for y in range(h):
        row = a[y]
        if not row.any():
            continue
        d = np.diff(np.concatenate(([0], row.astype(np.int8), [0])))
        starts = np.nonzero(d == 1)[0]
        ends = np.nonzero(d == -1)[0]
        for s, e in zip(starts, ends):
            runs[y, s:e] = e - s
    thin = a & (runs <= max_run)
    return thin.sum(axis=0).astype(float)


def long_profile(ink, axis, min_run):
    """Per column (axis=0) the count of ink pixels in runs along the line of at
    least min_run: lines of any weight count, glyphs do not."""
    a = ink.T if axis == 0 else ink      # runs along the line direction
    h, w = a.shape
    out = np.zeros(h)
    for y in range(h):
        d = np.diff(np.concatenate(([0], a[y].astype(np.int8), [0])))
        starts = np.nonzero(d == 1)[0]
        ends = np.nonzero(d == -1)[0]
        ln = ends - starts
        out[y] = ln[ln >= min_run].sum()
    return out


def peak_centre(profile, x, half):
    lo, hi = int(round(x - half)), int(round(x + half)) + 1
    seg = profile[max(0, lo):hi]
    if seg.size == 0 or seg.max() <= 0:
        return None
    pk = int(np.argmax(seg)) + max(0, lo)
    top = profile[pk]
    l, r = pk, pk
    while l - 1 >= 0 and profile[l - 1] >= 0.5 * top:
        l -= 1
    while r + 1 < len(profile) and profile[r + 1] >= 0.5 * top:
        r += 1
    idx = np.arange(l, r + 1)
    return float((profile[idx] * (idx + 0.5)).sum() / profile[idx].sum())


def find_lines(profile, first_guess, step, search):
    """The 19 line centres: the lattice offset with the most thin ink near the
    guess, then each line's centroid within a third of a step."""
    best, best_off = -1, 0
    for off in np.arange(-search, search + 0.01, 0.5):
        s = 0.0
        for i in range(19):
            x = int(round(first_guess + off + i * step))
            if 0 <= x < len(profile):
                s += profile[max(0, x - 1):x + 2].sum()
        if s > best:
            best, best_off = s, off
    return [peak_centre(profile, first_guess + best_off + i * step, 0.25 * step) for i in range(19)]



def lattice(centres):
    """Least squares on the inner lines that show (a line hidden under stones
    all along has no centre): (first, step, max inner residual, lines used)."""
    i = np.array([k for k in range(1, 18) if centres[k] is not None])
    if len(i) < 10:
        raise RuntimeError('fewer than 10 inner lines show: %s' % centres)
    v = np.array([centres[k] for k in i])
    while True:
        b, a = np.polyfit(i, v, 1)
        r = np.abs(a + b * i - v)
        # a line covered by stones for most of its length may peak on a digit: drop it
        if r.max() <= 0.02 * b + 0.5 or len(i) <= 10:
            break
        worst = int(np.argmax(r))
        i, v = np.delete(i, worst), np.delete(v, worst)
    return a, b, float(r.max()), len(i)


def measure_grid(ink, guess_x0, guess_y0, sx, sy, line_px):
    max_run = max(3, int(round(line_px * 2 + 1)))
    px = thin_profile(ink, 0, max_run)
    py = thin_profile(ink, 1, max_run)
    cx = find_lines(px, guess_x0, sx, 0.6 * sx)
    cy = find_lines(py, guess_y0, sy, 0.6 * sy)
    ax, bx, rx, nx = lattice(cx)
    ay, by, ry, ny = lattice(cy)
    # the edge lines, of any weight: long runs near where the lattice puts them
    lx = long_profile(ink, 0, int(1.5 * sy))
    ly = long_profile(ink, 1, int(1.5 * sx))

    def off(prof, at, half):
        c = peak_centre(prof, at, half)
        return None if c is None else round(c - at, 2)     # None: the edge is covered by stones
    ex = (off(lx, ax, 0.3 * bx), off(lx, ax + 18 * bx, 0.3 * bx))
    ey = (off(ly, ay, 0.3 * by), off(ly, ay + 18 * by, 0.3 * by))
    grid = P.grid_dict(ax, ay, ax + 18 * bx, ay + 18 * by, bx, by)
    info = {'line_residual_max_px': round(max(rx, ry), 2), 'inner_lines_used': [nx, ny],
            'edge_line_offsets_px': {'left': ex[0], 'right': ex[1], 'top': ey[0], 'bottom': ey[1]}}
    return grid, info


def black_stone_offsets(ink, grid, stones, r, line_px):
    """Centre offsets (dx, dy) of isolated black stones: the disc's ink box with
    the bands of its own two lines masked out."""
    occ = {(s['col'], s['row']) for s in stones}
    out = []
    for s in stones:
        if s['colour'] != 'B':
            continue
        c, rr = s['col'], s['row']
        if any(n in occ for n in P.neighbours(c, rr)):
            continue
        x, y = P.point_xy(grid, c, rr)
        m = int(r * 1.25)
        x0, y0 = int(x) - m, int(y) - m
        if x0 < 0 or y0 < 0:
            continue
        win = ink[y0:y0 + 2 * m + 1, x0:x0 + 2 * m + 1].copy()
        band = int(line_px) + 2
        cxw, cyw = int(round(x - x0)), int(round(y - y0))
        # the point's own lines out: what is left of the disc is symmetric about its centre
        win[max(0, cyw - band):cyw + band + 1, :] = False
        win[:, max(0, cxw - band):cxw + band + 1] = False
        wide = win
        ys, xs = np.nonzero(wide)
        if len(xs) == 0:
            continue
        bx = (xs.min() + xs.max() + 1) / 2.0 + x0
        by = (ys.min() + ys.max() + 1) / 2.0 + y0
        out.append((bx - x, by - y))
    return out
