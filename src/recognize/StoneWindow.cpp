// The stone's window: cut out of the page round the stone, its outline
// removed, and loose pixels taken off.
//
// Method: the window is the stone's cell (at least) centred on the stone,
// cut from the page with the features of the stone window. A white stone
// keeps the ink inside an ellipse a little smaller than the window and the
// rows of the square inscribed in it; a doubtful white stone first has its
// outline fitted to the ink it finds above, below and beside the middle.
// A black stone has the inside of its ellipse inverted, so that its white
// digits become ink, and the ring outside cleared. Where the stone's own
// outline shows, the window keeps no more than lies inside it: an ellipse
// is fitted to the inner edge of a white stone's outline (the paper inside
// it, which the window's corners do not reach) or to the edge of a black
// stone's disc. A second attempt takes off ink pixels with five or more
// paper neighbours.
//
// Known failure modes: a number printed wider than the inscribed square
// (three digits) reaches the ellipse at its sides, and heavy ink on a black
// stone eats the white digits down to hairlines (see InkStrokes.cpp); a
// window whose size the features refuse is reported and read as "e".

#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

namespace {

// An ellipse in the window: its centre and half-axes, pixels.
struct Ellipse {
    double cx = 0, cy = 0, a = 0, b = 0;
    double g(int32_t x, int32_t y) const { return (x - cx) * (x - cx) / (a * a) + (y - cy) * (y - cy) / (b * b); }
};

// The paper of the window that its corners reach by four neighbours: the
// paper around the stone. A stone's outline, however thin, keeps it from
// the paper inside, also where the window cuts through the outline at a
// side: the corners lie outside the stone ([(y - 1) * W + x - 1]).
std::vector<uint8_t> outerPaper(int32_t W, int32_t H)
{
    std::vector<uint8_t> outer(static_cast<size_t>(W) * static_cast<size_t>(H), 0);
    std::vector<std::pair<int32_t, int32_t>> todo;
    auto reach = [&](int32_t x, int32_t y) {
        if (x < 1 || x > W || y < 1 || y > H || cut(x, y) > 0)
            return;
        uint8_t& o = outer[static_cast<size_t>((y - 1) * W + x - 1)];
        if (o == 0) {
            o = 1;
            todo.emplace_back(x, y);
        }
    };
    // The border outside the ellipse inscribed in the window, by a margin.
    const double e = (W + 1) / 2.0;
    const double f = (H + 1) / 2.0;
    auto corner = [&](int32_t x, int32_t y) {
        return (x - e) * (x - e) / (e * e) + (y - f) * (y - f) / (f * f) > 1.3;
    };
    for (int32_t x = 1; x <= W; ++x)
        for (const int32_t y : {1, H})
            if (corner(x, y))
                reach(x, y);
    for (int32_t y = 1; y <= H; ++y)
        for (const int32_t x : {1, W})
            if (corner(x, y))
                reach(x, y);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        reach(x - 1, y);
        reach(x + 1, y);
        reach(x, y - 1);
        reach(x, y + 1);
    }
    return outer;
}

// The ellipse with upright axes that fits `points` best (least squares on
// A x^2 + C y^2 + D x + E y = 1); false where they fit none.
bool fitEllipse(const std::vector<std::pair<double, double>>& points, Ellipse& e)
{
    if (points.size() < 8)
        return false;
    // The normal equations, 4 x 4, solved by elimination with pivoting.
    double m[4][5] = {};
    for (const auto& [x, y] : points) {
        const double row[4] = {x * x, y * y, x, y};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j)
                m[i][j] += row[i] * row[j];
            m[i][4] += row[i];
        }
    }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::abs(m[r][c]) > std::abs(m[pivot][c]))
                pivot = r;
        if (std::abs(m[pivot][c]) < 1e-12)
            return false;
        for (int j = 0; j < 5; ++j)
            std::swap(m[c][j], m[pivot][j]);
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = m[r][c] / m[c][c];
            for (int j = c; j < 5; ++j)
                m[r][j] -= f * m[c][j];
        }
    }
    const double A = m[0][4] / m[0][0];
    const double C = m[1][4] / m[1][1];
    const double D = m[2][4] / m[2][2];
    const double E = m[3][4] / m[3][3];
    // A (x + D/2A)^2 + C (y + E/2C)^2 = k; with the window's origin outside
    // the ellipse, A, C and k all come out negative.
    if (A == 0 || C == 0)
        return false;
    const double k = 1 + D * D / (4 * A) + E * E / (4 * C);
    if (k / A <= 0 || k / C <= 0)
        return false;
    e = Ellipse{-D / (2 * A), -E / (2 * C), std::sqrt(k / A), std::sqrt(k / C)};
    return true;
}

// The ellipse through the points of an edge, fitted again without the
// points that lie well off it (a digit touching the outline, a piece of a
// neighbouring stone). False where two thirds of the points do not lie on
// it: the edge is no ellipse.
bool fitEdge(const std::vector<std::pair<double, double>>& edge, Ellipse& e)
{
    if (!fitEllipse(edge, e))
        return false;
    std::vector<std::pair<double, double>> near;
    for (int round = 0; round < 3; ++round) {
        near.clear();
        for (const auto& [x, y] : edge) {
            const double g = e.g(static_cast<int32_t>(x), static_cast<int32_t>(y));
            if (g >= 0.8 && g <= 1.25)
                near.emplace_back(x, y);
        }
        if (near.size() * 3 < edge.size() * 2)
            return false;
        if (round == 2 || !fitEllipse(near, e))
            break;
    }
    return true;
}

