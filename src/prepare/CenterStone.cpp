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
// and gives the same counts. The spans of every row, counted from the
// centre's pixel, are the same for all candidates of one size, colour and
// kind of centre (whole or half pixel, left or right of the cell's middle):
// they are worked out once and kept from stone to stone, and the running
// counts run on past the cut window so that no span needs clipping. Centres
// of one kind a column apart read the same rows at neighbouring places, so
// a plan scored in full takes up to eight of them side by side.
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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Half rounded down (an arithmetic shift rounds down).
int32_t floorDiv2(int32_t v) { return v >> 1; }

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

// The rows of a candidate laid out once for every candidate of the same
// kind. Take the centre's column m = floor(C2x / 2) and row n =
// floor(C2y / 2): a candidate's rim and outside then lie on the same rows
// and columns, counted from (m, n), for every candidate of the same
// diameters, colour band and parities of C2x and C2y, and the same
// candidate box [ia, ib] x [ja, jb] counted from (m, n) (the box's ends are
// halves rounded toward zero, so they shift with the centre only within a
// parity and a side of the cell). A layout holds, per row, the running-count
// indices of the rim's outer and inner spans and of the span within the
// outside's edge (a == b: an empty span), and the numbers of rim and
// outside pixels.
struct RowSpans {
    int32_t j = 0; // the row, from n
    int32_t a1 = 0, b1 = 0, a0 = 0, b0 = 0, ao = 0, bo = 0;
};
struct Layout {
    uint64_t key = ~uint64_t{0};
    int64_t rimCount = 0, outCount = 0;
    std::vector<RowSpans> rows;
};

// What decides a layout, in one word.
struct LayoutKind {
    int32_t w = 0, h = 0, bandLo = 0, px = 0, py = 0, iaRel = 0, ibRel = 0, jaRel = 0, jbRel = 0;
    uint64_t key() const
    {
        // Diameters up to 160 (cells up to 140 and the sizes around them),
        // relative ends within +-128 of the centre.
        auto field = [](int32_t v, int bits) { return static_cast<uint64_t>(v) & ((uint64_t{1} << bits) - 1); };
        return field(w, 9) | field(h, 9) << 9 | field(bandLo, 7) << 18 | field(px, 1) << 25 | field(py, 1) << 26 |
               field(iaRel, 9) << 27 | field(ibRel, 9) << 36 | field(jaRel, 9) << 45 | field(jbRel, 9) << 54;
    }
};

void layOut(const LayoutKind& k, const int32_t* dw, Layout& l)
{
    l.key = k.key();
    l.rimCount = l.outCount = 0;
    l.rows.clear();
    const int32_t rowLen = k.ibRel - k.iaRel + 1;
    // The columns [lo, hi] of the box within half-width d of the centre, as
    // running-count indices [a, b] from m, and their number.
    auto span = [&](int32_t d, int32_t& a, int32_t& b) {
        const int32_t lo = std::max(k.iaRel, (k.px - d + 1) >> 1), hi = std::min(k.ibRel, (k.px + d) >> 1);
        if (d < 0 || hi < lo) {
            a = b = Margin;
            return 0;
        }
        a = lo + Margin - 1;
        b = hi + Margin;
        return hi - lo + 1;
    };
    auto half = [&](int32_t t) { return t < 0 ? -1 : dw[t]; };
    const int32_t h2 = k.h * k.h;
    // Pairs of rows as far above the centre as below: doubled distance dj,
    // rows n + (py - dj) / 2 and n + (py + dj) / 2.
    const int32_t djLast = std::max(k.py - 2 * k.jaRel, 2 * k.jbRel - k.py);
    for (int32_t dj = k.py; dj <= djLast; dj += 2) {
        const int32_t j1 = (k.py - dj) / 2, j2 = (k.py + dj) / 2;
        const bool has1 = j1 >= k.jaRel && j1 <= k.jbRel;
        const bool has2 = dj != 0 && j2 >= k.jaRel && j2 <= k.jbRel;
        if (!has1 && !has2)
            continue;
        const int32_t B = dj * dj * 100 / h2;
        RowSpans r;
        const int32_t n1 = span(half(101 - B), r.a1, r.b1);
        const int32_t n0 = span(half(k.bandLo - B), r.a0, r.b0);
        const int32_t no = span(half(OutsideR - B), r.ao, r.bo);
        const int32_t rows = has1 + has2;
        l.rimCount += rows * (n1 - n0);
        l.outCount += rows * (rowLen - no);
        if (n1 == 0 && no == 0)
            continue; // no ink to count on these rows
        if (has1) {
            r.j = j1;
            l.rows.push_back(r);
        }
        if (has2) {
            r.j = j2;
            l.rows.push_back(r);
        }
    }
}

