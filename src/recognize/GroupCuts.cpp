// Cutting touching digits apart.
//
// Method: the window is rebuilt from the last labelling (its outline
// removed, loose pixels gone) and one or two columns are cleared over all
// rows: a group holding two digits is cut at its weakest column away from
// its ends (the least ink below 15 %, else the least among columns whose
// middle rows hold ink), a group holding three at two columns near its
// thirds. The window is then labelled again without removing the outline.
//
// Known failure modes: a cut through a digit's thin stroke (the diagonal of
// a 2, the bar of a 4) leaves pieces that read as other digits; the number
// reader holds such readings against what it read before the cut.

#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>

namespace quon {

using namespace reader;

namespace {

// The column from lo to hi to cut at: the one with the least ink under 15 %
// of its rows, else the one with the least ink among those whose middle rows
// hold ink (a thin joint, not a gap) and that are not inked through; 0 when
// none. Of columns alike the first wins, in the second search the last with
// `laterTies`.
int32_t weakestColumn(int32_t lo, int32_t hi, bool laterTies)
{
    int32_t best = 0;
    int32_t bestInk = 15;
    for (int32_t x = lo; x <= hi; ++x)
        if (Win.ColumnInk[x] < bestInk) {
            bestInk = Win.ColumnInk[x];
            best = x;
        }
    if (best != 0)
        return best;
    bestInk = 100;
    for (int32_t x = lo; x <= hi; ++x) {
        const int32_t ink = Win.ColumnInk[x];
        if (Win.ColumnMidInk[x] > 30 && (ink < bestInk || (laterTies && best != 0 && ink == bestInk))) {
            bestInk = ink;
            best = x;
        }
    }
    return best;
}

} // namespace

int32_t StoneNumberReader::CutDigitGroup(IntSize size, int32_t colour, int32_t k, bool* didCut)
{
    if (didCut)
        *didCut = false;
    size_ = size;
    colour_ = colour;
    if (k < 1 || k > groupCount_ || !prepareCut())
        return lastFound_;
    const ComponentBox g = groupBox(k);
    const int32_t q = (g.MaxX - g.MinX) / 6;
    const int32_t lo = std::max(1, g.MinX + q);
    const int32_t hi = std::min(size.Width, g.MaxX - q);
    const int32_t best = weakestColumn(lo, hi, false);
    if (best == 0)
        return lastFound_; // no column to cut: the group stays as it is
    for (int32_t y = 1; y <= size.Height; ++y)
        cut(best, y) = 0;
    if (didCut)
        *didCut = true;
    return FindDigits(size, colour, 0, 2);
}

int32_t StoneNumberReader::CutGroupInThree(IntSize size, int32_t colour)
{
    size_ = size;
    colour_ = colour;
    if (groupCount_ < 1 || !prepareCut())
        return lastFound_;
    const ComponentBox g = groupBox(1);
    const int32_t W = size.Width;
    const int32_t t = (g.MaxX - g.MinX) / 3;
    const int32_t s = t * 3 / 5 + 1;
    for (int32_t i = 1; i <= 2; ++i) {
        const int32_t c = g.MinX + i * t;
        const int32_t lo = std::max(1, c - s);
        const int32_t hi = std::min(W, c + s - 1);
        const int32_t best = weakestColumn(lo, hi, true);
        int32_t centre = best;
        int32_t width = 1;
        if (best == 0) {
            centre = c - 1;
            width = std::max(1, t / 5);
        }
        // Centre first, then alternately right and left of it.
        for (int32_t j = 0; j < width; ++j) {
            const int32_t off = (j + 1) / 2;
            const int32_t x = j % 2 == 1 ? centre + off : centre - off;
            if (x >= 1 && x <= W)
                for (int32_t y = 1; y <= size.Height; ++y)
                    cut(x, y) = 0;
        }
    }
    return FindDigits(size, colour, 0, 2);
}

} // namespace quon
