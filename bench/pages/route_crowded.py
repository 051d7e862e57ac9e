"""The crowded route: late-game diagrams of 150 moves and more whose stones
cover the corner points and most of the edges, and diagrams with black
stones down the left edge (numbered, then unnumbered), drawn by the draw
route and typeset by the TikZ route, at 300 and 600 dpi, with scans.

The game records are our own (synth.py): real games continued with legal
moves chosen to crowd the board's rim; they are written to games/ beside the
pages."""
import os

import pagelib as P
import route_draw
import route_tikz
import synth

ROUTE = 'crowded'

GAMES = [
    # name, base game, further moves, how they are chosen, seed
    ('crowd_park_lee_2015', 'park_lee_2015', 130, synth.crowd_choice, 5),
    ('crowd_ag_selfplay_g1', 'ag_selfplay_g1', 120, synth.crowd_choice, 6),
    ('edge_ag_fanhui_g3', 'ag_fanhui_g3', 60, synth.edge_choice(1), 7),
]
COMMENT = {
    'crowd': ('Moves 1-%(n)d are the game %(base)s; the %(extra)d moves after them are legal moves made '
              'by bench/pages/synth.py to cover the corners and edges (measuring pages, not a real game)'),
    'edge': ('Moves 1-%(n)d are the game %(base)s; the %(extra)d moves after them are legal moves made '
             'by bench/pages/synth.py: Black down the left edge, White away from it (measuring pages, '
             'not a real game)'),
}

DRAW_SERIES = [
    ('dcr', 'crowd_park_lee_2015', 'continuous', 'two',
     dict(spacing_pt=10, aspect=1.04, line_px=1, edge_px=2, hoshi=0.08, stone=0.5, outline_px=1.5,
          digits='NimbusSans-Bold.otf', digit_h=0.40, text_font='NimbusSans-Regular.otf', caption='below')),
    ('ded', 'edge_ag_fanhui_g3', 'restart', 'edge',
     dict(spacing_pt=10.5, aspect=1.0, line_px=1, edge_px=3, hoshi=0.08, stone=0.49, outline_px=1.5,
          digits='LiberationSans-Bold.ttf', digit_h=0.42, text_font='LiberationSerif-Regular.ttf')),
]
TIKZ_SERIES = [
    ('tcr', 'crowd_ag_selfplay_g1', 'continuous', 'two',
     dict(font=r'\usepackage[T1]{fontenc}\usepackage{tgschola}', digits=r'\bfseries',
          fontname='TeX Gyre Schola Bold', cell_cm=0.5, aspect=1.08, lw=0.4, ew=1.0, ow=0.5, stone=0.49,
          size=7.5, three=0.72, hoshi=True, caption='below')),
    ('ted', 'edge_ag_fanhui_g3', 'continuous', 'edge',
     dict(font=r'\usepackage[T1]{fontenc}\usepackage{lmodern}\usepackage{tgadventor}', digits=r'\sffamily',
          fontname='TeX Gyre Adventor', cell_cm=0.52, aspect=1.0, lw=0.4, ew=0.8, ow=0.5, stone=0.48,
          size=8, three=0.7, hoshi=True, caption='right')),
]
FONT_NAMES = {'NimbusSans-Bold.otf': 'Nimbus Sans Bold', 'LiberationSans-Bold.ttf': 'Liberation Sans Bold'}


def splits(game, how):
    n = len(game.moves)
    if how == 'two':
        # a first diagram to the middle game, then one of 150 moves and more to the end
        cut = min(200, n - 150)
        return [[1, cut], [cut + 1, n]]
    # edge: the game, then Black's stones down the edge numbered, then unnumbered
    base = 166
    return [[1, 120], [121, base + 40], [base + 41, n]]


def make(out_root, corpus):
    P.ensure_games(out_root, corpus)
    gdir = os.path.join(out_root, 'games')
    games = {}
    for name, base, n, choose, seed in GAMES:
        games[name] = synth.make_game(gdir, base, name, n, choose, seed, COMMENT[name.split('_')[0]])
    draw_series, tikz_series = [], []
    for tag, gname, numbering, how, st in DRAW_SERIES:
        draw_series.append((tag, gname, numbering, splits(games[gname], how), st))
    for tag, gname, numbering, how, st in TIKZ_SERIES:
        tikz_series.append((tag, gname, numbering, splits(games[gname], how), st))
    for tag, gname, numbering, sp, st in draw_series + tikz_series:
        for a, b in sp:
            t = P.diagram_truth(games[gname], a, b, numbering)
            corners, edge = synth.coverage(t)
            print('  %s %s %d-%d: %d moves, corners %d/4, edge points %.0f %%' % (
                tag, gname, a, b, b - a + 1, corners, 100 * edge))
    route_draw.FONT_NAMES.update(FONT_NAMES)
    every_600 = [(tag, k + 1, 600) for tag, _, _, sp, _ in draw_series + tikz_series for k in range(len(sp))]
    scans = [('dcr', 2, 'scanned'), ('ded', 2, 'scanned'), ('ded', 3, 'scanned'), ('ded', 3, 'turned'),
             ('tcr', 2, 'scanned'), ('ted', 2, 'scanned')]
    n = route_draw.make(out_root, corpus, route=ROUTE, series=draw_series,
                        extra_dpi=[e for e in every_600 if e[0] in ('dcr', 'ded')],
                        variants=[v for v in scans if v[0] in ('dcr', 'ded')], seed=31)
    n += route_tikz.make(out_root, corpus, route=ROUTE, series=tikz_series,
                         extra_dpi=[e for e in every_600 if e[0] in ('tcr', 'ted')],
                         variants=[v for v in scans if v[0] in ('tcr', 'ted')], seed=37)
    return n
