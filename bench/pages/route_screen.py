"""The screen route: diagrams drawn by a browser, as a user saves a web or
e-book diagram.  Each diagram is an HTML page (SVG, or a canvas drawn by a
script) with the screen's sans fonts for the digits, rendered by headless
Chromium at device scale 1 or 2, screenshot, thresholded to 1 bit and cut
to the diagram (no printer's margins; a frame or a stray rule may come
along).  Truth: the drawing's own coordinates (CSS px times the scale, less
the cut)."""
import json
import os
import random
import shutil
import subprocess
import tempfile

import numpy as np
from PIL import Image

import pagelib as P
import variants as V

ROUTE = 'screen'
CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--no-first-run', '--hide-scrollbars']

# tag, game, numbering, moves per diagram, style
#   scale: device pixels per CSS px; cell: CSS px between lines (cell_y for taller cells);
#   half: lines on half pixels (crisp) or whole ones (soft, two device px after the threshold);
#   font: CSS family for the digits; weight; stroke: white stone outline (CSS px);
#   board: background colour; frame: a border around the board; rule: a stray rule above it;
#   draw: svg or canvas; coords: letters and numbers around the board
SERIES = [
    ('s1dv', 'ag_leesedol_g1', 'continuous', 50,
     dict(scale=1, cell=26, half=True, font='DejaVu Sans', weight='normal', size=0.5, stroke=1,
          board='#ffffff', frame=True, rule=False, draw='svg', coords=False, stone=0.48)),
    ('s2ls', 'ag_selfplay_g2', 'restart', 60,
     dict(scale=2, cell=17, half=True, font='Liberation Sans', weight='bold', size=0.58, stroke=1,
          board='#dcb35c', frame=False, rule=True, draw='svg', coords=True, stone=0.5)),
    ('s3dvb', 'ag_fanhui_g1', 'continuous', 100,
     dict(scale=1, cell=34, cell_y=36, half=False, font='DejaVu Sans', weight='bold', size=0.44,
          stroke=1.5, board='#f2e6c8', frame=True, rule=True, draw='canvas', coords=False, stone=0.5)),
    ('s4ns', 'ag_leesedol_g4', 'restart', 70,
     dict(scale=2, cell=13, half=False, font='Nimbus Sans', weight='normal', size=0.56, stroke=0.75,
          board='#ffffff', frame=False, rule=False, draw='canvas', coords=False, stone=0.47)),
    ('s5nsn', 'golaxy_fineart_2018', 'continuous', 60,
     dict(scale=1, cell=22, half=True, font='Nimbus Sans Narrow', weight='bold', size=0.52, stroke=1,
          board='#e8c97a', frame=True, rule=False, draw='svg', coords=True, stone=0.5)),
]
EXTRA_SCALE = []
VARIANTS = [('s1dv', 2, 'turned'), ('s2ls', 2, 'scanned'), ('s3dvb', 1, 'heavier'), ('s4ns', 3, 'lighter')]

LETTER = {'continuous': 'c', 'restart': 'r', 'modulo100': 'd'}
COORD_LETTERS = 'ABCDEFGHJKLMNOPQRST'


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def layout(st):
    cx = st['cell']
    cy = st.get('cell_y', cx)
    pad = 0.5 if st['half'] else 0.0
    m = (1.4 if st['coords'] else 0.9)
    ox = round(m * cx) + 20 + pad
    oy = round(m * cy) + 40 + pad
    return cx, cy, ox, oy


