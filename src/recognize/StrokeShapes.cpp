// The stroke tests of ShapeTests: stems, bars, feet and bases, and the
// rows and pieces the other tests are built on (see ShapeTests.h for the
// method and its limits).
#include "recognize/ShapeTests.h"

#include <algorithm>
#include <cstdlib>

namespace quon {

bool ShapeTests::inkInRow(int32_t xFirst, int32_t xLast, int32_t y, int32_t x0, int32_t y0) const
{
    for (int32_t x = xFirst; x <= xLast; ++x)
        if (labels_[x0 + x][y0 + y] / 100 == 2)
            return true;
    return false;
}

bool ShapeTests::someRowBare(int32_t xFirst, int32_t xLast, int32_t yFirst, int32_t yLast, int32_t x0, int32_t y0) const
{
    for (int32_t y = yFirst; y <= yLast; ++y)
        if (!inkInRow(xFirst, xLast, y, x0, y0))
            return true;
    return false;
}

bool ShapeTests::solidAcross(int32_t w, int32_t yFirst, int32_t yLast, int32_t x0, int32_t y0) const
{
    for (int32_t y = yFirst; y <= yLast; ++y) {
        int32_t runs = 0;
        int32_t longest = 0;
        int32_t run = 0;
        for (int32_t x = 0; x <= w; ++x) {
            const bool ink = labels_[x0 + x][y0 + y] / 100 == 2;
            runs += ink && run == 0 ? 1 : 0;
            run = ink ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (runs != 1 || longest * 5 < (w + 1) * 3)
            return false;
    }
    return yFirst <= yLast;
}

bool ShapeTests::inkExtent(int32_t w, int32_t x0, int32_t y, int32_t& lo, int32_t& hi) const
{
    lo = w + 1;
    hi = -1;
    for (int32_t x = 0; x <= w; ++x)
        if (labels_[x0 + x][y] / 100 == 2) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    return hi >= 0;
}

int32_t ShapeTests::runsInRow(int32_t w, int32_t x0, int32_t y) const
{
    int32_t runs = 0;
    for (int32_t x = 0; x <= w; ++x)
        runs += labels_[x0 + x][y] / 100 == 2 && (x == 0 || labels_[x0 + x - 1][y] / 100 != 2) ? 1 : 0;
    return runs;
}

ShapeTests::PieceShares ShapeTests::pieceShares(int32_t cols, int32_t rows, int32_t x0, int32_t y0) const
{
    PieceShares pieces;
    for (int32_t x = 0; x < cols; ++x)
        for (int32_t y = 0; y < rows; ++y) {
            const int32_t L = labels_[x0 + x][y0 + y];
            if (L / 100 == 2) {
                ++pieces.share[static_cast<size_t>(L % 100)];
                ++pieces.total;
            }
        }
    return pieces;
}

bool ShapeTests::thinStrokes(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    const InkAreaEdge ink = inkAreaAndEdge(0, w, 0, h, [&](int32_t x, int32_t y) {
        return x >= 0 && x <= w && y >= 0 && y <= h && labels_[x0 + x][y0 + y] / 100 == 2;
    });
    return ink.Edge > 0 && 200 * ink.Area <= ThinDigitStroke100 * ink.Edge;
}

bool ShapeTests::splitAcross(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Rows from a quarter of the height to seven eighths: at least two
    // running (and a tenth of the height) with no ink of a piece that
    // holds a tenth of the box's ink, and the rows on either side of them
    // share no column: a stem broken across would go on below the gap.
    const PieceShares pieces = pieceShares(w + 1, h + 1, x0, y0);
    const auto ink = [&](int32_t x, int32_t y) {
        const int32_t L = labels_[x0 + x][y0 + y];
        return pieces.sizeable(L);
    };
    const auto rowInk = [&](int32_t y) {
        for (int32_t x = 0; x <= w; ++x)
            if (ink(x, y))
                return true;
        return false;
    };
    const int32_t need = std::max(2, h / 10);
    int32_t run = 0;
    for (int32_t y = h / 4; y <= h * 7 / 8; ++y) {
        if (rowInk(y)) {
            run = 0;
            continue;
        }
        if (++run != need)
            continue;
        const int32_t above = y - run;
        int32_t below = y + 1;
        while (below <= h && !rowInk(below))
            ++below;
        if (above < 0 || below > h)
            return false;
        bool shared = false;
        for (int32_t x = 0; x <= w && !shared; ++x)
            shared = ink(x, above) && ink(x, below);
        if (!shared)
            return true;
    }
    return false;
}

bool ShapeTests::inPieces(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Two pieces of ink in the box, each a tenth of its ink or more, that
    // meet corner to corner: one stroke that steps diagonally from pixel to
    // pixel, parted by the labelling (the hairline of a 2 between its neck
    // and its base). Pieces a gap apart are a break of the print instead.
    const PieceShares pieces = pieceShares(w + 1, h + 1, x0, y0);
    const auto sizeable = [&](int32_t L) { return pieces.sizeable(L); };
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y <= h; ++y) {
            const int32_t a = labels_[x0 + x][y0 + y];
            if (!sizeable(a))
                continue;
            for (int32_t dy = -1; dy <= 1; dy += 2) {
                if (y + dy < 0 || y + dy > h)
                    continue;
                const int32_t b = labels_[x0 + x + 1][y0 + y + dy];
                if (b != a && sizeable(b))
                    return true;
            }
        }
    return false;
}

bool ShapeTests::twoStrokesLow(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // A dot of a scan beside the stem is no stroke: only pieces holding
    // a tenth of the box's ink count. A gap of one pixel in a digit that is
    // not small is a flaw of the print, not paper between strokes.
    const PieceShares pieces = pieceShares(w + 1, h + 1, x0, y0);
    const bool bridge = h >= SmallDigitHeight;
    for (int32_t y = h / 2; y <= 3 * h / 4; ++y) {
        int32_t runs = 0;
        int32_t last = -3;
        for (int32_t x = 0; x <= w; ++x) {
            const int32_t L = labels_[x0 + x][y0 + y];
            if (!pieces.sizeable(L))
                continue;
            if (x > last + 1 && !(bridge && x == last + 2))
                ++runs;
            last = x;
        }
        if (runs > 1)
            return true;
    }
    return false;
}

bool ShapeTests::bareMiddle(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Some row from a quarter of the height to three quarters has no ink
    // in the middle third of the columns, where a 1 has its stem; unless a
    // column holds ink in all those rows (a 1 whose flag reaches far has
    // its stem right of the middle).
    for (int32_t x = 0; x <= w; ++x) {
        bool stem = true;
        for (int32_t y = h / 4; y <= 3 * h / 4 && stem; ++y)
            stem = labels_[x0 + x][y0 + y] / 100 == 2;
        if (stem)
            return false;
    }
    for (int32_t y = h / 4; y <= 3 * h / 4; ++y) {
        bool ink = false;
        for (int32_t x = w / 3; x <= 2 * w / 3 && !ink; ++x)
            ink = labels_[x0 + x][y0 + y] / 100 == 2;
        if (!ink)
            return true;
    }
    return false;
}

bool ShapeTests::barEnd(int32_t x, int32_t h, int32_t x0, int32_t y0) const
{
    // Column x (1-based in the box) holds ink, all of it in rows where the
    // column left of it is inked too, in one run of at most two rows, off
    // the top quarter and the bottom fifth: the end of a bar reaching past
    // the stem (a serif 4's), not the end of a 1's foot or a 2's base.
    const auto ink = [&](int32_t cx, int32_t y) { return labels_[x0 + cx - 1][y0 + y] / 100 == 2; };
    int32_t rows = 0;
    int32_t first = -1;
    for (int32_t y = 0; y <= h; ++y)
        if (ink(x, y)) {
            if (!ink(x - 1, y) || (first >= 0 && y - first > 1))
                return false;
            first = first < 0 ? y : first;
            ++rows;
        }
    return rows > 0 && first >= h / 4 && first + rows - 1 < h - h / 5;
}

bool ShapeTests::topBarOverNarrowMiddle(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    int32_t topInk = 0;
    int32_t midInk = 0;
    for (int32_t x = x0; x <= x0 + w; ++x) {
        topInk += labels_[x][y0] / 100 == 2 ? 1 : 0;
        midInk += labels_[x][y0 + h / 2] / 100 == 2 ? 1 : 0;
    }
    return w >= 3 && topInk * 4 >= (w + 1) * 3 && midInk * 2 <= w + 1;
}

bool ShapeTests::straightStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // A dot of a scan that stands in the box beside the stem is no run
    // of the digit: only components holding a tenth of the box's ink count.
    const PieceShares pieces = pieceShares(w, h, x0, y0);
    const auto ink = [&](int32_t x, int32_t y) {
        const int32_t L = labels_[x0 + x - 1][y0 + y - 1];
        return pieces.sizeable(L);
    };
    // From a third of the height (under the flag) down to three quarters
    // (over the foot) every row holds one run of ink, and its left edge
    // drifts by the slant of the stem only: at most a quarter of the height
    // (an italic leans by about an eighth). A 2 shows its arc there as two
    // runs, then its diagonal. A gap of one pixel in a digit that is not
    // small is a flaw of the print, not paper between strokes.
    const bool bridge = h >= SmallDigitHeight;
    int32_t lo = w + 1;
    int32_t hi = 0;
    for (int32_t y = std::max(1, (h + 2) / 3); y <= 3 * h / 4; ++y) {
        int32_t runs = 0;
        int32_t left = 0;
        for (int32_t x = 1; x <= w; ++x)
            if (ink(x, y) && (x == 1 || !ink(x - 1, y)) && !(bridge && x > 2 && ink(x - 2, y))) {
                ++runs;
                left = left == 0 ? x : left;
            }
        if (runs > 1)
            return false;
        if (runs == 0)
            continue;
        lo = std::min(lo, left);
        hi = std::max(hi, left);
    }
    return hi == 0 || hi - lo <= std::max(1, h / 4);
}

