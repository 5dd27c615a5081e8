#include "toolkit/Canvas.h"

#include "base/Geometry.h"
#include "toolkit/Decode.h"

#include <algorithm>
#include <cstdlib>

namespace tk {

void Canvas::setPixel(int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < bmp_.width() && y < bmp_.height()) {
        bmp_.setPixel(x, y, c);
    }
}

void Canvas::plotPen(int x, int y) {
    if (pen.width <= 1) {
        setPixel(x, y, pen.color);
        return;
    }
    const int h = pen.width / 2;
    for (int dy = -h; dy < pen.width - h; ++dy) {
        for (int dx = -h; dx < pen.width - h; ++dx) {
            setPixel(x + dx, y + dy, pen.color);
        }
    }
}

void Canvas::lineTo(int x1, int y1) {
    ForEachLinePixel(pos_, {x1, y1}, [this](int x, int y) { plotPen(x, y); });
    pos_ = {x1, y1};
}

void Canvas::polygon(const std::vector<Point>& pts) {
    if (pts.size() < 2) {
        return;
    }
    if (!brush.clear) {
        const auto [low, high] =
            std::minmax_element(pts.begin(), pts.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
        const int minY = std::max(low->y, 0);
        const int maxY = std::min(high->y, bmp_.height() - 1);
        for (int y = minY; y <= maxY; ++y) {
            Color* r = bmp_.row(y);
            for (const Span& s : PolygonRowSpans(pts, y)) {
                const int from = std::max(0, s.from);
                const int to = std::min(bmp_.width(), s.to);
                for (int x = from; x < to; ++x) {
                    r[x] = brush.color;
                }
            }
        }
    }
    moveTo(pts.back().x, pts.back().y);
    for (const auto& p : pts) {
        lineTo(p.x, p.y);
    }
}

void Canvas::fillRect(Rect r, Color c) {
    r = r.intersected(bmp_.rect());
    for (int y = r.top; y < r.bottom(); ++y) {
        std::fill_n(bmp_.row(y) + r.left, r.width, c);
    }
}

void Canvas::fillRect(Rect r) {
    if (!brush.clear) {
        fillRect(r, brush.color);
    }
}

void Canvas::rectangle(Rect r) {
    fillRect(r);
    moveTo(r.left, r.top);
    lineTo(r.right() - 1, r.top);
    lineTo(r.right() - 1, r.bottom() - 1);
    lineTo(r.left, r.bottom() - 1);
    lineTo(r.left, r.top);
}

void Canvas::floodFillSurface(int x, int y, Color surface) {
    if (!brush.clear) {
        bmp_.floodFill(x, y, surface, brush.color);
    }
}

void blendMask(Bitmap& bmp, const std::vector<std::uint8_t>& mask, int mw, int mh, int x, int y, Color c, Rect clip) {
    if (clip.empty()) {
        clip = bmp.rect();
    }
    clip = clip.intersected(bmp.rect());
    const Rect area = Rect{x, y, mw, mh}.intersected(clip);
    const int cr = red(c);
    const int cg = green(c);
    const int cb = blue(c);
    for (int py = area.top; py < area.bottom(); ++py) {
        const std::uint8_t* m = mask.data() + static_cast<std::size_t>(py - y) * mw;
        Color* d = bmp.row(py);
        for (int px = area.left; px < area.right(); ++px) {
            const int a = m[px - x];
            if (a == 0) {
                continue;
            }
            if (a == 255) {
                d[px] = c;
                continue;
            }
            const Color o = d[px];
            const int r = (cr * a + red(o) * (255 - a) + 127) / 255;
            const int g = (cg * a + green(o) * (255 - a) + 127) / 255;
            const int b = (cb * a + blue(o) * (255 - a) + 127) / 255;
            d[px] = rgb(r, g, b);
        }
    }
}

void Canvas::textOut(int x, int y, std::string_view text, Rect clip) {
    if (text.empty()) {
        return;
    }
    int w = 0;
    int h = 0;
    const auto mask = FontEngine::instance().render(text, font.pixelSize(), font.bold, w, h);
    blendMask(bmp_, mask, w, h, x, y, font.color, clip);
}

void Canvas::copyRect(Rect dst, const Bitmap& from, Rect src) {
    if (dst.width == src.width && dst.height == src.height) {
        bmp_.copyFrom(from, src, {dst.left, dst.top});
        return;
    }
    Bitmap part(src.width, src.height);
    part.copyFrom(from, src, {0, 0});
    bmp_.stretchFrom(part, dst);
}

} // namespace tk
