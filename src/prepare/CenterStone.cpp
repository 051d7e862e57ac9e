// Stone centring: the best of a set of candidate circles around the point.
//
// A candidate is an ellipse of diameters (w, h) whose doubled centre
// (C2x, C2y) is measured from the cell's top-left pixel. A pixel (i, j)
// near it has the normalised radius
//     r = ((2i - C2x)^2 * 100) div w^2 + ((2j - C2y)^2 * 100) div h^2,
// a column term A(i) plus a row term B(j). The candidate scores the ink of
// its rim (r in the colour's band) and the background just outside
// (r > 104).
//
// Method: A(i) <= t holds exactly when |2i - C2x| <= D_w(t), the largest d
// with d^2 * 100 < (t + 1) w^2. So on row j the rim is the set of columns
// whose A lies in a range fixed by B(j), which is an interval around the
// centre minus a smaller one, and the outside is the row minus a third
// interval. With running ink counts along each row of the cut window, a
// candidate costs a few look-ups per row instead of a pass over its pixels,
// and gives the same counts.
//
// Known failure modes: stones pressed against their neighbours leave no
// paper outside the rim, and the best circle can drift toward a gap beside
// them; larger diameters are searched with the centre stepping away from
// the cell's top-left corner, so a cell taken a few pixels too small (a
// stone size of another page) never reaches the true circle; a cell over
// 140 pixels is not centred at all.
#include "prepare/PrepareEngine.h"
#include "prepare/WindowFeatures.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace quon {

namespace {

constexpr int32_t Margin = 10;     // the cut window is the cell plus this on every side
constexpr int32_t OutsideR = 104;  // r above this is outside the stone
constexpr int32_t MaxT = OutsideR; // the largest t a row can ask for (B >= 0)

// The k-th value (k = 1, 2, ...) of 0, -1, +1, -2, +2, ...
int32_t offsetAt(int32_t k) { return ((k % 2) * 2 - 1) * k / 2; }

// The range [lo, hi] of offsetAt(1..n); empty (hi < lo) for n < 1.
void offsetRange(int32_t n, int32_t& lo, int32_t& hi)
{
    lo = -(n / 2);
    hi = (n - 1) / 2;
    if (n < 1) {
        lo = 0;
        hi = -1;
    }
}

// Halves rounded down and up (an arithmetic shift rounds down).
int32_t floorDiv2(int32_t v) { return v >> 1; }
int32_t ceilDiv2(int32_t v) { return (v + 1) >> 1; }

// D_w(t) for t = 0..MaxT, per diameter.
class RadiusTables {
  public:
    const int32_t* forDiameter(int32_t w)
    {
        if (w >= static_cast<int32_t>(tables_.size()))
            tables_.resize(static_cast<size_t>(w) + 1);
        std::vector<int32_t>& t = tables_[static_cast<size_t>(w)];
        if (t.empty()) {
            t.resize(MaxT + 1);
            const int64_t w2 = static_cast<int64_t>(w) * w;
            int64_t d = 0;
            for (int32_t k = 0; k <= MaxT; ++k) {
                while ((d + 1) * (d + 1) * 100 < (k + 1) * w2)
                    ++d;
                t[static_cast<size_t>(k)] = static_cast<int32_t>(d);
            }
        }
        return t.data();
    }