bool ShapeTests::stemAtRightEdge(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // A group at most a third as wide as high; from a third of its height
    // down to its last eighth (where a foot may widen it) every row holds
    // one run of ink whose edges stay within a pixel, and the run ends in
    // the group's last column.
    if ((w + 1) * 3 > h + 1)
        return false;
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x][y0 + y] / 100 == 2; };
    int32_t loL = w + 1;
    int32_t hiL = -1;
    int32_t loR = w + 1;
    int32_t hiR = -1;
    for (int32_t y = (h + 2) / 3; y <= h - std::max(1, h / 8); ++y) {
        int32_t runs = 0;
        int32_t left = -1;
        int32_t right = -1;
        for (int32_t x = 0; x <= w; ++x) {
            runs += ink(x, y) && (x == 0 || !ink(x - 1, y)) ? 1 : 0;
            left = left < 0 && ink(x, y) ? x : left;
            right = ink(x, y) ? x : right;
        }
        if (runs != 1)
            return false;
        loL = std::min(loL, left);
        hiL = std::max(hiL, left);
        loR = std::min(loR, right);
        hiR = std::max(hiR, right);
    }
    return hiR == w && hiL - loL <= 1 && hiR - loR <= 1;
}

bool ShapeTests::uprightStemAtRight(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // From a third of the height to its last eighth every row holds one
    // run of the stroke's ink (that of the ink last in the first such row:
    // a neighbouring digit may reach into the box), starting right of the
    // left third, and its edges stay within two pixels all the way down.
    const int32_t top = (h + 2) / 3;
    int32_t own = 0;
    for (int32_t x = 0; x <= w; ++x)
        own = labels_[x0 + x][y0 + top] / 100 == 2 ? labels_[x0 + x][y0 + top] : own;
    if (own == 0)
        return false;
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x][y0 + y] == own; };
    int32_t loL = w + 1, hiL = -1, loR = w + 1, hiR = -1;
    for (int32_t y = top; y <= h - std::max(1, h / 8); ++y) {
        int32_t runs = 0, left = -1, right = -1;
        for (int32_t x = 0; x <= w; ++x) {
            runs += ink(x, y) && (x == 0 || !ink(x - 1, y)) ? 1 : 0;
            left = left < 0 && ink(x, y) ? x : left;
            right = ink(x, y) ? x : right;
        }
        if (runs != 1 || left * 3 < w + 1)
            return false;
        loL = std::min(loL, left);
        hiL = std::max(hiL, left);
        loR = std::min(loR, right);
        hiR = std::max(hiR, right);
    }
    return hiL >= 0 && hiL - loL <= 2 && hiR - loR <= 2;
}

