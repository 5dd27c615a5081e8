// Windows bitmap files through SDL's reader, which knows every common variant.
#include "toolkit/Decode.h"

#include <SDL.h>

namespace tk {

std::optional<Bitmap> decodeBmp(std::string_view bytes) {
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
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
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
