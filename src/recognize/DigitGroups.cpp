// Finding the digit groups of a window: which ink components are digits.
//
// Method: the window's ink is cleaned (InkStrokes.cpp) and labelled
// (WindowLabelling.cpp); an ink component is a digit when it holds 3 % of
// the window (1.5 % with thin digits) and stands 80 % as tall as the
// diagram's digits. Light digits (the narrow 1 of a three-digit number, a
// light face) count beside ordinary ones, or alone when nothing else is
// there. More than three, or none, the window is labelled again by eight
// neighbours, which joins pieces that touch corner to corner; pieces of a
// broken digit join (DigitPieces.cpp). The groups are ordered left to
// right; the digit height and the digits' width per height are learned
// over the diagram from windows as cut from the page.
//
// Known failure modes: a mark on the stone (a triangle, a circle) is as tall
// as a digit and told by its large hole only; the first numbers of a
// diagram are read before the digit height is learned.

#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace quon {

using namespace reader;

int32_t StoneNumberReader::FindDigits(IntSize size, int32_t colour, int32_t mode, int32_t circleFlag)
{
    const int32_t W = std::clamp(size.Width, 0, CutWindowSide);
    const int32_t H = std::clamp(size.Height, 0, CutWindowSide);
    if (circleFlag == 1)
        cleanWindowInk(IntSize{W, H}, colour, mode);
    const int32_t found = labelDigitGroups(IntSize{W, H}, circleFlag == 1);
    if (found < 0) {
        lastFound_ = -1;
        return -1;
    }
    if (groupCount_ >= 1) {
        joinDigitPieces(H);
        dropShortGroups();
    }
    if (groupCount_ >= 1 && !ThinDigits && !eightLabelled_ && diagramSlant() == 0) {
        int32_t tallest = 0;
        for (int32_t i = 1; i <= groupCount_; ++i)
            tallest = std::max(tallest, groupBox(i).MaxY - groupBox(i).MinY + 1);
        if (windowStroke100_ > 0 && windowStroke100_ * 7 <= tallest * 100)
            joinCornerPieces(IntSize{W, H});
    }

    if (circleFlag == 1 && groupCount_ >= 2)
        learnDigitShapes();
    lastFound_ = groupCount_;
    return groupCount_;
}

int32_t StoneNumberReader::labelDigitGroups(IntSize size, bool learn)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    labelWindow(IntSize{W, H});
    lightChosen_.fill(false);
    joinedChosen_.fill(false);
    int32_t found = selectDigits(IntSize{W, H}, learn);
    if (found < 0 && !ThinDigits) {
        // More than three digits are more pieces than a number has: broken
        // hairlines of a scan part a digit where its strokes still touch
        // corner to corner (the halves of a 0, the arc and base of a 2).
        // Labelled by eight neighbours, such pieces are one digit again;
        // what is still more than three stays so, unless halves of a digit
        // stand side by side (see joinHalves). Nothing is learned from this
        // labelling.
        labelWindow(IntSize{W, H}, true);
        found = selectDigits(IntSize{W, H}, false, true);
    }
    if (found == 0 && !ThinDigits && piecesMayJoin(H)) {
        // Light strokes step from pixel to pixel diagonally, where labelling
        // by four neighbours parts them into pieces too small to be digits;
        // when no digit at all was found so, the window is labelled again by
        // eight neighbours, as thin digits are. Its components are not
        // learned from: they may hold dots that touch a digit's corner.
        labelWindow(IntSize{W, H}, true);
        found = selectDigits(IntSize{W, H}, false);
        bool resolved = true;
        for (int32_t i = 1; i <= groupCount_; ++i) {
            lightChosen_[static_cast<size_t>(groups_[i])] = true;
            resolved = resolved && resolvedLightDigit(groupBox(i), H);
        }
        if (!resolved) {
            // Too small to be read from light strokes: the window stays as
            // four neighbours labelled it, with no digit.
            labelWindow(IntSize{W, H});
            lightChosen_.fill(false);
            found = selectDigits(IntSize{W, H}, false);
        }
    }
    if (found == 0 && !ThinDigits && joinBrokenDigits(H)) {
        found = selectDigits(IntSize{W, H}, false);
        for (int32_t i = 1; i <= groupCount_; ++i)
            joinedChosen_[static_cast<size_t>(groups_[i])] = true;
    }
    int32_t lostAt = 0;
    if (learn && found >= 1 && found < 3 && !ThinDigits && leftOverInk(lostAt)) {
        // A piece of a digit's size that no digit took, beside or between
        // the digits: a digit whose hairline the print broke into pieces
        // that still touch corner to corner. Labelled by eight neighbours
        // they are one digit again; the window as cut from the page is
        // taken so only where that finds one digit more and leaves nothing
        // over.
        const int32_t before = found;
        labelWindow(IntSize{W, H}, true);
        lightChosen_.fill(false);
        found = selectDigits(IntSize{W, H}, false);
        if (found != before + 1 || leftOverInk(lostAt)) {
            labelWindow(IntSize{W, H});
            lightChosen_.fill(false);
            found = selectDigits(IntSize{W, H}, false);
        }
    }
    return found;
}