bool ShapeTests::thinStemOnly(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // From a quarter of the height to three quarters every row of the group
    // holds one run of ink at most a third of its width wide: a stem. The
    // middle bar of a 3 crosses half of the width or more.
    for (int32_t y = h / 4; y <= 3 * h / 4; ++y) {
        int32_t runs = 0;
        int32_t width = 0;
        for (int32_t x = 0; x <= w; ++x) {
            const bool ink = labels_[x0 + x][y0 + y] / 100 == 2;
            if (ink && (x == 0 || labels_[x0 + x - 1][y0 + y] / 100 != 2))
                ++runs;
            width += ink ? 1 : 0;
        }
        if (runs > 1 || width * 3 > w + 1)
            return false;
    }
    return true;
}

bool ShapeTests::uprightStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // From a third of the height to three quarters every row of the group
    // holds one run of ink over half the group's width, and neither of its
    // edges moves by more than an eighth of that width (a pixel at least).
    // The thin stroke of a typewriter 7 may stand nearly upright; a 7's
    // stroke is never so wide beside its bar.
    int32_t loL = w + 1;
    int32_t hiL = -1;
    int32_t loR = w + 1;
    int32_t hiR = -1;
    for (int32_t y = (h + 2) / 3; y <= 3 * h / 4; ++y) {
        int32_t runs = 0;
        int32_t left = -1;
        int32_t right = -1;
        for (int32_t x = 0; x <= w; ++x) {
            const bool ink = labels_[x0 + x][y0 + y] / 100 == 2;
            if (ink && (x == 0 || labels_[x0 + x - 1][y0 + y] / 100 != 2))
                ++runs;
            if (ink) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        if (runs != 1 || (right - left + 1) * 2 < w + 1)
            return false;
        loL = std::min(loL, left);
        hiL = std::max(hiL, left);
        loR = std::min(loR, right);
        hiR = std::max(hiR, right);
    }
    const int32_t drift = std::max(1, (w + 1) / 8);
    return hiL >= 0 && hiL - loL <= drift && hiR - loR <= drift;
}