// Ink counts along the rows of the cut window, read in cell coordinates;
// pixels outside the cut window are background.
class CellInk {
  public:
    // Counts the ink of the window last cut for a cell of cellW x cellH;
    // the buffers are kept from one stone to the next. The running counts
    // reach `pad` columns and rows beyond the cut window on every side (0
    // left of a row, the row's whole ink right of it, 0 on the rows above
    // and below), so that a span is two look-ups wherever it lies.
    void count(int32_t cellW, int32_t cellH, int32_t pad)
    {
        cellW_ = cellW;
        cellH_ = cellH;
        cutW_ = cellW + 2 * Margin;
        const int32_t cutH = cellH + 2 * Margin;
        stride_ = pad + cutW_ + 1 + pad;
        // Every value is written below but the zeros: the rows above and
        // below, and each row's start.
        padded_.resize(static_cast<size_t>(cutH + 2 * pad) * stride_);
        columns_.resize(static_cast<size_t>(cutH) * (cutW_ + 1));
        std::fill(padded_.begin(), padded_.begin() + static_cast<ptrdiff_t>(pad) * stride_, 0);
        std::fill(padded_.end() - static_cast<ptrdiff_t>(pad) * stride_, padded_.end(), 0);
        for (int32_t yy = 1; yy <= cutH; ++yy) {
            int32_t* row = &padded_[static_cast<size_t>(yy - 1 + pad) * stride_ + pad];
            int32_t* sum = &columns_[static_cast<size_t>(yy - 1) * (cutW_ + 1)];
            const int32_t* above = yy > 1 ? sum - (cutW_ + 1) : nullptr;
            std::fill(row - pad, row + 1, 0);
            sum[0] = 0;
            int32_t run = 0;
            for (int32_t xx = 1; xx <= cutW_; ++xx) {
                run += Win.CutWindow[xx][yy] > 0 ? 1 : 0;
                row[xx] = run;
                sum[xx] = run + (above ? above[xx] : 0);
            }
            std::fill(row + cutW_ + 1, row + cutW_ + 1 + pad, run);
        }
        // Cell row j, running-count index q: origin_[j * stride_ + q].
        origin_ = padded_.data() + static_cast<ptrdiff_t>(pad + Margin - 1) * stride_ + pad;
    }

    // The rim and outside counts of the candidate of diameters (w, h)
    // centred at (C2x, C2y), in the colour band from bandLo.
    RimCounts score(int32_t c2x, int32_t c2y, int32_t w, int32_t h, int32_t bandLo, const int32_t* dw)
    {
        const Layout& l = layoutFor(c2x, c2y, w, h, bandLo, dw);
        const int32_t* at = origin_ + static_cast<ptrdiff_t>(floorDiv2(c2y)) * stride_ + floorDiv2(c2x);
        int64_t rimInk = 0, withinInk = 0; // withinInk: ink of the rows inside the cut window with r <= 104
        for (const RowSpans& r : l.rows) {
            const int32_t* row = at + static_cast<ptrdiff_t>(r.j) * stride_;
            rimInk += (row[r.b1] - row[r.a1]) - (row[r.b0] - row[r.a0]);
            withinInk += row[r.bo] - row[r.ao];
        }
        return counts(l, c2x, c2y, w, h, rimInk, withinInk);
    }

    // The kind of centre of C2x for diameter w (see layOut): candidates
    // of one kind and C2x two apart lie a column apart.
    static int32_t kindOf(int32_t c2x, int32_t w)
    {
        const int32_t m = floorDiv2(c2x);
        return ((c2x & 1) << 16) + (((c2x - w) / 2 - m) << 8) + ((c2x + w) / 2 - m);
    }