bool StoneNumberReader::piecesMayJoin(int32_t H) const
{
    // Eight neighbours can only join pieces, and only pieces that together
    // hold the ink of a light digit (see lightDigit) can make one.
    int32_t pieces = 0;
    int32_t ink = 0;
    for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
        const int32_t c = components_[InkClass][n].Count;
        pieces += c > 0 ? 1 : 0;
        ink += c;
    }
    return pieces >= 2 && ink * 5 >= 2 * H;
}

int32_t StoneNumberReader::selectDigits(IntSize size, bool learn, bool halves)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    const int32_t S = ThinDigits ? 15 : 30;
    const int32_t minCount = (W - 1) * S * (H - 1) / 1000;
    groupCount_ = 0;
    // Ordinary digits first; then the light ones (see lightDigit) beside
    // them, or when there are several: a number of light digits. A lone
    // light component may be a piece of a digit that a thin joint parted,
    // and is left unread, unless no other ink lies beside it: then it is a
    // digit of light strokes on its own.
    bool lone = false;
    // The tallest of the components that are digits by their ink (see
    // thinSmallOne).
    int32_t tallest = 0;
    tallestOrdinary_ = 0;
    for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
        const ComponentBox& c = components_[InkClass][n];
        if (c.Count > minCount || (c.Count > 0 && lightDigit(c, H)))
            tallest = std::max(tallest, c.MaxY - c.MinY + 1);
        if (c.Count > minCount)
            tallestOrdinary_ = std::max(tallestOrdinary_, c.MaxY - c.MinY + 1);
    }
    tallestDigit_ = tallest > 0 ? tallest : std::numeric_limits<int32_t>::max();
    // Digits beyond the third, kept to see whether they are halves of one.
    std::vector<int32_t> beyond;
    for (int32_t pass = 1; pass <= 2; ++pass) {
        if (pass == 2 && groupCount_ == 0) {
            int32_t light = 0;
            int32_t pieces = 0;
            bool resolved = false;
            for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
                const ComponentBox& c = components_[InkClass][n];
                if (c.Count > 0 && c.Count <= minCount && (lightDigit(c, H) || thinSmallOne(n, H))) {
                    ++light;
                    resolved = resolvedLightDigit(c, H);
                }
                pieces += c.Count >= 3 ? 1 : 0;
            }
            if (light < 2 && !(light == 1 && pieces == 1 && resolved))
                break;
            lone = light == 1;
        }
        for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
            const ComponentBox& c = components_[InkClass][n];
            if (c.Count == 0)
                continue; // merged into another component
            const int32_t h = c.MaxY - c.MinY;
            // Only a component shaped like a digit tells the digit height: a
            // mark on the stone (a triangle, a circle) is as tall but wider
            // than high, a piece of a grid line or of the outline holds less
            // ink than a digit, and either would raise the mean above every
            // real digit; so would the pieces a cut leaves of a mark, so only
            // a window as cut from the page is learned from.
            if (pass == 1 && learn && beyond.empty() && DigitHeightSamples < 51 && h > H / 2 && c.MaxX - c.MinX <= h &&
                c.Count > minCount) {
                MeanDigitHeight = (MeanDigitHeight * DigitHeightSamples + 100 * h) / (DigitHeightSamples + 1);
                ++DigitHeightSamples;
            }
            const bool sized = pass == 1 ? c.Count > minCount
                                         : c.Count <= minCount && (lightDigit(c, H) || thinSmallOne(n, H) ||
                                                                   (!lone && barOneBesideDigits(c)));
            if (sized && h > MeanDigitHeight * 80 / 10000) {
                if (groupCount_ == 3) {
                    beyond.push_back(n);
                    continue;
                }
                int32_t at = groupCount_ + 1;
                for (int32_t i = 1; i <= groupCount_; ++i)
                    if (groupBox(i).MinX > c.MinX) {
                        at = i;
                        break;
                    }
                for (int32_t i = groupCount_; i >= at; --i)
                    groups_[i + 1] = groups_[i];
                groups_[at] = n;
                ++groupCount_;
                if (lone)
                    lightChosen_[static_cast<size_t>(n)] = true;
            }
        }
    }
    if (!beyond.empty() && !(halves && joinHalves(beyond)))
        return -1;
    return groupCount_;
}

