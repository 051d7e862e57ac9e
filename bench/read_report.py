#!/usr/bin/env python3
"""Tables of stone-number reading per typesetter and kind of page.

usage: read_report.py [--roots DIR,...] [--by typesetter|font] [--misreads N] BENCH.jsonl...

BENCH.jsonl is what `quon-bench read` printed (one JSON line per page);
each page's truth is looked up by name in the folders of the roots (the
page corpus ../shared/corpus by default; add the made pages' folder, e.g.
--roots ../shared/corpus,/work/extra-pages).
Prints, per typesetter (the program or route that drew the page) and kind
of page (clean 300 dpi, scanned, 200 dpi, ...): pages, numbered stones,
exact, silently wrong (a wrong number with no "e"), numbered stones read as
plain ones (no digits found: on a later diagram the move is dropped without
a question), unnumbered stones given a number, and the same for
three-digit numbers; then the silently wrong readings themselves (want ->
read), grouped, as the first thing to study.
"""
import collections
import json
import os
import re
import sys


def typesetter(truth, folder, by):
    render = truth.get('render', {})
    font = truth.get('font') or ''
    if folder == 'pages':
        m = re.search(r'stone_fontName\s+([A-Za-z-]+)', ' '.join(render.get('options', [])))
        name = 'sgf2dg pdf'
        return name if by == 'typesetter' else name + ' ' + (m.group(1) if m else 'Courier-Bold')
    if folder == 'book':
        return 'sgf2dg tex'
    if render.get('package') == 'go':
        return 'go.sty ' + ('15' if truth.get('series', '').startswith('go15') else '10')
    if render.get('package') == 'psgo':
        m = re.search(r'psgo: ([^,(]+)', font)
        return 'psgo' if by == 'typesetter' else 'psgo ' + (m.group(1).strip() if m else '?')
    route = render.get('route') or folder
    if by == 'typesetter':
        return route
    m = re.search(r'digits ([^,(]+)', font)
    return route + ' ' + (m.group(1).strip() if m else '?')


def kind(truth):
    v, dpi = truth.get('variant'), truth.get('dpi')
    return ('clean' if v == 'clean' else v) + ' ' + str(dpi)


def find_truths(roots):
    index = {}
    for root in roots:
        if not os.path.isdir(root):
            continue
        for folder in sorted(os.listdir(root)):
            d = os.path.join(root, folder)
            if not os.path.isdir(d) or folder == 'games':
                continue
            for name in os.listdir(d):
                if name.endswith('.json'):
                    index.setdefault(name[:-5], (os.path.join(d, name), folder))
    return index


class Tally:
    def __init__(self):
        self.pages = self.n = self.exact = self.wrong = self.n3 = self.exact3 = self.wrong3 = 0
        self.plain = self.given = 0

    def row(self):
        def pct(a, b):
            return '%6.2f' % (100.0 * a / b) if b else '     -'
        return '%4d %6d %s %4d %s %5d %5d | %5d %s %4d %s' % (
            self.pages, self.n, pct(self.exact, self.n), self.wrong, pct(self.wrong, self.n), self.plain, self.given,
            self.n3, pct(self.exact3, self.n3), self.wrong3, pct(self.wrong3, self.n3))


def main():
    args = sys.argv[1:]
    roots = [os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'shared', 'corpus')]
    by, show = 'typesetter', 30
    files = []
    while args:
        a = args.pop(0)
        if a == '--roots':
            roots = args.pop(0).split(',')
        elif a == '--by':
            by = args.pop(0)
        elif a == '--misreads':
            show = int(args.pop(0))
        else:
            files.append(a)
    index = find_truths(roots)
    table = collections.defaultdict(Tally)
    wrongs = collections.defaultdict(list)
    for f in files:
        for line in open(f):
            line = line.strip()
            if not line.startswith('{"page"'):
                continue
            p = json.loads(line)
            if 'error' in p or p['page'] not in index:
                continue
            path, folder = index[p['page']]
            truth = json.load(open(path))
            key = (typesetter(truth, folder, by), kind(truth))
            t = table[key]
            t.pages += 1
            t.n += p['numbered']
            t.exact += p['exact']
            t.wrong += p['silently_wrong']
            three = sum(1 for s in truth['stones'] if s.get('number') is not None and s['number'] >= 100)
            t.n3 += three
            bad3 = [m for m in p['misread'] if m[2] is not None and m[2] >= 100]
            t.exact3 += three - len(bad3)
            for m in p['misread']:
                t.plain += m[2] is not None and m[3] == ''
                t.given += m[2] is None and re.fullmatch(r'[0-9]+', m[3]) is not None
                if m[2] is not None and re.fullmatch(r'[0-9]+', m[3]):
                    t.wrong3 += m[2] >= 100
                    wrongs[key[0]].append('%s %s:%d,%d %s->%s' % (p['page'], kind(truth), m[0], m[1], m[2], m[3]))
    print('%-44s %-12s %4s %6s %6s %4s %6s %5s %5s | %5s %6s %4s %6s' % (
        'typesetter', 'kind', 'pgs', 'stones', 'exact', 'sw', 'sw%', 'plain', 'given', '3dig', 'exact', 'sw', 'sw%'))
    total = collections.defaultdict(Tally)
    for (ts, k), t in sorted(table.items()):
        print('%-44s %-12s %s' % (ts, k, t.row()))
        for attr in ('pages', 'n', 'exact', 'wrong', 'plain', 'given', 'n3', 'exact3', 'wrong3'):
            setattr(total[k], attr, getattr(total[k], attr) + getattr(t, attr))
    for k, t in sorted(total.items()):
        print('%-44s %-12s %s' % ('all', k, t.row()))
    if show:
        print('\nsilently wrong:')
        for ts, items in sorted(wrongs.items()):
            print('  %s (%d)' % (ts, len(items)))
            for w in items[:show]:
                print('    ' + w)


if __name__ == '__main__':
    main()
