"""The tikz route: diagrams typeset by LaTeX with TikZ (the way an author
without a Go package draws a board), digits in TeX's own fonts (Computer
Modern, Latin Modern, TeX Gyre, Charter, Utopia), one diagram per A4 page;
latex, dvips, ghostscript at the page's resolution, threshold 128, cut to
the ink.  The grid is computed from the document and then measured on the
rendered page (measure.py); the page is kept only when the two agree and
every point's colour read from the pixels agrees with the truth."""
import os
import random
import shutil
import subprocess
import tempfile

import numpy as np
from PIL import Image

import check_pages
import measure
import pagelib as P
import variants as V

ROUTE = 'tikz'
LETTER = {'continuous': 'c', 'restart': 'r', 'modulo100': 'd'}

# font: LaTeX preamble lines (fonts with Type 1 outlines only: TeX's bitmap
# fonts would come out at the wrong size at some resolutions) and the digit
# font switch; cell_cm: horizontal
# spacing; aspect: vertical / horizontal; lw, ew, ow: inner line, edge
# line, white stone outline (pt); stone: radius / smaller spacing; size:
# digit font size (pt); three: horizontal scale of three-digit numbers
# (or 'smaller': a smaller size)
SERIES = [
    ('tcm', 'ag_leesedol_g1', 'continuous', 70,
     dict(font='', digits=r'\bfseries', fontname='Computer Modern Bold Extended (cmbx)',
          cell_cm=0.6, aspect=1.0, lw=0.4, ew=1.2, ow=0.5, stone=0.47, size=9, three=0.72,
          hoshi=True, caption='below')),
    ('tlm', 'shusaku_gennan_1855', 'restart', 60,
     dict(font=r'\usepackage[T1]{fontenc}\usepackage{lmodern}', digits=r'\sffamily', fontname='Latin Modern Sans (lmss)',
          cell_cm=0.55, aspect=1.1, lw=0.3, ew=0.3, ow=0.4, stone=0.46, size=8.5, three=0.75,
          hoshi=True, caption='right')),
    ('tpg', 'ag_fanhui_g5', 'continuous', 100,
     dict(font=r'\usepackage[T1]{fontenc}\usepackage{tgpagella}', digits=r'\bfseries', fontname='TeX Gyre Pagella Bold',
          cell_cm=0.62, aspect=1.06, lw=0.5, ew=1.0, ow=0.6, stone=0.5, size=9, three=0.7,
          hoshi=False, caption='below')),
    ('tch', 'yasui_dosaku_1696_h2', 'continuous', 50,
     dict(font=r'\usepackage[T1]{fontenc}\usepackage{charter}', digits=r'\bfseries', fontname='Bitstream Charter Bold (bch)',
          cell_cm=0.58, aspect=0.92, lw=0.4, ew=0.8, ow=0.5, stone=0.48, size=8.5, three='smaller',
          hoshi=True, caption='right')),
    ('thr', 'cheong_kim_1987', 'continuous', 60,
     dict(font=r'\usepackage[T1]{fontenc}\usepackage{lmodern}\usepackage{tgheros}', digits=r'\sffamily\fontseries{m}\selectfont',
          fontname='TeX Gyre Heros Regular', cell_cm=0.5, aspect=1.15, lw=0.3, ew=0.9, ow=0.4, stone=0.5,
          size=7.5, three=0.78, hoshi=True, caption='below')),
    ('tut', 'leesedol_hong_2003', 'modulo100', 50,
     dict(font=r'\usepackage[T1]{fontenc}\usepackage{utopia}', digits=r'\itshape', fontname='Adobe Utopia Italic (put)',
          cell_cm=0.6, aspect=1.0, lw=0.4, ew=0.4, ow=0.7, stone=0.47, size=9.5, three=0.75,
          hoshi=True, caption='right')),
]
EXTRA_DPI = [('tcm', 2, 600), ('tpg', 1, 200), ('tch', 3, 600), ('thr', 2, 200)]
VARIANTS = [('tcm', 1, 'scanned'), ('tlm', 2, 'turned'), ('tpg', 2, 'heavier'), ('tch', 2, 'scanned'),
            ('thr', 1, 'lighter'), ('tut', 3, 'scanned')]

