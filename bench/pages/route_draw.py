"""The draw route: whole games drawn by drawing.py in a dozen book styles (cell
shapes, line weights, stone outlines, digit faces, numbering), plus pages at
other resolutions and variants."""
import os
import random

import drawing as D
import pagelib as P
import variants as V

ROUTE = 'draw'
TOOL = 'bench/pages drawing.py (python3-pil %s), drawn at 4x and reduced by averaging, threshold 128'

# tag, game, numbering, moves per diagram, style
SERIES = [
    ('dvs', 'ag_fanhui_g3', 'continuous', 50,
     dict(spacing_pt=10.5, aspect=1.08, line_px=1, edge_px=3, hoshi=0.08, stone=0.5, outline_px=1.5,
          digits='DejaVuSans-Bold.ttf', digit_h=0.40, text_font='DejaVuSerif.ttf')),
    ('lsr', 'ag_leesedol_g3', 'restart', 60,
     dict(spacing_pt=11.5, aspect=0.88, line_px=2, edge_px=2, hoshi=0, stone=0.46, outline_px=2,
          digits='LiberationSerif-Bold.ttf', digit_h=0.44, caption='below', caption_stones=True,
          text_font='LiberationSerif-Regular.ttf', title='Dia. {k} ({a}-{b})')),
    ('nsr', 'golaxy_fineart_2018', 'modulo100', 50,
     dict(spacing_pt=9.5, aspect=1.2, line_px=1, edge_px=3, edge_mode='outer', hoshi=0.07, stone=0.47,
          outline_px=1, digits='NimbusSans-Regular.otf', digit_h=0.40, text_font='NimbusSans-Regular.otf')),
    ('nri', 'ag_selfplay_g1', 'continuous', 100,
     dict(spacing_pt=11, aspect=1.0, line_px=3, edge_px=4, hoshi=0.1, stone=0.5, outline_px=2.5,
          digits='NimbusRoman-Italic.otf', digit_h=0.46, text_font='NimbusRoman-Regular.otf',
          title='Figure {k} ({a}-{b})', mark_fill=False)),
    ('dsc', 'shusaku_gennan_1855', 'restart', 50,
     dict(spacing_pt=10, aspect=0.95, line_px=1, edge_px=2, hoshi=0.09, stone=0.48, outline_px=1.5,
          digits='DejaVuSerifCondensed-Bold.ttf', digit_h=0.42, coords=True,
          text_font='DejaVuSerifCondensed.ttf')),
    ('c59', 'park_lee_2015', 'continuous', 70,
     dict(spacing_pt=12, aspect=1.12, line_px=2, edge_px=2, hoshi=0, stone=0.5, outline_px=1,
          digits='C059-Bold.otf', digit_h=0.42, three='smaller', caption='below',
          text_font='C059-Roman.otf')),
    ('bkm', 'leesedol_hong_2003', 'modulo100', 100,
     dict(spacing_pt=11, aspect=1.0, line_px=1, edge_px=2, hoshi=0.08, stone=0.5, outline_px=1.5,
          digits='URWBookman-Demi.otf', digit_h=0.40, caption='below', caption_stones=True,
          text_font='URWBookman-Light.otf')),
    ('gth', 'cheong_kim_1987', 'continuous', 80,
     dict(spacing_pt=12.5, aspect=1.05, line_px=2, edge_px=3, hoshi=0.1, stone=0.45, outline_px=3,
          digits='URWGothic-Book.otf', digit_h=0.44, text_font='URWGothic-Book.otf')),
    ('nmb', 'ag_leesedol_g4', 'continuous', 60,
     dict(spacing_pt=10, aspect=0.92, line_px=1, edge_px=1, hoshi=0.08, stone=0.5, outline_px=1.2,
          digits='NimbusMonoPS-Bold.otf', digit_h=0.42, fit=0.9, text_font='NimbusMonoPS-Regular.otf')),
    ('lnb', 'ag_fanhui_g2', 'restart', 70,
     dict(spacing_pt=9, aspect=1.15, line_px=1, edge_px=2, edge_mode='outer', hoshi=0.08, stone=0.49,
          outline_px=1.5, digits='LiberationSansNarrow-BoldItalic.ttf', digit_h=0.44,
          text_font='LiberationSans-Regular.ttf', caption='below')),
    ('p52', 'yasui_dosaku_1696_h2', 'continuous', 50,
     dict(spacing_pt=9, aspect=1.03, line_px=1, edge_px=2, hoshi=0.08, stone=0.5, outline_px=1,
          digits='P052-Roman.otf', digit_h=0.42, text_font='P052-Roman.otf', mark_fill=False)),
    ('dso', 'ag_fanhui_g5', 'modulo100', 100,
     dict(spacing_pt=13, aspect=0.85, line_px=2, edge_px=3, hoshi=0.06, stone=0.47, outline_px=2,
          digits='DejaVuSansCondensed-Oblique.ttf', digit_h=0.38, text_font='DejaVuSans.ttf',
          caption_stones=True, title='Diagram {k}: {a}-{b}')),
]

