// The curve tests of ShapeTests: arcs, bowls, loops, holes and the sides
// where a digit is open (see ShapeTests.h for the method and its limits).
#include "recognize/ShapeTests.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quon {

bool ShapeTests::stemDownLeftUnderTop(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // The edge is two columns at least: the terminal of a serif 5's bowl
    // may reach a column left of its hairline stem.
    int32_t rows = 0;
    int32_t inked = 0;
    for (int32_t y = h * 25 / 100; y <= h * 45 / 100; ++y) {
        ++rows;
        for (int32_t x = 0; x < std::max(2, w / 5); ++x)
            if (labels_[x0 + x][y0 + y] / 100 == 2) {
                ++inked;
                break;
            }
    }
    if (inked * 10 >= rows * 9)
        return true;
    // Through most of that band, and the left third inked all down from
    // three fifths of the height to over four fifths, where an 8's lower
    // loop has its side and a 3's lower arc is open (only its foot comes
    // back, in a serif face a large terminal, up to about two thirds).
    const bool upperSide = inked * 2 >= rows;
    rows = 0;
    inked = 0;
    for (int32_t y = h * 60 / 100; y <= h * 85 / 100; ++y) {
        ++rows;
        for (int32_t x = 0; x < std::max(1, w / 3); ++x)
            if (labels_[x0 + x][y0 + y] / 100 == 2) {
                ++inked;
                break;
            }
    }
    return upperSide && inked == rows;
}

int32_t ShapeTests::backsThird(int32_t w, int32_t h, int32_t numberHeight) const
{
    // In small print, where the back of a 3 six pixels wide stands in the
    // last two columns, a third of w would be its last column alone.
    return std::max(1, (std::max(h, numberHeight) < SmallDigitHeight ? w + 1 : w) / 3);
}

bool ShapeTests::backsBare(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t numberHeight) const
{
    const int32_t third = backsThird(w, h, numberHeight);
    int32_t bare = 0;
    for (const auto& [lo, hi] : {std::pair{25, 40}, std::pair{60, 75}})
        for (int32_t y = h * lo / 100; y <= h * hi / 100; ++y) {
            bool ink = false;
            for (int32_t x = w - third + 1; x <= w && !ink; ++x)
                ink = labels_[x0 + x][y0 + y] / 100 == 2;
            if (!ink) {
                ++bare;
                break;
            }
        }
    return bare == 2;
}

bool ShapeTests::lowerBackBare(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t numberHeight) const
{
    const int32_t third = backsThird(w, h, numberHeight);
    int32_t rowsLow = 0;
    int32_t bareLow = 0;
    for (int32_t y = h * 60 / 100; y <= h * 75 / 100; ++y) {
        bool ink = false;
        for (int32_t x = w - third + 1; x <= w && !ink; ++x)
            ink = labels_[x0 + x][y0 + y] / 100 == 2;
        ++rowsLow;
        bareLow += ink ? 0 : 1;
    }
    return bareLow * 2 > rowsLow;
}

bool ShapeTests::noFiveStem(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    if (w < 3 || h < 5)
        return false;
    // The third is two columns at least: in a 5 a few pixels wide the end
    // of its bowl may reach a pixel left of the stem.
    bool leftInk = false;
    for (int32_t y = (h * 30 + 99) / 100; y <= h * 45 / 100 && !leftInk; ++y)
        for (int32_t x = 0; x < std::max(2, w / 3) && !leftInk; ++x)
            leftInk = labels_[x0 + x][y0 + y] / 100 == 2;
    bool rightSide = false;
    if (w >= 4 && h >= 8) {
        rightSide = true;
        for (int32_t y = h * 25 / 100; y <= h * 35 / 100 && rightSide; ++y) {
            bool ink = false;
            for (int32_t x = w - std::max(1, w / 3) + 1; x <= w && !ink; ++x)
                ink = labels_[x0 + x][y0 + y] / 100 == 2;
            rightSide = ink;
        }
    }
    return !leftInk || rightSide;
}

