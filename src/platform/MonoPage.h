// A 1-bit page as its rows, and the largest page the program takes: what
// reading a picture file and the page tables both need.
#pragma once

#include <cstdint>
#include <string>

namespace quon {

// A read-only view of 1-bit rows as the page picture holds them.
struct MonoRows {
    const uint8_t* bits = nullptr;
    int64_t bytesPerLine = 0;
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* row(int32_t y) const { return bits + bytesPerLine * y; }
};

constexpr int32_t MaxPageWidth = 262144; // a row of at most 32768 bytes
// No scanner makes a bigger page (A3 at 1200 dpi is 14000 x 19800 pixels);
// a file that claims one is broken or hostile.
constexpr int64_t MaxPageSidePx = 30000;
constexpr int64_t MaxPageAreaPx = 400'000'000;

// Empty when a page of this size can be held and packed; otherwise the
// message that refuses it. Any values, however large, are safe to pass.
std::string pageSizeProblem(int64_t width, int64_t height);

} // namespace quon
