// The column finder: where the board's vertical lines stand, measured on
// the page once the horizontal lines are known.
//
// Method: halfway between two neighbouring horizontal lines no stone of
// either row reaches (a stone is at most as high as its cell), so a pixel
// row there crosses only the vertical lines, the ink of nothing else on
// the board. Each such row is read together with the rows a fifteenth of
// the pitch above and below it, and only the pixels inked on all of them
// count: the nearly level arcs of a ring that just touches the row, and
// the digits of a caption beside the board, drop out, and a vertical line
// stays. A stretch of such pixels no wider than a thick line (an eighth of
// the row pitch, three thin lines) is one crossing of a vertical line, and
// adds one to a profile over the page's columns. The board's columns are
// then the comb of as many evenly spaced teeth as the window has columns
// that gathers most of the profile: its spacing found first by folding
// the profile on each spacing from 0.75 to 1.34 times the row pitch (cells
// 0.8 to 1.25 times as tall as wide, and some room), its place next; a
// straight line fitted through the inner teeth's centres gives the
// spacing to a fraction of a pixel (the outer lines, drawn heavier or
// doubled by a frame inside them, would pull it in). On a turned page
// every middle row is read along the page's skew, and a crossing is taken
// back along the vertical lines' lean to the top line.
//
// Known failure modes: a page whose vertical lines show at no middle row
// (every column covered, or only horizontal lines drawn) gives no comb;
// the line finder then falls back on the lines' ends. An edge column that
// no middle row shows, beside blank paper, ties with the column beyond
// it; the horizontal lines' ends decide.
#include "prepare/PrepareEngine.h"
#include "prepare/InkRows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace quon {

namespace {

// A stretch of a row's ink bits: [start, end).
struct Stretch {
    int32_t start, end;
};

// The ink stretches of `words` (leftmost pixel in the top bit of word 0),
// of `width` pixels, no wider than `maxWidth`.
void narrowStretches(const std::vector<uint64_t>& words, int32_t width, int32_t maxWidth, std::vector<Stretch>& out)
{
    out.clear();
    int32_t x = 0;
    while (x < width) {
        const int32_t start = findPixel(words, x, width, true);
        if (start >= width)
            break;
        const int32_t end = findPixel(words, start, width, false);
        if (end - start <= maxWidth)
            out.push_back(Stretch{start, end});
        x = end;
    }
}

} // namespace

void PrepareEngine::inkRowAlong(int32_t row, double skew, std::vector<uint64_t>& out)
{
    const int32_t width = std::max(0, Reco.ImageWidth);
    const size_t nWords = static_cast<size_t>((width + 63) / 64);
    if (skew == 0.0 || pageWords_.empty()) {
        loadInkRow(row, out);
        return;
    }
    out.assign(nWords, 0);
    orRowsAlong(row, skew, 1, out);
}

void PrepareEngine::orRowsAlong(int32_t row, double skew, int32_t rows, std::vector<uint64_t>& out) const
{
    const int32_t width = std::max(0, Reco.ImageWidth);
    const size_t nWords = static_cast<size_t>((width + 63) / 64);
    const int32_t height = static_cast<int32_t>(pageWords_.size() / std::max<size_t>(1, nWords));
    // Within a word the row steps a few times at most, so each word is put
    // together from masked words of those rows.
    for (size_t k = 0; k < nWords; ++k) {
        const int32_t x0 = static_cast<int32_t>(k) * 64;
        const int32_t x1 = std::min(width, x0 + 64);
        int32_t x = x0;
        while (x < x1) {
            const int32_t dy = static_cast<int32_t>(std::lround(skew * x));
            int32_t xe = x + 1;
            while (xe < x1 && std::lround(skew * xe) == dy)
                ++xe;
            const int32_t a = x - x0, b = xe - x0; // bits [a, b) of the word, from the left
            const uint64_t mask = (b - a == 64) ? ~0ull : (((1ull << (b - a)) - 1) << (64 - b));
            for (int32_t y = row + dy; y < row + dy + rows; ++y)
                if (y >= 0 && y < height)
                    out[k] |= pageWords_[static_cast<size_t>(y) * nWords + k] & mask;
            x = xe;
        }
    }
}

std::vector<int32_t> PrepareEngine::verticalStrokeProfile(const std::vector<int32_t>& lineRows, double skew)
{
    const int32_t width = std::max(0, Reco.ImageWidth);
    std::vector<int32_t> profile(static_cast<size_t>(width), 0);
    if (lineRows.size() < 2 || width == 0)
        return profile;
    const int32_t pitch = (lineRows.back() - lineRows.front()) / static_cast<int32_t>(lineRows.size() - 1);
    const int32_t reach = std::max(1, (pitch + 7) / 15);
    const int32_t widest = std::max({3, pitch / 8, 3 * LineThickness});
    std::vector<uint64_t> band, row;
    std::vector<Stretch> strokes;
    for (size_t i = 0; i + 1 < lineRows.size(); ++i) {
        const int32_t middle = (lineRows[i] + lineRows[i + 1]) / 2;
        inkRowAlong(middle - reach, skew, band);
        for (int32_t r = middle - reach + 1; r <= middle + reach; ++r) {
            inkRowAlong(r, skew, row);
            for (size_t k = 0; k < band.size(); ++k)
                band[k] &= row[k];
        }
        narrowStretches(band, width, widest, strokes);
        // Back along the vertical lines' lean to where they cross the top
        // line.
        const int32_t lean = static_cast<int32_t>(std::lround(skew * (middle - lineRows.front())));
        for (const Stretch& s : strokes)
            for (int32_t x = s.start + lean; x < s.end + lean; ++x)
                if (x >= 0 && x < width)
                    ++profile[static_cast<size_t>(x)];
    }
    return profile;
}