int32_t ShapeTests::barOverStem(int32_t w, int32_t h, int32_t x0, int32_t y0, bool rightOfThird) const
{
    if (w < 4 || h < 8)
        return -1;
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x][y0 + y] / 100 == 2; };
    // The bar: the first row from half the height down inked across three
    // quarters of the width.
    for (int32_t y = h / 2; y <= h - 2; ++y) {
        int32_t bar = 0;
        for (int32_t x = 0; x <= w; ++x)
            bar += ink(x, y) ? 1 : 0;
        if (bar * 4 < (w + 1) * 3)
            continue;
        // Under the rest of the bar's thickness at least two rows each
        // hold one run under half the width, right of the left third: the
        // stem. A serif face stands it on a foot: in the bottom rows (an
        // eighth of the height, two at least) one run that spans the stem.
        int32_t stem = 0;
        int32_t stemLeft = w + 1;
        int32_t stemRight = -1;
        for (int32_t yy = y + 1; yy <= h; ++yy) {
            int32_t runs = 0;
            int32_t width = 0;
            int32_t left = -1;
            int32_t right = -1;
            for (int32_t x = 0; x <= w; ++x) {
                runs += ink(x, yy) && (x == 0 || !ink(x - 1, yy)) ? 1 : 0;
                width += ink(x, yy) ? 1 : 0;
                left = left < 0 && ink(x, yy) ? x : left;
                right = ink(x, yy) ? x : right;
            }
            if (stem == 0 && width * 2 > w + 1 && yy <= y + std::max(1, h / 8))
                continue;
            if (stem >= 2 && yy > h - std::max(2, h / 8) && runs == 1 && left <= stemLeft && right >= stemRight)
                continue;
            if (runs != 1 || width * 2 > w + 1 || (rightOfThird && left * 3 < w + 1))
                return -1;
            ++stem;
            stemLeft = std::min(stemLeft, left);
            stemRight = std::max(stemRight, right);
        }
        return stem >= 2 ? y : -1;
    }
    return -1;
}