bool ShapeTests::bracket(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // The stem: the ink of the rows from a third of the height to two
    // thirds. The ends: the top and bottom eighth of the rows (two at
    // least). Every row of both ends reaches beyond the stem on one side,
    // the same for both, by two pixels or more somewhere (a curl, where a
    // flag or a foot is a bar in its outer rows only), and the bottom end
    // reaches nowhere beyond the other side.
    const auto extent = [&](int32_t y, int32_t& lo, int32_t& hi) { return inkExtent(w, x0, y0 + y, lo, hi); };
    int32_t sl = w + 1, sr = -1;
    for (int32_t y = h / 3; y <= 2 * h / 3; ++y) {
        int32_t lo = 0, hi = 0;
        if (extent(y, lo, hi)) {
            sl = std::min(sl, lo);
            sr = std::max(sr, hi);
        }
    }
    if (sr < 0)
        return false;
    const int32_t end = std::max(2, (h + 1) / 8);
    // side -1: the left; +1: the right.
    const auto curls = [&](int32_t from, int32_t to, int32_t side, bool otherBare) {
        bool far = false;
        bool away = true;
        for (int32_t y = from; y <= to; ++y) {
            int32_t lo = 0, hi = 0;
            if (!extent(y, lo, hi))
                return false;
            const int32_t beyond = side < 0 ? sl - lo : hi - sr;
            const int32_t other = side < 0 ? hi - sr : sl - lo;
            if (beyond < 1 || (otherBare && other > 0))
                return false;
            far = far || beyond >= 2;
            // A thin stroke curls by a pixel only, but leaves the stem's
            // line altogether.
            away = away && (side < 0 ? hi < sr : lo > sl);
        }
        return far || away;
    };
    for (int32_t side : {-1, 1})
        if (curls(0, end - 1, side, false) && curls(h - end + 1, h, side, true))
            return true;
    return false;
}

bool ShapeTests::openTop(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Rows of the upper third that hold two strokes with paper between,
    // the left one at the left edge (the side of a bowl; the diagonal of a
    // 4 comes down from its top at the right and reaches the left edge
    // only at its bar) and at least half as wide as the right one (a
    // sliver in the edge column is the end of a neighbour's stroke that
    // the digit's box takes in).
    int32_t split = 0;
    for (int32_t y = 0; y <= h / 3; ++y) {
        std::vector<std::pair<int32_t, int32_t>> runs;
        for (int32_t x = 0; x <= w; ++x)
            if (labels_[x0 + x][y0 + y] / 100 == 2) {
                if (runs.empty() || runs.back().second != x - 1)
                    runs.emplace_back(x, x);
                else
                    runs.back().second = x;
            }
        if (runs.size() >= 2 && runs.front().first * 4 <= w &&
            2 * (runs.front().second - runs.front().first + 1) >= runs.back().second - runs.back().first + 1)
            ++split;
    }
    return split >= 2;
}

bool ShapeTests::tailAtRight(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Every row of the bottom quarter holds one run of ink, off the left
    // edge, and the first of them starts right of the middle column (a 0
    // has both its sides there); a 9's tail may curl left below.
    if (w < 4 || h < 8)
        return false;
    for (int32_t y = h - h / 4; y <= h; ++y) {
        int32_t runs = 0;
        int32_t left = -1;
        for (int32_t x = 0; x <= w; ++x) {
            const bool ink = labels_[x0 + x][y0 + y] / 100 == 2;
            runs += ink && (x == 0 || labels_[x0 + x - 1][y0 + y] / 100 != 2) ? 1 : 0;
            left = left < 0 && ink ? x : left;
        }
        if (runs != 1 || left == 0 || (y == h - h / 4 && left * 2 <= w))
            return false;
    }
    return true;
}

bool ShapeTests::openUpperLeft(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Some row from a quarter of the height to nearly half has all its ink
    // in the right half of the group: where a 9 has the left side of its
    // bowl (left of the middle, even where its tail reaches further left),
    // the arc of a 2 has only its right side.
    return someRowBare(0, w / 2, h / 4, h * 45 / 100, x0, y0);
}

bool ShapeTests::openUpperRight(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Some row from a quarter of the height to nearly half has no ink in
    // the right third of the group: where an 8 has the right side of its
    // upper loop, a 6 (its tail ends above) and a 5 (its bar ends above)
    // have nothing.
    return someRowBare(w - w / 3, w, h / 4, h * 45 / 100, x0, y0);
}

