"""Book-style Go diagrams drawn with PIL: the board, stones, numbers, marks and
the caption, every measure taken from a style.  Used by the draw and crowded
routes.

Drawn four times finer than the page and reduced by averaging, so circles and
digits have the soft edges of a rasterised print before the threshold; lines
are placed on whole page pixels so that a line of the style's width is
exactly that many pixels wide.  The truth's grid is fitted to the centres the
drawing actually used.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

import pagelib as P

SS = 4  # drawing scale over the page

FONT_DIRS = ['/usr/share/fonts/truetype/dejavu', '/usr/share/fonts/truetype/liberation',
             '/usr/share/fonts/truetype/liberation2', '/usr/share/fonts/opentype/urw-base35']


def font_path(name):
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return p
    raise FileNotFoundError(name + ' (install the Debian font packages listed in README.md)')


_font_cache = {}


def font(name, px):
    key = (name, int(px))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(font_path(name), int(px))
    return _font_cache[key]


def digit_height(name):
    """Height of the digit 0 of a font at 1000 px, in px (for sizing by digit height)."""
    f = font(name, 1000)
    b = f.getbbox('0')
    return (b[3] - b[1])


def text_mask(text, fname, px, cond=1.0):
    """The ink of a label as an L image (255 = ink), cropped to its ink, condensed."""
    f = font(fname, px)
    l, t, r, b = f.getbbox(text)
    im = Image.new('L', (r - l + 8, b - t + 8), 0)
    ImageDraw.Draw(im).text((4 - l, 4 - t), text, font=f, fill=255)
    box = im.getbbox()
    if box is None:
        return im
    im = im.crop(box)
    if abs(cond - 1.0) > 1e-3:
        im = im.resize((max(1, int(round(im.width * cond))), im.height), Image.LANCZOS)
    return im


class Style:
    """The measures of one series' diagrams.  Lengths in page pixels at `dpi`
    unless named _pt (points) or relative (fractions)."""
    defaults = dict(
        dpi=300, spacing_pt=10.5, aspect=1.0,     # vertical / horizontal spacing
        line_px=1, edge_px=2, edge_mode='centred',  # or 'outer': heavy line outside the thin one
        hoshi=0.09,                                 # hoshi radius / spacing_x, 0 = none
        stone=0.5,                                  # stone radius / min spacing (0.5 touching)
        outline_px=1.5,                             # white stone outline
        digits='DejaVuSans-Bold.ttf', digit_h=0.42,  # digit height / stone diameter
        fit=0.86,                                   # widest label / stone diameter
        three='condense',                           # or 'smaller'
        cond_all=1.0,                               # horizontal scale of every label
        text_font='DejaVuSerif.ttf', text_pt=10.5,
        caption='right', caption_stones=False, title='Diagram {k}: {a}-{b}',
        marks=['triangle', 'square', 'circle', 'cross'], mark_fill=True,
        coords=False, margin_in=0.2,
    )

    def __init__(self, **kw):
        for k, v in self.defaults.items():
            setattr(self, k, kw.pop(k, v))
        if kw:
            raise TypeError('unknown style keys: %s' % sorted(kw))

    def at(self, dpi):
        d = {k: getattr(self, k) for k in self.defaults}
        scale = dpi / float(self.dpi)
        d['dpi'] = dpi
        d['line_px'] = max(1, int(round(self.line_px * scale)))
        d['edge_px'] = max(1, int(round(self.edge_px * scale)))
        d['outline_px'] = self.outline_px * scale
        return Style(**d)

    def as_dict(self):
        return {k: getattr(self, k) for k in self.defaults}


class Board:
    """Page geometry of one diagram: where each line and point lies."""

    def __init__(self, st, x_origin, y_origin):
        self.st = st
        pt = st.dpi / 72.0
        self.sx = st.spacing_pt * pt
        self.sy = self.sx * st.aspect
        self.w = st.line_px
        self.we = st.edge_px
        # line spans (start pixel, width) and the point centres they give
        self.cols, self.xs = self._lines(x_origin, self.sx)
        self.rows, self.ys = self._lines(y_origin, self.sy)
        self.r = st.stone * min(self.sx, self.sy)

    def _lines(self, origin, step):
        spans, centres = [], []
        for i in range(19):
            c = origin + i * step
            thin = int(round(c - self.w / 2.0))
            centres.append(thin + self.w / 2.0)
            if i in (0, 18) and self.we != self.w:
                if self.st.edge_mode == 'centred':
                    start = int(round(c - self.we / 2.0))
                    centres[-1] = start + self.we / 2.0
                elif i == 0:
                    start = thin + self.w - self.we
                else:
                    start = thin
                spans.append((start, self.we))
            else:
                spans.append((thin, self.w))
        return spans, centres

    def fit(self):
        """The regular lattice through the centres the drawing used."""
        def ls(vals):
            n = len(vals)
            mx = (n - 1) / 2.0
            my = sum(vals) / n
            b = sum((i - mx) * (v - my) for i, v in enumerate(vals)) / sum((i - mx) ** 2 for i in range(n))
            a = my - b * mx
            res = max(abs(a + b * i - v) for i, v in enumerate(vals))
            return a, b, res
        ax, bx, rx = ls(self.xs)
        ay, by, ry = ls(self.ys)
        return P.grid_dict(ax, ay, ax + 18 * bx, ay + 18 * by, bx, by), max(rx, ry)


def draw_board(dr, b):
    """Lines and hoshi, at drawing scale."""
    top = b.rows[0][0]
    bottom = b.rows[18][0] + b.rows[18][1]
    left = b.cols[0][0]
    right = b.cols[18][0] + b.cols[18][1]
    for start, w in b.cols:
        dr.rectangle([start * SS, top * SS, (start + w) * SS - 1, bottom * SS - 1], fill=0)
    for start, w in b.rows:
        dr.rectangle([left * SS, start * SS, right * SS - 1, (start + w) * SS - 1], fill=0)
    if b.st.hoshi > 0:
        hr = b.st.hoshi * b.sx
        for c in (4, 10, 16):
            for r in (4, 10, 16):
                x, y = b.xs[c - 1], b.ys[r - 1]
                dr.ellipse([(x - hr) * SS, (y - hr) * SS, (x + hr) * SS, (y + hr) * SS], fill=0)


def draw_stone(page, dr, st, x, y, r, colour, label=None, mark=None, small=False):
    """One stone centred at (x, y) page px, radius r; its number or mark."""
    ow = max(1.0, st.outline_px * (0.8 if small else 1.0))
    box = [(x - r) * SS, (y - r) * SS, (x + r) * SS, (y + r) * SS]
    dr.ellipse(box, fill=0)
    if colour == 'W':
        ri = r - ow
        dr.ellipse([(x - ri) * SS, (y - ri) * SS, (x + ri) * SS, (y + ri) * SS], fill=255)
    ink = 255 if colour == 'B' else 0
    if label is not None:
        put_label(page, st, x, y, r, label, ink)
    if mark is not None:
        draw_mark(dr, x, y, r, mark, ink, st.mark_fill, max(1.0, ow))


def label_mask(st, r, label):
    """The number's ink as the style sets it in a stone of radius r."""
    want_h = st.digit_h * 2 * r * SS
    px = want_h / (digit_height(st.digits) / 1000.0)
    m = text_mask(label, st.digits, int(round(px)), st.cond_all)
    room = st.fit * 2 * r * SS
    if m.width > room:
        if st.three == 'condense' or len(label) < 3:
            m = m.resize((int(room), m.height), Image.LANCZOS)
        else:
            k = room / m.width
            m = text_mask(label, st.digits, int(round(px * k)), st.cond_all)
    return m


