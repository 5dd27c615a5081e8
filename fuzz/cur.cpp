// Windows cursor files as the game reads its mouse pointers.
#include "FuzzInput.h"
#include "toolkit/Decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto c = tk::decodeCursor(fuzz::bytesOf(data, size))) {
        if (c->width <= 0 || c->height <= 0 || c->width > tk::kMaxCursorSide || c->height > tk::kMaxCursorSide ||
            c->argb.size() != static_cast<std::size_t>(c->width) * static_cast<std::size_t>(c->height) || c->hotX < 0 ||
            c->hotX >= c->width || c->hotY < 0 || c->hotY >= c->height) {
            std::abort();
        }
    }
    return 0;
}