bool ShapeTests::fourOnBar(int32_t w, int32_t h, int32_t x0, int32_t y0, const std::vector<int32_t>& listed) const
{
    // The hole stands wholly above the bar, its top in the upper half.
    if (listed.size() != 2)
        return false;
    const int32_t bar = barOverStem(w, h, x0, y0, true);
    const ComponentBox& hole = paper_[listed[1]];
    return bar >= 0 && hole.MaxY - y0 < bar && (hole.MinY - y0) * 2 <= h;
}

bool ShapeTests::twoOnBase(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    if (w < 4 || h < 8)
        return false;
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x][y0 + y] / 100 == 2; };
    const auto count = [&](int32_t y) {
        int32_t n = 0;
        for (int32_t x = 0; x <= w; ++x)
            n += ink(x, y) ? 1 : 0;
        return n;
    };
    // The base: one of the two bottom rows inked across three quarters of
    // the width, with the rows over it that are so too (a serif face's
    // base is as thick as its strokes), within the lowest quarter.
    int32_t f = h;
    if (count(f) * 4 < (w + 1) * 3)
        --f;
    if (count(f) * 4 < (w + 1) * 3)
        return false;
    while (f - 1 > 3 * h / 4 && count(f - 1) * 4 >= (w + 1) * 3)
        --f;
    int32_t baseLeft = 0;
    while (baseLeft < w && !ink(baseLeft, f))
        ++baseLeft;
    // From three tenths of the height down to the base each row holds one
    // run under half the width (the back of the arc, then the stroke),
    // whose left edge only moves left, by a pixel of noise at most the
    // other way, and on the whole by a third of the width, or by a quarter
    // from the right half down to within a quarter of the width of the
    // base's left end (a slanted 2 stood upright): the stroke of a 2. A 3's lower arc
    // and a 1's stem do not run so. Beside it a row may hold the end of the
    // arc, hanging down in the left third in the upper half, or the end of
    // the base, turned up in the right quarter in the lowest quarter.
    int32_t first = -1;
    int32_t last = -1;
    int32_t previous = w + 1;
    for (int32_t y = h * 3 / 10; y < f; ++y) {
        int32_t runs = 0;
        int32_t width = 0;
        int32_t left = -1;
        for (int32_t x = 0; x <= w; ++x) {
            if (!ink(x, y) || (x > 0 && ink(x - 1, y)))
                continue;
            int32_t end = x;
            while (end < w && ink(end + 1, y))
                ++end;
            const bool arcEnd = end <= w / 3 && y * 2 <= h;
            const bool baseEnd = x >= w - w / 4 && y * 4 >= 3 * h;
            if (arcEnd || baseEnd)
                continue;
            ++runs;
            width += end - x + 1;
            left = left < 0 ? x : left;
        }
        // Where the stroke meets the base it widens into it: the row over
        // the base may be wider (not in small print, where that row is the
        // lower arc of a 3), and it tells nothing of the stroke's way.
        const bool meetsBase = width * 2 > w + 1 && y + 1 == f && h >= SmallDigitHeight;
        if (runs != 1 || (width * 2 > w + 1 && !meetsBase) || left > previous + 1)
            return false;
        if (meetsBase)
            continue; // where the stroke went is told by the rows over it
        previous = std::min(previous, left);
        first = first < 0 ? left : first;
        last = left;
    }
    if (first < 0 || ((first - last) * 3 < w + 1 &&
                      ((first - last) * 4 < w + 1 || first * 2 < w + 1 || (last - baseLeft) * 4 > w + 1)))
        return false;
    // The arc: ink in the left third among the top quarter of the rows.
    for (int32_t y = 0; y <= h / 4; ++y)
        for (int32_t x = 0; x <= w / 3; ++x)
            if (ink(x, y))
                return true;
    return false;
}