def put_label(page, st, x, y, r, label, ink):
    m = label_mask(st, r, label)
    left = int(round(x * SS - m.width / 2.0))
    top = int(round(y * SS - m.height / 2.0))
    page.paste(ink, (left, top, left + m.width, top + m.height), m)


def draw_mark(dr, x, y, r, mark, ink, fill, ow):
    k = 0.55 * r
    if mark == 'triangle':
        pts = [(x, y - k), (x + k * math.sqrt(3) / 2, y + k / 2), (x - k * math.sqrt(3) / 2, y + k / 2)]
        pts = [(px * SS, py * SS) for px, py in pts]
        if fill:
            dr.polygon(pts, fill=ink)
        else:
            dr.line(pts + [pts[0]], fill=ink, width=int(round(ow * SS)))
    elif mark == 'square':
        k *= 0.75
        box = [(x - k) * SS, (y - k) * SS, (x + k) * SS, (y + k) * SS]
        if fill:
            dr.rectangle(box, fill=ink)
        else:
            dr.rectangle(box, outline=ink, width=int(round(ow * SS)))
    elif mark == 'circle':
        k *= 0.8
        dr.ellipse([(x - k) * SS, (y - k) * SS, (x + k) * SS, (y + k) * SS], outline=ink,
                   width=int(round(max(ow, 0.12 * r) * SS)))
    elif mark == 'cross':
        k *= 0.75
        w = int(round(max(ow, 0.12 * r) * SS))
        dr.line([(x - k) * SS, (y - k) * SS, (x + k) * SS, (y + k) * SS], fill=ink, width=w)
        dr.line([(x - k) * SS, (y + k) * SS, (x + k) * SS, (y - k) * SS], fill=ink, width=w)