bool StoneNumberReader::lightDigit(const ComponentBox& c, int32_t H) const
{
    // The area gate is sized for an ordinary digit; the small digits of a
    // three-digit number, and above all its narrow "1", hold less ink. Such
    // a component still is a digit when it is as tall as a digit can be (a
    // fifth of the stone at least), no wider than high, and a stroke at
    // least two pixels wide (one with thin digits) over its height.
    const int32_t w = c.MaxX - c.MinX + 1;
    const int32_t h = c.MaxY - c.MinY + 1;
    const int32_t stroke = ThinDigits ? 1 : 2;
    return h * 5 >= H && w <= h && c.Count >= stroke * h;
}

bool StoneNumberReader::barOneBesideDigits(const ComponentBox& c) const
{
    // The "1" of a condensed face is a plain bar two pixels wide whose
    // rounded ends taper to a pixel, so it holds a pixel or two less than
    // a light digit must. Beside ordinary digits it is still one: an
    // upright bar at least as tall as they are, a quarter of its height
    // wide at most (a piece of a stone's outline that tall bends wider).
    const int32_t w = c.MaxX - c.MinX + 1;
    const int32_t h = c.MaxY - c.MinY + 1;
    return !ThinDigits && tallestOrdinary_ > 0 && h >= tallestOrdinary_ && w * 4 <= h && c.Count >= 2 * h - 2;
}

bool StoneNumberReader::thinSmallOne(int32_t n, int32_t H) const
{
    // In small print a "1" is a stroke of one pixel with a flag and a foot
    // of a few: on a black stone, its white stem eaten from both sides, it
    // holds less ink than two pixels over its height, and the number lost
    // its 1 ("e03" for 103). Such a component is a digit when it is as tall
    // as the number's other digits, no wider than high, and its middle rows
    // (from a third of its height to three quarters) hold a stem at most
    // two pixels wide that stands straight: a piece of a broken bowl or
    // arc bends.
    const ComponentBox& c = components_[InkClass][n];
    const int32_t w = c.MaxX - c.MinX + 1;
    const int32_t h = c.MaxY - c.MinY + 1;
    if (ThinDigits || h - 1 >= SmallDigitHeight || h * 5 < H || w > h || c.Count < h || h < tallestDigit_)
        return false;
    const DigitLabelTable& L = *labels_;
    int32_t lo = c.MaxX;
    int32_t hi = c.MinX;
    for (int32_t y = c.MinY + (h + 2) / 3; y <= c.MinY + 3 * (h - 1) / 4; ++y) {
        int32_t left = 0;
        int32_t right = 0;
        for (int32_t x = c.MinX; x <= c.MaxX; ++x)
            if (L[x][y] == 100 * InkClass + n) {
                left = left == 0 ? x : left;
                right = x;
            }
        if (left == 0 || right - left > 1)
            return false;
        lo = std::min(lo, left);
        hi = std::max(hi, left);
    }
    return hi - lo <= 1;
}

bool StoneNumberReader::resolvedLightDigit(const ComponentBox& c, int32_t H) const
{
    // A digit read from light strokes alone, with no ordinary digit beside
    // it to vouch for its size, must be as tall as a number's digits are
    // printed: a quarter of the stone at least. A shorter one is a digit of
    // a few pixels (a small page) whose one-pixel strokes every figure
    // covers alike, or a piece of one.
    return (c.MaxY - c.MinY + 1) * 4 >= H;
}

int32_t StoneNumberReader::inkEdge(const ComponentBox& g, int32_t y, bool left) const
{
    const DigitLabelTable& L = *labels_;
    if (left) {
        for (int32_t x = g.MinX; x <= g.MaxX; ++x)
            if (L[x][y] / 100 == InkClass)
                return x;
        return g.MaxX + 1;
    }
    for (int32_t x = g.MaxX; x >= g.MinX; --x)
        if (L[x][y] / 100 == InkClass)
            return x;
    return g.MinX - 1;
}

