/*
 * Checks a claimed picture size before anything is allocated: empty sides first, then each side,
 * then the area, returning the refusal text or an empty string.
 */
#include "platform/MonoPage.h"

#include <limits>

namespace quon {

std::string pageSizeProblem(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0)
        return "The image is empty.";
    // Each side is checked before the area, so the product cannot overflow.
    if (width > MaxPageSidePx || height > MaxPageSidePx || width * height > MaxPageAreaPx)
        return "The picture is " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels: larger than any page a scanner makes (at most " + std::to_string(MaxPageSidePx) +
               " pixels a side and " + std::to_string(MaxPageAreaPx / 1'000'000) + " million pixels in all).";
    static_assert(MaxPageSidePx <= MaxPageWidth);
    // These compile-time checks keep the packed bytes of the largest accepted page, about area / 8
    // plus a row, within int32_t.
    static_assert(MaxPageAreaPx / 8 + MaxPageSidePx < std::numeric_limits<int32_t>::max());
    return {};
}

} // namespace quon