LETTERS = 'ABCDEFGHJKLMNOPQRST'


def draw_coords(page, dr, st, b):
    f = st.text_font
    px = st.text_pt * 0.85 * st.dpi / 72.0 * SS
    gap = b.r + 0.35 * b.sx
    for i in range(19):
        for y in (b.ys[0] - gap - 0.3 * b.sx, b.ys[18] + gap + 0.3 * b.sx):
            paste_text(page, LETTERS[i], f, px, b.xs[i], y)
        for x in (b.xs[0] - gap - 0.4 * b.sx, b.xs[18] + gap + 0.4 * b.sx):
            paste_text(page, str(19 - i), f, px, x, b.ys[i])


def paste_text(page, text, fname, px_ss, x, y, anchor='mm'):
    """Text in black, its ink box anchored at (x, y) page px ('mm' centre, 'lm' left middle)."""
    m = text_mask(text, fname, int(round(px_ss)))
    if anchor == 'mm':
        left = int(round(x * SS - m.width / 2.0))
    else:
        left = int(round(x * SS))
    top = int(round(y * SS - m.height / 2.0))
    page.paste(0, (left, top, left + m.width, top + m.height), m)
    return m.width / SS


def player(game, c):
    name = game.info.get('P' + c, '')
    rank = game.info.get(c + 'R', '')
    return (name + (' ' + rank if rank else '')).strip()


def caption_lines(game, st, k, truth, n_diagrams):
    """The caption as lines of items: ('text', s) or ('stone', colour, label, mark)."""
    shown_num = truth['first_move'] - truth['offset'], truth['last_move'] - truth['offset']
    title = st.title.format(k=k, a=shown_num[0], b=shown_num[1])
    lines = [[('text', title)]]
    if k == 1:
        lines.append([('text', 'Black: ' + player(game, 'B'))])
        lines.append([('text', 'White: ' + player(game, 'W'))])
        ev = ', '.join(x for x in (game.info.get('EV', ''), game.info.get('DT', '')) if x)
        if ev:
            lines.append([('text', ev)])
    byp = {(s['col'], s['row']): s for s in truth['stones']}
    cur = []
    for o in truth['off_board_moves']:
        at = byp[(o['col'], o['row'])]
        if st.caption_stones:
            item = [('stone', o['colour'], str(o['number']), None), ('text', ' at '),
                    ('stone', at['colour'], None if at['number'] is None else str(at['number']),
                     at.get('mark'))]
        elif at['number'] is None:
            item = [('text', '%d at ' % o['number']), ('mark', at['mark'])]
        else:
            item = [('text', o['text'])]
        cur.append(item)
        if len(cur) == 3:
            lines.append(join_items(cur))
            cur = []
    if cur:
        lines.append(join_items(cur))
    return lines


def join_items(items):
    out = []
    for i, it in enumerate(items):
        if i:
            out.append(('text', ',   '))
        out.extend(it)
    return out