// The first and the last pixel that `in` holds in each row and in each
// column of the window, where `keep(first, last, length of the line)`
// takes them, added to `edge` as (x, y).
template <class In, class Keep>
void addRunEnds(int32_t W, int32_t H, const In& in, const Keep& keep, std::vector<std::pair<double, double>>& edge)
{
    for (const bool rows : {true, false}) {
        const int32_t along = rows ? W : H;
        const int32_t across = rows ? H : W;
        for (int32_t i = 1; i <= across; ++i) {
            int32_t first = 0;
            int32_t last = 0;
            for (int32_t j = 1; j <= along; ++j)
                if (rows ? in(j, i) : in(i, j)) {
                    first = first == 0 ? j : first;
                    last = j;
                }
            if (first == 0 || !keep(first, last, along))
                continue;
            for (const int32_t j : {first, last})
                edge.emplace_back(rows ? j : i, rows ? i : j);
        }
    }
}

// The paper inside a white stone's outline, as the ellipse through its
// edge: the first and the last pixel of that paper in each row and each
// column (the paper the corners do not reach). Where a digit touches the
// outline, the paper's edge in its rows runs along the digit instead: such
// points fall inside the ellipse the others fit, and are left out. False
// where the outline does not close within the window (or round less than
// a quarter of it).
bool insideOfOutline(int32_t W, int32_t H, Ellipse& inside)
{
    const std::vector<uint8_t> outer = outerPaper(W, H);
    auto enclosed = [&](int32_t x, int32_t y) {
        return cut(x, y) <= 0 && outer[static_cast<size_t>((y - 1) * W + x - 1)] == 0;
    };
    std::vector<std::pair<double, double>> edge;
    int32_t paper = 0;
    for (int32_t y = 1; y <= H; ++y)
        for (int32_t x = 1; x <= W; ++x)
            paper += enclosed(x, y) ? 1 : 0;
    if (paper * 8 < W * H)
        return false;
    addRunEnds(W, H, enclosed, [](int32_t, int32_t, int32_t) { return true; }, edge);
    return fitEdge(edge, inside) && inside.a * 4 >= W && inside.b * 4 >= H && inside.a <= W && inside.b <= H;
}

// A black stone's disc, as the ellipse through its edge: the first and the
// last ink pixel of each row, and of each column, where these stop short of
// the window's border (a grid line leaving the stone runs to it, and so
// does a disc the window cuts) and span a quarter of the window at least
// (the grid line above and below the stone spans a few pixels). A disc cut
// by the window on one side is still fitted by the rest of its edge. False
// where the edge fits no ellipse at least half as wide and high as the
// window; the white digits inside play no part.
bool discOfStone(int32_t W, int32_t H, Ellipse& disc)
{
    std::vector<std::pair<double, double>> edge;
    addRunEnds(
        W, H, [](int32_t x, int32_t y) { return cut(x, y) > 0; },
        [](int32_t first, int32_t last, int32_t along) {
            return first > 1 && last < along && (last - first + 1) * 4 >= along;
        },
        edge);
    return fitEdge(edge, disc) && disc.a * 4 >= W && disc.b * 4 >= H && disc.a <= W && disc.b <= H;
}

} // namespace

void StoneNumberReader::DeleteStoneCircle(IntSize size, int32_t colour)
{
    const int32_t W = size.Width;
    const int32_t H = size.Height;
    const double e = (W + 1) / 2.0;
    const double f = H / 2.0;
    const int32_t est = currentPoint().Est;
    // Where the stone's own outline shows, the window keeps what lies inside
    // it, and takes the ellipses below round the stone's centre rather than
    // its own: a stone smaller than its cell, or a cell taller or wider than
    // the stone is round, leaves the outline inside the ellipse of the
    // window, where its arcs pass for the strokes of 1s, and a window off
    // its stone's centre cuts that ellipse through the digits on one side.
    const double r = std::sqrt(2.0) / 2.0;
    if (colour == 2) {
        Ellipse inside;
        const bool measured = insideOfOutline(W, H, inside);
        stoneCentre2X_ = 0;
        if (!measured && est < 90 && FitWhiteStoneOutline(size))
            return;
        // The rows of the square inscribed in the stone hold the number;
        // its columns do not limit it, for a number of three digits is wider
        // than that square: at the sides the ellipse alone keeps the
        // outline out.
        const Ellipse stone{measured ? inside.cx : e, measured ? inside.cy : f, e, f};
        stoneCentre2X_ = measured ? static_cast<int32_t>(std::lround(2 * inside.cx)) : 0;
        const double gmax = est >= 92 ? 0.75 : 0.8;
        const auto ylo = static_cast<int32_t>(std::nearbyint(stone.cy - f * r));
        const auto yhi = static_cast<int32_t>(std::nearbyint(stone.cy + f * r));
        for (int32_t x = 1; x <= W; ++x)
            for (int32_t y = 1; y <= H; ++y)
                if (!(y >= ylo && y <= yhi && stone.g(x, y) <= gmax && (!measured || inside.g(x, y) <= 1.0)))
                    cut(x, y) = 0;
        return;
    }
    Ellipse disc;
    const bool measured = discOfStone(W, H, disc);
    const Ellipse stone{measured ? disc.cx : e, measured ? disc.cy : f, e, f};
    stoneCentre2X_ = measured ? static_cast<int32_t>(std::lround(2 * disc.cx)) : 0;
    for (int32_t x = 1; x <= W; ++x)
        for (int32_t y = 1; y <= H; ++y)
            cut(x, y) = stone.g(x, y) <= 0.85 && (!measured || disc.g(x, y) <= 0.85)
                            ? static_cast<int16_t>(1 - (cut(x, y) > 0 ? 1 : 0))
                            : int16_t{0};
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