bool PrepareEngine::combOfColumns(const std::vector<int32_t>& profile, int32_t rowPitch, int32_t columns,
                                  int32_t leftEnd, int32_t rightEnd, double& left, double& pitch) const
{
    const int32_t width = static_cast<int32_t>(profile.size());
    if (columns < 2 || rowPitch <= 0 || width == 0)
        return false;
    // Each column's evidence reaches a pixel either side: a line one pixel
    // wide falls on either of two.
    std::vector<int32_t> near(profile.size());
    for (int32_t x = 0; x < width; ++x) {
        int32_t v = profile[static_cast<size_t>(x)];
        if (x > 0)
            v = std::max(v, profile[static_cast<size_t>(x - 1)]);
        if (x + 1 < width)
            v = std::max(v, profile[static_cast<size_t>(x + 1)]);
        near[static_cast<size_t>(x)] = v;
    }
    // The spacing: fold the profile on each candidate spacing and keep the
    // one whose fold gathers most evidence in a narrow bin (a column's
    // width, two pixels). Hundredths of a pixel.
    auto foldPeak = [&](int32_t spacing100) {
        const int32_t bins = (spacing100 + 99) / 100;
        std::vector<int64_t> fold(static_cast<size_t>(bins) + 2, 0);
        for (int32_t x = 0; x < width; ++x)
            if (profile[static_cast<size_t>(x)] != 0)
                fold[static_cast<size_t>((int64_t{x} * 100 % spacing100) / 100)] += profile[static_cast<size_t>(x)];
        int64_t best = 0;
        for (int32_t b = 0; b < bins; ++b) {
            const int64_t v = fold[static_cast<size_t>(b)] + fold[static_cast<size_t>((b + 1) % bins)];
            best = std::max(best, v);
        }
        return best;
    };
    const int32_t lo = rowPitch * 75, hi = rowPitch * 134;
    int32_t bestSpacing = 0;
    int64_t bestFold = 0;
    for (int32_t s = lo; s <= hi; s += 25) {
        const int64_t v = foldPeak(s);
        if (v > bestFold) {
            bestFold = v;
            bestSpacing = s;
        }
    }
    if (bestFold == 0)
        return false;
    for (int32_t s = bestSpacing - 24; s <= bestSpacing + 24; s += 2) {
        const int64_t v = foldPeak(s);
        if (v > bestFold) {
            bestFold = v;
            bestSpacing = s;
        }
    }
    // The place: the comb of `columns` teeth at that spacing that gathers
    // most; of two that gather as much, the one whose ends lie nearer the
    // ends of the horizontal lines.
    const double spacing = bestSpacing / 100.0;
    const int32_t lastStart = width - 1 - static_cast<int32_t>(std::ceil(spacing * (columns - 1)));
    int64_t bestSum = -1;
    int32_t bestStart = 0;
    int64_t bestMiss = std::numeric_limits<int64_t>::max();
    for (int32_t x0 = 0; x0 <= lastStart; ++x0) {
        int64_t sum = 0;
        for (int32_t k = 0; k < columns; ++k)
            sum += near[static_cast<size_t>(x0 + std::lround(spacing * k))];
        const int64_t miss = std::abs(x0 - leftEnd) +
                             std::abs(x0 + static_cast<int64_t>(std::lround(spacing * (columns - 1))) - rightEnd);
        if (sum > bestSum || (sum == bestSum && miss < bestMiss)) {
            bestSum = sum;
            bestStart = x0;
            bestMiss = miss;
        }
    }
    if (bestSum <= 0)
        return false;
    // A straight line through the centres of the inner teeth, each weighed
    // by its evidence: the outer lines are often drawn heavier inwards.
    const int32_t radius = std::max(2, static_cast<int32_t>(spacing / 10));
    std::vector<double> centres, weights;
    for (int32_t k = 0; k < columns; ++k) {
        const int32_t c = bestStart + static_cast<int32_t>(std::lround(spacing * k));
        double w = 0, wx = 0;
        for (int32_t x = std::max(0, c - radius); x <= std::min(width - 1, c + radius); ++x) {
            w += profile[static_cast<size_t>(x)];
            wx += static_cast<double>(profile[static_cast<size_t>(x)]) * x;
        }
        centres.push_back(w > 0 ? wx / w : c);
        weights.push_back(w);
    }
    if (!fitLattice(centres, weights, left, pitch)) {
        left = bestStart;
        pitch = spacing;
    }
    return true;
}

} // namespace quon