  private:
    std::vector<std::vector<int32_t>> tables_;
};

// The counts of one candidate.
struct RimCounts {
    int64_t rimCount = 0, rimInk = 0, outCount = 0, outBackground = 0;
};

// Ink counts along the rows of the cut window, read in cell coordinates;
// pixels outside the cut window are background.
class CellInk {
  public:
    // Counts the ink of the window last cut for a cell of cellW x cellH;
    // the buffers are kept from one stone to the next.
    void count(int32_t cellW, int32_t cellH)
    {
        cellW_ = cellW;
        cellH_ = cellH;
        cutW_ = cellW + 2 * Margin;
        const int32_t cutH = cellH + 2 * Margin;
        prefix_.assign(static_cast<size_t>(cutH) * (cutW_ + 1), 0);
        columns_.assign(prefix_.size(), 0);
        for (int32_t yy = 1; yy <= cutH; ++yy) {
            int32_t* row = &prefix_[static_cast<size_t>(yy - 1) * (cutW_ + 1)];
            int32_t* sum = &columns_[static_cast<size_t>(yy - 1) * (cutW_ + 1)];
            const int32_t* above = yy > 1 ? sum - (cutW_ + 1) : nullptr;
            int32_t run = 0;
            for (int32_t xx = 1; xx <= cutW_; ++xx) {
                run += Win.CutWindow[xx][yy] > 0 ? 1 : 0;
                row[xx] = run;
                sum[xx] = run + (above ? above[xx] : 0);
            }
        }
    }

    // The row terms B(j) of a candidate's rows, for one (C2y, h).
    struct Rows {
        int32_t ja = 0, jb = -1;
        int32_t c2y = 0, h = -1;
        std::vector<int32_t> B;
    };
    static void rowTerms(int32_t c2y, int32_t h, Rows& rows)
    {
        rows.c2y = c2y;
        rows.h = h;
        rows.ja = (c2y - h) / 2 - 1;
        rows.jb = (c2y + h) / 2 + 1;
        rows.B.resize(static_cast<size_t>(std::max(0, rows.jb - rows.ja + 1)));
        const int32_t h2 = h * h;
        for (int32_t j = rows.ja; j <= rows.jb; ++j) {
            const int32_t dj = 2 * j - c2y;
            rows.B[static_cast<size_t>(j - rows.ja)] = dj * dj * 100 / h2;
        }
    }

    // The rows of one candidate shape (C2y, h, w) and the colour's band,
    // reckoned once for every centre along the row: per pair of rows as far
    // above the centre as below, the half-widths D of the rim's outer and
    // inner edges and of the outside's edge (-1: no column within).
    struct RowPair {
        int32_t row1 = -1, row2 = -1; // running-count row offsets, -1 none; -2 beyond the cut window
        int32_t dRim = -1, dInner = -1, dOut = -1;
    };
    struct Shape {
        int32_t c2y = 0, h = -1, w = -1, bandLo = -1;
        int32_t rowFirst = 0, rowLast = -1; // the candidate's rows within the cut window, 1-based
        std::vector<RowPair> pairs;
    };
    void shapeOf(const Rows& rows, int32_t w, int32_t bandLo, const int32_t* dw, Shape& shape) const
    {
        shape.c2y = rows.c2y;
        shape.h = rows.h;
        shape.w = w;
        shape.bandLo = bandLo;
        shape.pairs.clear();
        shape.rowFirst = std::max(rows.ja, 1 - Margin) + Margin;
        shape.rowLast = std::min(rows.jb, cellH_ + Margin) + Margin;
        const int32_t centre2 = rows.c2y;
        const int32_t stride = cutW_ + 1;
        const int32_t djLast = std::max(centre2 - 2 * rows.ja, 2 * rows.jb - centre2);
        auto rowAt = [&](int32_t j, bool has) {
            if (!has)
                return -1;
            if (j < 1 - Margin || j > cellH_ + Margin)
                return -2;
            return (j + Margin - 1) * stride;
        };
        auto half = [&](int32_t t) { return t < 0 ? -1 : dw[t]; };
        for (int32_t dj = centre2 & 1; dj <= djLast; dj += 2) {
            const int32_t j1 = (centre2 - dj) / 2, j2 = (centre2 + dj) / 2;
            const bool has1 = j1 >= rows.ja && j1 <= rows.jb;
            const bool has2 = dj != 0 && j2 >= rows.ja && j2 <= rows.jb;
            if (!has1 && !has2)
                continue;
            const int32_t B = rows.B[static_cast<size_t>((has1 ? j1 : j2) - rows.ja)];
            shape.pairs.push_back(
                RowPair{rowAt(j1, has1), rowAt(j2, has2), half(101 - B), half(bandLo - B), half(OutsideR - B)});
        }
    }