PREAMBLE = r"""\documentclass[10pt]{article}
\usepackage[a4paper,margin=15mm]{geometry}
%(font)s
\usepackage{tikz}
\usepackage{graphicx}
\usepackage{amssymb}
\pagestyle{empty}
\setlength{\parindent}{0pt}
\newcommand\dg{\fontsize{%(size)s}{%(size)s}\selectfont%(digits)s}
\newcommand\dgs{\fontsize{%(small)s}{%(small)s}\selectfont%(digits)s}
\begin{document}
"""


def tex_escape(s):
    out = []
    for ch in s:
        if ch in '&%$#_{}':
            out.append('\\' + ch)
        elif ch == '~':
            out.append(r'\textasciitilde{}')
        elif ch == '^':
            out.append(r'\textasciicircum{}')
        elif ch == '\\':
            out.append(r'\textbackslash{}')
        else:
            out.append(ch)
    return ''.join(out)


MARK_TEX = {'triangle': r'$\triangle$', 'square': r'$\square$', 'circle': r'$\bigcirc$', 'cross': r'$\times$'}


def board_tex(truth, st, bare=False):
    cx, cy = st['cell_cm'], st['cell_cm'] * st['aspect']
    pt_per_cm = 72.27 / 2.54
    r_pt = st['stone'] * min(cx, cy) * pt_per_cm
    L = [r'\begin{tikzpicture}[x=%.4fcm,y=-%.4fcm]' % (cx, cy)]
    # a fixed bounding box: the bare board (for measuring) lies exactly where this one does
    L.append(r'\path[use as bounding box] (0.4,0.4) rectangle (19.6,19.6);')
    L.append(r'\foreach \i in {2,...,18} {\draw[line width=%.2fpt] (\i,1) -- (\i,19); '
             r'\draw[line width=%.2fpt] (1,\i) -- (19,\i);}' % (st['lw'], st['lw']))
    L.append(r'\draw[line width=%.2fpt] (1,1) rectangle (19,19);' % st['ew'])
    if st['hoshi']:
        for c in (4, 10, 16):
            for r in (4, 10, 16):
                L.append(r'\fill (%d,%d) circle[radius=%.2fpt];' % (c, r, 0.09 * cx * pt_per_cm))
    for s in ([] if bare else truth['stones']):
        c, r = s['col'], s['row']
        if s['colour'] == 'B':
            L.append(r'\fill (%d,%d) circle[radius=%.3fpt];' % (c, r, r_pt))
            ink = 'white'
        else:
            L.append(r'\filldraw[fill=white,draw=black,line width=%.2fpt] (%d,%d) circle[radius=%.3fpt];' % (
                st['ow'], c, r, r_pt - st['ow'] / 2))
            ink = 'black'
        if s['number'] is not None:
            n = str(s['number'])
            if len(n) == 3 and st['three'] == 'smaller':
                body = r'\dgs %s' % n
            elif len(n) == 3:
                body = r'\dg\scalebox{%.2f}[1]{%s}' % (st['three'], n)
            else:
                body = r'\dg %s' % n
            L.append(r'\node[text=%s,inner sep=0pt] at (%d,%d) {%s};' % (ink, c, r, body))
        if s.get('mark'):
            L.append(mark_tex(s['mark'], c, r, r_pt, ink))
    L.append(r'\end{tikzpicture}')
    return '\n'.join(L)


