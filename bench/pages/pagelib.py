"""Shared pieces of the page generators: game records, diagram truth, 1-bit BMP
pages, variants, the manifest.

The truth of a diagram comes from the game record alone (replayed with
captures), never from a recogniser; each route then draws exactly that truth
and records where it put the grid.  Conventions are those of the shared page
corpus: col/row 1..19 from the image's top-left (SGF letters), pixel
coordinates continuous (pixel i spans [i, i+1), so the centre of a one-pixel
line at column i is i + 0.5), x right, y down.
"""
import json
import math
import os
import re
import struct

import numpy as np
from PIL import Image, ImageFilter

# ---------------------------------------------------------------------------
# Game records


class Game:
    def __init__(self, path, name):
        self.path = path
        self.name = name
        text = open(path, encoding='utf-8').read()
        self.info = {}
        for key in ('PB', 'PW', 'BR', 'WR', 'EV', 'DT', 'RE', 'KM', 'RO', 'PC', 'HA'):
            m = re.search(r'(?<![A-Z])' + key + r'\[((?:\\.|[^\]])*)\]', text)
            if m:
                self.info[key] = m.group(1).replace('\\]', ']')
        # setup stones of the root node (handicap), then the main line
        root_end = text.find(';', text.find(';') + 1)
        root = text[:root_end if root_end > 0 else len(text)]
        self.setup = []
        for colour, key in (('B', 'AB'), ('W', 'AW')):
            m = re.search(r'(?<![A-Z])' + key + r'((?:\[[a-s]{2}\])+)', root)
            if m:
                for v in re.findall(r'\[([a-s]{2})\]', m.group(1)):
                    self.setup.append((colour, ord(v[0]) - 96, ord(v[1]) - 96))
        body = re.sub(r'C\[(?:\\.|[^\]])*\]', '', text[len(root):])
        self.moves = []
        for c, v in re.findall(r';\s*([BW])\[([a-s]{0,2})\]', body):
            self.moves.append((c, ord(v[0]) - 96, ord(v[1]) - 96) if len(v) == 2 else (c, None, None))
        self.boards = self._replay()

    def _replay(self):
        """boards[k] = {(col,row): colour} after move k (k = 0: the setup)."""
        board = {}
        for c, x, y in self.setup:
            board[(x, y)] = c
        boards = [dict(board)]
        for k, (c, x, y) in enumerate(self.moves, 1):
            if x is not None:
                if (x, y) in board:
                    raise ValueError('%s: move %d on an occupied point' % (self.name, k))
                board[(x, y)] = c
                other = 'W' if c == 'B' else 'B'
                for n in neighbours(x, y):
                    if board.get(n) == other:
                        grp, libs = group(board, n)
                        if not libs:
                            for p in grp:
                                del board[p]
                grp, libs = group(board, (x, y))
                if not libs:
                    raise ValueError('%s: move %d is suicide' % (self.name, k))
            boards.append(dict(board))
        return boards


def neighbours(x, y):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if 1 <= x + dx <= 19 and 1 <= y + dy <= 19:
            yield (x + dx, y + dy)


def group(board, p):
    c = board[p]
    seen, stack, libs = {p}, [p], set()
    while stack:
        q = stack.pop()
        for n in neighbours(*q):
            if n not in board:
                libs.add(n)
            elif board[n] == c and n not in seen:
                seen.add(n)
                stack.append(n)
    return seen, libs


# ---------------------------------------------------------------------------
# Diagram truth

MARKS = ['triangle', 'square', 'circle', 'cross']
MARK_TEXT = {'triangle': 'marked stone', 'square': 'square-marked stone',
             'circle': 'circle-marked stone', 'cross': 'cross-marked stone'}