bool ShapeTests::openLowerLeft(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // Some row from a little over half the height to four fifths has no
    // ink in the left third of the group: where a 0 has the left side of
    // its loop, a 9 (its tail comes down at the right) has nothing; where a
    // 6 has the side of its bowl, a 5 is open between the foot of its stem
    // and the end of its bowl.
    return someRowBare(0, w / 3, h * 55 / 100, h * 80 / 100, x0, y0);
}

bool ShapeTests::roundTopLeft(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // The ink of the two top rows starts more than a sixth of the width
    // right of the left edge of the rows from a fifth of the height to two
    // fifths: a stroke that curves in toward the top, not a corner.
    const auto leftEdge = [&](int32_t from, int32_t to) {
        int32_t left = w + 1;
        for (int32_t y = from; y <= to; ++y)
            for (int32_t x = 0; x < left && x <= w; ++x)
                if (labels_[x0 + x][y0 + y] / 100 == 2) {
                    left = x;
                    break;
                }
        return left;
    };
    return (leftEdge(0, 1) - leftEdge(h / 5, 2 * h / 5)) * 6 > w + 1;
}

bool ShapeTests::threeArcs(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // A 3 is narrower than high: wider, the group holds touching digits.
    if ((w + 1) * 5 > (h + 1) * 4)
        return false;
    const auto inkIn = [&](int32_t y, int32_t from, int32_t to) { return inkInRow(from, to, y, x0, y0); };
    // Open at the left from under the top arc's end to over the lower
    // arc's: no ink in the left quarter (the point of a serif 3's waist
    // reaches in to about a third), where a 5 has its stem, a 9, 0, 6 or
    // 8 the side of a loop. Only the point of an italic 3's waist may
    // reach that far, in a row (of a digit twenty pixels tall or so) where
    // it runs on unbroken to the middle: a dot beside a 7 does not.
    const int32_t quarter = std::max(1, (w + 1) / 4);
    int32_t pointRows = 0;
    for (int32_t y = h * 30 / 100; y <= h * 70 / 100; ++y) {
        if (!inkIn(y, 0, quarter - 1))
            continue;
        int32_t x = 0;
        while (!inkIn(y, x, x))
            ++x;
        bool point = true;
        for (; x <= w / 2 && point; ++x)
            point = inkIn(y, x, x);
        if (!point || ++pointRows > std::max(0, h / 10 - 1))
            return false;
    }
    // The backs of both arcs in the right third all down the bands above
    // and under the waist (the upper arc may be the smaller): a 7's stroke
    // and a 2's diagonal leave the lower one, a 5's bar ends above the
    // upper one. Each arc is open inside: some row of its band has all its
    // ink right of the middle, where the stroke of a heavy 7 crosses it.
    const int32_t third = std::max(1, (w + 1) / 3);
    for (const auto& [lo, hi] : {std::pair{20, 30}, std::pair{60, 80}}) {
        bool open = false;
        for (int32_t y = h * lo / 100; y <= h * hi / 100; ++y) {
            if (!inkIn(y, w - third + 1, w))
                return false;
            open = open || !inkIn(y, 0, w / 2);
        }
        if (!open)
            return false;
    }
    // The waist reaches in left of the middle from the backs (a bracket,
    // the half of a 0, has only its back there).
    bool waist = false;
    for (int32_t y = h * 35 / 100; y <= h * 65 / 100 && !waist; ++y)
        waist = inkIn(y, 0, w / 2 - 1) && inkIn(y, w - third + 1, w);
    // The top arc starts left of the middle; the lower one ends in the
    // left third.
    bool top = false;
    for (int32_t y = 0; y <= h / 5 && !top; ++y)
        top = inkIn(y, 0, w / 2 - 1);
    bool foot = false;
    for (int32_t y = h - h / 5; y <= h && !foot; ++y)
        foot = inkIn(y, 0, third - 1);
    return waist && top && foot;
}

