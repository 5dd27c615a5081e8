// Windows cursor files: the picture through SDL_image, the hotspot from the file's directory entry.
#include "toolkit/Decode.h"

#include <SDL.h>
#include <SDL_image.h>

namespace tk {

std::optional<CursorImage> decodeCursor(std::string_view bytes) {
    // ICONDIR: reserved 0, type 2 (cursor), count; then 16-byte entries whose bytes 4..7 hold the hotspot.
    if (bytes.size() < 22) {
        return std::nullopt;
    }
    auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    if (u16(0) != 0 || u16(2) != 2 || u16(4) < 1) {
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return std::nullopt;
    }
    SDL_Surface* raw = IMG_LoadCUR_RW(rw);
    SDL_RWclose(rw);
    if (!raw) {
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        return std::nullopt;
    }
    CursorImage c;
    c.width = s->w;
    c.height = s->h;
    c.hotX = u16(6 + 4);
    c.hotY = u16(6 + 6);
    c.argb.resize(static_cast<std::size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        std::copy(src, src + s->w, c.argb.begin() + static_cast<std::ptrdiff_t>(y) * s->w);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return c;
}

} // namespace tk