    // The rim and within ink of the candidates C2x = c2x0 + 2k, k < n
    // (n <= 8), all of one kind of centre, into rim[k] and within[k]: the
    // rows are read once for all, side by side. Their layout, for counts().
    const Layout& scoreRun(int32_t c2x0, int32_t n, int32_t c2y, int32_t w, int32_t h, int32_t bandLo,
                           const int32_t* dw, int32_t* rim, int32_t* within)
    {
        const Layout& l = layoutFor(c2x0, c2y, w, h, bandLo, dw);
        const int32_t* at = origin_ + static_cast<ptrdiff_t>(floorDiv2(c2y)) * stride_ + floorDiv2(c2x0);
        if (n <= 4)
            sideBySide<4>(l, at, rim, within);
        else
            sideBySide<8>(l, at, rim, within);
        return l;
    }

    // A candidate's counts from its layout and its rim and within ink.
    RimCounts counts(const Layout& l, int32_t c2x, int32_t c2y, int32_t w, int32_t h, int64_t rimInk,
                     int64_t withinInk) const
    {
        RimCounts rc;
        rc.rimCount = l.rimCount;
        rc.outCount = l.outCount;
        rc.rimInk = rimInk;
        // The outside is every pixel of the box not within r <= 104: its
        // ink is the box's less what lies within, the box's read off the
        // running counts of whole rows.
        const int32_t ia = (c2x - w) / 2 - 1, ib = (c2x + w) / 2 + 1;
        const int32_t ja = (c2y - h) / 2 - 1, jb = (c2y + h) / 2 + 1;
        const int32_t ca = std::max(ia, 1 - Margin) + Margin - 1, cb = std::min(ib, cellW_ + Margin) + Margin;
        const int32_t rowFirst = std::max(ja, 1 - Margin) + Margin, rowLast = std::min(jb, cellH_ + Margin) + Margin;
        rc.outBackground = rc.outCount - (boxInk(rowFirst, rowLast, ca, cb) - withinInk);
        return rc;
    }

    // Ink of cut-window rows rowFirst..rowLast (1-based) between
    // running-count indices ca and cb.
    int64_t boxInk(int32_t rowFirst, int32_t rowLast, int32_t ca, int32_t cb) const
    {
        if (rowLast < rowFirst || cb <= ca)
            return 0;
        const int32_t stride = cutW_ + 1;
        auto upTo = [&](int32_t r, int32_t x) { return r <= 0 ? 0 : columns_[static_cast<size_t>(r - 1) * stride + x]; };
        return (upTo(rowLast, cb) - upTo(rowFirst - 1, cb)) - (upTo(rowLast, ca) - upTo(rowFirst - 1, ca));
    }

  private:
    const Layout& layoutFor(int32_t c2x, int32_t c2y, int32_t w, int32_t h, int32_t bandLo, const int32_t* dw)
    {
        const int32_t m = floorDiv2(c2x), n = floorDiv2(c2y);
        const LayoutKind kind{w,           h,           bandLo,      c2x & 1,   c2y & 1, (c2x - w) / 2 - 1 - m,
                              (c2x + w) / 2 + 1 - m, (c2y - h) / 2 - 1 - n, (c2y + h) / 2 + 1 - n};
        const uint64_t key = kind.key();
        Layout& l = layouts_[static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 52)];
        if (l.key != key)
            layOut(kind, dw, l);
        return l;
    }

    // Rim and within ink of L candidates a column apart, from `at` (the
    // first one's centre pixel).
    template <int L>
    void sideBySide(const Layout& l, const int32_t* at, int32_t* rim, int32_t* within) const
    {
#if defined(__SSE2__)
        __m128i r[L / 4], in[L / 4];
        for (int v = 0; v < L / 4; ++v)
            r[v] = in[v] = _mm_setzero_si128();
        for (const RowSpans& s : l.rows) {
            const int32_t* row = at + static_cast<ptrdiff_t>(s.j) * stride_;
            for (int v = 0; v < L / 4; ++v) {
                auto ld = [&](int32_t o) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + o + 4 * v)); };
                r[v] = _mm_add_epi32(r[v], _mm_sub_epi32(_mm_sub_epi32(ld(s.b1), ld(s.a1)), _mm_sub_epi32(ld(s.b0), ld(s.a0))));
                in[v] = _mm_add_epi32(in[v], _mm_sub_epi32(ld(s.bo), ld(s.ao)));
            }
        }
        for (int v = 0; v < L / 4; ++v) {
            _mm_store_si128(reinterpret_cast<__m128i*>(rim + 4 * v), r[v]);
            _mm_store_si128(reinterpret_cast<__m128i*>(within + 4 * v), in[v]);
        }