def mark_tex(mark, c, r, r_pt, ink):
    k = 0.5 * r_pt
    sh = r'\begin{scope}[shift={(%d,%d)},line width=0.7pt,draw=%s]' % (c, r, ink)
    if mark == 'triangle':
        body = r'\draw (0pt,%.2fpt) -- (%.2fpt,%.2fpt) -- (%.2fpt,%.2fpt) -- cycle;' % (
            k, 0.866 * k, -0.5 * k, -0.866 * k, -0.5 * k)
    elif mark == 'square':
        q = 0.7 * k
        body = r'\draw (%.2fpt,%.2fpt) rectangle (%.2fpt,%.2fpt);' % (-q, -q, q, q)
    elif mark == 'circle':
        body = r'\draw (0pt,0pt) circle[radius=%.2fpt];' % (0.7 * k)
    else:
        q = 0.6 * k
        body = r'\draw (%.2fpt,%.2fpt) -- (%.2fpt,%.2fpt) (%.2fpt,%.2fpt) -- (%.2fpt,%.2fpt);' % (
            -q, -q, q, q, -q, q, q, -q)
    return sh + body + r'\end{scope}'


def caption_tex(game, truth, k):
    a, b = truth['first_move'] - truth['offset'], truth['last_move'] - truth['offset']
    L = [r'\textbf{Diagram %d} (%d--%d)\par' % (k, a, b)]
    if k == 1:
        L.append(r'Black: %s\par White: %s\par' % (tex_escape(game.info.get('PB', '')),
                                                  tex_escape(game.info.get('PW', ''))))
        ev = ', '.join(x for x in (game.info.get('EV', ''), game.info.get('DT', '')) if x)
        if ev:
            L.append(tex_escape(ev) + r'\par')
    byp = {(s['col'], s['row']): s for s in truth['stones']}
    items = []
    for o in truth['off_board_moves']:
        at = byp[(o['col'], o['row'])]
        if at['number'] is None:
            items.append('%d at %s' % (o['number'], MARK_TEX[at['mark']]))
        else:
            items.append(o['text'])
    if items:
        L.append(r'\smallskip ' + ', '.join(items) + r'\par')
    return '\n'.join(L)


def document(game, st, diagrams, bare=False):
    size = st['size']
    small = round(size * 0.8, 2)
    out = [PREAMBLE % {'font': st['font'], 'digits': st['digits'], 'size': size, 'small': small}]
    for k, truth in enumerate(diagrams, 1):
        board = board_tex(truth, st, bare)
        cap = caption_tex(game, truth, k)
        if st['caption'] == 'right':
            out.append(r'\begin{minipage}[t]{%.2fcm}\vspace{0pt}%s\end{minipage}\hspace{6mm}'
                       r'\begin{minipage}[t]{5cm}\vspace{0pt}%s\end{minipage}' % (
                           19.5 * st['cell_cm'], board, cap))
        else:
            out.append(board + '\n\n\\bigskip\n' + cap)
        out.append(r'\newpage')
    out.append(r'\end{document}')
    return '\n'.join(out)


def run(cmd, cwd):
    p = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                       errors='replace', timeout=600)
    if p.returncode != 0:
        raise RuntimeError('%s failed:\n%s' % (' '.join(cmd), p.stdout[-3000:]))
    return p.stdout


def typeset(tex, dpi, work):
    """The document's pages as grey images at dpi."""
    with open(os.path.join(work, 'd.tex'), 'w') as f:
        f.write(tex)
    run(['latex', '-interaction=nonstopmode', '-halt-on-error', 'd.tex'], work)
    run(['dvips', '-q', '-D', str(dpi), '-t', 'a4', '-o', 'd.ps', 'd.dvi'], work)
    with open(os.path.join(work, 'd.ps'), errors='replace') as f:
        if '%DVIPSBitmapFont' in f.read():
            raise RuntimeError('the document uses a bitmap font; give the series a font with outlines')
    for f in os.listdir(work):
        if f.startswith('p-') and f.endswith('.png'):
            os.remove(os.path.join(work, f))
    run(['gs', '-q', '-dNOPAUSE', '-dBATCH', '-dSAFER', '-sDEVICE=pnggray', '-r%d' % dpi,
         '-dTextAlphaBits=4', '-dGraphicsAlphaBits=4', '-sPAPERSIZE=a4', '-sOutputFile=p-%03d.png', 'd.ps'], work)
    pages = sorted(f for f in os.listdir(work) if f.startswith('p-') and f.endswith('.png'))
    return [Image.open(os.path.join(work, f)).convert('L') for f in pages]