    // The rim and outside counts of the candidate of `shape` centred at
    // C2x, from the rows reckoned before.
    RimCounts score(int32_t c2x, const Shape& shape) const
    {
        RimCounts rc;
        const int32_t ia = (c2x - shape.w) / 2 - 1, ib = (c2x + shape.w) / 2 + 1;
        const int32_t rowLen = ib - ia + 1;
        const int32_t ca = std::max(ia, 1 - Margin) + Margin - 1, cb = std::min(ib, cellW_ + Margin) + Margin;
        const int32_t lowest = 1 - Margin, highest = cellW_ + Margin;
        const int32_t* prefix = prefix_.data();
        int64_t withinInk = 0; // ink of the rows inside the cut window with r <= 104
        for (const RowPair& rp : shape.pairs) {
            // The columns of [ia, ib] within half-width d, as running-count
            // indices [a, b] (empty when b <= a) and their number n.
            auto span = [&](int32_t d, int32_t& a, int32_t& b) {
                const int32_t lo = std::max(ia, ceilDiv2(c2x - d)), hi = std::min(ib, floorDiv2(c2x + d));
                a = std::max(lo, lowest) + Margin - 1;
                b = std::max(a, std::min(hi, highest) + Margin);
                return d < 0 ? 0 : std::max(0, hi - lo + 1);
            };
            int32_t a1, b1, a0, b0, ao, bo;
            const int32_t n1 = span(rp.dRim, a1, b1);
            const int32_t n0 = span(rp.dInner, a0, b0);
            const int32_t no = span(rp.dOut, ao, bo);
            const int32_t rows = (rp.row1 != -1) + (rp.row2 != -1);
            rc.rimCount += rows * (n1 - n0);
            rc.outCount += rows * (rowLen - no);
            for (const int32_t r : {rp.row1, rp.row2}) {
                if (r < 0)
                    continue; // none, or beyond the cut window (background)
                const int32_t* row = prefix + r;
                if (n1 > 0)
                    rc.rimInk += row[b1] - row[a1] - (n0 > 0 ? row[b0] - row[a0] : 0);
                if (no > 0)
                    withinInk += row[bo] - row[ao];
            }
        }
        // The outside is every pixel of the box not within r <= 104: its
        // ink is the box's less what lies within, the box's read off the
        // running counts of whole rows.
        rc.outBackground = rc.outCount - (boxInk(shape.rowFirst, shape.rowLast, ca, cb) - withinInk);
        return rc;
    }

    // Ink of cut-window rows rowFirst..rowLast (running-count row offsets'
    // rows, 1-based) between running-count indices ca and cb.
    int64_t boxInk(int32_t rowFirst, int32_t rowLast, int32_t ca, int32_t cb) const
    {
        if (rowLast < rowFirst || cb <= ca)
            return 0;
        const int32_t stride = cutW_ + 1;
        auto upTo = [&](int32_t r, int32_t x) { return r <= 0 ? 0 : columns_[static_cast<size_t>(r - 1) * stride + x]; };
        return (upTo(rowLast, cb) - upTo(rowFirst - 1, cb)) - (upTo(rowLast, ca) - upTo(rowFirst - 1, ca));
    }

  private:
    int32_t cellW_ = 0, cellH_ = 0, cutW_ = 0;
    std::vector<int32_t> prefix_;  // running ink count along each row of the cut window
    std::vector<int32_t> columns_; // those counts summed down the rows
};

int32_t scoreOf(const RimCounts& rc, int32_t weight)
{
    const int64_t num = rc.rimInk * weight + rc.outBackground;
    if (num <= 0)
        return 0;
    return static_cast<int32_t>(num * 100 / (rc.rimCount * weight + rc.outCount));
}

} // namespace

void PrepareEngine::resetCentringHistory()
{
    for (CentringHistory& h : centringHistory_)
        h.count = 0;
}

