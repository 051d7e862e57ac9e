// Page rows as ink bits: the packed copy read a row at a time, with the
// page's ink polarity applied, for the finders that scan whole rows.
#include "prepare/InkRows.h"

#include "model/Recotypes.h"

#include <algorithm>
#include <bit>

namespace quon {

void loadInkRow(int32_t y, std::vector<uint64_t>& words)
{
    const SharedTables& t = Reco;
    const int32_t width = std::max(0, t.ImageWidth);
    const size_t nWords = static_cast<size_t>((width + 63) / 64);
    words.assign(nWords, 0);
    if (y < 0 || y >= t.PackedHeight || t.PackedStride <= 0)
        return;
    const size_t start = static_cast<size_t>(y) * static_cast<size_t>(t.PackedStride);
    if (start >= t.PackedImage.size())
        return;
    const int32_t haveBytes =
        static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(t.PackedStride), t.PackedImage.size() - start));
    const int32_t nBytes = std::min((width + 7) / 8, haveBytes);
    const uint8_t* row = t.PackedImage.data() + start;
    // Ink is a bit that differs from the background value.
    const uint8_t flip = t.InkPolarity != 0 ? 0xFF : 0x00;
    int32_t b = 0;
    for (size_t k = 0; k < nWords && b < nBytes; ++k) {
        uint64_t w = 0;
        for (int i = 0; i < 8; ++i, ++b) {
            const uint8_t v = b < nBytes ? static_cast<uint8_t>(row[b] ^ flip) : 0;
            w = (w << 8) | v;
        }
        words[k] = w;
    }
    if (width % 64 != 0 && nWords > 0)
        words[nWords - 1] &= ~0ull << (64 - width % 64);
}

int32_t findPixel(const std::vector<uint64_t>& words, int32_t from, int32_t width, bool ink)
{
    if (from >= width)
        return width;
    size_t k = static_cast<size_t>(from >> 6);
    uint64_t w = ink ? words[k] : ~words[k];
    w &= ~0ull >> (from & 63);
    while (w == 0) {
        if (++k >= words.size())
            return width;
        w = ink ? words[k] : ~words[k];
    }
    const int64_t x = static_cast<int64_t>(k) * 64 + std::countl_zero(w);
    return static_cast<int32_t>(std::min<int64_t>(x, width));
}

} // namespace quon