bool StoneNumberReader::topBar(int32_t k, int32_t rows) const
{
    // Three quarters of the group's columns have its own ink in its top
    // row (or rows: a bar a pixel askew on a turned page).
    const ComponentBox& g = groupBox(k);
    const DigitLabelTable& L = *labels_;
    int32_t ink = 0;
    for (int32_t x = g.MinX; x <= g.MaxX; ++x) {
        bool inked = false;
        for (int32_t y = g.MinY; y < g.MinY + rows && y <= g.MaxY && !inked; ++y)
            inked = L[x][y] == 100 * InkClass + groups_[k];
        ink += inked ? 1 : 0;
    }
    return ink * 4 >= (g.MaxX - g.MinX + 1) * 3;
}

bool StoneNumberReader::isMark(int32_t k) const
{
    // A lone group as wide as high or wider whose largest hole spans most of
    // it both ways is the outline of a mark (a square is as wide as high;
    // a digit with a hole, a 0, is narrower). Touching digits are as wide,
    // but each of their holes lies within one digit, under half of the
    // group's width.
    const ComponentBox& g = groupBox(k);
    const int32_t w = g.MaxX - g.MinX + 1;
    const int32_t h = g.MaxY - g.MinY + 1;
    if (w < h)
        return false;
    for (int32_t n = 1; n <= counts_[PaperClass]; ++n) {
        const ComponentBox& p = components_[PaperClass][n];
        if (p.Count == 0 || p.MinX <= g.MinX || p.MaxX >= g.MaxX || p.MinY <= g.MinY || p.MaxY >= g.MaxY)
            continue;
        if ((p.MaxX - p.MinX + 1) * 2 >= w && (p.MaxY - p.MinY + 1) * 2 >= h)
            return true;
    }
    return false;
}

bool StoneNumberReader::leftOverInk(int32_t& beside) const
{
    // Every piece of ink of a number belongs to one of its digits. A piece
    // of a digit's size or a good part of one, among the digits or just
    // beside them in their rows, that no digit took, is a digit lost or
    // broken apart: whatever was read without it may be another number.
    // `beside` tells where it lies: 0 left of the first digit, k between
    // digits k and k + 1, the count right of the last.
    beside = 0;
    if (groupCount_ < 1)
        return false;
    int32_t top = std::numeric_limits<int32_t>::max();
    int32_t bottom = 0;
    int32_t tallest = 0;
    int32_t widest = 0;
    int32_t least = std::numeric_limits<int32_t>::max();
    for (int32_t i = 1; i <= groupCount_; ++i) {
        const ComponentBox& g = groupBox(i);
        top = std::min(top, g.MinY);
        bottom = std::max(bottom, g.MaxY);
        tallest = std::max(tallest, g.MaxY - g.MinY + 1);
        widest = std::max(widest, g.MaxX - g.MinX + 1);
        least = std::min(least, g.Count);
    }
    const int32_t left = groupBox(1).MinX - widest;
    const int32_t right = groupBox(groupCount_).MaxX + widest;
    for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
        const ComponentBox& c = components_[InkClass][n];
        if (c.Count < 3 || c.Count * 4 < least || (c.MaxY - c.MinY + 1) * 4 < tallest)
            continue;
        if (c.MaxY < top || c.MinY > bottom || c.MaxX < left || c.MinX > right)
            continue;
        bool inGroup = false;
        for (int32_t i = 1; i <= groupCount_ && !inGroup; ++i) {
            const ComponentBox& g = groupBox(i);
            inGroup = c.MinX >= g.MinX && c.MaxX <= g.MaxX && c.MinY >= g.MinY && c.MaxY <= g.MaxY;
        }
        if (inGroup)
            continue;
        const int32_t centre = c.MinX + c.MaxX;
        beside = 0;
        for (int32_t i = 1; i <= groupCount_; ++i)
            if (centre > groupBox(i).MinX + groupBox(i).MaxX)
                beside = i;
        return true;
    }
    // A digit of one-pixel strokes that labelling by four neighbours broke
    // at every corner is left as pieces each too small to count (the 8 of
    // a small screen face, a bar and four sides of two or three pixels).
    // Together, between two digits or beside the number, the pieces that
    // lie wholly in the digits' rows are a digit lost where they hold a
    // quarter of the least digit's ink, stand half a digit tall and are
    // no wider than a digit. Pieces at the rim of the stone are left out:
    // what the outline leaves of itself beside a number lies there.
    struct Cluster {
        int32_t count = 0, minX = std::numeric_limits<int32_t>::max(), maxX = 0;
        int32_t minY = std::numeric_limits<int32_t>::max(), maxY = 0;
    };
    std::vector<Cluster> at(static_cast<size_t>(groupCount_) + 1);
    for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
        const ComponentBox& c = components_[InkClass][n];
        if (c.Count < 1 || c.MinY < top || c.MaxY > bottom || c.MaxX < left || c.MinX > right || atStoneRim(c))
            continue;
        bool inGroup = false;
        for (int32_t i = 1; i <= groupCount_ && !inGroup; ++i) {
            const ComponentBox& g = groupBox(i);
            inGroup = c.MaxX >= g.MinX && c.MinX <= g.MaxX;
        }
        if (inGroup)
            continue;
        int32_t k = 0;
        for (int32_t i = 1; i <= groupCount_; ++i)
            if (c.MinX > groupBox(i).MaxX)
                k = i;
        Cluster& u = at[static_cast<size_t>(k)];
        u.count += c.Count;
        u.minX = std::min(u.minX, c.MinX);
        u.maxX = std::max(u.maxX, c.MaxX);
        u.minY = std::min(u.minY, c.MinY);
        u.maxY = std::max(u.maxY, c.MaxY);
    }
    for (int32_t k = 0; k <= groupCount_; ++k) {
        const Cluster& u = at[static_cast<size_t>(k)];
        if (u.count > 0 && u.count * 4 >= least && (u.maxY - u.minY + 1) * 2 >= tallest && u.maxX - u.minX < widest) {
            beside = k;
            return true;
        }
    }
    return false;
}