# extra images: (tag, diagram, dpi) clean at another resolution
EXTRA_DPI = [('dvs', 2, 600), ('lsr', 1, 200), ('nri', 2, 400), ('dsc', 3, 200), ('c59', 4, 600),
             ('gth', 1, 400), ('p52', 3, 600), ('dso', 2, 200), ('lnb', 2, 400)]
# variants of 300 dpi diagrams: (tag, diagram, kind)
VARIANTS = [('dvs', 3, 'scanned'), ('nsr', 2, 'scanned'), ('nri', 1, 'lighter'), ('dsc', 2, 'scanned'),
            ('c59', 2, 'heavier'), ('bkm', 2, 'turned'), ('gth', 2, 'scanned'), ('nmb', 3, 'heavier'),
            ('lnb', 3, 'lighter'), ('p52', 2, 'turned'), ('dso', 1, 'scanned'), ('lsr', 2, 'turned'),
            ('p52', 5, 'scanned')]

FONT_NAMES = {
    'DejaVuSans-Bold.ttf': 'DejaVu Sans Bold', 'LiberationSerif-Bold.ttf': 'Liberation Serif Bold',
    'NimbusSans-Regular.otf': 'Nimbus Sans', 'NimbusRoman-Italic.otf': 'Nimbus Roman Italic',
    'DejaVuSerifCondensed-Bold.ttf': 'DejaVu Serif Condensed Bold', 'C059-Bold.otf': 'C059 Bold',
    'URWBookman-Demi.otf': 'URW Bookman Demi', 'URWGothic-Book.otf': 'URW Gothic Book',
    'NimbusMonoPS-Bold.otf': 'Nimbus Mono PS Bold',
    'LiberationSansNarrow-BoldItalic.ttf': 'Liberation Sans Narrow Bold Italic',
    'P052-Roman.otf': 'P052 Roman', 'DejaVuSansCondensed-Oblique.ttf': 'DejaVu Sans Condensed Oblique',
}

LETTER = {'continuous': 'c', 'restart': 'r', 'modulo100': 'd'}


def series_name(route, tag, game, numbering, per, coords=False):
    return '%s_%s_%s_%s%d%s' % (route, tag, game, LETTER[numbering], P.per_of(per), 'k' if coords else '')


def diagram_page(game, st, route, series, k, n, a, b, numbering, dpi, font_desc, tool, extra_render=None):
    """The grey page and the truth of one diagram at dpi."""
    truth = P.diagram_truth(game, a, b, numbering, marks=st.marks)
    s = st.at(dpi)
    grey, grid, res, r, (sx, sy) = D.render(game, s, k, n, truth)
    grey, grid = D.crop_to_ink(grey, grid, dpi)
    title = s.title.format(k=k, a=a - truth['offset'], b=b - truth['offset'])
    t = {'game': 'games/%s.sgf' % game.name, 'dpi': dpi, 'board_size': 19}
    t.update({kk: truth[kk] for kk in ('first_move', 'last_move', 'numbering', 'offset')})
    t.update({'variant': 'clean', 'series': series, 'diagram': k, 'diagrams_in_series': n,
              'diagram_title': title, 'ink': 'black on white', 'font': font_desc, 'grid_px': grid})
    render = {'tool': tool, 'route': route, 'style': s.as_dict(), 'stone_radius_px': round(r, 2),
              'cell_px': [round(sx, 2), round(sy, 2)], 'lattice_residual_max_px': round(res, 2),
              'coords': s.coords, 'caption': s.caption, 'caption_stones': s.caption_stones}
    if extra_render:
        render.update(extra_render)
    t['render'] = render
    t['stones'] = truth['stones']
    t['off_board_moves'] = truth['off_board_moves']
    return grey, t


def font_desc(st):
    three = ('three digits condensed to fit' if st['three'] == 'condense' else 'three digits set smaller')
    return 'draw: digits %s (%s), %s' % (FONT_NAMES.get(st['digits'], st['digits']), st['digits'], three)


def make(out_root, corpus, route=ROUTE, series=SERIES, extra_dpi=EXTRA_DPI, variants=VARIANTS, seed=7):
    import PIL
    tool = TOOL % PIL.__version__
    out = os.path.join(out_root, route)
    P.ensure_games(out_root, corpus)
    rng = random.Random(seed)
    count = 0
    for tag, gname, numbering, per, style in series:
        game = P.Game(os.path.join(out_root, 'games', gname + '.sgf'), gname)
        st = D.Style(**style)
        name = series_name(route, tag, gname, numbering, per, st.coords)
        split = P.plan(game, per, numbering)
        n = len(split)
        desc = font_desc(style | {'three': st.three, 'digits': st.digits})
        for k, (a, b) in enumerate(split, 1):
            grey, t = diagram_page(game, st, route, name, k, n, a, b, numbering, 300, desc, tool,
                                   {'split': split})
            base = '%s_d%d' % (name, k)
            count += V.save_with_variants(out, base, grey, t, tag, k, variants, rng)
            for et, ek, dpi in extra_dpi:
                if et == tag and ek == k:
                    g2, t2 = diagram_page(game, st, route, name, k, n, a, b, numbering, dpi, desc, tool,
                                          {'split': split})
                    P.save_page(out, '%s_%ddpi' % (base, dpi), P.threshold(g2, 128), t2)
                    count += 1
    return count
