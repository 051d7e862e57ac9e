"""Variants of a clean page made from its grey rendering: scanned (turned a
little, blurred, specks, a random threshold), turned (a larger clean turn),
heavier and lighter ink.  The truth follows the page: the grid corners are
turned with it."""
import copy


import pagelib as P

SUFFIX = {'scanned': 'scan', 'turned': 'turn', 'heavier': 'heavy', 'lighter': 'light'}


def variant_page(grey, t, kind, rng):
    t = copy.deepcopy(t)
    t['variant'] = kind
    dpi = t['dpi']
    w, h = grey.size
    if kind in ('scanned', 'turned'):
        if kind == 'scanned':
            bits, angle, level = P.scan_variant(grey, dpi, rng)
        else:
            angle = rng.choice([-1, 1]) * rng.uniform(1.5, 3.5)
            bits, angle, level = P.scan_variant(grey, dpi, rng, angle=angle, level=128, blur=False,
                                                specks=False)
        H, W = bits.shape
        t['grid_px'] = P.rotated_grid(t['grid_px'], angle, w, h, W, H)
        t['rotation_deg'] = round(angle, 3)
        t['threshold'] = level
        t['rotation_note'] = 'positive = counter-clockwise'
    else:
        bits, level = P.ink_variant(grey, dpi, kind == 'heavier')
        t['threshold'] = level
        t['ink_note'] = ('the grey page blurred (Gaussian, radius %.1f px at 300 dpi) and '
                         'thresholded at %d: ink %s' % (0.6 if kind == 'heavier' else 0.5, level,
                                                         'spreads' if kind == 'heavier' else 'thins'))
    return bits, t


def save_variant(out, base, grey, t, kind, rng):
    bits, t2 = variant_page(grey, t, kind, rng)
    P.save_page(out, '%s_%s' % (base, SUFFIX[kind]), bits, t2)
    return t2


def save_with_variants(out, base, grey, t, tag, k, variants, rng):
    """Saves a clean page (threshold 128) and the variants the route asks of
    diagram k of series `tag`; returns how many images were written."""
    P.save_page(out, base, P.threshold(grey, 128), t)
    n = 1
    for vt, vk, kind in variants:
        if vt == tag and vk == k:
            save_variant(out, base, grey, t, kind, rng)
            n += 1
    return n