PrepareEngine::CentringPlan PrepareEngine::centringPlan(int colour, int32_t W, int32_t H, int32_t iteration) const
{
    CentringPlan plan;
    plan.first = iteration <= 1;
    const StoneSize learned = Reco.StoneSizes[colour];
    if (learned.Width == 0) {
        // No size learned: every size from a cell less a few pixels.
        plan.mx = W / 11;
        plan.my = H / 11;
        plan.sw = W - plan.mx + 1;
        plan.sh = H - plan.my + 1;
        plan.nx = plan.ny = 5;
        return plan;
    }
    plan.sw = std::min(W, (learned.Width + 50) / 100);
    plan.sh = std::min(H, (learned.Height + 50) / 100);
    if (iteration <= 1) {
        plan.nx = plan.ny = 7;
        plan.mx = plan.my = 5;
    } else if (iteration == 2) {
        plan.nx = plan.sw / 4;
        plan.ny = plan.sh / 4;
        // Fewer sizes the more stones of this colour were learned.
        const int32_t own = SureStoneCounts[colour], other = SureStoneCounts[3 - colour];
        plan.mx = own > 10 ? 1 : own < 6 && other < 15 ? 5 : 3;
        plan.my = plan.mx;
    } else if (iteration <= 6) {
        plan.sw = W;
        plan.sh = H;
        plan.nx = iteration + W / 12;
        plan.ny = iteration + H / 12;
        plan.mx = plan.my = iteration + 2;
    } else {
        plan.sw = W;
        plan.sh = H;
        plan.nx = iteration * (iteration - 1);
        plan.ny = iteration * (iteration - 2);
        plan.mx = plan.my = 3;
    }
    return plan;
}

PrepareEngine::CentringSearch PrepareEngine::searchedBy(const CentringPlan& plan, IntPoint cellTopLeft)
{
    CentringSearch here;
    here.left2 = 2 * cellTopLeft.X;
    here.top2 = 2 * cellTopLeft.Y;
    offsetRange(plan.nx, here.dxLo, here.dxHi);
    offsetRange(plan.ny, here.dyLo, here.dyHi);
    if (plan.first) {
        here.wLo = plan.sw;
        here.wHi = plan.sw + plan.mx - 1;
        here.hLo = plan.sh;
        here.hHi = plan.sh + plan.my - 1;
    } else {
        offsetRange(plan.mx, here.wLo, here.wHi);
        offsetRange(plan.my, here.hLo, here.hHi);
        here.wLo += plan.sw;
        here.wHi += plan.sw;
        here.hLo += plan.sh;
        here.hHi += plan.sh;
    }
    return here;
}