def split_moves(n_moves, per, numbering, join_last=10):
    """Diagrams (first, last) of per moves each; modulo100 also ends one at every
    hundredth move; a last diagram of join_last moves or fewer joins the one before."""
    out, a = [], 1
    while a <= n_moves:
        b = min(a + per - 1, n_moves)
        if numbering == 'modulo100':
            b = min(b, ((a - 1) // 100 + 1) * 100)
        out.append([a, b])
        a = b + 1
    if len(out) > 1 and out[-1][1] - out[-1][0] + 1 <= join_last and numbering != 'modulo100':
        out[-2][1] = out[-1][1]
        out.pop()
    return out


def plan(game, per, numbering):
    """The diagrams of a series: per moves each, or the list given."""
    if isinstance(per, (list, tuple)):
        return [list(d) for d in per]
    return split_moves(len(game.moves), per, numbering)


def per_of(per):
    """The moves per diagram a series name shows: the largest diagram of a given list."""
    if isinstance(per, (list, tuple)):
        return max(b - a + 1 for a, b in per)
    return per


def offset_of(numbering, first):
    if numbering == 'continuous':
        return 0
    if numbering == 'restart':
        return first - 1
    if numbering == 'modulo100':
        return (first - 1) // 100 * 100
    raise ValueError(numbering)


def diagram_truth(game, first, last, numbering, marks=MARKS):
    """What a book draws for moves first..last: the position before `first`
    unnumbered, every move numbered where its point is still free in the
    drawing (captured stones stay drawn), the rest as off-board moves "N at M";
    an unnumbered stone played at gets the next mark of `marks`, round again
    when they run out."""
    offset = offset_of(numbering, first)
    shown = {}      # (col,row) -> stone dict
    for p, c in game.boards[first - 1].items():
        shown[p] = {'col': p[0], 'row': p[1], 'colour': c, 'number': None}
    off = []
    used = 0
    for m in range(first, last + 1):
        c, x, y = game.moves[m - 1]
        if x is None:
            raise ValueError('passes are not drawn')
        num = m - offset
        if (x, y) not in shown:
            shown[(x, y)] = {'col': x, 'row': y, 'colour': c, 'number': num, 'move': m}
            continue
        s = shown[(x, y)]
        if s['number'] is not None:
            text = '%d at %d' % (num if numbering != 'modulo100' else m, s['number'])
        else:
            if 'mark' not in s:
                # past the last kind of mark a book reuses them (the caption is then
                # ambiguous on the page; the truth says which point was played)
                s['mark'] = marks[used % len(marks)]
                used += 1
            text = '%d at %s' % (num if numbering != 'modulo100' else m, MARK_TEXT[s['mark']])
        off.append({'move': m, 'number': num if numbering != 'modulo100' else m,
                    'colour': c, 'col': x, 'row': y, 'text': text})
    stones = sorted(shown.values(), key=lambda s: (s['row'], s['col']))
    return {'first_move': first, 'last_move': last, 'numbering': numbering,
            'offset': offset, 'stones': stones, 'off_board_moves': off}


# ---------------------------------------------------------------------------
# Pages


def write_bmp1(path, bits, dpi):
    """bits: 2-D bool array, True = ink.  BMP v3, 1 bpp, palette 0 black 1 white,
    bottom-up rows, resolution field = dpi."""
    h, w = bits.shape
    row_bytes = ((w + 31) // 32) * 4
    white = ~bits
    packed = np.packbits(white, axis=1)
    buf = np.zeros((h, row_bytes), dtype=np.uint8)
    buf[:, :packed.shape[1]] = packed
    data = buf[::-1].tobytes()
    ppm = int(round(dpi / 0.0254))
    off = 14 + 40 + 8
    head = struct.pack('<2sIHHI', b'BM', off + len(data), 0, 0, off)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 1, 0, len(data), ppm, ppm, 2, 2)
    pal = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    with open(path, 'wb') as f:
        f.write(head + info + pal + data)


def read_bmp1(path):
    """The ink of a 1-bit page as a bool array (True = ink), honouring the palette."""
    im = Image.open(path)
    return np.array(im.convert('L')) < 128


def threshold(grey, level=128):
    """grey: PIL L image or array (0 black .. 255 white) -> bool ink."""
    a = np.asarray(grey)
    return a < level


def rotate_point(x, y, angle_deg, w, h, W, H):
    """Where (x, y) of a w x h image lands when PIL's rotate(angle, expand=True)
    turns it counter-clockwise into a W x H image."""
    t = math.radians(angle_deg)
    dx, dy = x - w / 2.0, y - h / 2.0
    # counter-clockwise on the screen (y down)
    nx = dx * math.cos(t) + dy * math.sin(t)
    ny = -dx * math.sin(t) + dy * math.cos(t)
    return nx + W / 2.0, ny + H / 2.0


def rotated_grid(grid, angle, w, h, W, H):
    g = dict(grid)
    for k in ('top_left', 'top_right', 'bottom_left', 'bottom_right'):
        x, y = rotate_point(grid[k][0], grid[k][1], angle, w, h, W, H)
        g[k] = [round(x, 1), round(y, 1)]
    return g


def scan_variant(grey, dpi, rng, angle=None, level=None, blur=True, specks=True):
    """A scanned look: turned (bicubic, the canvas grows), blurred, specks of dust
    and of missing ink, thresholded at a random level.  Returns (bits, angle, level)."""
    if angle is None:
        angle = rng.choice([-1, 1]) * rng.uniform(0.3, 1.5)
    if level is None:
        level = rng.randint(110, 150)
    im = grey.rotate(angle, resample=Image.BICUBIC, expand=True, fillcolor=255)
    if blur:
        im = im.filter(ImageFilter.GaussianBlur(0.45 * dpi / 300.0))
    a = np.array(im, dtype=np.uint8)
    if specks:
        h, w = a.shape
        n = int(h * w * 0.00025)
        for _ in range(n):
            y, x = rng.randrange(h), rng.randrange(w)
            r = rng.randint(0, 2)
            val = 0 if a[y, x] > 128 else 255
            a[max(0, y - r):y + r + 1, max(0, x - r):x + r + 1] = val
    return a < level, angle, level


def ink_variant(grey, dpi, heavier):
    """Heavier or lighter ink: the grey page blurred a little and thresholded
    high (ink spreads) or low (ink thins)."""
    im = grey.filter(ImageFilter.GaussianBlur((0.6 if heavier else 0.5) * dpi / 300.0))
    level = 185 if heavier else 95
    return np.asarray(im) < level, level


def save_page(out_dir, base, bits, truth):
    os.makedirs(out_dir, exist_ok=True)
    h, w = bits.shape
    truth['width'], truth['height'] = int(w), int(h)
    truth['image'] = base + '.bmp'
    write_bmp1(os.path.join(out_dir, base + '.bmp'), bits, truth['dpi'])
    with open(os.path.join(out_dir, base + '.json'), 'w') as f:
        json.dump(order_truth(truth), f, indent=1)


KEY_ORDER = ['image', 'game', 'dpi', 'board_size', 'first_move', 'last_move', 'numbering',
             'offset', 'variant', 'series', 'diagram', 'diagrams_in_series', 'diagram_title',
             'ink', 'font', 'width', 'height', 'grid_px', 'grid_px_measured', 'render', 'stones',
             'off_board_moves', 'rotation_deg', 'threshold', 'rotation_note']


def order_truth(t):
    out = {k: t[k] for k in KEY_ORDER if k in t}
    for k in t:
        if k not in out:
            out[k] = t[k]
    return out


def grid_dict(x0, y0, x1, y1, sx, sy):
    return {'top_left': [round(x0, 1), round(y0, 1)], 'top_right': [round(x1, 1), round(y0, 1)],
            'bottom_left': [round(x0, 1), round(y1, 1)], 'bottom_right': [round(x1, 1), round(y1, 1)],
            'spacing_x': round(sx, 2), 'spacing_y': round(sy, 2)}


def point_xy(grid, col, row):
    """Pixel centre of a point from the four corners (bilinear: a turned page too)."""
    u, v = (col - 1) / 18.0, (row - 1) / 18.0
    tl, tr, bl, br = (grid[k] for k in ('top_left', 'top_right', 'bottom_left', 'bottom_right'))
    x = (1 - v) * ((1 - u) * tl[0] + u * tr[0]) + v * ((1 - u) * bl[0] + u * br[0])
    y = (1 - v) * ((1 - u) * tl[1] + u * tr[1]) + v * ((1 - u) * bl[1] + u * br[1])
    return x, y


# ---------------------------------------------------------------------------
# Manifest

MANIFEST_HEAD = ['image', 'game', 'series', 'diagram', 'moves', 'numbering', 'offset', 'dpi',
                 'variant', 'size', 'stones', 'off_board', 'route', 'font']


def write_manifest(root):
    rows = []
    for sub in sorted(os.listdir(root)):
        d = os.path.join(root, sub)
        if not os.path.isdir(d) or sub == 'games' or os.path.islink(d):
            continue
        for name in sorted(os.listdir(d)):
            if not name.endswith('.json'):
                continue
            t = json.load(open(os.path.join(d, name)))
            rows.append([sub + '/' + t['image'], t['game'], t['series'], str(t['diagram']),
                         '%d-%d' % (t['first_move'], t['last_move']), t['numbering'],
                         str(t['offset']), str(t['dpi']), t['variant'],
                         '%dx%d' % (t['width'], t['height']), str(len(t['stones'])),
                         str(len(t['off_board_moves'])), sub, t.get('font', '')])
    with open(os.path.join(root, 'MANIFEST.tsv'), 'w') as f:
        f.write('\t'.join(MANIFEST_HEAD) + '\n')
        for r in rows:
            f.write('\t'.join(r) + '\n')
    return len(rows)


def mark_ready(root, route):
    path = os.path.join(root, 'READY')
    have = open(path).read().split() if os.path.exists(path) else []
    if route not in have:
        with open(path, 'a') as f:
            f.write(route + '\n')


def ensure_games(root, corpus):
    """games/ at the root: the corpus's records (linked) and any of our own."""
    g = os.path.join(root, 'games')
    os.makedirs(g, exist_ok=True)
    src = os.path.join(corpus, 'games')
    for name in sorted(os.listdir(src)):
        dst = os.path.join(g, name)
        if not os.path.lexists(dst):
            os.symlink(os.path.abspath(os.path.join(src, name)), dst)
    return g
