// Windows bitmap files, decoded by our own code (decode/Dib.cpp): every size in the headers is checked against
// the file and the picture limits before anything is allocated, and a file it refuses is refused.
#include "toolkit/Decode.h"
#include "toolkit/decode/Dib.h"

#include <utility>

namespace tk {

std::optional<Bitmap> decodeBmp(std::string_view bytes) {
    // BITMAPFILEHEADER: "BM", file size, two reserved words, the offset of the pixel rows.
    if (bytes.size() < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t offset = dib::le32(bytes, 10);
    if (offset < 14 + 12 || offset >= bytes.size()) {
        return std::nullopt;
    }
    auto px = dib::decode(bytes, 14, offset, false, dib::Limits{kMaxPictureSide, kMaxPicturePixels});
    if (!px) {
        return std::nullopt;
    }
    // The decoded pixels become the picture's own, without a second copy of them in memory.
    for (std::uint32_t& p : px->argb) {
        p &= 0xFFFFFFu;
    }
    return Bitmap::adopt(px->width, px->height, std::move(px->argb));
}

} // namespace tk
