// WAV sound files: our check and rewrite, then SDL's reader on what it gives (as the game loads its sounds).
#include "FuzzInput.h"
#include "toolkit/Decode.h"

#include <SDL.h>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto wav = tk::sanitizeWav(fuzz::bytesOf(data, size));
    if (!wav) {
        return 0;
    }
    if (wav->size() > size + 44) {
        std::abort();
    }
    SDL_RWops* rw = SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        SDL_FreeWAV(buffer);
    } else {
        std::abort(); // every file our check lets through is one SDL reads
    }
    return 0;
}
