// The three mouse pointers, drawn with cairo and stored as Windows cursor files.
#include "Assets.h"
#include "Theme.h"

namespace kvo::demo {

namespace {

constexpr Rgb kOutline = Rgb::hex(0x000000);
constexpr Rgb kFace = Rgb::hex(0xFFFFFF);

// The classic arrow with its tip at (1, 1).
void arrowPath(cairo_t* cr) {
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, 1, 22);
    cairo_line_to(cr, 6, 17.5);
    cairo_line_to(cr, 10, 26);
    cairo_line_to(cr, 13.5, 24.5);
    cairo_line_to(cr, 9.8, 16.2);
    cairo_line_to(cr, 16.5, 16.2);
    cairo_close_path(cr);
}

void drawArrow(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    arrowPath(cr);
    c.setColor(kFace);
    cairo_fill_preserve(cr);
    c.setColor(kOutline);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A pointing hand: the index finger up, its tip at (11, 1).
void handShapes(Canvas& c) {
    c.roundedPath({8.5, 1, 5.5, 17}, 2.75);  // index finger
    c.roundedPath({13.5, 9, 5, 10}, 2.5);    // middle finger
    c.roundedPath({18, 10, 5, 9}, 2.5);      // ring finger
    c.roundedPath({22.5, 12, 4.5, 8}, 2.25); // little finger
    c.roundedPath({8.5, 14, 18.5, 16}, 5);   // palm
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 9.5, 22); // thumb
    cairo_line_to(cr, 3.5, 16.5);
    cairo_curve_to(cr, 1.5, 14.5, 4, 11.5, 6, 13.5);
    cairo_line_to(cr, 10, 17);
    cairo_close_path(cr);
}

void drawHand(Canvas& c) {
    cairo_t* cr = c.cr();
    // The outline is the union of the shapes drawn a little larger in black; the face goes over it.
    handShapes(c);
    c.setColor(kOutline);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    handShapes(c);
    c.setColor(kFace);
    cairo_fill(cr);
    // The creases between the fingers.
    c.setColor(kOutline, 0.8);
    cairo_set_line_width(cr, 1);
    for (double x : {14.0, 18.5, 23.0}) {
        cairo_move_to(cr, x, 14);
        cairo_line_to(cr, x, 18);
    }
    cairo_stroke(cr);
}

void drawHelp(Canvas& c) {
    drawArrow(c);
    c.disc(22, 10, 8.5, kOutline);
    c.disc(22, 10, 7.3, theme::kChosen);
    TextStyle s;
    s.px = 13;
    s.bold = true;
    s.color = kOutline;
    s.wrap = false;
    c.text({14, 2, 16, 16}, "?", s);
}

void put16(std::string& out, std::uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += char((v >> (8 * i)) & 0xFF);
    }
}

} // namespace

std::vector<Pointer> pointers() {
    return {
        {"arrow.cur", 1, 1, drawArrow},
        {"hand.cur", 11, 1, drawHand},
        {"help.cur", 1, 1, drawHelp},
    };
}

std::string encodeCursor(const Canvas& canvas, int hotX, int hotY) {
    const int w = canvas.width();
    const int h = canvas.height();
    const int maskRow = ((w + 31) / 32) * 4;
    const std::uint32_t xorSize = std::uint32_t(w * h * 4);
    const std::uint32_t andSize = std::uint32_t(maskRow * h);
    const std::uint32_t imageSize = 40 + xorSize + andSize;
    std::string out;
    // The directory: one image of type 2 (cursor).
    put16(out, 0);
    put16(out, 2);
    put16(out, 1);
    out += char(w == 256 ? 0 : w);
    out += char(h == 256 ? 0 : h);
    out += char(0);
    out += char(0);
    put16(out, std::uint16_t(hotX));
    put16(out, std::uint16_t(hotY));
    put32(out, imageSize);
    put32(out, 22);
    // The image: a bitmap header whose height counts the colour image and the mask together.
    put32(out, 40);
    put32(out, std::uint32_t(w));
    put32(out, std::uint32_t(h * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, xorSize + andSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    std::string mask(andSize, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const int row = h - 1 - y;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = canvas.pixel(x, y);
            const std::uint32_t a = p >> 24;
            auto un = [a](std::uint32_t v) {
                return a == 0 ? 0u : std::min<std::uint32_t>(255, (v * 255 + a / 2) / a);
            };
            out += char(un(p & 0xFF));
            out += char(un((p >> 8) & 0xFF));
            out += char(un((p >> 16) & 0xFF));
            out += char(a);
            if (a == 0) {
                mask[std::size_t(row * maskRow + x / 8)] |= char(0x80 >> (x % 8));
            }
        }
    }
    out += mask;
    return out;
}

} // namespace kvo::demo