bool StoneNumberReader::atStoneRim(const ComponentBox& c) const
{
    // The middle of the piece's box lies where the outline of the stone
    // may leave ink, outside the middle of the stone where a number
    // stands (as the reader's window is cut, inside the ellipse its
    // outline is taken off by).
    const double e = (size_.Width + 1) / 2.0;
    const double f = size_.Height / 2.0;
    const double x = (c.MinX + c.MaxX) / 2.0 - e;
    const double y = (c.MinY + c.MaxY) / 2.0 - f;
    return e <= 0 || f <= 0 || x * x / (e * e) + y * y / (f * f) > 0.6;
}

bool StoneNumberReader::lostDigitBetween(int32_t& after) const
{
    // Two digits whose gap is as wide as the wider of them and two thirds
    // of their height (room for a digit and the spaces beside it; a space
    // between digits is a fraction of one), with pieces of ink in the gap
    // within their rows.
    if (groupCount_ != 2)
        return false;
    const ComponentBox& a = groupBox(1);
    const ComponentBox& b = groupBox(2);
    const int32_t gap = b.MinX - a.MaxX - 1;
    const int32_t widest = std::max(a.MaxX - a.MinX, b.MaxX - b.MinX) + 1;
    const int32_t tallest = std::max(a.MaxY - a.MinY, b.MaxY - b.MinY) + 1;
    if (gap < widest || gap * 3 < tallest * 2)
        return false;
    const int32_t top = std::min(a.MinY, b.MinY);
    const int32_t bottom = std::max(a.MaxY, b.MaxY);
    for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
        const ComponentBox& c = components_[InkClass][n];
        if (c.Count >= 3 && c.MinX > a.MaxX && c.MaxX < b.MinX && c.MinY >= top && c.MaxY <= bottom) {
            after = 1;
            return true;
        }
    }
    return false;
}