bool PrepareEngine::searchCircles(const CentringPlan& plan, const CentringSearch& here, const CentringHistory& history,
                                  int colour, int32_t cellW, int32_t cellH, int32_t stopAbove, CentringBest& best,
                                  bool& exhaustive)
{
    static thread_local CellInk cell;
    cell.count(cellW, cellH);
    auto diameter = [&](int32_t base, int32_t l) { return plan.first ? base + l - 1 : base + offsetAt(l); };
    auto searchedBefore = [&](int32_t c2x, int32_t c2y, int32_t w, int32_t h) {
        const int32_t ax = here.left2 + c2x, ay = here.top2 + c2y;
        for (int32_t n = 0; n < history.count; ++n) {
            const CentringSearch& s = history.calls[n];
            if (w < s.wLo || w > s.wHi || h < s.hLo || h > s.hHi)
                continue;
            const int32_t dx = ax - s.left2 - w, dy = ay - s.top2 - h;
            if (dx >= s.dxLo && dx <= s.dxHi && dy >= s.dyLo && dy <= s.dyHi)
                return true;
        }
        return false;
    };
    const int32_t bandLo = colour == 1 ? 91 : 98;
    const int32_t weight = colour == 1 ? 10 : 7;
    static thread_local RadiusTables tables;
    // The row terms of the candidates' rows, kept for the few (C2y, h) a
    // search goes through.
    static thread_local std::array<CellInk::Rows, 64> rowsCache;
    for (CellInk::Rows& r : rowsCache)
        r.h = -1;
    auto rowsFor = [&](int32_t c2y, int32_t h) -> const CellInk::Rows& {
        CellInk::Rows& r = rowsCache[static_cast<size_t>((c2y * 31 + h) & 63)];
        if (r.c2y != c2y || r.h != h)
            CellInk::rowTerms(c2y, h, r);
        return r;
    };
    // The shapes the search goes through, reckoned once each.
    static thread_local std::array<CellInk::Shape, 256> shapes;
    for (CellInk::Shape& sh : shapes)
        sh.h = -1;
    auto shapeFor = [&](int32_t c2y, int32_t h, int32_t w) -> const CellInk::Shape& {
        CellInk::Shape& sh = shapes[static_cast<size_t>((c2y * 131 + h * 31 + w) & 255)];
        if (sh.c2y != c2y || sh.h != h || sh.w != w || sh.bandLo != bandLo)
            cell.shapeOf(rowsFor(c2y, h), w, bandLo, tables.forDiameter(w), sh);
        return sh;
    };
    // One candidate: false when it beat `stopAbove` (the search stops);
    // its score in `scored` (-1 when an earlier call scored it).
    int32_t scored = -1;
    auto tryCandidate = [&](int32_t dx, int32_t dy, int32_t w, int32_t h) {
        const int32_t c2x = w + dx, c2y = h + dy;
        scored = -1;
        if (!plan.first && searchedBefore(c2x, c2y, w, h)) {
            ++CentringSkipped;
            return true;
        }
        ++CentringTried;
        int32_t d = 0;
        if (w > 0 && h > 0)
            d = scoreOf(cell.score(c2x, shapeFor(c2y, h, w)), weight);
        scored = d;
        if (d > best.score) {
            best = CentringBest{d, w, h, c2x, c2y};
            if (d > stopAbove)
                return false;
        }
        return true;
    };
    const int64_t candidates = int64_t{plan.nx} * plan.ny * plan.mx * plan.my;
    // Every candidate costs a pass over the cell's rows: a wide stone gets
    // fewer candidates scored one by one.
    exhaustive = candidates * (cellH + 2) <= ExhaustiveCentringRows;
    if (exhaustive) {
        for (int32_t ky = 1; ky <= plan.ny; ++ky)
            for (int32_t kx = 1; kx <= plan.nx; ++kx)
                for (int32_t l = 1; l <= plan.mx; ++l)
                    for (int32_t q = 1; q <= plan.my; ++q)
                        if (!tryCandidate(offsetAt(kx), offsetAt(ky), diameter(plan.sw, l), diameter(plan.sh, q)))
                            return true;
        return false;
    }
    return searchCoarseToFine(plan, tryCandidate, scored);
}

