/*
 * Builds the page that recognition reads, in the shared Reco tables. installPage stores the sizes,
 * then FillImageArray copies each row into PackedImage at the packed stride, and CheckColor
 * samples rows to set InkPolarity, which GetPix uses.
 */
#include "model/PackedPage.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quon {

void FillImageArray(const MonoRows& page)
{
    SharedTables& t = Reco;
    const int32_t stride = packedStride(page.width);
    t.PackedImage.assign(static_cast<size_t>(page.height) * stride + 1, 0);
    for (int32_t y = 0; y < page.height; ++y)
        std::memcpy(t.PackedImage.data() + static_cast<size_t>(y) * stride, page.row(y), static_cast<size_t>(stride));
    t.PackedStride = stride;
    t.PackedHeight = page.height;
}

void CheckColor(const MonoRows& page)
{
    int64_t n = 0;
    const int32_t lastRow = std::min(120, page.height - 1);
    for (int32_t y = 20; y <= lastRow; ++y) {
        const uint8_t* row = page.row(y);
        for (int32_t x = 0; x < page.width; ++x) {
            const bool white = (row[x >> 3] & BitMasks[7 - (x & 7)]) != 0;
            n += white ? -1 : 1;
        }
    }
    // Rows 20..120 are sampled, so a page of 20 rows or fewer adds nothing and gets polarity 1.
    // Example: a page 100 pixels wide becomes a negative (0) only when black leads white by more
    // than 1000 pixels.
    Reco.InkPolarity = (n > 0 && n > 10 * static_cast<int64_t>(page.width)) ? 0 : 1;
}

void installPage(const MonoRows& page)
{
    Reco.ImageWidth = page.width;
    Reco.ImageHeight = page.height;
    FillImageArray(page);
    CheckColor(page);
}

} // namespace quon
