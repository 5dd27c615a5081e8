// The content text reader: unscrambling, splitting into lines, joining them back and the section lookup.
#include "FuzzInput.h"
#include "core/ContentText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in = fuzz::bytesOf(data, size);
    const std::uint8_t pick = fuzz::takeByte(in);
    std::string text(in);
    if (pick & 1) {
        kvo::scrambleBytes(text);
    }
    const auto lines = kvo::splitLines(text);
    // Joining and splitting again gives the same lines.
    if (kvo::splitLines(kvo::joinLines(lines)) != lines) {
        std::abort();
    }
    const int category = 1 + pick % 5;
    const int topic = 1 + (pick >> 3) % 6;
    if (const auto section = kvo::findSection(lines, kvo::sectionHeader(category, topic))) {
        if (section->size() > lines.size() + 1) {
            std::abort();
        }
    }
    for (const auto& l : lines) {
        (void)kvo::trimmed(l);
    }
    return 0;
}
