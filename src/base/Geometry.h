// The pixels of lines and polygons: one rule for what a polygon paints, what a click on it hits and whether
// it holds a point. The canvas draws by these functions, the shaped panels and the picture tasks ask them.
//
// A polygon is given by its points (integer pixel positions) and is closed from the last point to the first.
// Its inside is filled by the alternate rule: pixel (x, y) is filled when a ray from its centre (x + 0.5, y + 0.5)
// to the left crosses the edges an odd number of times. The outline drawn with a 1-pixel pen takes the pixels of
// the lines from each point to the next (`ForEachLinePixel`). A polygon drawn with a brush and a 1-pixel pen
// therefore paints the filled pixels and the outline's pixels; `PointInPolygon` is true for exactly those.
#pragma once

#include <cstdlib>
#include <vector>

namespace tk {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// A run of pixels of one row, from `from` up to `to` (exclusive).
struct Span {
    int from = 0;
    int to = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

/// Calls visit(x, y) for every pixel of the 1-pixel line from `from` to `to`, `to` itself excluded (like the
/// platform's line: a polyline does not paint its inner points twice). A line from a point to itself is empty.
template <class Visit> void ForEachLinePixel(Point from, Point to, Visit&& visit) {
    int x = from.x;
    int y = from.y;
    const int dx = std::abs(to.x - x);
    const int dy = -std::abs(to.y - y);
    const int sx = x < to.x ? 1 : -1;
    const int sy = y < to.y ? 1 : -1;
    int err = dx + dy;
    while (x != to.x || y != to.y) {
        visit(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

/// The pixels of row `y` that the alternate fill of the polygon takes, as runs from left to right; empty spans are
/// left out. Not clipped to any picture.
std::vector<Span> PolygonRowSpans(const std::vector<Point>& polygon, int y);

/// True when the alternate fill of the polygon takes pixel `p` (the inside only, without the outline). This is
/// also the shape of a window cut to the polygon.
bool PolygonFillContains(Point p, const std::vector<Point>& polygon);

/// True when the closed 1-pixel outline through the polygon's points passes through pixel `p`. A polygon of
/// fewer than 2 points, or of points that are all the same, has no outline pixel at all.
bool PolygonOutlineContains(Point p, const std::vector<Point>& polygon);

/// The rule for a click on a polygon and for a point that must lie in one: true when a polygon drawn with a
/// brush and a 1-pixel pen of the same colour paints pixel `p`, that is, when the fill or the outline takes it.
/// A point on the outline itself therefore counts as inside.
bool PointInPolygon(Point p, const std::vector<Point>& polygon);

} // namespace tk
