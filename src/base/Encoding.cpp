#include "base/Encoding.h"

#include <array>
#include <iconv.h>
#include <unordered_map>

namespace tk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Cp1250Table {
    std::array<char32_t, 256> toUnicode{};
    std::unordered_map<char32_t, unsigned char> fromUnicode;

    Cp1250Table() {
        for (int b = 0; b < 128; ++b) {
            toUnicode[b] = static_cast<char32_t>(b);
        }
        // The upper half is taken from the system's converter once; every later conversion is a lookup.
        iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1250");
        for (int b = 128; b < 256; ++b) {
            toUnicode[b] = kReplacement;
            if (cd == reinterpret_cast<iconv_t>(-1)) {
                continue;
            }
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* inp = &in;
            char* outp = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0) {
                toUnicode[b] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
            }
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd);
        }
        for (int b = 0; b < 256; ++b) {
            if (toUnicode[b] != kReplacement) {
                fromUnicode.emplace(toUnicode[b], static_cast<unsigned char>(b));
            }
        }
    }
};

const Cp1250Table& table() {
    static const Cp1250Table t;
    return t;
}

} // namespace

char32_t cp1250ToCodePoint(unsigned char byte) {
    return table().toUnicode[byte];
}

std::optional<unsigned char> codePointToCp1250(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<unsigned char>(cp);
    }
    const auto& m = table().fromUnicode;
    auto it = m.find(cp);
    if (it == m.end()) {
        return std::nullopt;
    }
    return it->second;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + extra >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::string cp1250ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    const auto& t = table().toUnicode;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            appendUtf8(out, t[b]);
        }
    }
    return out;
}

std::string W(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, pos);
        const auto b = codePointToCp1250(cp);
        out += b ? static_cast<char>(*b) : '?';
    }
    return out;
}

std::optional<std::string> utf8ToCp1250(std::string_view text, std::size_t* badOffset) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = decodeUtf8(text, pos);
        auto b = cp == kReplacement ? std::nullopt : codePointToCp1250(cp);
        if (!b) {
            if (badOffset) {
                *badOffset = start;
            }
            return std::nullopt;
        }
        out += static_cast<char>(*b);
    }
    return out;
}

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace tk
