// The stone window the number reader works in: the shared cut window of
// the stone-window features (1 ink, 0 paper, [x][y] 1-based), the point
// being read, and the order in which the labelling visits a pixel's
// neighbours. Shared by the reader's stages; nothing here keeps state.
#pragma once

#include "model/Recotypes.h"
#include "prepare/WindowFeatures.h"

#include <cstdint>
#include <string>

namespace quon {

namespace reader {

// The point being read.
inline BC& currentPoint() { return Reco.GridPoints[Reco.CurPointX][Reco.CurPointY]; }

// A cell of the cut window.
inline int16_t& cut(int32_t x, int32_t y) { return Win.CutWindow[x][y]; }

// Ink of the cut window at (x, y), nothing outside W x H.
inline bool cutInk(int32_t W, int32_t H, int32_t x, int32_t y)
{
    return x >= 1 && x <= W && y >= 1 && y <= H && cut(x, y) > 0;
}

// Neighbours in the order the labelling takes them; those already visited
// by a raster pass are the first four (left, up-left, up, up-right), and of
// them the 4-connected ones are the 1st and 3rd.
constexpr int NeighbourDX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int NeighbourDY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// A reading's text holds a rejected digit ("e"), or one of a figure
// without a digit ("-").
inline bool hasE(const std::string& t) { return t.find('e') != std::string::npos; }
inline bool hasEOrDash(const std::string& t) { return hasE(t) || t.find('-') != std::string::npos; }

} // namespace reader

} // namespace quon
