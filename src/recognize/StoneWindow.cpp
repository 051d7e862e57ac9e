// The stone's window: cut out of the page round the stone, its outline
// removed, and loose pixels taken off.
//
// Method: the window is the stone's cell (at least) centred on the stone,
// cut from the page with the features of the stone window. A white stone
// keeps the ink inside an ellipse a little smaller than the stone and the
// rows of the square inscribed in it; a doubtful white stone first has its
// outline fitted to the ink it finds above, below and beside the middle.
// A black stone has the inside of its ellipse inverted, so that its white
// digits become ink, and the ring outside cleared. A second attempt takes
// off ink pixels with five or more paper neighbours.
//
// Known failure modes: a number printed wider than the inscribed square
// (three digits) reaches the ellipse at its sides, and heavy ink on a black
// stone eats the white digits down to hairlines (see InkStrokes.cpp); a
// window whose size the features refuse is reported and read as "e".

#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>
#include <cmath>

namespace quon {

using namespace reader;

bool StoneNumberReader::recut(Reading&)
{
    CopyWindow(size_, origin_);
    WindowFeatures(size_, nullptr); // the size was checked when the reading began
    return true;
}

bool StoneNumberReader::prepareCut()
{
    // The window as the last segmentation saw it: circle removed, loose
    // pixels gone.
    const DigitLabelTable& L = *labels_;
    for (int32_t x = 1; x <= size_.Width; ++x)
        for (int32_t y = 1; y <= size_.Height; ++y)
            cut(x, y) = static_cast<int16_t>(std::max(0, L[x][y] / 100 - 1));
    return WindowFeatures(size_, nullptr);
}

void StoneNumberReader::DeleteStoneCircle(IntSize size, int32_t colour)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    const double e = (W + 1) / 2.0;
    const double f = H / 2.0;
    auto g = [e, f](int32_t x, int32_t y) { return (x - e) * (x - e) / (e * e) + (y - f) * (y - f) / (f * f); };
    const int32_t est = currentPoint().Est;
    if (colour == 2) {
        if (est < 90 && FitWhiteStoneOutline(size))
            return;
        // The rows of the square inscribed in the stone hold the number;
        // its columns do not limit it, for a number of three digits is wider
        // than that square: at the sides the ellipse alone keeps the
        // outline out.
        const double r = std::sqrt(2.0) / 2.0;
        const double gmax = est >= 92 ? 0.75 : 0.8;
        const auto ylo = static_cast<int32_t>(std::nearbyint(f * (1 - r)));
        const auto yhi = static_cast<int32_t>(std::nearbyint(f * (1 + r)));
        for (int32_t x = 1; x <= W; ++x)
            for (int32_t y = 1; y <= H; ++y)
                if (!(y >= ylo && y <= yhi && g(x, y) <= gmax))
                    cut(x, y) = 0;
    } else {
        for (int32_t x = 1; x <= W; ++x)
            for (int32_t y = 1; y <= H; ++y)
                cut(x, y) = g(x, y) <= 0.85 ? static_cast<int16_t>(1 - (cut(x, y) > 0 ? 1 : 0)) : int16_t{0};
    }
}

bool StoneNumberReader::FitWhiteStoneOutline(IntSize size)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    auto ink = [W, H](int32_t x, int32_t y) { return x >= 1 && x <= W && y >= 1 && y <= H && cut(x, y) > 0; };

    int32_t top = H;
    for (int32_t n = 40; n >= 20; n -= 5) {
        int32_t found = 0;
        for (int32_t x = std::max(1, W * n / 100); x <= std::min(W, W * (100 - n) / 100); ++x) {
            int32_t y = H / 2;
            while (y >= 1 && ink(x, y))
                --y;
            if (H / 10 < y && y < 3 * H / 10 && y <= top) {
                if (top - y < 2)
                    ++found;
                top = y;
            }
        }
        if (found > 0)
            break;
    }
    int32_t bottom = 0;
    for (int32_t n = 40; n >= 20; n -= 5) {
        int32_t found = 0;
        for (int32_t x = std::max(1, W * n / 100); x <= std::min(W, W * (100 - n) / 100); ++x) {
            int32_t y = H / 2;
            while (y < H && ink(x, y))
                ++y;
            if (7 * H / 10 < y && y < 9 * H / 10 && y >= bottom) {
                if (y - bottom < 2)
                    ++found;
                bottom = y;
            }
        }
        if (found > 0)
            break;
    }
    if (top == H || bottom == 0)
        return false;

    const int32_t c = (top + bottom) / 2;
    const int32_t d = W / 10;
    auto rows = [&](int32_t x, int32_t lo, int32_t hi) {
        int32_t s = 0;
        for (int32_t y = std::max(1, lo); y <= std::min(H, hi); ++y)
            s += ink(x, y) ? 1 : 0;
        return s;
    };
    // Which band of the column holds the outline: 1 in the middle rows, 2
    // and 3 further out; 0 none.
    auto band = [&](int32_t x) {
        if (rows(x, c - d, c + d) > d)
            return 1;
        if (rows(x, c - 2 * d, c - d) + rows(x, c + d, c + 2 * d) > d)
            return 2;
        if (rows(x, c - 3 * d, c - 2 * d) + rows(x, c + 2 * d, c + 3 * d) > d)
            return 3;
        return 0;
    };
    int32_t left = -6;
    for (int32_t x = 1; x <= W / 10; ++x) {
        const int b = band(x);
        if (b != 0) {
            left = b == 1 ? x : (b == 2 ? -2 : -4);
            break;
        }
    }
    int32_t right = W + 6;
    for (int32_t x = W; x >= 9 * W / 10 && x >= 1; --x) {
        const int b = band(x);
        if (b != 0) {
            right = b == 1 ? x : (b == 2 ? W + 2 : W + 4);
            break;
        }
    }
    const double a = (right - left + 1) / 2.0;
    const double cx = (right + left + 1) / 2.0;
    const double b = H / 2.0;
    for (int32_t x = 1; x <= W; ++x)
        for (int32_t y = 1; y <= H; ++y) {
            if (y < top || y > bottom) {
                cut(x, y) = 0;
                continue;
            }
            const double gx = (x - cx) / a;
            const double gy = (y - H / 2.0) / b;
            if (gx * gx + gy * gy > 0.8)
                cut(x, y) = 0;
        }
    return true;
}

void StoneNumberReader::RemoveLoosePixels(IntSize size)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    for (int32_t x = 2; x <= W - 1; ++x)
        for (int32_t y = 2; y <= H - 1; ++y) {
            if (cut(x, y) <= 0)
                continue;
            int paper = 0;
            for (int i = 0; i < 8; ++i)
                paper += cut(x + NeighbourDX[i], y + NeighbourDY[i]) > 0 ? 0 : 1;
            if (paper >= 5)
                cut(x, y) = 0;
        }
}

} // namespace quon