def svg_board(truth, st, caption):
    cx, cy, ox, oy = layout(st)
    w = ox + 18 * cx + (1.4 if st['coords'] else 0.9) * cx + 20
    h = oy + 18 * cy + (1.4 if st['coords'] else 0.9) * cy + 10
    r = st['stone'] * min(cx, cy)
    fs = st['size'] * 2 * r
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" style="display:block">' % (w, h)]
    bx0, by0 = ox - 0.75 * cx, oy - 0.75 * cy
    if st['coords']:
        bx0, by0 = ox - 1.3 * cx, oy - 1.3 * cy
    bx0, by0 = int(bx0) + 0.5, int(by0) + 0.5   # a frame of one whole pixel
    bw, bh = (ox + 18 * cx) - bx0 + (ox - bx0), (oy + 18 * cy) - by0 + (oy - by0)
    bw, bh = int(bw), int(bh)
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s" %s/>' % (
        bx0, by0, bw, bh, st['board'], 'stroke="#111" stroke-width="1"' if st['frame'] else ''))
    for i in range(19):
        out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#000" stroke-width="1"/>' % (
            ox + i * cx, oy, ox + i * cx, oy + 18 * cy))
        out.append('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#000" stroke-width="1"/>' % (
            ox, oy + i * cy, ox + 18 * cx, oy + i * cy))
    for c in (3, 9, 15):
        for rr in (3, 9, 15):
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#000"/>' % (ox + c * cx, oy + rr * cy, 0.1 * cx))
    if st['coords']:
        cf = 'font-family="%s" font-size="%.1f" fill="#000" text-anchor="middle" dominant-baseline="central"' % (
            st['font'], 0.45 * min(cx, cy))
        for i in range(19):
            for y in (oy - 1.0 * cy, oy + 19.0 * cy):
                out.append('<text x="%.1f" y="%.1f" %s>%s</text>' % (ox + i * cx, y, cf, COORD_LETTERS[i]))
            for x in (ox - 1.0 * cx, ox + 19.0 * cx):
                out.append('<text x="%.1f" y="%.1f" %s>%d</text>' % (x, oy + i * cy, cf, 19 - i))
    for s in truth['stones']:
        x, y = ox + (s['col'] - 1) * cx, oy + (s['row'] - 1) * cy
        if s['colour'] == 'B':
            out.append('<circle cx="%.1f" cy="%.1f" r="%.2f" fill="#000"/>' % (x, y, r))
            ink = '#fff'
        else:
            sw = st['stroke']
            out.append('<circle cx="%.1f" cy="%.1f" r="%.2f" fill="#fff" stroke="#000" stroke-width="%.2f"/>' % (
                x, y, r - sw / 2.0, sw))
            ink = '#000'
        if s['number'] is not None:
            n = str(s['number'])
            size = fs * (0.8 if len(n) == 3 else 1.0)
            out.append('<text x="%.1f" y="%.2f" font-family="%s" font-weight="%s" font-size="%.2f" fill="%s" '
                       'text-anchor="middle" dominant-baseline="central"%s>%s</text>' % (
                           x, y + 0.04 * size, st['font'], st['weight'], size, ink,
                           ' textLength="%.1f" lengthAdjust="spacingAndGlyphs"' % (1.7 * r) if len(n) == 3 else '',
                           n))
        if s.get('mark'):
            out.append(svg_mark(s['mark'], x, y, r, ink))
    out.append('</svg>')
    return '\n'.join(out), (w, h)


def svg_mark(mark, x, y, r, ink):
    k = 0.5 * r
    if mark == 'triangle':
        return '<polygon points="%.2f,%.2f %.2f,%.2f %.2f,%.2f" fill="none" stroke="%s" stroke-width="1.5"/>' % (
            x, y - k, x + 0.866 * k, y + 0.5 * k, x - 0.866 * k, y + 0.5 * k, ink)
    if mark == 'square':
        k *= 0.75
        return '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="none" stroke="%s" stroke-width="1.5"/>' % (
            x - k, y - k, 2 * k, 2 * k, ink)
    if mark == 'circle':
        return '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="none" stroke="%s" stroke-width="1.5"/>' % (
            x, y, 0.7 * k, ink)
    k *= 0.7
    return '<path d="M%.2f %.2fL%.2f %.2fM%.2f %.2fL%.2f %.2f" stroke="%s" stroke-width="1.5"/>' % (
        x - k, y - k, x + k, y + k, x - k, y + k, x + k, y - k, ink)


