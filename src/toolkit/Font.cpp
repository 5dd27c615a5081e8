#include "toolkit/Font.h"

#include "toolkit/Decode.h"

#include <cmath>

namespace tk {

int Font::pixelSize() const {
    if (height < 0) {
        return -height;
    }
    if (height == 0) {
        return 13;
    }
    // A cell height includes the internal leading, about a fifth of it for the screen font.
    return std::max(1, static_cast<int>(std::lround(height * 0.82)));
}

int textWidth(const Font& font, std::string_view text) {
    return FontEngine::instance().textWidth(text, font.pixelSize(), font.bold);
}

int lineHeight(const Font& font) { return FontEngine::instance().lineHeight(font.pixelSize(), font.bold); }

} // namespace tk
