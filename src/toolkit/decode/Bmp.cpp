// Windows bitmap files, decoded by our own code (decode/Dib.cpp): every size in the headers is checked against
// the file and the picture limits before anything is allocated, and a file it refuses is refused.
#include "toolkit/Decode.h"
#include "toolkit/decode/Dib.h"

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
    Bitmap out(px->width, px->height);
    auto& dst = out.pixels();
    for (std::size_t i = 0; i < dst.size(); ++i) {
        dst[i] = px->argb[i] & 0xFFFFFFu;
    }
    return out;
}

} // namespace tk