def canvas_board(truth, st):
    """The same board drawn by a script on a canvas sized for the device pixels."""
    cx, cy, ox, oy = layout(st)
    w = ox + 18 * cx + 0.9 * cx + 20
    h = oy + 18 * cy + 0.9 * cy + 10
    data = json.dumps({'stones': truth['stones'], 'cx': cx, 'cy': cy, 'ox': ox, 'oy': oy, 'w': w, 'h': h,
                       'st': st})
    js = r"""
const D = %s, st = D.st, k = window.devicePixelRatio;
const cv = document.getElementById('b');
cv.width = Math.round(D.w * k); cv.height = Math.round(D.h * k);
cv.style.width = D.w + 'px'; cv.style.height = D.h + 'px';
const g = cv.getContext('2d'); g.scale(k, k);
g.fillStyle = st.board; g.fillRect(D.ox - 0.75 * D.cx, D.oy - 0.75 * D.cy, 19.5 * D.cx, 19.5 * D.cy);
if (st.frame) { g.strokeStyle = '#111'; g.lineWidth = 1;
  g.strokeRect(Math.floor(D.ox - 0.75 * D.cx) + 0.5, Math.floor(D.oy - 0.75 * D.cy) + 0.5,
               Math.round(19.5 * D.cx), Math.round(19.5 * D.cy)); }
g.strokeStyle = '#000'; g.lineWidth = 1;
for (let i = 0; i < 19; i++) {
  g.beginPath(); g.moveTo(D.ox + i * D.cx, D.oy); g.lineTo(D.ox + i * D.cx, D.oy + 18 * D.cy); g.stroke();
  g.beginPath(); g.moveTo(D.ox, D.oy + i * D.cy); g.lineTo(D.ox + 18 * D.cx, D.oy + i * D.cy); g.stroke(); }
g.fillStyle = '#000';
for (const a of [3, 9, 15]) for (const b of [3, 9, 15]) {
  g.beginPath(); g.arc(D.ox + a * D.cx, D.oy + b * D.cy, 0.1 * D.cx, 0, 2 * Math.PI); g.fill(); }
const r = st.stone * Math.min(D.cx, D.cy), fs = st.size * 2 * r;
g.textAlign = 'center'; g.textBaseline = 'middle';
for (const s of D.stones) {
  const x = D.ox + (s.col - 1) * D.cx, y = D.oy + (s.row - 1) * D.cy;
  g.beginPath();
  if (s.colour == 'B') { g.arc(x, y, r, 0, 2 * Math.PI); g.fillStyle = '#000'; g.fill(); }
  else { g.arc(x, y, r - st.stroke / 2, 0, 2 * Math.PI); g.fillStyle = '#fff'; g.fill();
         g.lineWidth = st.stroke; g.strokeStyle = '#000'; g.stroke(); }
  const ink = s.colour == 'B' ? '#fff' : '#000';
  if (s.number !== null) {
    const n = String(s.number), size = fs * (n.length == 3 ? 0.8 : 1.0);
    g.font = st.weight + ' ' + size.toFixed(2) + 'px "' + st.font + '"';
    g.fillStyle = ink; g.fillText(n, x, y + 0.04 * size, 1.7 * r); }
  if (s.mark) { g.strokeStyle = ink; g.lineWidth = 1.5; const q = 0.5 * r; g.beginPath();
    if (s.mark == 'triangle') { g.moveTo(x, y - q); g.lineTo(x + 0.866 * q, y + 0.5 * q); g.lineTo(x - 0.866 * q, y + 0.5 * q); g.closePath(); }
    else if (s.mark == 'square') { g.rect(x - 0.75 * q, y - 0.75 * q, 1.5 * q, 1.5 * q); }
    else if (s.mark == 'circle') { g.arc(x, y, 0.7 * q, 0, 2 * Math.PI); }
    else { const e = 0.7 * q; g.moveTo(x - e, y - e); g.lineTo(x + e, y + e); g.moveTo(x - e, y + e); g.lineTo(x + e, y - e); }
    g.stroke(); } }
""" % data
    return '<canvas id="b"></canvas><script>%s</script>' % js, (w, h)


