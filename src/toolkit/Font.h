// A font setting as the screen designs give it.
#pragma once

#include "toolkit/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace tk {

struct Font {
    /// Windows font height: negative values are the character height in pixels (-16 means 16 pixels),
    /// positive values the cell height (character height plus internal leading).
    int height = -16;
    Color color = kBlack;
    bool bold = false;

    /// The pixel size handed to the font engine.
    int pixelSize() const;
    friend bool operator==(const Font&, const Font&) = default;
};

/// How far glyphs reach from the baseline, in whole pixels: `ascent` above it, `descent` below it.
struct InkExtent {
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
};

/// The lines of a text: CR, LF, or a pair of different ones (CR LF, LF CR) end a line.
std::vector<std::string> splitLineBreaks(const std::string& text);

/// Width in pixels of one line of Windows-1250 text in `font`.
int textWidth(const Font& font, std::string_view text);
/// Distance in pixels between the tops of two lines in `font` (the font's own line height).
int lineHeight(const Font& font);

/// How far the letters of the program's texts reach in `font`: the accented capitals of the Slovak alphabet
/// above the baseline, the descenders (g, j, p, q, y) below it. Lines are laid out by this, not by the font's
/// own ascent and descent, which leave more room than any letter takes.
InkExtent letterExtent(const Font& font);
/// How far the glyphs of one line of Windows-1250 text reach in `font`.
InkExtent inkExtent(const Font& font, std::string_view text);
/// Distance from the top of a line drawn with Canvas::textOut to its baseline.
int baselineOffset(const Font& font);

} // namespace tk
