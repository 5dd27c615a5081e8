// Decoders and the font engine. Their implementations live in toolkit/decode, the only place besides
// the SDL backend that uses SDL's libraries (SDL_ttf), libpng and libjpeg; nothing here needs a display.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Font.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

/// The largest picture a decoder accepts: the pictures of an installation are at most a few thousand pixels a
/// side, and a file claiming more is refused before anything is allocated.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = 32LL * 1024 * 1024;
/// The largest mouse pointer.
inline constexpr int kMaxCursorSide = 256;

/// The largest picture, pointer or sound file read at all (a picture at the limits, uncompressed, is smaller).
inline constexpr std::uintmax_t kMaxMediaFileBytes = 4 * static_cast<std::uintmax_t>(kMaxPicturePixels) + 65536;

/// Reads a picture, pointer or sound file of the installation (found in any letter case) whole. Throws
/// FileOpenError, as for a missing file, when it is not a regular file or larger than `maxBytes`, so that a
/// device or a huge file in the media folder is never read without end.
std::string readMediaFile(const std::string& name, std::uintmax_t maxBytes = kMaxMediaFileBytes);

/// A Windows bitmap file (1, 4, 8, 16, 24, 32 bits, RLE, bit fields) in memory. A file whose headers do not
/// agree with its size, or that claims more than the limits above, is refused.
std::optional<Bitmap> decodeBmp(std::string_view bytes);
/// A JPEG file in memory, decoded with libjpeg. A truncated or damaged file, or one claiming more than the
/// picture limits (or far more pixels than its bytes can hold), is refused.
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

/// The longest sound the game plays, in seconds, and the most sample bytes (SDL converts a sound to the device's
/// format in buffers several times its size). Sample rates from 8000 to 192000 Hz.
inline constexpr int kMaxSoundSeconds = 60;
inline constexpr std::size_t kMaxSoundBytes = 16u * 1024 * 1024;
inline constexpr std::uint32_t kMinSoundRate = 8000;
inline constexpr std::uint32_t kMaxSoundRate = 192000;

/// A WAV file (PCM of 8, 16, 24 or 32 bits, or 32-bit float) checked chunk by chunk against its size and the
/// sound limits, and rewritten as a plain WAV file with exactly its format and sample chunks, which SDL's reader
/// can then take without surprises. A data chunk longer than the file is cut to the whole frames at hand.
/// Anything else (compressed formats, broken headers) is refused.
std::optional<std::string> sanitizeWav(std::string_view bytes);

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
