// A picture in memory: 32-bit pixels 0x00RRGGBB, rows top to bottom, or the same picture in the form the
// display mode of the game takes (16 bits per pixel, 5 bits red, 6 green, 5 blue).
//
// Copies share their pixels until one of them is changed (then it takes a copy of its own), so a picture held by
// several controls and screens is in memory once.
#pragma once

#include "toolkit/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

/// A colour as the game's 16-bit display mode holds it (5-6-5), and back as the display shows it.
constexpr std::uint16_t toDisplay16(Color c) {
    return static_cast<std::uint16_t>(((red(c) >> 3) << 11) | ((green(c) >> 2) << 5) | (blue(c) >> 3));
}
constexpr Color fromDisplay16(std::uint16_t p) {
    const int r = p >> 11;
    const int g = (p >> 5) & 0x3F;
    const int b = p & 0x1F;
    return rgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}
/// The colour the 16-bit display mode shows for `c`.
constexpr Color displayColour(Color c) {
    return fromDisplay16(toDisplay16(c));
}

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = kBlack);
    Bitmap(const Bitmap&) = default;
    Bitmap& operator=(const Bitmap&) = default;
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    /// A picture of w x h in the display's form, every pixel `fill` as the display shows it.
    static Bitmap display16(int width, int height, Color fill = kBlack);
    /// A true-colour picture of w x h made of `pixels` (w * h of them, rows top to bottom), taken without a copy.
    static Bitmap adopt(int width, int height, std::vector<Color>&& pixels);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    Rect rect() const { return Rect{0, 0, w_, h_}; }
    /// True when the picture is held in the display's form (16 bits per pixel).
    bool isDisplay16() const { return packed_ != nullptr; }
    /// The same picture in the display's form (itself when it is already).
    Bitmap toDisplay16() const;
    /// The bytes its pixels take.
    std::size_t pixelBytes() const;
    /// True when the two share the memory of their pixels.
    bool sharesPixelsWith(const Bitmap& other) const;

    /// Makes the bitmap w x h, every pixel `fill` (true colour).
    void resize(int width, int height, Color fill = kBlack);
    /// Drops the picture and gives back its memory: the bitmap becomes empty (0x0).
    void clear();

    Color pixel(int x, int y) const {
        const std::size_t i = static_cast<std::size_t>(y) * w_ + x;
        return packed_ ? fromDisplay16((*packed_)[i]) : (*true_)[i];
    }
    void setPixel(int x, int y, Color c) { row(y)[x] = c; }
    /// Reads a pixel; outside the bitmap gives `outside`.
    Color pixelOr(int x, int y, Color outside) const {
        return (x >= 0 && y >= 0 && x < w_ && y < h_) ? pixel(x, y) : outside;
    }

    /// A row to draw into. A picture in the display's form becomes true colour first, and one whose pixels are
    /// shared gets a copy of its own. The pointer is good until the bitmap is next copied or changed.
    Color* row(int y);
    /// A row of a true-colour picture (not of one in the display's form).
    const Color* row(int y) const { return true_->data() + static_cast<std::size_t>(y) * w_; }
    /// The pixels to change, as row() gives them.
    std::vector<Color>& pixels();
    /// The pixels of a true-colour picture.
    const std::vector<Color>& pixels() const { return *true_; }

    /// Copies the rectangle `src` of `from` so that its top-left lands at `to`; clipped on both sides. A picture
    /// in the display's form stays in it (the colours copied in become the display's).
    void copyFrom(const Bitmap& from, Rect src, Point to);
    /// Fills with `fill` the area of pixels of colour `surface` 4-connected to (x, y) (the surface flood fill of
    /// the drawing surface task and of the content check). Nothing happens when (x, y) is outside or not of that
    /// colour.
    void floodFill(int x, int y, Color surface, Color fill);
    /// As copyFrom, but pixels of colour `key` in the source are left out (of the colour the display shows for
    /// `key`, when the source is in the display's form).
    void copyFromKeyed(const Bitmap& from, Rect src, Point to, Color key);
    /// Draws the whole of `from` scaled into `dst` (nearest neighbour), clipped to this bitmap and to `clip`
    /// when that is not empty; pixels of colour `*key` are left out when `key` is given (as for copyFromKeyed).
    void stretchFrom(const Bitmap& from, Rect dst, const Color* key = nullptr, Rect clip = {});

    /// A picture file of the installation: a Windows bitmap, or JPEG when the name ends in "jpg" or "jpeg",
    /// with its exact colours (true colour). The name may use either separator and any letter case. Throws
    /// FileOpenError.
    static Bitmap load(const std::string& name);
    /// A picture file for the screen only, in the display's form. A file that another picture still holds is not
    /// read again: the two share their pixels. Throws FileOpenError as load() does.
    static Bitmap loadForDisplay(const std::string& name);
    /// Loads a picture whose name comes from content: it must name a file below `root` (throws FileOpenError
    /// otherwise, as for a file that cannot be opened). `forDisplay` as for loadForDisplay.
    static Bitmap loadUnder(const std::string& root, const std::string& relative, bool forDisplay = false);
    /// What tells a file of the installation from any other and from itself changed: its path as found, its size
    /// and its time of change. Throws FileOpenError when it is not a regular file.
    static std::string fileStamp(const std::string& name);
    /// Checks a Windows bitmap file of the installation without decoding it: that it exists, is not too large and
    /// has headers of a picture within the limits. Gives its width and height; throws FileOpenError as load()
    /// would. Nothing for a JPEG name, whose size only its decoder knows.
    static std::optional<Point> probe(const std::string& name);

    /// A reference to the pixels of a picture in the display's form that does not keep them: revive() gives the
    /// picture back while another picture still holds them.
    struct Weak {
        int width = 0;
        int height = 0;
        std::weak_ptr<std::vector<std::uint16_t>> pixels;
        bool expired() const { return pixels.expired(); }
    };
    Weak weak() const { return Weak{w_, h_, packed_}; }
    static std::optional<Bitmap> revive(const Weak& weak);

    /// Same size and the same colours, whatever the form each is held in.
    friend bool operator==(const Bitmap& a, const Bitmap& b);

private:
    void makeOwnTrueColour();
    void makeOwnDisplay16();

    int w_ = 0;
    int h_ = 0;
    // Exactly one of the two holds the pixels of a picture that is not empty.
    std::shared_ptr<std::vector<Color>> true_;
    std::shared_ptr<std::vector<std::uint16_t>> packed_;
};

} // namespace tk
