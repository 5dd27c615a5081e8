// Breaking a text into lines that fit a width, for texts whose length nobody limits (messages naming files).
#pragma once

#include "toolkit/Font.h"

#include <string>
#include <vector>

namespace tk {

/// The lines of `text` (its own line breaks kept) broken at blanks so that each is at most `width` pixels wide
/// in `font`; a word wider than that is broken where it must. Blanks at a break are dropped; no text is lost.
std::vector<std::string> wrapText(const Font& font, const std::string& text, int width);

} // namespace tk