def caption_html(game, truth, k, st):
    a, b = truth['first_move'] - truth['offset'], truth['last_move'] - truth['offset']
    parts = ['<div class="cap"><b>Diagram %d</b> (%d&#8211;%d)</div>' % (k, a, b)]
    if k == 1:
        parts.append('<div class="cap">Black: %s &#8212; White: %s</div>' % (
            esc(game.info.get('PB', '')), esc(game.info.get('PW', ''))))
    if truth['off_board_moves']:
        items = []
        for o in truth['off_board_moves']:
            items.append(esc(o['text'].replace('marked stone', 'the marked stone')))
        parts.append('<div class="cap">%s</div>' % '; '.join(items))
    return '\n'.join(parts)


def page_html(game, truth, k, st):
    if st['draw'] == 'svg':
        board, (w, h) = svg_board(truth, st, None)
    else:
        board, (w, h) = canvas_board(truth, st)
    rule = '<div style="height:1px;background:#000;width:%dpx;margin:0 0 14px -6px"></div>' % (w + 40) \
        if st['rule'] else ''
    css = ('body{margin:0;padding:12px 16px;background:#fff;font-family:"%s",sans-serif;font-size:15px;'
           'color:#000} .cap{margin:2px 0 0 %dpx}' % (st['font'], 20))
    html = ('<!DOCTYPE html><html><head><meta charset="utf-8"><style>%s</style></head><body>'
            '<p>From the game record, diagram %d.</p>%s<div id="board">%s</div>%s</body></html>') % (
        css, k, rule, board, caption_html(game, truth, k, st))
    return html, (w, h)


def shoot(html, scale, size, work):
    path = os.path.join(work, 'page.html')
    with open(path, 'w') as f:
        f.write(html)
    png = os.path.join(work, 'shot.png')
    if os.path.exists(png):
        os.remove(png)
    w, h = size
    cmd = ['chromium'] + CHROMIUM_FLAGS + ['--user-data-dir=' + os.path.join(work, 'profile'),
                                           '--force-device-scale-factor=%d' % scale,
                                           '--window-size=%d,%d' % (w + 80, h + 260),
                                           '--virtual-time-budget=2000',
                                           '--screenshot=' + png, 'file://' + path]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return Image.open(png).convert('L')


def make(out_root, corpus, route=ROUTE, series=SERIES, variants=VARIANTS, seed=11):
    if shutil.which('chromium') is None:
        raise SystemExit('screen route: chromium is not installed (apt-get install chromium)')
    out = os.path.join(out_root, route)
    P.ensure_games(out_root, corpus)
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix='screen-route-')
    count = 0
    try:
        for tag, gname, numbering, per, st in series:
            game = P.Game(os.path.join(out_root, 'games', gname + '.sgf'), gname)
            name = '%s_%s_%s_%s%d%s' % (route, tag, gname, LETTER[numbering], P.per_of(per),
                                           'k' if st['coords'] else '')
            split = P.plan(game, per, numbering)
            for k, (a, b) in enumerate(split, 1):
                grey, t = diagram_page(game, st, name, k, len(split), a, b, numbering, work, split)
                count += V.save_with_variants(out, '%s_d%d' % (name, k), grey, t, tag, k, variants, rng)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return count


