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

/// The lines of a text: CR, LF, or a pair of different ones (CR LF, LF CR) end a line.
std::vector<std::string> splitLineBreaks(const std::string& text);

/// Width in pixels of one line of Windows-1250 text in `font`.
int textWidth(const Font& font, std::string_view text);
/// Height in pixels of one line in `font`.
int lineHeight(const Font& font);

} // namespace tk
