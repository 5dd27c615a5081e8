// Drawing onto a bitmap: pens, brushes, lines, polygons, rectangles, the surface flood fill and text.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Font.h"

#include <string_view>
#include <vector>

namespace tk {

struct Pen {
    Color color = kBlack;
    int width = 1;
};

struct Brush {
    Color color = kWhite;
    bool clear = false; ///< a clear brush fills nothing
};

class Canvas {
public:
    explicit Canvas(Bitmap& target) : bmp_(target) {}

    Pen pen;
    Brush brush;
    Font font;

    Bitmap& bitmap() { return bmp_; }

    Color pixel(int x, int y) const { return bmp_.pixelOr(x, y, kBlack); }
    void setPixel(int x, int y, Color c);

    void moveTo(int x, int y) { pos_ = {x, y}; }
    /// Draws a line with the pen from the current position to (x, y), which becomes the current position.
    /// Like the platform's line, the last point is not drawn.
    void lineTo(int x, int y);
    /// Fills with the brush (alternate fill: a pixel is inside when a ray from its centre crosses the outline an
    /// odd number of times) and outlines with the pen, both by the rules of base/Geometry.h: with a 1-pixel pen
    /// the pixels painted are exactly those for which `PointInPolygon` is true.
    void polygon(const std::vector<Point>& points);
    /// Rectangle from (left, top) to (right, bottom) exclusive, filled with the brush and outlined with the pen.
    void rectangle(Rect r);
    /// Fills `r` with the brush colour (no outline).
    void fillRect(Rect r);
    void fillRect(Rect r, Color c);
    /// Fills, with the brush colour, the area of pixels of colour `surface` 4-connected to (x, y).
    /// Nothing happens when (x, y) is outside or not of that colour, or the brush is clear.
    void floodFillSurface(int x, int y, Color surface);
    /// Draws one line of Windows-1250 text with the font, top-left at (x, y), with a clear background,
    /// clipped to `clip` (the whole bitmap when empty).
    void textOut(int x, int y, std::string_view text, Rect clip = {});
    int textWidth(std::string_view text) const { return tk::textWidth(font, text); }
    int textHeight() const { return tk::lineHeight(font); }
    /// Copies `src` of `from` to `dst` of this canvas (scaled when the sizes differ).
    void copyRect(Rect dst, const Bitmap& from, Rect src);
    void draw(int x, int y, const Bitmap& pic) { bmp_.copyFrom(pic, pic.rect(), {x, y}); }

private:
    void plotPen(int x, int y);

    Bitmap& bmp_;
    Point pos_;
};

/// The colour the display shows for `c`. Our frames are true colour, so it is `c` itself.
inline Color nearestColor(Color c) {
    return c;
}

/// Draws a rendered text mask in colour `c` at (x, y), clipped to `clip`.
void blendMask(Bitmap& bmp, const std::vector<std::uint8_t>& mask, int mw, int mh, int x, int y, Color c, Rect clip);

} // namespace tk
