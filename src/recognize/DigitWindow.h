// The stone window as the number reader labels it, shared by the reader,
// the matcher and the shape tests: the labels of its pixels, the boxes of
// its components, and the sizes of print they tell apart.
#pragma once

#include "model/CheckedArray.h"

#include <algorithm>
#include <cstdint>

namespace quon {

constexpr int32_t DigitWindowSide = 200;
// Labels of the stone window after segmentation, [x][y] 1-based: 100 x class
// + component number, class 1 paper, 2 ink; 0 for an unlabelled pixel.
using DigitLabelTable = Array1<Array1<int32_t, 1, DigitWindowSide>, 1, DigitWindowSide>;

// Box and pixel count of one component.
struct ComponentBox {
    int32_t MinX = 0;
    int32_t MaxX = 0;
    int32_t MinY = 0;
    int32_t MaxY = 0;
    int32_t Count = 0;
    bool operator==(const ComponentBox&) const = default;
};
// Box g takes in box c: their joint box and both pixel counts.
inline void takeIn(ComponentBox& g, const ComponentBox& c)
{
    g.MinX = std::min(g.MinX, c.MinX);
    g.MaxX = std::max(g.MaxX, c.MaxX);
    g.MinY = std::min(g.MinY, c.MinY);
    g.MaxY = std::max(g.MaxY, c.MaxY);
    g.Count += c.Count;
}
// The box that holds both a and b, with both pixel counts.
inline ComponentBox jointBox(const ComponentBox& a, const ComponentBox& b)
{
    ComponentBox j = a;
    takeIn(j, b);
    return j;
}
// How many columns a and b share (negative: the gap between them, less one).
inline int32_t columnOverlap(const ComponentBox& a, const ComponentBox& b)
{
    return std::min(a.MaxX, b.MaxX) - std::max(a.MinX, b.MinX) + 1;
}

// The ink's area and its edge (the ink pixels with paper among their four
// neighbours) over columns x0..x1 and rows y0..y1, `ink(x, y)` telling ink
// (and answering false outside the box): a stroke is about twice its area
// over its edge wide.
struct InkAreaEdge {
    int32_t Area = 0;
    int32_t Edge = 0;
};
template <class Ink> InkAreaEdge inkAreaAndEdge(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const Ink& ink)
{
    InkAreaEdge r;
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y)
            if (ink(x, y)) {
                ++r.Area;
                if (!ink(x - 1, y) || !ink(x + 1, y) || !ink(x, y - 1) || !ink(x, y + 1))
                    ++r.Edge;
            }
    return r;
}

// Paper components by number: label 100 + n is entry n.
using PaperComponentTable = Array1<ComponentBox, 1, 99>;
// The classes of the labels (label div 100).
constexpr int32_t PaperClass = 1;
constexpr int32_t InkClass = 2;
// Component numbers per class (labels collide with the next class at 100).
constexpr int32_t MaxComponentsPerClass = 99;

// A group whose strokes are at most this wide (hundredths of a pixel, a
// stroke taken as twice its area over its edge wide) is thin print, whatever
// its height: the figures' strokes are as wide as its own (see
// UncoveredInkOfLooseOne).
constexpr int32_t ThinDigitStroke100 = 300;
// Digits shorter than this (MaxY - MinY, pixels) are small print: a pixel
// is an eighth or more of their height, and a stroke one or two pixels.
constexpr int32_t SmallDigitHeight = 12;
// Digits shorter than this (MaxY - MinY, pixels) are too small to tell
// apart at all: in a box of six rows by four or five columns the figures of
// a 2, a 3 and a 5 differ by a pixel or two, and one read in four is wrong.
constexpr int32_t LeastReadableDigitHeight = 6;

} // namespace quon
