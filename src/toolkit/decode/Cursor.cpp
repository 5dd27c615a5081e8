// Windows cursor files: the first picture of the file (a bitmap with its transparency mask, or a PNG picture)
// and the hotspot from its directory entry. Every size is checked before anything is allocated.
#include "toolkit/Decode.h"
#include "toolkit/decode/Dib.h"

#include <bit>
#include <png.h>

namespace tk {

namespace {

// A PNG cursor picture through libpng, once its header has been checked against the cursor limits.
std::optional<CursorImage> decodePngCursor(std::string_view png) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1A\n";
    if (png.size() < 33 || png.substr(0, 8) != std::string_view(kSignature, 8) || png.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned char>(png[at + 3]);
    };
    const std::uint32_t w = be32(16);
    const std::uint32_t h = be32(20);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxCursorSide) ||
        h > static_cast<std::uint32_t>(kMaxCursorSide)) {
        return std::nullopt;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        return std::nullopt;
    }
    if (image.width != w || image.height != h) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Each pixel as one 32-bit value 0xAARRGGBB: in memory B, G, R, A on this little-endian machine.
    static_assert(std::endian::native == std::endian::little);
    image.format = PNG_FORMAT_BGRA;
    std::optional<CursorImage> c(std::in_place);
    c->width = static_cast<int>(w);
    c->height = static_cast<int>(h);
    c->argb.resize(static_cast<std::size_t>(w) * h);
    if (!png_image_finish_read(&image, nullptr, c->argb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return c;
}

} // namespace

std::optional<CursorImage> decodeCursor(std::string_view bytes) {
    // ICONDIR: reserved 0, type 2 (cursor), count; then 16-byte entries: width, height, colours, reserved,
    // hotspot x and y, the picture's size and its offset in the file.
    if (bytes.size() < 6 + 16) {
        return std::nullopt;
    }
    if (dib::le16(bytes, 0) != 0 || dib::le16(bytes, 2) != 2 || dib::le16(bytes, 4) < 1) {
        return std::nullopt;
    }
    const std::size_t entry = 6;
    const std::uint32_t size = dib::le32(bytes, entry + 8);
    const std::uint32_t offset = dib::le32(bytes, entry + 12);
    if (offset < entry + 16 || offset >= bytes.size() || size == 0 || size > bytes.size() - offset) {
        return std::nullopt;
    }
    const std::string_view picture = bytes.substr(offset, size);
    std::optional<CursorImage> c;
    if (picture.substr(0, 4) == "\x89PNG") {
        c = decodePngCursor(picture);
    } else {
        auto px = dib::decode(picture, 0, 0, true,
                              dib::Limits{kMaxCursorSide, static_cast<std::int64_t>(kMaxCursorSide) * kMaxCursorSide});
        if (px) {
            c.emplace();
            c->width = px->width;
            c->height = px->height;
            c->argb = std::move(px->argb);
        }
    }
    if (!c) {
        return std::nullopt;
    }
    c->hotX = std::min(static_cast<int>(dib::le16(bytes, entry + 4)), c->width - 1);
    c->hotY = std::min(static_cast<int>(dib::le16(bytes, entry + 6)), c->height - 1);
    return c;
}

} // namespace tk
