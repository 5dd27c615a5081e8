// The pixel part of Windows bitmaps and cursors (a "device-independent bitmap"), decoded by our own code so that
// every size and offset is checked against the bytes at hand before anything is allocated.
#pragma once

#include "toolkit/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tk::dib {

inline std::uint32_t le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
inline std::uint32_t le32(std::string_view b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

/// A decoded picture with straight alpha (0xAARRGGBB; 0xFF everywhere unless the file has an alpha channel).
struct Pixels {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint32_t> argb;
};

/// The rules of one kind of file: the largest side and pixel count it may claim.
struct Limits {
    int maxSide;
    std::int64_t maxPixels;
};

/// Decodes the bitmap whose info header starts at `header` in `file`. `pixelsAt` is where the pixel rows start
/// (0: straight after the header, palette and masks, as in a cursor). A cursor's info header gives twice the
/// picture's height (the colour rows, then the 1-bit transparency mask): `withMask` decodes both.
std::optional<Pixels> decode(std::string_view file, std::size_t header, std::size_t pixelsAt, bool withMask,
                             Limits limits);

} // namespace tk::dib