bool ShapeTests::footUnderStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    if (w < 4 || h < 8)
        return false;
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x][y0 + y] / 100 == 2; };
    // From a third of the height to three quarters each row holds one run
    // under half the width: a stem (or a 7's stroke).
    for (int32_t y = (h + 2) / 3; y <= 3 * h / 4; ++y) {
        int32_t runs = 0;
        int32_t width = 0;
        for (int32_t x = 0; x <= w; ++x) {
            runs += ink(x, y) && (x == 0 || !ink(x - 1, y)) ? 1 : 0;
            width += ink(x, y) ? 1 : 0;
        }
        if (runs != 1 || width * 2 > w + 1)
            return false;
    }
    // The foot: one of the two bottom rows inked across three quarters of
    // the width, with the rows over it that are so too (a heavy foot is
    // as thick as the stem is wide), up to the lowest quarter. The row over
    // the foot holds the stem alone, clear of both ends of the foot by a
    // quarter of the width: the stroke of a 2 comes down to the left end of
    // its base.
    const auto footRow = [&](int32_t y) {
        int32_t foot = 0;
        for (int32_t x = 0; x <= w; ++x)
            foot += ink(x, y) ? 1 : 0;
        return foot * 4 >= (w + 1) * 3;
    };
    for (int32_t f = h; f >= h - 1; --f) {
        if (!footRow(f))
            continue;
        int32_t y = f - 1;
        while (y > 3 * h / 4 && footRow(y))
            --y;
        int32_t left = -1;
        int32_t right = -1;
        for (int32_t x = 0; x <= w; ++x)
            if (ink(x, y)) {
                left = left < 0 ? x : left;
                right = x;
            }
        const int32_t clear = (w + 1) / 4;
        return left >= clear && right <= w - clear;
    }
    return false;
}

bool ShapeTests::sevenStroke(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    if (w < 4 || h < 8)
        return false;
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x][y0 + y] / 100 == 2; };
    // The bar: one of the top two rows (a turned page sets it a pixel
    // askew) inked across three quarters of the width.
    bool bar = false;
    for (int32_t y = 0; y <= 1 && !bar; ++y) {
        int32_t n = 0;
        for (int32_t x = 0; x <= w; ++x)
            n += ink(x, y) ? 1 : 0;
        bar = n * 4 >= (w + 1) * 3;
    }
    if (!bar)
        return false;
    // Under the bar (a bold one reaches down to a quarter of the height or
    // more) every row down to the bottom holds one run of ink at most half
    // the width wide (a gap of a pixel in a digit that is not small is a
    // flaw of the print); the stroke starts under the right third and its
    // left edge never moves back to the right by more than the stroke's
    // jitter (a 3's lower arc, a 5's bowl, a 2's base do). It ends in the
    // left half. A serif face ends the bar at the left in a beak: ink in
    // the left quarter of the top quarter's rows belongs to the bar.
    const bool bridge = h >= SmallDigitHeight;
    const int32_t jitter = std::max(1, w / 10);
    int32_t minLeft = w + 1;
    int32_t left = 0;
    bool stroke = false;
    for (int32_t y = h / 5; y <= h; ++y) {
        int32_t runs = 0;
        int32_t right = -1;
        left = -1;
        for (int32_t x = 0; x <= w; ++x) {
            if (!ink(x, y) || (y <= h / 4 && x < w / 4))
                continue;
            if (left < 0 || (x > right + 1 && !(bridge && x == right + 2)))
                ++runs;
            left = left < 0 ? x : left;
            right = x;
        }
        const bool wide = (right - left + 1) * 2 > w + 1;
        if (!stroke && runs == 1 && wide && y <= h / 3)
            continue; // still the bar
        if (runs != 1 || wide)
            return false;
        if (!stroke && right * 3 < w * 2)
            return false;
        stroke = true;
        if (left > minLeft + jitter)
            return false;
        minLeft = std::min(minLeft, left);
    }
    return left * 2 <= w;
}

