#include "ui/TextFit.h"

#include "core/ContentText.h"

namespace kvo {

FittedText FitToWidth(const std::string& text, int width, tk::Font font, int startHeight) {
    font.height = startHeight;
    while (tk::textWidth(font, text) > width && -font.height > kSmallestFontPixels) {
        font.height += 1;
    }
    return FittedText{font.height, ShortenToWidth(text, width, font)};
}

std::string ShortenToWidth(const std::string& text, int width, const tk::Font& font) {
    if (tk::textWidth(font, text) <= width) {
        return text;
    }
    // The longest beginning of the text that fits with "..." after it (blanks at its ends removed), found by
    // bisection: a few measurements even for a text of many thousand characters.
    auto shortened = [&](std::size_t n) { return trimmed(std::string_view(text).substr(0, n)) + "..."; };
    std::size_t lo = 0;           // fits, or is the empty beginning
    std::size_t hi = text.size(); // does not fit
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (tk::textWidth(font, shortened(mid)) <= width) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return shortened(lo);
}

} // namespace kvo