#else
        for (const RowSpans& s : l.rows) {
            const int32_t* row = at + static_cast<ptrdiff_t>(s.j) * stride_;
            for (int k = 0; k < L; ++k) {
                rim[k] += (row[s.b1 + k] - row[s.a1 + k]) - (row[s.b0 + k] - row[s.a0 + k]);
                within[k] += row[s.bo + k] - row[s.ao + k];
            }
        }
#endif
    }

    int32_t cellW_ = 0, cellH_ = 0, cutW_ = 0, stride_ = 0;
    std::vector<int32_t> padded_;  // running ink count along each row of the cut window, padded
    const int32_t* origin_ = nullptr;
    std::vector<int32_t> columns_; // those counts summed down the rows
    // The layouts met so far, kept from one stone and page to the next: they
    // depend on nothing of the page.
    std::vector<Layout> layouts_ = std::vector<Layout>(4096);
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
    {
        // The running counts reach every row and column a candidate box of
        // the plan can cover.
        const int32_t reach = std::max({-(here.dxLo / 2 - 1 + Margin - 1), (2 * here.wHi + here.dxHi) / 2 + 1 + Margin - (cellW + 2 * Margin),
                                        -(here.dyLo / 2 - 1 + Margin - 1), (2 * here.hHi + here.dyHi) / 2 + 1 + Margin - (cellH + 2 * Margin)});
        cell.count(cellW, cellH, std::max(0, reach) + 1 + 8); // and the lanes of a run
    }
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
    // One candidate, of score d (-1: not scored yet): false when it beat
    // `stopAbove` (the search stops); its score in `scored` (-1 when an
    // earlier call scored it).
    int32_t scored = -1;
    auto take = [&](int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t d) {
        const int32_t c2x = w + dx, c2y = h + dy;
        scored = -1;
        if (!plan.first && searchedBefore(c2x, c2y, w, h)) {
            ++CentringSkipped;
            return true;
        }
        ++CentringTried;
        if (d < 0)
            d = w > 0 && h > 0 ? scoreOf(cell.score(c2x, c2y, w, h, bandLo, tables.forDiameter(w)), weight) : 0;
        scored = d;
        if (d > best.score) {
            best = CentringBest{d, w, h, c2x, c2y};
            if (d > stopAbove)
                return false;
        }
        return true;
    };
    // The scores of the centres dxs[0..count) (ascending, of one parity) of
    // one size and row, into out[0..count): centres of one kind within
    // eight columns side by side.
    auto scoreCentres = [&](int32_t w, int32_t h, int32_t c2y, const int32_t* dxs, int32_t count, int32_t* out) {
        const int32_t* dw = tables.forDiameter(w);
        alignas(16) int32_t rim[8], within[8];
        for (int32_t i = 0; i < count;) {
            const int32_t dx0 = dxs[i], kind = CellInk::kindOf(w + dx0, w);
            int32_t n = 1;
            while (i + n < count && (dxs[i + n] - dx0) / 2 < 8 && CellInk::kindOf(w + dxs[i + n], w) == kind)
                ++n;
            const Layout& l = cell.scoreRun(w + dx0, (dxs[i + n - 1] - dx0) / 2 + 1, c2y, w, h, bandLo, dw, rim, within);
            for (int32_t k = i; k < i + n; ++k) {
                const int32_t lane = (dxs[k] - dx0) / 2;
                out[k] = scoreOf(cell.counts(l, w + dxs[k], c2y, w, h, rim[lane], within[lane]), weight);
            }
            i += n;
        }
    };
    const int64_t candidates = int64_t{plan.nx} * plan.ny * plan.mx * plan.my;
    // Every candidate costs a pass over the cell's rows: a wide stone gets
    // fewer candidates scored one by one.
    exhaustive = candidates * (cellH + 2) <= ExhaustiveCentringRows;
    if (exhaustive) {
        // Per row of centres, every centre and size scored first, then
        // taken in the plan's order.
        int32_t dxLo, dxHi;
        offsetRange(plan.nx, dxLo, dxHi);
        const int32_t nDx = dxHi - dxLo + 1;
        static thread_local std::vector<int32_t> rowScores;
        rowScores.assign(static_cast<size_t>(nDx) * plan.mx * plan.my, 0);
        auto at = [&](int32_t l, int32_t q) { return &rowScores[static_cast<size_t>((l - 1) * plan.my + (q - 1)) * nDx]; };
        // The offsets of each parity, and their scores.
        static thread_local std::vector<int32_t> dxs[2], scores;
        for (std::vector<int32_t>& v : dxs)
            v.clear();
        for (int32_t dx = dxLo; dx <= dxHi; ++dx)
            dxs[(dx - dxLo) & 1].push_back(dx);
        scores.resize(static_cast<size_t>(nDx));
        for (int32_t ky = 1; ky <= plan.ny; ++ky) {
            const int32_t dy = offsetAt(ky);
            for (int32_t l = 1; l <= plan.mx; ++l)
                for (int32_t q = 1; q <= plan.my; ++q) {
                    const int32_t w = diameter(plan.sw, l), h = diameter(plan.sh, q);
                    if (w <= 0 || h <= 0)
                        continue;
                    for (const std::vector<int32_t>& some : dxs) {
                        const auto count = static_cast<int32_t>(some.size());
                        scoreCentres(w, h, h + dy, some.data(), count, scores.data());
                        for (int32_t k = 0; k < count; ++k)
                            at(l, q)[some[static_cast<size_t>(k)] - dxLo] = scores[static_cast<size_t>(k)];
                    }
                }
            for (int32_t kx = 1; kx <= plan.nx; ++kx)
                for (int32_t l = 1; l <= plan.mx; ++l)
                    for (int32_t q = 1; q <= plan.my; ++q) {
                        const int32_t dx = offsetAt(kx);
                        if (!take(dx, dy, diameter(plan.sw, l), diameter(plan.sh, q), at(l, q)[dx - dxLo]))
                            return true;
                    }
        }
        return false;
    }
    return searchCoarseToFine(plan, take, scoreCentres, scored);
}