def versions():
    def first(cmd):
        try:
            return subprocess.run(cmd, capture_output=True, text=True, timeout=60).stdout.splitlines()[0]
        except (OSError, subprocess.SubprocessError, IndexError):
            return cmd[0]
    return {'latex': first(['latex', '--version']), 'dvips': first(['dvips', '--version']),
            'gs': 'ghostscript ' + first(['gs', '--version'])}


def first_band(profile):
    """Centre of the first run of non-zero entries."""
    nz = np.nonzero(profile > 0)[0]
    end = nz[0]
    while end + 1 < len(profile) and profile[end + 1] > 0:
        end += 1
    return (nz[0] + end + 1) / 2.0


def measured_page(grey, empty, dpi, st, truth):
    """Cuts the page to its ink and measures its grid on `empty`, the same page
    typeset without the stones (same layout: the picture's bounding box is
    fixed), where every line shows; returns (grey, grid, info, stone radius)."""
    a = np.asarray(grey) < 128
    ys, xs = np.nonzero(a)
    m = int(round(0.2 * dpi))
    x0, y0 = max(0, xs.min() - m), max(0, ys.min() - m)
    x1, y1 = min(grey.width, xs.max() + 1 + m), min(grey.height, ys.max() + 1 + m)
    grey = grey.crop((x0, y0, x1, y1))
    ink = np.asarray(grey) < 128
    bare = (np.asarray(empty) < 128)[y0:y1, x0:x1]
    sx = st['cell_cm'] / 2.54 * dpi
    sy = sx * st['aspect']
    r = st['stone'] * min(sx, sy)
    # on the bare board only the board's lines run ten cells long: the first of them
    # each way is the edge line
    gx = first_band(measure.long_profile(bare, 0, int(10 * sy)))
    gy = first_band(measure.long_profile(bare, 1, int(10 * sx)))
    line_px = st['lw'] / 72.27 * dpi
    grid, info = measure.measure_grid(bare, gx, gy, sx, sy, line_px)
    info['package_spacing_px'] = [round(sx, 2), round(sy, 2)]
    dev = max(abs(grid['spacing_x'] / sx - 1), abs(grid['spacing_y'] / sy - 1))
    info['spacing_deviation'] = round(dev, 5)
    offs = measure.black_stone_offsets(ink, grid, truth['stones'], r, line_px)
    info['black_stones_checked'] = len(offs)
    if offs:
        o = np.array(offs)
        info['black_stone_offset_mean_px'] = [round(float(o[:, 0].mean()), 2), round(float(o[:, 1].mean()), 2)]
        info['black_stone_offset_max_px'] = round(float(np.abs(o).max()), 2)
    limit = 1.5 * dpi / 300.0
    edge = max([abs(v) for v in info['edge_line_offsets_px'].values() if v is not None] or [0])
    if dev > 0.005 or info['line_residual_max_px'] > limit or edge > 2 * limit or \
            (offs and info['black_stone_offset_max_px'] > 2 * limit):
        raise RuntimeError('grid measure disagrees with the document: %s' % info)
    return grey, grid, info, r