def draw_caption(page, dr, st, b, lines, x0, y0):
    """Lays the caption from (x0, y0) page px down; returns its bottom."""
    pt = st.dpi / 72.0
    px = st.text_pt * pt * SS
    lh = st.text_pt * pt * 1.5
    small_r = 0.42 * min(b.sx, b.sy)
    y = y0
    for line in lines:
        has_stone = any(it[0] == 'stone' for it in line)
        h = max(lh, 2.3 * small_r) if has_stone else lh
        yc = y + h / 2
        x = x0
        for it in line:
            if it[0] == 'text':
                f = font(st.text_font, int(round(px)))
                base = yc + 0.5 * digit_height(st.text_font) / 1000.0 * px / SS
                dr.text((x * SS, base * SS), it[1], font=f, fill=0, anchor='ls')
                x += f.getlength(it[1]) / SS
            elif it[0] == 'stone':
                x += small_r
                draw_stone(page, dr, st, x, yc, small_r, it[1], it[2], it[3], small=True)
                x += small_r + 0.12 * st.text_pt * pt
            elif it[0] == 'mark':
                k = 0.5 * st.text_pt * pt
                draw_mark(dr, x + k, yc, k / 0.55, it[1], 0, True, 1.0)
                x += 2 * k
        y += h
    return y


def render(game, st, k, n_diagrams, truth):
    """Draws one diagram; returns (grey page image, grid_px, fit residual, stone radius)."""
    dpi = st.dpi
    margin = st.margin_in * dpi
    pt = dpi / 72.0
    sx = st.spacing_pt * pt
    sy = sx * st.aspect
    coord_room = 1.2 * sx if st.coords else 0
    x_origin = margin + coord_room + 0.6 * sx
    y_origin = margin + coord_room + 0.6 * sy
    b = Board(st, x_origin, y_origin)
    board_right = b.xs[18] + b.r + coord_room
    board_bottom = b.ys[18] + b.r + coord_room
    lines = caption_lines(game, st, k, truth, n_diagrams)
    cap_w = 4.2 * dpi
    if st.caption == 'right':
        W = int(board_right + 0.25 * dpi + cap_w + margin)
        H = int(max(board_bottom, y_origin + len(lines) * 3 * sx) + margin + 0.6 * sy)
    else:
        W = int(max(board_right, x_origin + cap_w) + margin + 0.6 * sx)
        H = int(board_bottom + 0.3 * dpi + len(lines) * 2.6 * sy + margin)
    page = Image.new('L', (W * SS, H * SS), 255)
    dr = ImageDraw.Draw(page)
    draw_board(dr, b)
    if st.coords:
        draw_coords(page, dr, st, b)
    for s in truth['stones']:
        label = None if s['number'] is None else str(s['number'])
        draw_stone(page, dr, st, b.xs[s['col'] - 1], b.ys[s['row'] - 1], b.r, s['colour'], label,
                   s.get('mark'))
    if st.caption == 'right':
        draw_caption(page, dr, st, b, lines, board_right + 0.25 * dpi, b.ys[0] - b.r)
    else:
        draw_caption(page, dr, st, b, lines, b.xs[0] - b.r, board_bottom + 0.25 * dpi)
    grey = page.reduce(SS)
    grid, res = b.fit()
    return grey, grid, res, b.r, (b.sx, b.sy)


def crop_to_ink(grey, grid, dpi, level=128):
    """Crops a grey page to its ink with a white margin of 0.2 inch; moves the grid."""
    import numpy as np
    a = np.asarray(grey) < level
    ys, xs = np.nonzero(a)
    m = int(round(0.2 * dpi))
    x0, y0 = max(0, xs.min() - m), max(0, ys.min() - m)
    x1, y1 = xs.max() + 1 + m, ys.max() + 1 + m
    W, H = grey.size
    out = Image.new('L', (x1 - x0, y1 - y0), 255)
    out.paste(grey.crop((x0, y0, min(W, x1), min(H, y1))), (0, 0))
    g = dict(grid)
    for key in ('top_left', 'top_right', 'bottom_left', 'bottom_right'):
        g[key] = [round(grid[key][0] - x0, 1), round(grid[key][1] - y0, 1)]
    return out, g