template <typename Take, typename Score>
bool PrepareEngine::searchCoarseToFine(const CentringPlan& plan, Take& take, Score& scoreCentres, const int32_t& scored)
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
    // A candidate of score d (-1: not scored yet).
    auto visit = [&](int32_t dx, int32_t dy, int32_t w, int32_t h, int32_t d) {
        if (dx < dxLo || dx > dxHi || dy < dyLo || dy > dyHi || w < wLo || w > wHi || h < hLo || h > hHi)
            return true;
        uint8_t& v = seen[((static_cast<size_t>(dy - dyLo) * nDx + (dx - dxLo)) * nW + (w - wLo)) * nH + (h - hLo)];
        if (v)
            return true;
        v = 1;
        const bool goOn = take(dx, dy, w, h, d);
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
        std::vector<int32_t> cw, ch, cx, cy, sorted, scores;
        every(wLo, wHi, plan.first ? wLo : plan.sw, nW > 3 ? 2 : 1, cw);
        every(hLo, hHi, plan.first ? hLo : plan.sh, nH > 3 ? 2 : 1, ch);
        // Every second pixel where the plan reaches far (an eighth of a
        // wide stone).
        const int32_t stepX = nDx > 12 ? 4 : 2, stepY = nDy > 12 ? 4 : 2;
        for (const int32_t h : ch) {
            every(dyLo, dyHi, h % 2 == 0 ? 0 : -1, stepY, cy);
            for (const int32_t w : cw) {
                every(dxLo, dxHi, w % 2 == 0 ? 0 : -1, stepX, cx);
                // The row's centres scored together, taken in the order above.
                sorted = cx;
                std::sort(sorted.begin(), sorted.end());
                scores.assign(sorted.size(), 0);
                for (const int32_t dy : cy) {
                    if (w > 0 && h > 0 && !sorted.empty())
                        scoreCentres(w, h, h + dy, sorted.data(), static_cast<int32_t>(sorted.size()), scores.data());
                    for (const int32_t dx : cx)
                        if (!visit(dx, dy, w, h, scores[static_cast<size_t>((dx - sorted.front()) / stepX)]))
                            return true;
                }
            }
        }
    } else if (!visit(0, 0, plan.sw, plan.sh, -1)) {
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
                        if (!visit(from.dx + ddx, from.dy + ddy, from.w + dw, from.h + dh, -1))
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
