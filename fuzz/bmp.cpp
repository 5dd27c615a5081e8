// Windows bitmap files as the game reads its pictures.
#include "FuzzInput.h"
#include "toolkit/Decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto b = tk::decodeBmp(fuzz::bytesOf(data, size))) {
        if (b->width() <= 0 || b->height() <= 0 || b->width() > tk::kMaxPictureSide ||
            b->height() > tk::kMaxPictureSide) {
            std::abort();
        }
    }
    return 0;
}
