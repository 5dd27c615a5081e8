// JPEG photos as the game reads them.
#include "FuzzInput.h"
#include "toolkit/Decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto b = tk::decodeJpeg(fuzz::bytesOf(data, size))) {
        if (b->width() <= 0 || b->height() <= 0 || b->width() > tk::kMaxPictureSide ||
            b->height() > tk::kMaxPictureSide) {
            std::abort();
        }
    }
    return 0;
}