template <typename Try>
bool PrepareEngine::searchCoarseToFine(const CentringPlan& plan, Try& tryCandidate, const int32_t& scored)
{
    // The plan's candidates as a box of offsets and diameters.
    int32_t dxLo, dxHi, dyLo, dyHi, wLo, wHi, hLo, hHi;
    offsetRange(plan.nx, dxLo, dxHi);
    offsetRange(plan.ny, dyLo, dyHi);
    if (plan.first) {
        wLo = plan.sw;
        wHi = plan.sw + plan.mx - 1;
        hLo = plan.sh;
        hHi = plan.sh + plan.my - 1;
    } else {
        offsetRange(plan.mx, wLo, wHi);
        offsetRange(plan.my, hLo, hHi);
        wLo += plan.sw;
        wHi += plan.sw;
        hLo += plan.sh;
        hHi += plan.sh;
    }
    const int32_t nDx = dxHi - dxLo + 1, nDy = dyHi - dyLo + 1, nW = wHi - wLo + 1, nH = hHi - hLo + 1;
    static thread_local std::vector<uint8_t> seen;
    seen.assign(static_cast<size_t>(nDx) * nDy * nW * nH, 0);
    // The best candidate of this search, where the climb goes on from.
    struct At {
        int32_t dx = 0, dy = 0, w = 0, h = 0, score = -1;
    } at;
    auto visit = [&](int32_t dx, int32_t dy, int32_t w, int32_t h) {
        if (dx < dxLo || dx > dxHi || dy < dyLo || dy > dyHi || w < wLo || w > wHi || h < hLo || h > hHi)
            return true;
        uint8_t& v = seen[((static_cast<size_t>(dy - dyLo) * nDx + (dx - dxLo)) * nW + (w - wLo)) * nH + (h - hLo)];
        if (v)
            return true;
        v = 1;
        const bool goOn = tryCandidate(dx, dy, w, h);
        if (scored > at.score)
            at = At{dx, dy, w, h, scored};
        return goOn;
    };
    if (plan.first || plan.nx * plan.ny > 100) {
        // Every second diameter, and for each every centre on a whole
        // pixel (a disc drawn on the page is centred on one; a centre half
        // a pixel off puts the thin ring of a white stone out of its band).
        auto every = [](int32_t lo, int32_t hi, int32_t from, int32_t step, std::vector<int32_t>& out) {
            out.clear();
            for (int32_t v = from; v <= hi; v += step)
                out.push_back(v);
            for (int32_t v = from - step; v >= lo; v -= step)
                out.push_back(v);
        };
        std::vector<int32_t> cw, ch, cx, cy;
        every(wLo, wHi, plan.first ? wLo : plan.sw, nW > 3 ? 2 : 1, cw);
        every(hLo, hHi, plan.first ? hLo : plan.sh, nH > 3 ? 2 : 1, ch);
        // Every second pixel where the plan reaches far (an eighth of a
        // wide stone).
        const int32_t stepX = nDx > 12 ? 4 : 2, stepY = nDy > 12 ? 4 : 2;
        for (const int32_t h : ch) {
            every(dyLo, dyHi, h % 2 == 0 ? 0 : -1, stepY, cy);
            for (const int32_t w : cw) {
                every(dxLo, dxHi, w % 2 == 0 ? 0 : -1, stepX, cx);
                for (const int32_t dy : cy)
                    for (const int32_t dx : cx)
                        if (!visit(dx, dy, w, h))
                            return true;
            }
        }
    } else if (!visit(0, 0, plan.sw, plan.sh)) {
        // A later call, with the stone centred before: on from there.
        return true;
    }
    // Then up the slope: every neighbour a step away in offsets and
    // diameters, until none is better.
    for (;;) {
        const At from = at;
        for (int32_t ddy = -1; ddy <= 1; ++ddy)
            for (int32_t ddx = -1; ddx <= 1; ++ddx)
                for (int32_t dw = -1; dw <= 1; ++dw)
                    for (int32_t dh = -1; dh <= 1; ++dh)
                        if (!visit(from.dx + ddx, from.dy + ddy, from.w + dw, from.h + dh))
                            return true;
        if (at.score == from.score)
            return false;
    }
}

int16_t PrepareEngine::CenterStone(int32_t x, int32_t y, int32_t& score, int32_t iteration)
{
    BC& p = Reco.GridPoints[x][y];
    const int16_t entry = p.Typ;
    CentringTried = CentringSkipped = 0;
    const int colour = p.Typ > 0 && p.Typ % 2 == 1 ? 1 : 2;
    const int32_t W = p.Size.Width, H = p.Size.Height;
    const int32_t X = p.Coord.X, Y = p.Coord.Y;
    // The candidates reach a little beyond the cell; a cell the features
    // would refuse is not centred at all.
    if (W < MinFeatureSide || H < MinFeatureSide || W > MaxFeatureSide || H > MaxFeatureSide)
        return entry;

    ProbeSize = IntSize{W + 2 * Margin, H + 2 * Margin};
    ProbePoint = IntPoint{X - W / 2 - Margin, Y - H / 2 - Margin};
    CopyWindow(ProbeSize, ProbePoint);

    const CentringPlan plan = centringPlan(colour, W, H, iteration);
    // What this call searches, for the skip test of later calls.
    const CentringSearch here = searchedBy(plan, IntPoint{X - W / 2, Y - H / 2});
    CentringHistory& history = centringHistory_[static_cast<size_t>((x - 1) * 19 + (y - 1))];
    // The best starts from nothing in the first call, from what earlier
    // calls reached in later ones.
    const int32_t oldEst = p.Est;
    CentringBest best{iteration <= 1 ? 0 : p.Est, W, H, W, H};
    if (iteration > 1 && p.CentreWindow != IntPoint{}) {
        best.c2x = p.CentreWindow.X;
        best.c2y = p.CentreWindow.Y;
    }
    bool exhaustive = true;
    const bool stopped = searchCircles(plan, here, history, colour, W, H, score, best, exhaustive);
    // A search that stopped early, or went coarse to fine, has not scored
    // all its candidates.
    if (!stopped && exhaustive && history.count < 6)
        history.calls[history.count++] = here;

    takeCentre(p, colour, best, entry);
    score = best.score;
    showCentring(best, plan, oldEst, entry, p.Coord);
    return entry;
}

