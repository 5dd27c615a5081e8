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
    std::string s = text + "...";
    // Each step drops the old "..." and one more character, so the loop ends with at most "...".
    while (tk::textWidth(font, s) > width && s.size() > 3) {
        s = trimmed(s.substr(0, s.size() - 4)) + "...";
    }
    return s;
}

} // namespace kvo