bool ShapeTests::serifOne(int32_t w, int32_t h, int32_t x0, int32_t y0, bool oneRowFoot) const
{
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x - 1][y0 + y - 1] / 100 == 2; };
    // The foot is a flat bar: both bottom rows inked across three quarters
    // of the width (the round bottom of a 3 or 5 narrows there). The stem
    // stands in the middle half of the columns through the middle half of
    // the rows, and from a third of the height down it is all their ink,
    // under half the width (the middle bar of a 3 crosses more; the flag
    // of a 1 ends above).
    int32_t foot = 0;
    for (int32_t x = 1; x <= w; ++x)
        foot += ink(x, h) && ink(x, h - 1) ? 1 : 0;
    // A light face's foot may be its last row alone, inked across the box,
    // where the group has no base of a 2 to show (see the caller).
    int32_t last = 0;
    for (int32_t x = 1; x <= w + 1; ++x)
        last += ink(x, h + 1) ? 1 : 0;
    if (foot * 4 < w * 3 && (!oneRowFoot || last * 4 < (w + 1) * 3))
        return false;
    for (int32_t y = std::max(1, h / 3); y <= 3 * h / 4; ++y) {
        int32_t row = 0;
        for (int32_t x = 1; x <= w; ++x)
            row += ink(x, y) ? 1 : 0;
        if (row * 2 > w)
            return false;
    }
    // The stem goes on down to the foot, within a column either way: the
    // neck of a 2 (an italic one, stood upright, runs straight for a
    // while) leaves it for the left end of the base.
    for (int32_t x = std::max(1, w / 4); x <= 3 * w / 4; ++x) {
        bool stem = true;
        for (int32_t y = std::max(1, h / 4); y <= 3 * h / 4 && stem; ++y)
            stem = ink(x, y);
        for (int32_t y = 3 * h / 4 + 1; y <= h - 2 && stem; ++y)
            stem = ink(x - 1, y) || ink(x, y) || ink(x + 1, y);
        if (stem)
            return true;
    }
    return false;
}

bool ShapeTests::bentRightEdge(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Rows from a quarter of the height to three quarters (over the foot;
    // a flag stands at the left): the rightmost ink moves left by two
    // pixels or more and then right again by two or more.
    int32_t most = -1;
    int32_t least = w + 1;
    bool wentIn = false;
    for (int32_t y = h / 4; y <= 3 * h / 4; ++y) {
        int32_t right = -1;
        for (int32_t x = 0; x <= w; ++x)
            if (labels_[x0 + x][y0 + y] / 100 == 2)
                right = x;
        if (right < 0)
            continue;
        if (wentIn && right >= least + 2)
            return true;
        most = std::max(most, right);
        if (right <= most - 2) {
            wentIn = true;
            least = std::min(least, right);
        }
    }
    return false;
}

bool ShapeTests::leftSideUnderBar(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    for (int32_t y = h * 30 / 100; y <= h / 2; ++y) {
        bool ink = false;
        for (int32_t x = 0; x < std::max(1, w / 3) && !ink; ++x)
            ink = labels_[x0 + x][y0 + y] / 100 == 2;
        if (!ink)
            return false;
    }
    return true;
}

bool ShapeTests::footToOneSide(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    if (w < 3 || h < 6)
        return false;
    const auto extent = [&](int32_t y, int32_t& lo, int32_t& hi) { return inkExtent(w, x0, y0 + y, lo, hi); };
    // The foot: the wider of the two bottom rows, across half the box.
    int32_t fl = 0, fr = -1, fy = h;
    for (int32_t y = h; y >= h - 1; --y) {
        int32_t lo = 0, hi = 0;
        if (extent(y, lo, hi) && hi - lo > fr - fl) {
            fl = lo;
            fr = hi;
            fy = y;
        }
    }
    if ((fr - fl + 1) * 2 < w + 1)
        return false;
    // The stroke it stands under: the nearest row over the foot that is
    // no wider than half the box.
    for (int32_t y = fy - 1; y >= h / 2; --y) {
        int32_t lo = 0, hi = 0;
        if (!extent(y, lo, hi))
            return false;
        if ((hi - lo + 1) * 2 > w + 1)
            continue;
        const int32_t left = lo - fl;
        const int32_t right = fr - hi;
        return (left >= 2 && right <= 0) || (right >= 2 && left <= 0);
    }
    return false;
}

bool ShapeTests::baseBar(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Every column but one at most has ink in the group's two bottom rows.
    int32_t bare = 0;
    for (int32_t x = 0; x <= w; ++x)
        bare += labels_[x0 + x][y0 + h] / 100 == 2 || labels_[x0 + x][y0 + h - 1] / 100 == 2 ? 0 : 1;
    return bare <= 1;
}

bool ShapeTests::baseHalf(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Some row of the lowest fifth of the group is inked across half its
    // width at least.
    if (w < 4 || h < 8)
        return true;
    for (int32_t y = h - h / 5; y <= h; ++y) {
        int32_t n = 0;
        for (int32_t x = 0; x <= w; ++x)
            n += labels_[x0 + x][y0 + y] / 100 == 2 ? 1 : 0;
        if (n * 2 >= w + 1)
            return true;
    }
    return false;
}

} // namespace quon
