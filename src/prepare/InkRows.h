// Page rows as ink bits, 64 pixels to a word, for the scans that look at
// whole rows (the line and column finders).
#pragma once

#include <cstdint>
#include <vector>

namespace quon {

// Loads page row `y` of the packed copy as ink bits (leftmost pixel in the
// most significant bit of word 0). Pixels past the width read as 0, and so
// does a row the copy does not hold.
void loadInkRow(int32_t y, std::vector<uint64_t>& words);

// The first x >= from whose bit equals `ink`, or `width` when there is none
// before the end of the row.
int32_t findPixel(const std::vector<uint64_t>& words, int32_t from, int32_t width, bool ink);

} // namespace quon
