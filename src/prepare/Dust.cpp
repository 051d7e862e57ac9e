// Dust on a scanned page.
//
// A scan carries blots of dust and toner: small dots of ink that touch
// nothing printed. Inside a cell of the board a blot looks like a stroke of
// a digit or a piece of a line, and an empty crossing with one beside it no
// longer matches its board pattern. Nothing printed on a board is that
// small and alone: lines and star points are one piece with the grid,
// digits and marks are a third of the pitch tall and more, and the pieces
// of a thin ring that a coarse scan breaks up lie close to each other. So
// every piece of ink on and around the board that fits in a sixth of the
// pitch both ways and has no other ink within a twentieth of the pitch is taken
// off the page before the points are looked at, unless ink closes round it
// close by, as round the hole of a digit printed white on a black stone.
//
// Known failure modes: a dot printed alone and smaller than a sixth of the
// pitch (the dot of a small mark beside the board) is taken for dust.
#include "prepare/PrepareEngine.h"

#include "model/PackedPage.h"
#include "prepare/InkRows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace quon {

namespace {

// Whether ink lies within `reach` of the box on all four sides, looked for
// along the box's middle row and column. The hole in the loop of a "9" or
// "6" printed white on a black stone is as small and as alone as a blot,
// but the stone's ink closes round it a stroke away. Nothing a blot can
// lie in is that narrow: a cell or a white stone is over half a pitch
// across, so no blot there has ink within a quarter pitch both ways.
bool enclosed(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t reach)
{
    const int32_t cx = (left + right) / 2, cy = (top + bottom) / 2;
    auto inkAlong = [&](int32_t x, int32_t y, int32_t dx, int32_t dy) {
        for (int32_t i = 1; i <= reach; ++i)
            if (GetPix(x + i * dx, y + i * dy) != 0)
                return true;
        return false;
    };
    return inkAlong(left, cy, -1, 0) && inkAlong(right, cy, 1, 0) && inkAlong(cx, top, 0, -1) &&
           inkAlong(cx, bottom, 0, 1);
}

} // namespace

namespace {

// The ink of a rectangle of the page as rows of bits (area column i in bit
// 63 - i % 64 of word i / 64), with the pixels of every row's runs longer
// than a given length marked apart: such a run belongs to a piece wider
// than any blot.
class AreaInk {
  public:
    AreaInk(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t longer)
        : x0_(x0), y0_(y0), w_(x1 - x0 + 1), h_(y1 - y0 + 1), words_((w_ + 63) / 64)
    {
        ink_.assign(static_cast<size_t>(words_) * h_, 0);
        long_.assign(ink_.size(), 0);
        std::vector<uint64_t> row;
        for (int32_t y = 0; y < h_; ++y) {
            loadInkRow(y0 + y, row);
            uint64_t* dst = &ink_[static_cast<size_t>(y) * words_];
            // The page row shifted so that area column 0 is page column x0.
            for (int32_t k = 0; k < words_; ++k) {
                const int32_t from = x0 + 64 * k;
                const size_t wi = static_cast<size_t>(from >> 6);
                const int sh = from & 63;
                uint64_t v = wi < row.size() ? row[wi] << sh : 0;
                if (sh != 0 && wi + 1 < row.size())
                    v |= row[wi + 1] >> (64 - sh);
                dst[k] = v;
            }
            if (w_ % 64 != 0)
                dst[words_ - 1] &= ~0ull << (64 - w_ % 64);
            markLongRuns(dst, &long_[static_cast<size_t>(y) * words_], longer);
        }
    }
    bool ink(int32_t x, int32_t y) const { return bit(ink_, x - x0_, y - y0_); }
    bool inLongRun(int32_t x, int32_t y) const { return bit(long_, x - x0_, y - y0_); }
    // The ink of row y not in a long run, as words from area column 0.
    uint64_t shortInk(int32_t y, int32_t k) const
    {
        const size_t i = static_cast<size_t>(y - y0_) * words_ + k;
        return ink_[i] & ~long_[i];
    }
    int32_t words() const { return words_; }

  private:
    bool bit(const std::vector<uint64_t>& v, int32_t x, int32_t y) const
    {
        return (v[static_cast<size_t>(y) * words_ + (x >> 6)] >> (63 - (x & 63))) & 1;
    }
    // Marks every pixel of a run of more than `longer` ink pixels.
    void markLongRuns(const uint64_t* in, uint64_t* out, int32_t longer) const
    {
        int32_t x = 0;
        const std::vector<uint64_t> row(in, in + words_);
        while (x < w_) {
            const int32_t start = findPixel(row, x, w_, true);
            if (start >= w_)
                break;
            const int32_t end = findPixel(row, start, w_, false);
            if (end - start > longer)
                for (int32_t i = start; i < end; ++i)
                    out[i >> 6] |= 1ull << (63 - (i & 63));
            x = end;
        }
    }
    int32_t x0_, y0_, w_, h_, words_;
    std::vector<uint64_t> ink_, long_;
};

} // namespace

