#include "toolkit/TextWrap.h"

#include <algorithm>

namespace tk {

namespace {

// The longest beginning of `word` (at least one character) that fits `width`, by bisection. Every character is at
// least one pixel wide, so no more than `width` characters are ever measured at once.
std::size_t fittingPrefix(const Font& font, std::string_view word, int width) {
    std::size_t lo = 1;
    std::size_t hi = std::min(word.size(), static_cast<std::size_t>(std::max(width, 1)) + 1);
    if (textWidth(font, word.substr(0, hi)) <= width) {
        return hi;
    }
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (textWidth(font, word.substr(0, mid)) <= width ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

std::vector<std::string> wrapText(const Font& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    for (const auto& para : splitLineBreaks(text)) {
        if (textWidth(font, para) <= width) {
            lines.push_back(para);
            continue;
        }
        std::string line;
        std::string_view rest = para;
        while (!rest.empty()) {
            const std::size_t blank = rest.find(' ');
            std::string_view word = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
            if (word.empty()) {
                continue;
            }
            const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (textWidth(font, joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.empty()) {
                lines.push_back(std::move(line));
                line.clear();
            }
            // A word too long for a line of its own is cut into pieces that fit.
            for (std::size_t n = fittingPrefix(font, word, width); n < word.size();
                 n = fittingPrefix(font, word, width)) {
                lines.emplace_back(word.substr(0, n));
                word.remove_prefix(n);
            }
            line = std::string(word);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace tk
