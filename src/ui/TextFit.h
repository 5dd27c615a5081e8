// Fitting texts into labels: a smaller font, and failing that, a shortened text ending in "...".
#pragma once

#include "toolkit/Font.h"

#include <string>

namespace kvo {

/// The smallest character height that fitting goes down to: smaller text is not readable for pupils.
inline constexpr int kSmallestFontPixels = 8;

struct FittedText {
    int fontHeight;   ///< the Windows font height (negative: the character height)
    std::string text; ///< the text as shown; cut with "..." when it did not fit even at the smallest height
};

/// Starting at `startHeight` (-16 for 16 pixels), makes the characters one pixel smaller until the text is at
/// most `width` pixels wide; stops at the smallest readable height and then shortens the text.
FittedText FitToWidth(const std::string& text, int width, tk::Font font, int startHeight = -16);

/// The text shortened to `width` in `font`: its longest beginning that fits with "..." appended (blanks at the
/// ends removed), found by bisection over the measured widths; "..." alone when nothing fits. A text that fits
/// is returned unchanged.
std::string ShortenToWidth(const std::string& text, int width, const tk::Font& font);

} // namespace kvo