bool ShapeTests::eightLoops(int32_t w, int32_t h, int32_t x0, int32_t y0) const
{
    // An 8 is narrower than high: wider, the group holds touching digits.
    if ((w + 1) * 5 > (h + 1) * 4)
        return false;
    const auto ink = [&](int32_t x, int32_t y) { return labels_[x0 + x][y0 + y] / 100 == 2; };
    const auto inkIn = [&](int32_t y, int32_t from, int32_t to) { return inkInRow(from, to, y, x0, y0); };
    // Both sides of each loop all down its band, and paper in the middle
    // column between them in some row: a 3 has no left sides, a 5 and a 6
    // lack one side of the upper loop, a 9 of the lower one.
    const int32_t third = std::max(1, (w + 1) / 3);
    const int32_t mid = w / 2;
    int32_t paperAt[2] = {-1, -1};
    int32_t band = 0;
    for (const auto& [lo, hi] : {std::pair{15, 30}, std::pair{65, 85}}) {
        for (int32_t y = h * lo / 100; y <= h * hi / 100; ++y) {
            if (!inkIn(y, 0, third - 1) || !inkIn(y, w - third + 1, w))
                return false;
            if (paperAt[band] < 0 && !ink(mid, y))
                paperAt[band] = y;
        }
        if (paperAt[band] < 0)
            return false;
        ++band;
    }
    // Down from the upper loop's band to the lower one's, every row has ink
    // on both sides of the middle column (a loop's sides, then the waist
    // across it): the arcs of a 3 end at the left and leave rows above and
    // under its waist bare there.
    for (int32_t y = h * 15 / 100; y <= h * 85 / 100; ++y)
        if (!inkIn(y, 0, mid) || !inkIn(y, mid, w))
            return false;
    // A waist between the loops bare at both quarters (a 0 has its sides
    // there), its ink across the middle.
    const int32_t quarter = std::max(1, (w + 1) / 4);
    bool waist = false;
    for (int32_t y = h * 35 / 100; y <= h * 65 / 100 && !waist; ++y)
        waist = !inkIn(y, 0, quarter - 1) && !inkIn(y, w - quarter + 1, w) && inkIn(y, quarter, w - quarter);
    if (!waist)
        return false;
    // Ink in the middle third over the upper loop's paper and under the
    // lower one's: the loops close at the top and the bottom.
    bool top = false;
    for (int32_t y = 0; y < paperAt[0] && !top; ++y)
        top = inkIn(y, third, w - third);
    bool bottom = false;
    for (int32_t y = paperAt[1] + 1; y <= h && !bottom; ++y)
        bottom = inkIn(y, third, w - third);
    return top && bottom;
}

bool ShapeTests::lowerHole(int32_t h, int32_t y0, const std::vector<int32_t>& listed) const
{
    // One hole, its middle below three fifths of the group's height.
    if (listed.size() != 2)
        return false;
    const ComponentBox& hole = paper_[listed[1]];
    return (hole.MinY + hole.MaxY - 2 * y0) * 100 >= h * 120;
}

bool ShapeTests::lowHole(int32_t h, int32_t y0, const std::vector<int32_t>& listed) const
{
    // One hole, its top below the upper two fifths of the group; or below
    // its upper quarter with two strokes over it in its middle column: the
    // bowl of a sans 6 whose short hook ends over the bowl, where a 0 has
    // the one stroke of its top.
    if (listed.size() != 2)
        return false;
    const ComponentBox& hole = paper_[listed[1]];
    if ((hole.MinY - y0) * 100 > h * 40)
        return true;
    if ((hole.MinY - y0) * 100 <= h * 25)
        return false;
    const int32_t x = (hole.MinX + hole.MaxX) / 2;
    int32_t strokes = 0;
    for (int32_t y = y0; y < hole.MinY; ++y)
        strokes += labels_[x][y] / 100 == 2 && (y == y0 || labels_[x][y - 1] / 100 != 2) ? 1 : 0;
    return strokes >= 2;
}

bool ShapeTests::upperHole(int32_t h, int32_t y0, const std::vector<int32_t>& listed) const
{
    // One hole under half the group's height, its middle above two fifths
    // of it (a 0's runs from near the top to near the bottom).
    if (listed.size() != 2)
        return false;
    const ComponentBox& hole = paper_[listed[1]];
    return (hole.MinY + hole.MaxY - 2 * y0) * 100 < h * 80 && (hole.MaxY - hole.MinY + 1) * 2 < h + 1;
}

} // namespace quon
