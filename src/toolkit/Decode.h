// Decoders and the font engine. Their implementations live in toolkit/decode, the only place besides
// the SDL backend that uses SDL's libraries (SDL_image, SDL_ttf) and libjpeg; nothing here needs a display.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Font.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

/// A Windows bitmap file (1, 4, 8, 16, 24, 32 bits, RLE) in memory.
std::optional<Bitmap> decodeBmp(std::string_view bytes);
/// A JPEG file in memory, decoded with libjpeg. A truncated file is refused.
std::optional<Bitmap> decodeJpeg(std::string_view bytes);

/// A mouse pointer picture: straight RGBA pixels (0xAARRGGBB) and its hotspot.
struct CursorImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> argb;
};
/// A Windows .cur file in memory (the first image of the file), with the hotspot of its directory entry.
std::optional<CursorImage> decodeCursor(std::string_view bytes);

/// Text measuring and rendering with the screen font, one open font per pixel size.
/// Texts are Windows-1250 bytes.
class FontEngine {
public:
    /// The process-wide engine. The font file is the build's choice, or $KVORANA_FONT when set.
    static FontEngine& instance();

    virtual ~FontEngine() = default;
    /// Width in pixels of a single line of text at a character height of `pixels`.
    virtual int textWidth(std::string_view text, int pixels, bool bold = false) = 0;
    /// Height of a line (ascent + descent) at that size.
    virtual int lineHeight(int pixels, bool bold = false) = 0;
    /// Distance from the top of a rendered line to its baseline (the font's own ascent, which is more than any
    /// letter needs).
    virtual int baseline(int pixels, bool bold = false) = 0;
    /// How far the glyphs of one line of text reach above and below the baseline.
    virtual InkExtent inkExtent(std::string_view text, int pixels, bool bold = false) = 0;
    /// Renders one line into an 8-bit coverage mask (row-major, width = textWidth).
    virtual std::vector<std::uint8_t> render(std::string_view text, int pixels, bool bold, int& width, int& height) = 0;
};

} // namespace tk
