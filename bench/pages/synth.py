"""Game records of our own for the crowded pages: a real game continued with
legal moves (no suicide, no repeated position) chosen to cover the corners
and edges, or to lay black stones down one edge.  Each record says in its
GC property how it was made; the truth of its pages comes from it like any
other record."""
import os
import random

import pagelib as P

LETTERS = 'abcdefghijklmnopqrs'


def play(board, colour, p):
    """The board after colour plays at p, or None if illegal (occupied, suicide)."""
    if p in board:
        return None
    b = dict(board)
    b[p] = colour
    other = 'W' if colour == 'B' else 'B'
    for n in P.neighbours(*p):
        if b.get(n) == other:
            grp, libs = P.group(b, n)
            if not libs:
                for q in grp:
                    del b[q]
    grp, libs = P.group(b, p)
    if not libs:
        return None
    return b


def own_eye(board, colour, p):
    return all(board.get(n) == colour for n in P.neighbours(*p))


def key(board):
    return frozenset(board.items())


def continue_game(game, n_moves, rng, choose):
    """Up to n_moves further moves; choose(board, colour, rng) gives the points to
    try in order."""
    board = dict(game.boards[-1])
    seen = {key(b) for b in game.boards}
    colour = 'W' if game.moves[-1][0] == 'B' else 'B'
    out = []
    for _ in range(n_moves):
        for p in choose(board, colour, rng):
            if own_eye(board, colour, p):
                continue
            b = play(board, colour, p)
            if b is None or key(b) in seen:
                continue
            # no self-atari: a continuation of capture and recapture on the rim
            # would fill the caption with moves played at captured stones
            if len(P.group(b, p)[1]) < 2:
                continue
            board = b
            seen.add(key(b))
            out.append((colour, p[0], p[1]))
            break
        else:
            break
        colour = 'W' if colour == 'B' else 'B'
    return out


def crowd_choice(board, colour, rng):
    """Corners first, then the edge, then the second line, then anywhere."""
    corners = [(1, 1), (19, 1), (1, 19), (19, 19)]
    edge = [(c, r) for c in range(1, 20) for r in range(1, 20) if c in (1, 19) or r in (1, 19)]
    second = [(c, r) for c in range(2, 19) for r in range(2, 19) if c in (2, 18) or r in (2, 18)]
    rest = [(c, r) for c in range(3, 18) for r in range(3, 18)]
    out = []
    for grp in (corners, edge, second, rest):
        g = [p for p in grp if p not in board and p not in out]
        rng.shuffle(g)
        out.extend(g)
    return out


def edge_choice(edge_col):
    """Black lays stones down column edge_col from the top; White plays away from it."""
    def choose(board, colour, rng):
        if colour == 'B':
            line = [(edge_col, r) for r in range(1, 20) if (edge_col, r) not in board]
            if line:
                return line
        far = [(c, r) for c in range(1, 20) for r in range(1, 20)
               if abs(c - edge_col) >= 4 and (c, r) not in board]
        rng.shuffle(far)
        return far
    return choose


def write_sgf(path, game, extra, comment):
    info = dict(game.info)
    head = '(;GM[1]FF[4]CA[UTF-8]SZ[19]'
    for k in ('EV', 'RO', 'DT', 'PC', 'PB', 'BR', 'PW', 'WR', 'KM', 'HA'):
        if k in info:
            head += '%s[%s]' % (k, info[k].replace(']', '\\]'))
    head += 'RE[?]GC[%s]\n' % comment
    setup = ''
    for colour, key_ in (('B', 'AB'), ('W', 'AW')):
        pts = [(x, y) for c, x, y in game.setup if c == colour]
        if pts:
            setup += key_ + ''.join('[%s%s]' % (LETTERS[x - 1], LETTERS[y - 1]) for x, y in pts)
    if setup:
        head += setup + '\n'
    body = []
    for i, (c, x, y) in enumerate(list(game.moves) + list(extra)):
        body.append(';%s[%s%s]' % (c, LETTERS[x - 1], LETTERS[y - 1]))
        if i % 10 == 9:
            body.append('\n')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(head + ''.join(body) + ')\n')


def make_game(games_dir, base, name, n_moves, choose, seed, comment):
    """Writes games/<name>.sgf: games/<base>.sgf continued; returns the Game."""
    src = P.Game(os.path.join(games_dir, base + '.sgf'), base)
    extra = continue_game(src, n_moves, random.Random(seed), choose)
    path = os.path.join(games_dir, name + '.sgf')
    if os.path.islink(path):
        os.remove(path)
    write_sgf(path, src, extra, comment % {'base': base, 'n': len(src.moves), 'extra': len(extra)})
    g = P.Game(path, name)      # replays it: every move legal
    return g


def coverage(truth):
    """Corner points and edge points drawn on a diagram (stones of any kind)."""
    pts = {(s['col'], s['row']) for s in truth['stones']}
    corners = sum(p in pts for p in [(1, 1), (19, 1), (1, 19), (19, 19)])
    edge = [(c, r) for c in range(1, 20) for r in range(1, 20) if c in (1, 19) or r in (1, 19)]
    return corners, sum(p in pts for p in edge) / float(len(edge))