void PrepareEngine::takeCentre(BC& p, int colour, const CentringBest& best, int16_t entry)
{
    StoneSize& size = Reco.StoneSizes[colour];
    if (best.score > 95 && size.Width == 0)
        size = StoneSize{best.w * 100, best.h * 100};

    // The page pixel of the best circle's centre: cell pixel i is page
    // column ProbePoint.X + Margin + i - 1, and the centre C2x / 2 (a centre
    // between two pixels is taken as the right or lower one). Taken a pixel
    // further, every stone window was cut a pixel right of and below its
    // stone and lost the outline's top row.
    ProbePoint = IntPoint{ProbePoint.X + Margin + floorDiv2(best.c2x - 1), ProbePoint.Y + Margin + floorDiv2(best.c2y - 1)};
    if (p.Est < best.score) {
        p.CentreWindow = IntPoint{best.c2x, best.c2y};
        p.Coord = ProbePoint;
        p.CoordC = ProbePoint;
        p.Est = best.score;
    }
    if (entry == TypColourUndecided) {
        // The first row from the top, down to the middle, where the two
        // middle columns of the enlarged window hold no ink.
        const int32_t mid = ProbeSize.Width / 2, middleRow = ProbeSize.Height / 2;
        int32_t row = middleRow;
        for (int32_t r = 3; r <= middleRow; ++r)
            if (Win.CutWindow[mid][r] == 0 && Win.CutWindow[mid + 1][r] == 0) {
                row = r;
                break;
            }
        p.Lsw = row * 1000 / ProbeSize.Height;
    }
    if (best.score <= 95 && size.Width != 0)
        p.Size = IntSize{(size.Width + 50) / 100, (size.Height + 50) / 100};
    else
        p.Size = IntSize{best.w, best.h};
}

void PrepareEngine::showCentring(const CentringBest& best, const CentringPlan& plan, int32_t oldEst, int16_t entry,
                                 IntPoint at)
{
    const StoneSize& b = Reco.StoneSizes[1];
    const StoneSize& wh = Reco.StoneSizes[2];
    host.setLabel(3, "Est = " + std::to_string(best.score) + " (" + std::to_string(oldEst) + ")" +
                         "  WhatIs = " + std::to_string(entry));
    host.setLabel(4, "R = " + std::to_string(best.w) + "," + std::to_string(best.h) + " (" + std::to_string(plan.sw) +
                         "," + std::to_string(plan.sh) + "), StSz=(" + std::to_string(b.Width) + "," +
                         std::to_string(b.Height) + "-" + std::to_string(wh.Width) + "," + std::to_string(wh.Height) +
                         ")");
    host.setLabel(5, "Pt = " + std::to_string(ProbePoint.X) + "," + std::to_string(ProbePoint.Y) + " (" +
                         std::to_string(at.X) + "," + std::to_string(at.Y) + ")");
    host.setLabel(6, "NIter = " + std::to_string(CentringTried) + "(-" + std::to_string(CentringSkipped) + ")");
}

} // namespace quon
