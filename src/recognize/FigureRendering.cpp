// Rendering the figures of the digit set at a group's size: the fixed point
// sampler the matcher compares with (see DigitMatching.h), and the store of
// the sizes a page asks for again and again.
//
// Known limits: the samples are doubles in a fixed order of operations, so
// only a sample landing exactly on .5 could depend on the evaluation
// precision; samples outside the box (control points may lie outside the
// glyph box) are dropped; the store is emptied when the figures change or
// it grows past a few MB.
#include "recognize/DigitMatching.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace quon {

void renderFigure(const TBezFigure& figure, int32_t w, int32_t h, uint16_t* cells, int32_t thickness)
{
    std::fill(cells, cells + static_cast<size_t>(w) * static_cast<size_t>(h), uint16_t{0});
    const int32_t d = std::clamp(thickness, 1, 9);
    // Editor pixels -> percent of the glyph box -> the digit box, pulled half
    // a cell towards the centre: u = 0.5 + p (w - 1) for p = x% / 100.
    auto toBoxX = [w, d](int32_t px) {
        const double xp = (px - 50) * 100.0 / 250.0;
        double X = w * xp / 100.0;
        X = X - (X - w / 2.0) * d / w;
        return X;
    };
    auto toBoxY = [h, d](int32_t py) {
        const double yp = (py - 50) * 100.0 / 500.0;
        double Y = h * yp / 100.0;
        Y = Y - (Y - h / 2.0) * d / h;
        return Y;
    };
    // 0, -d/4, +d/4, -d/2, +d/2, ...: two offsets for the reader's d = 1.
    double offsets[18];
    const int32_t n = 2 * d;
    for (int32_t i = 0; i < n; ++i)
        offsets[i] = i == 0 ? 0.0 : ((i + 1) / 2) * (i % 2 == 1 ? -d / 4.0 : d / 4.0);
    const std::span<const double> Offsets(offsets, static_cast<size_t>(n));
    for (int32_t c = 1; c <= figure.NCurves; ++c) {
        const TCurves& curve = figure.Curves[c];
        for (int32_t a = 1; a <= curve.NArcs; ++a) {
            double X[4], Y[4];
            for (int i = 0; i < 4; ++i) {
                X[i] = toBoxX(curve.ArcPoints[3 * (a - 1) + i].X);
                Y[i] = toBoxY(curve.ArcPoints[3 * (a - 1) + i].Y);
            }
            for (int k = 0; k <= 100; ++k) {
                const double t = k / 100.0;
                const double s = 1.0 - t;
                const double b0 = s * s * s;
                const double b1 = 3.0 * t * s * s;
                const double b2 = 3.0 * t * t * s;
                const double b3 = t * t * t;
                const double bx = b0 * X[0] + b1 * X[1] + b2 * X[2] + b3 * X[3];
                const double by = b0 * Y[0] + b1 * Y[1] + b2 * Y[2] + b3 * Y[3];
                for (double dx : Offsets)
                    for (double dy : Offsets) {
                        const double sx = bx + dx;
                        const double sy = by + dy;
                        if (!(sx > 0.5 && sy > 0.5))
                            continue;
                        const double cx = std::nearbyint(sx);
                        const double cy = std::nearbyint(sy);
                        // Control points may lie outside the glyph box: what
                        // falls outside the digit box is no part of it.
                        if (cx > w || cy > h)
                            continue;
                        const auto ix = static_cast<size_t>(cx) - 1;
                        const auto iy = static_cast<size_t>(cy) - 1;
                        uint16_t& cell = cells[ix * static_cast<size_t>(h) + iy];
                        if (cell < UINT16_MAX)
                            ++cell;
                    }
            }
        }
    }
}

void DigitMatcher::RenderDigitTemplates(int32_t w, int32_t h)
{
    tw_ = std::max(w, 0);
    th_ = std::max(h, 0);
    figures_ = std::min(DigitPacket.NFigs, MaxRenderedFigures);
    // The store holds while the figures read below are what they were.
    drawnFrom_.clear();
    drawnFrom_.push_back(figures_);
    for (int32_t i = 1; i <= figures_; ++i) {
        const TBezFigure& f = DigitPacket.Figures[i];
        drawnFrom_.push_back(f.NCurves);
        for (int32_t c = 1; c <= f.NCurves; ++c) {
            const TCurves& curve = f.Curves[c];
            drawnFrom_.push_back(curve.NArcs);
            for (int32_t p = 0; p <= 3 * curve.NArcs && curve.NArcs > 0; ++p) {
                drawnFrom_.push_back(curve.ArcPoints[p].X);
                drawnFrom_.push_back(curve.ArcPoints[p].Y);
            }
        }
    }
    const size_t cells = static_cast<size_t>(figures_) * static_cast<size_t>(tw_) * static_cast<size_t>(th_);
    // A few MB at most: past that the sizes of earlier pages go.
    constexpr size_t StoreCells = size_t{1} << 22;
    if (drawnFrom_ != renderedFrom_ || renderedCells_ + cells > StoreCells) {
        rendered_.clear();
        renderedCells_ = 0;
        renderedFrom_.swap(drawnFrom_);
    }
    const uint64_t key = (static_cast<uint64_t>(tw_) << 32) | static_cast<uint32_t>(th_);
    auto [it, added] = rendered_.try_emplace(key);
    std::vector<uint16_t>& t = it->second;
    if (added) {
        t.assign(cells, 0);
        renderedCells_ += cells;
        if (tw_ > 0 && th_ > 0)
            for (int32_t i = 1; i <= figures_; ++i)
                renderFigure(DigitPacket.Figures[i], tw_, th_,
                             t.data() +
                                 static_cast<size_t>(i - 1) * static_cast<size_t>(tw_) * static_cast<size_t>(th_));
    }
    templates_ = t;
}

uint16_t DigitMatcher::DigitTemplate(int32_t i, int32_t x, int32_t y) const
{
    if (i < 1 || i > figures_ || x < 1 || x > tw_ || y < 1 || y > th_)
        throwRangeError(i, 1, figures_);
    return templates_[(static_cast<size_t>(i - 1) * static_cast<size_t>(tw_) + static_cast<size_t>(x - 1)) *
                          static_cast<size_t>(th_) +
                      static_cast<size_t>(y - 1)];
}

} // namespace quon
