#!/usr/bin/python3
"""Makes the measuring pages of other typesetting routes, with their truth.

usage: make_pages.py OUT_DIR [--corpus DIR] [--routes draw,screen,tikz,crowded] [--check]

OUT_DIR gets <route>/<name>.bmp + .json, games/, MANIFEST.tsv and READY (the
routes done, one a line).  --corpus is the shared page corpus (its games/ are
linked); by default ../shared/corpus beside the project.
"""
import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pagelib as P  # noqa: E402

ROUTES = ['draw', 'screen', 'tikz', 'crowded']


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument('out')
    ap.add_argument('--corpus', default=os.path.normpath(os.path.join(here, '../../../shared/corpus')))
    ap.add_argument('--routes', default=','.join(ROUTES))
    ap.add_argument('--check', action='store_true', help='run the independent check after each route')
    args = ap.parse_args()
    if not os.path.isdir(os.path.join(args.corpus, 'games')):
        sys.exit('no game records at %s/games (give --corpus)' % args.corpus)
    os.makedirs(args.out, exist_ok=True)
    shutil.copy(os.path.join(here, 'README.md'), os.path.join(args.out, 'README.md'))
    for route in args.routes.split(','):
        t0 = time.time()
        if route == 'draw':
            import route_draw
            n = route_draw.make(args.out, args.corpus)
        elif route == 'screen':
            import route_screen
            n = route_screen.make(args.out, args.corpus)
        elif route == 'tikz':
            import route_tikz
            n = route_tikz.make(args.out, args.corpus)
        elif route == 'crowded':
            import route_crowded
            n = route_crowded.make(args.out, args.corpus)
        else:
            sys.exit('unknown route %r (routes: %s)' % (route, ', '.join(ROUTES)))
        P.write_manifest(args.out)
        if args.check:
            import check_pages
            bad = check_pages.check_dir(os.path.join(args.out, route), args.out)
            if bad:
                sys.exit('%s: %d pages fail the check' % (route, bad))
        P.mark_ready(args.out, route)
        print('%s: %d images in %.0f s' % (route, n, time.time() - t0), flush=True)


if __name__ == '__main__':
    main()
