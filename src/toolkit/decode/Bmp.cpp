// Windows bitmap files through SDL's reader, which knows every common variant.
#include "toolkit/Decode.h"

#include <SDL.h>

namespace tk {

namespace {

std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8 |
                                      static_cast<unsigned char>(b[at + 2]) << 16 |
                                      static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

// The common case straight from the bytes: an uncompressed 24-bit picture (every picture of an installation
// made by our tools). Anything else goes through SDL's reader.
std::optional<Bitmap> decodeUncompressed24(std::string_view b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t offset = le32(b, 10);
    const std::uint32_t headerSize = le32(b, 14);
    if (headerSize < 40) {
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(le32(b, 18));
    const auto height = static_cast<std::int32_t>(le32(b, 22));
    const int bits = static_cast<unsigned char>(b[28]) | static_cast<unsigned char>(b[29]) << 8;
    const std::uint32_t compression = le32(b, 30);
    if (bits != 24 || compression != 0 || width <= 0 || width > 16384 || height == 0 || height > 16384 ||
        height < -16384) {
        return std::nullopt;
    }
    const bool topDown = height < 0;
    const int h = topDown ? -height : height;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    if (offset > b.size() || b.size() - offset < stride * static_cast<std::size_t>(h - 1) + width * 3u) {
        return std::nullopt;
    }
    Bitmap out(width, h);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const unsigned char*>(b.data()) + offset +
                          stride * static_cast<std::size_t>(topDown ? y : h - 1 - y);
        Color* d = out.row(y);
        for (int x = 0; x < width; ++x, src += 3) {
            d[x] = static_cast<Color>(src[0] | src[1] << 8 | src[2] << 16);
        }
    }
    return out;
}

} // namespace

std::optional<Bitmap> decodeBmp(std::string_view bytes) {
    if (auto fast = decodeUncompressed24(bytes)) {
        return fast;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return std::nullopt;
    }
    SDL_Surface* raw = SDL_LoadBMP_RW(rw, 1);
    if (!raw) {
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        return std::nullopt;
    }
    Bitmap out(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        Color* d = out.row(y);
        for (int x = 0; x < s->w; ++x) {
            d[x] = src[x] & 0xFFFFFF;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

} // namespace tk
