#include "toolkit/Font.h"

#include "base/Encoding.h"
#include "toolkit/Decode.h"

#include <cmath>
#include <map>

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

std::vector<std::string> splitLineBreaks(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r' || c == '\n') {
            out.push_back(cur);
            cur.clear();
            if (i + 1 < s.size() && (s[i + 1] == '\r' || s[i + 1] == '\n') && s[i + 1] != c) {
                ++i;
            }
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

int textWidth(const Font& font, std::string_view text) {
    return FontEngine::instance().textWidth(text, font.pixelSize(), font.bold);
}

int lineHeight(const Font& font) {
    return FontEngine::instance().lineHeight(font.pixelSize(), font.bold);
}

InkExtent letterExtent(const Font& font) {
    // Measured once per size: the whole Slovak alphabet's capitals with their accents, and the letters that
    // reach below the line.
    static std::map<int, InkExtent> known;
    const int key = font.pixelSize() * 2 + (font.bold ? 1 : 0);
    auto it = known.find(key);
    if (it == known.end()) {
        static const std::string letters = W("ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽbdfhklgjpqy");
        it = known.emplace(key, FontEngine::instance().inkExtent(letters, font.pixelSize(), font.bold)).first;
    }
    return it->second;
}

InkExtent inkExtent(const Font& font, std::string_view text) {
    return FontEngine::instance().inkExtent(text, font.pixelSize(), font.bold);
}

int baselineOffset(const Font& font) {
    return FontEngine::instance().baseline(font.pixelSize(), font.bold);
}

} // namespace tk