def diagram_page(game, st, name, k, n, a, b, numbering, work, split):
    truth = P.diagram_truth(game, a, b, numbering)
    html, size = page_html(game, truth, k, st)
    scale = st['scale']
    shot = shoot(html, scale, size, work)
    # the board's element position, read back from the page itself
    pos = element_origin(html, scale, size, work)
    cx, cy, ox, oy = layout(st)
    gx0, gy0 = pos[0] + ox * scale, pos[1] + oy * scale
    gx1, gy1 = gx0 + 18 * cx * scale, gy0 + 18 * cy * scale
    grey = cut(shot, (gx0, gy0, gx1, gy1), st, scale, pos)
    g = P.grid_dict(gx0 - grey.off[0], gy0 - grey.off[1], gx1 - grey.off[0], gy1 - grey.off[1],
                    cx * scale, cy * scale)
    r = st['stone'] * min(cx, cy) * scale
    t = {'game': 'games/%s.sgf' % game.name, 'dpi': 96 * scale, 'board_size': 19,
         'first_move': a, 'last_move': b, 'numbering': numbering, 'offset': truth['offset'],
         'variant': 'clean', 'series': name, 'diagram': k, 'diagrams_in_series': n,
         'diagram_title': 'Diagram %d (%d-%d)' % (k, a - truth['offset'], b - truth['offset']),
         'ink': 'black on white',
         'font': 'screen: digits %s %s (fontconfig), %s' % (st['font'], st['weight'],
                                                          'SVG text' if st['draw'] == 'svg' else 'canvas fillText'),
         'grid_px': g,
         'render': {'tool': 'headless Chromium (%s), device scale %d, screenshot, threshold 128 of the grey '
                            'luminance, cut to the diagram' % (chromium_version(), scale),
                    'route': ROUTE, 'style': st, 'stone_radius_px': round(r, 2),
                    'cell_px': [cx * scale, cy * scale], 'coords': st['coords'], 'caption': 'below',
                    'caption_stones': False, 'split': split,
                    'dpi_note': 'a screen capture has no print resolution: the BMP says %d dpi '
                                '(96 per device scale step), as a screen capture saved by a desktop '
                                'tool would' % (96 * scale)},
         'stones': truth['stones'], 'off_board_moves': truth['off_board_moves']}
    return grey, t


_version = None


def chromium_version():
    global _version
    if _version is None:
        try:
            _version = subprocess.run(['chromium', '--version'], capture_output=True, text=True,
                                      timeout=60).stdout.strip().split(' built')[0]
        except (OSError, subprocess.SubprocessError):
            _version = 'chromium'
    return _version


def element_origin(html, scale, size, work):
    """The device-pixel position of the board element, from a second run of the
    page that prints its bounding box into the title, read with --dump-dom."""
    probe = html.replace('</body>', '<script>const e=document.getElementById("board").firstElementChild;'
                                    'const b=e.getBoundingClientRect();'
                                    'document.title="POS "+b.left+" "+b.top;</script></body>')
    path = os.path.join(work, 'probe.html')
    with open(path, 'w') as f:
        f.write(probe)
    w, h = size
    cmd = ['chromium'] + CHROMIUM_FLAGS + ['--user-data-dir=' + os.path.join(work, 'profile'),
                                           '--force-device-scale-factor=%d' % scale,
                                           '--window-size=%d,%d' % (w + 80, h + 260),
                                           '--virtual-time-budget=2000', '--dump-dom', 'file://' + path]
    outp = subprocess.run(cmd, check=True, capture_output=True, text=True, timeout=120).stdout
    i = outp.index('<title>POS ')
    left, top = outp[i + 11:outp.index('</title>', i)].split()
    return float(left) * scale, float(top) * scale


def cut(shot, grid, st, scale, pos):
    """The diagram cut from the screenshot: the board with its frame, rule and
    caption and a few pixels of the page around, as a user's selection would."""
    a = np.asarray(shot) < 128
    gx0, gy0, gx1, gy1 = grid
    cx, cy = st['cell'] * scale, st.get('cell_y', st['cell']) * scale
    # the ink below the board (caption) and around it
    ys, xs = np.nonzero(a)
    top = int(gy0 - (2.2 if st['coords'] else 1.6) * cy)
    if st['rule']:
        top = int(pos[1] - 20 * scale)   # the rule lies 14 CSS px above the board element
    x0 = max(0, int(gx0 - (2.0 if st['coords'] else 1.3) * cx))
    y0 = max(0, top)
    sel = (ys > gy1) & (ys < gy1 + 200 * scale)
    bottom = int(ys[sel].max() + 6 * scale) if sel.any() else int(gy1 + 1.5 * cy)
    x1 = min(shot.width, int(gx1 + (2.0 if st['coords'] else 1.3) * cx))
    right_ink = xs[(ys > gy1) & (ys < bottom)]
    if right_ink.size:
        x1 = min(shot.width, max(x1, int(right_ink.max() + 6 * scale)))
    im = shot.crop((x0, y0, x1, bottom))
    im.off = (x0, y0)
    return im
