// Labelling the window into connected components of paper and ink.
//
// Method: one raster pass, rows top to bottom, each pixel joining the
// component of an already visited neighbour of its class (four neighbours,
// or eight for thin digits) and merging two components where they meet,
// the larger number renamed in place within its box. While the pass runs
// more components can be open than the window finally holds (the teeth of
// a comb join only at its back), so the pass numbers them without limit
// and the numbers are made compact afterwards: 1..99 per class in the
// order the pass issued them.
//
// Known failure modes: a window with more than 99 components of a class
// (noise) leaves the rest of its pixels without a component (no digit, no
// hole).

#include "recognize/StoneNumberReader.h"

#include "recognize/StoneWindow.h"

#include <algorithm>
#include <vector>

namespace quon {

using namespace reader;

void StoneNumberReader::labelWindow(IntSize size) { labelWindow(size, ThinDigits); }

void StoneNumberReader::labelWindow(IntSize size, bool eightNeighbours)
{
    const int32_t W = std::clamp(size.Width, 0, CutWindowSide);
    const int32_t H = std::clamp(size.Height, 0, CutWindowSide);
    DigitLabelTable& L = *labels_;
    counts_[PaperClass] = counts_[InkClass] = 0;
    eightLabelled_ = eightNeighbours;
    const int step = eightNeighbours ? 1 : 2;

    // One raster pass with in-place renaming. While the pass runs, more
    // components can be open than the window finally holds (the teeth of a
    // comb join only at its back), so the pass numbers them without limit
    // and the numbers are made compact afterwards.
    // The working labels have a border of 0 (no class) left, right and on
    // top, so a neighbour off the window never matches and needs no test.
    const size_t stride = static_cast<size_t>(W) + 2;
    const auto at = [stride](int32_t x, int32_t y) { return static_cast<size_t>(y) * stride + static_cast<size_t>(x); };
    work_.assign(stride * (static_cast<size_t>(std::max(H, 0)) + 1), 0);
    for (auto& b : boxes_)
        b.clear();
    int32_t issued[3] = {0, 0, 0};
    auto extend = [](ComponentBox& b, int32_t x, int32_t y) {
        b.MinX = std::min(b.MinX, x);
        b.MaxX = std::max(b.MaxX, x);
        b.MinY = std::min(b.MinY, y);
        b.MaxY = std::max(b.MaxY, y);
    };
    // A working label is class + 4 x number.
    for (int32_t y = 1; y <= H; ++y)
        for (int32_t x = 1; x <= W; ++x) {
            const int32_t cls = (cut(x, y) > 0 ? 1 : 0) + 1;
            std::vector<ComponentBox>& boxes = boxes_[static_cast<size_t>(cls)];
            int32_t label = 0;
            for (int i = 0; i < 4; i += step) {
                const int32_t nl = work_[at(x + NeighbourDX[i], y + NeighbourDY[i])];
                if ((nl & 3) != cls)
                    continue;
                if (label == 0) {
                    label = nl;
                    work_[at(x, y)] = label;
                    ComponentBox& b = boxes[static_cast<size_t>(label / 4)];
                    // Taken from the left neighbour, whose row and columns
                    // the box already holds, the box can only grow right.
                    if (i == 0)
                        b.MaxX = std::max(b.MaxX, x);
                    else
                        extend(b, x, y);
                    ++b.Count;
                } else if (nl != label) {
                    // Two components meet here: the larger number joins the
                    // smaller. Its pixels lie within its box, at most down to
                    // this row (it may reach this pixel only from the row
                    // above).
                    const int32_t keep = std::min(label, nl);
                    const int32_t gone = std::max(label, nl);
                    ComponentBox& kb = boxes[static_cast<size_t>(keep / 4)];
                    ComponentBox& gb = boxes[static_cast<size_t>(gone / 4)];
                    for (int32_t yy = std::min(gb.MaxY, y); yy >= gb.MinY; --yy)
                        for (int32_t xx = gb.MinX; xx <= gb.MaxX; ++xx)
                            if (work_[at(xx, yy)] == gone)
                                work_[at(xx, yy)] = keep;
                    kb.Count += gb.Count;
                    extend(kb, gb.MinX, gb.MinY);
                    extend(kb, gb.MaxX, gb.MaxY);
                    gb = ComponentBox{};
                    if (gone / 4 == issued[cls])
                        --issued[cls];
                    label = keep;
                }
            }
            if (label == 0) {
                const int32_t n = ++issued[cls];
                if (boxes.size() <= static_cast<size_t>(n))
                    boxes.resize(static_cast<size_t>(n) + 1);
                boxes[static_cast<size_t>(n)] = ComponentBox{x, x, y, y, 1};
                label = cls + 4 * n;
                work_[at(x, y)] = label;
            }
        }

    // Numbers 1..99 per class in the order the pass issued them; beyond that
    // a pixel keeps its class but belongs to no component (no digit, no hole).
    for (int32_t cls = PaperClass; cls <= InkClass; ++cls) {
        std::vector<ComponentBox>& boxes = boxes_[static_cast<size_t>(cls)];
        std::vector<int32_t>& number = numbers_[static_cast<size_t>(cls)];
        number.assign(boxes.size(), 0);
        for (size_t n = 1; n < boxes.size() && static_cast<int32_t>(n) <= issued[cls]; ++n)
            if (boxes[n].Count > 0 && counts_[cls] < MaxComponentsPerClass) {
                number[n] = ++counts_[cls];
                components_[cls][counts_[cls]] = boxes[n];
            }
    }
    for (int32_t y = 1; y <= H; ++y)
        for (int32_t x = 1; x <= W; ++x) {
            const int32_t w = work_[at(x, y)];
            const int32_t cls = w & 3;
            L[x][y] = 100 * cls + numbers_[static_cast<size_t>(cls)][static_cast<size_t>(w >> 2)];
        }
}

} // namespace quon