void StoneNumberReader::learnDiagramDigits()
{
    // Every numbered stone's window, its outline removed and its ink
    // labelled as the reading first labels it, shows its digits: the ink
    // components of a digit's ink (see selectDigits) no wider than high and
    // a fifth of the window tall at least. The tallest of them in each
    // window is its digits' height; the heights the windows agree on (the
    // middle one) is the diagram's, as is the middle shape of the digits of
    // the two-digit numbers printed apart (two components as tall as their
    // window's tallest, each a digit: the touching digits it tells are
    // those of a two-group number, and a face narrows three digits more),
    // or where there are few of them, of the numbers of one digit (no
    // wider than high: two digits touching are wider). A few windows whose grid point
    // missed its stone, or whose pieces of outline or mark passed for
    // digits, do not move the middle; the first stones read no longer
    // teach the rest. Nothing is learned from fewer than five windows.
    diagramLearned_ = true;
    const int32_t cx = Reco.CurPointX;
    const int32_t cy = Reco.CurPointY;
    const bool thin = thinHeavy_;
    std::vector<int32_t> heights;
    std::vector<int32_t> aspects;
    std::vector<int32_t> lone;
    for (int32_t r = 1; r <= 19; ++r)
        for (int32_t c = 1; c <= 19; ++c) {
            const BC& p = Reco.GridPoints[c][r];
            if (p.Typ != TypBlackNumbered && p.Typ != TypWhiteNumbered)
                continue;
            Reco.CurPointX = c;
            Reco.CurPointY = r;
            placeWindow(p, 0);
            if (size_.Width < MinFeatureSide || size_.Height < MinFeatureSide || size_.Width > MaxFeatureSide ||
                size_.Height > MaxFeatureSide)
                continue;
            const int32_t W = std::min(size_.Width, CutWindowSide);
            const int32_t H = std::min(size_.Height, CutWindowSide);
            CopyWindow(size_, origin_);
            DeleteStoneCircle(IntSize{W, H}, colour_);
            labelWindow(IntSize{W, H});
            const int32_t minCount = (W - 1) * (ThinDigits ? 15 : 30) * (H - 1) / 1000;
            std::vector<int32_t> digits;
            int32_t tallest = 0;
            for (int32_t n = 1; n <= counts_[InkClass]; ++n) {
                const ComponentBox& b = components_[InkClass][n];
                const int32_t h = b.MaxY - b.MinY + 1;
                if (b.Count > minCount && b.MaxX - b.MinX + 1 <= h && h * 5 >= H) {
                    digits.push_back(n);
                    tallest = std::max(tallest, h);
                }
            }
            if (tallest == 0)
                continue;
            heights.push_back(tallest);
            std::vector<int32_t> tall;
            for (const int32_t n : digits) {
                const ComponentBox& b = components_[InkClass][n];
                if ((b.MaxY - b.MinY + 1) * 5 >= tallest * 4)
                    tall.push_back(n);
            }
            if (tall.size() > 2)
                continue;
            for (const int32_t n : tall) {
                const ComponentBox& b = components_[InkClass][n];
                if (b.MaxY - b.MinY >= 2)
                    (tall.size() == 2 ? aspects : lone).push_back((b.MaxX - b.MinX + 1) * 1000 / (b.MaxY - b.MinY));
            }
        }
    Reco.CurPointX = cx;
    Reco.CurPointY = cy;
    thinHeavy_ = thin;
    if (heights.size() < 5)
        return;
    const auto middle = [](std::vector<int32_t>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const int32_t height = middle(heights);
    // The gate of the digit height holds where the digits stand taller than
    // half the stone (see selectDigits): there pieces of grid line or of a
    // broken outline are shorter than any digit.
    MeanDigitHeight = height - 1 > size_.Height / 2 ? 100 * (height - 1) : 0;
    DigitHeightSamples = 51;
    if (aspects.size() < 6)
        aspects = std::move(lone);
    if (aspects.size() >= 6) {
        MeanDigitAspect = middle(aspects);
        DigitAspectSamples = 50;
    }
}

void StoneNumberReader::learnDigitShapes()
{
    // The groups of a number printed apart are single digits, unless one is
    // plainly wider than this diagram's digits (two digits that touch). The
    // start value counts as two groups, so that the first numbers of a
    // diagram move it only part of the way. A plain bar, the 1 of a
    // condensed face, tells nothing of the width of digits: learned, the
    // bars of the diagram's three-digit numbers narrowed it until the
    // ordinary digits of its two-digit numbers were cut as touching pairs.
    for (int32_t k = 1; k <= groupCount_; ++k) {
        if (DigitAspectSamples >= 50)
            return;
        const ComponentBox& g = groupBox(k);
        const int32_t h = g.MaxY - g.MinY;
        if (h < 2 || (g.MaxX - g.MinX + 1) * 4 <= h + 1)
            continue;
        const int32_t aspect = (g.MaxX - g.MinX + 1) * 1000 / h;
        if (aspect > 2 * MeanDigitAspect)
            continue;
        const int32_t weight = DigitAspectSamples + 2;
        MeanDigitAspect = (MeanDigitAspect * weight + aspect) / (weight + 1);
        ++DigitAspectSamples;
    }
}

} // namespace quon