def make(out_root, corpus, route=ROUTE, series=SERIES, extra_dpi=EXTRA_DPI, variants=VARIANTS, seed=23):
    for tool in ('latex', 'dvips', 'gs'):
        if shutil.which(tool) is None:
            raise SystemExit('%s route: %s is not installed (see README.md)' % (route, tool))
    out = os.path.join(out_root, route)
    P.ensure_games(out_root, corpus)
    rng = random.Random(seed)
    ver = versions()
    count = 0
    work = tempfile.mkdtemp(prefix='tikz-route-')
    try:
        for tag, gname, numbering, per, st in series:
            game = P.Game(os.path.join(out_root, 'games', gname + '.sgf'), gname)
            name = '%s_%s_%s_%s%d' % (route, tag, gname, LETTER[numbering], P.per_of(per))
            split = P.plan(game, per, numbering)
            truths = [P.diagram_truth(game, a, b, numbering) for a, b in split]
            tex = document(game, st, truths)
            dpis = [300] + sorted({d for t, _, d in extra_dpi if t == tag})
            for dpi in dpis:
                pages = typeset(tex, dpi, work)
                empties = typeset(document(game, st, truths, bare=True), dpi, work)
                if len(pages) != len(split) or len(empties) != len(split):
                    raise RuntimeError('%s: %d pages for %d diagrams' % (name, len(pages), len(split)))
                for k, (grey, empty, truth) in enumerate(zip(pages, empties, truths), 1):
                    if dpi != 300 and (tag, k, dpi) not in extra_dpi:
                        continue
                    grey, grid, info, r = measured_page(grey, empty, dpi, st, truth)
                    t = page_truth(game, st, name, k, split, truth, dpi, grid, info, r, ver)
                    base = '%s_d%d' % (name, k) + ('' if dpi == 300 else '_%ddpi' % dpi)
                    count += V.save_with_variants(out, base, grey, t, tag, k, variants if dpi == 300 else [], rng)
                    _, bad = check_pages.check_page(os.path.join(out, base + '.json'))
                    if bad:
                        raise RuntimeError('%s: %d points disagree with the pixels: %s' % (base, len(bad), bad[:3]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return count


def page_truth(game, st, name, k, split, truth, dpi, grid, info, r, ver):
    a, b = truth['first_move'], truth['last_move']
    info = dict(info)
    info['method'] = ('measured on the same page typeset without its stones (same layout): the 19 '
                      'lines each way (thin-stroke profile), least squares on the 17 inner lines; '
                      'checked against the document\'s spacing, the centres of isolated black stones '
                      'of the page itself, and every point read from its pixels')
    three = ('three digits set smaller (%.1f pt)' % (st['size'] * 0.8) if st['three'] == 'smaller'
             else 'three digits condensed to %.2f' % st['three'])
    return {'game': 'games/%s.sgf' % game.name, 'dpi': dpi, 'board_size': 19,
            'first_move': a, 'last_move': b, 'numbering': truth['numbering'], 'offset': truth['offset'],
            'variant': 'clean', 'series': name, 'diagram': k, 'diagrams_in_series': len(split),
            'diagram_title': 'Diagram %d (%d-%d)' % (k, a - truth['offset'], b - truth['offset']),
            'ink': 'black on white',
            'font': 'tikz: digits %s %s pt, %s' % (st['fontname'], st['size'], three),
            'grid_px': grid, 'grid_px_measured': info,
            'render': {'tool': 'LaTeX with TikZ (texlive-pictures), one diagram per A4 page',
                       'route': ROUTE, 'style': st, 'typesetter': ver['latex'],
                       'rasteriser': '%s -D %d -t a4; %s -sDEVICE=pnggray -r%d -dTextAlphaBits=4 '
                                     '-dGraphicsAlphaBits=4, threshold 128' % (ver['dvips'], dpi, ver['gs'], dpi),
                       'stone_radius_px': round(r, 2), 'coords': False, 'caption': st['caption'],
                       'caption_stones': False, 'split': split, 'cell_aspect': st['aspect']},
            'stones': truth['stones'], 'off_board_moves': truth['off_board_moves']}