void PrepareEngine::removeDust()
{
    SharedTables& t = Reco;
    const int32_t pitch = std::min(t.CellPitchX, t.CellPitchY);
    const int32_t maxSide = pitch / DustPitchDivisor;
    const int32_t gap = std::max(2, pitch / DustGapDivisor);
    if (maxSide < 1 || t.PackedStride <= 0 || t.ImageWidth <= 0 || t.ImageHeight <= 0)
        return;
    // The board's corners and a pitch around them.
    int32_t x0 = t.ImageWidth, y0 = t.ImageHeight, x1 = 0, y1 = 0;
    for (int c = 0; c <= 1; ++c)
        for (int r = 0; r <= 1; ++r) {
            const IntPoint p = boardCorner(c, r);
            x0 = std::min(x0, p.X);
            x1 = std::max(x1, p.X);
            y0 = std::min(y0, p.Y);
            y1 = std::max(y1, p.Y);
        }
    x0 = std::max(0, x0 - t.CellPitchX);
    y0 = std::max(0, y0 - t.CellPitchY);
    x1 = std::min(std::min(t.ImageWidth, t.PackedStride * 8) - 1, x1 + t.CellPitchX);
    y1 = std::min(t.PackedHeight - 1, y1 + t.CellPitchY);
    if (x1 < x0 || y1 < y0)
        return;
    const int32_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    const AreaInk area(x0, y0, x1, y1, maxSide);
    enum : uint8_t { Unseen = 0, Big = 1, Done = 2, Current = 3 };
    std::vector<uint8_t> state(static_cast<size_t>(w) * static_cast<size_t>(h), Unseen);
    auto at = [&](int32_t x, int32_t y) -> uint8_t& { return state[static_cast<size_t>(y - y0) * w + (x - x0)]; };
    auto inArea = [&](int32_t x, int32_t y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    auto inkAt = [&](int32_t x, int32_t y) { return inArea(x, y) ? area.ink(x, y) : GetPix(x, y) != 0; };
    std::vector<IntPoint> piece, stack;
    for (int32_t y = y0; y <= y1; ++y) {
        // Only ink in no long run can start a blot: a run longer than a
        // blot is part of a bigger piece.
        for (int32_t k = 0; k < area.words(); ++k) {
            uint64_t bits = area.shortInk(y, k);
            while (bits) {
                const int b = std::countl_zero(bits);
                bits &= ~(1ull << (63 - b));
                const int32_t x = x0 + 64 * k + b;
                if (at(x, y) != Unseen)
                    continue;
                // Gather the piece (eight neighbours) until it grows too
                // big, reaches the edge of the area or meets a big piece.
                piece.clear();
                stack.assign(1, IntPoint{x, y});
                at(x, y) = Current;
                int32_t left = x, right = x, top = y, bottom = y;
                bool big = false;
                while (!stack.empty() && !big) {
                    const IntPoint p = stack.back();
                    stack.pop_back();
                    piece.push_back(p);
                    left = std::min(left, p.X);
                    right = std::max(right, p.X);
                    top = std::min(top, p.Y);
                    bottom = std::max(bottom, p.Y);
                    if (right - left + 1 > maxSide || bottom - top + 1 > maxSide) {
                        big = true;
                        break;
                    }
                    for (int32_t dy = -1; dy <= 1 && !big; ++dy)
                        for (int32_t dx = -1; dx <= 1; ++dx) {
                            const int32_t nx = p.X + dx, ny = p.Y + dy;
                            if (!inArea(nx, ny)) {
                                // Ink may go on beyond the area.
                                if (GetPix(nx, ny) != 0) {
                                    big = true;
                                    break;
                                }
                                continue;
                            }
                            if (!area.ink(nx, ny))
                                continue;
                            uint8_t& st = at(nx, ny);
                            if (st == Big || area.inLongRun(nx, ny)) {
                                big = true;
                                break;
                            }
                            if (st == Unseen) {
                                st = Current;
                                stack.push_back(IntPoint{nx, ny});
                            }
                        }
                }
                if (big) {
                    for (const IntPoint& p : piece)
                        at(p.X, p.Y) = Big;
                    for (const IntPoint& p : stack)
                        at(p.X, p.Y) = Big;
                    continue;
                }
                // Alone: no other ink within the gap around it. The pieces
                // of a thin ring broken by a coarse scan lie close together
                // and stay.
                bool alone = true;
                for (int32_t yy = top - gap; yy <= bottom + gap && alone; ++yy)
                    for (int32_t xx = left - gap; xx <= right + gap; ++xx)
                        if (inkAt(xx, yy) && !(inArea(xx, yy) && at(xx, yy) == Current)) {
                            alone = false;
                            break;
                        }
                for (const IntPoint& p : piece)
                    at(p.X, p.Y) = Done;
                if (!alone || enclosed(left, top, right, bottom, pitch / 4))
                    continue;
                for (const IntPoint& p : piece) {
                    uint8_t& byte = t.PackedImage[static_cast<size_t>(p.Y) * t.PackedStride + (p.X >> 3)];
                    const uint8_t mask = BitMasks[7 - (p.X & 7)];
                    byte = static_cast<uint8_t>(t.InkPolarity != 0 ? (byte | mask) : (byte & ~mask));
                }
            }
        }
    }
}

} // namespace quon
