#include "base/Geometry.h"

#include <algorithm>

namespace tk {
namespace {

// Rounds the quotient down (q > 0).
long long floorDiv(long long p, long long q) {
    return p >= 0 ? p / q : -((-p + q - 1) / q);
}

// Where the edges of the polygon cross the middle of row y (the line y + 0.5), each crossing given as the first
// pixel whose centre lies to its right. An edge takes part when one end lies on or above the row and the other
// below it, so a horizontal edge never crosses and a point where two edges meet is counted once. Exact integer
// arithmetic: a crossing at x + 0.5 exactly leaves pixel x outside and pixel x + 1 inside it.
void rowCrossings(const std::vector<Point>& polygon, int y, std::vector<int>& out) {
    out.clear();
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % n];
        if (!(std::min(a.y, b.y) <= y && y < std::max(a.y, b.y))) {
            continue;
        }
        // The crossing lies at a.x + num / (2 * den); the first pixel x with x + 0.5 beyond it is the smallest x
        // above a.x + (num - den) / (2 * den).
        long long den = static_cast<long long>(b.y) - a.y;
        long long num = (2LL * y + 1 - 2LL * a.y) * (static_cast<long long>(b.x) - a.x);
        if (den < 0) {
            den = -den;
            num = -num;
        }
        out.push_back(static_cast<int>(a.x + floorDiv(num - den, 2 * den) + 1));
    }
}

} // namespace

std::vector<Span> PolygonRowSpans(const std::vector<Point>& polygon, int y) {
    std::vector<int> xs;
    rowCrossings(polygon, y, xs);
    std::sort(xs.begin(), xs.end());
    std::vector<Span> spans;
    // Pairs of crossings bound the inside (alternate fill).
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        if (xs[i] < xs[i + 1]) {
            spans.push_back({xs[i], xs[i + 1]});
        }
    }
    return spans;
}

bool PolygonFillContains(Point p, const std::vector<Point>& polygon) {
    std::vector<int> xs;
    rowCrossings(polygon, p.y, xs);
    // Inside when an odd number of crossings lie to the left of the pixel's centre.
    return std::count_if(xs.begin(), xs.end(), [&](int first) { return first <= p.x; }) % 2 == 1;
}

bool PolygonOutlineContains(Point p, const std::vector<Point>& polygon) {
    const std::size_t n = polygon.size();
    if (n < 2) {
        return false;
    }
    // The outline is drawn as a closed polyline that begins at the last point.
    for (std::size_t i = 0; i < n; ++i) {
        const Point from = polygon[(i + n - 1) % n];
        const Point to = polygon[i];
        if (p.x < std::min(from.x, to.x) || p.x > std::max(from.x, to.x) || p.y < std::min(from.y, to.y) ||
            p.y > std::max(from.y, to.y)) {
            continue;
        }
        bool hit = false;
        ForEachLinePixel(from, to, [&](int x, int y) { hit = hit || (x == p.x && y == p.y); });
        if (hit) {
            return true;
        }
    }
    return false;
}

bool PointInPolygon(Point p, const std::vector<Point>& polygon) {
    return PolygonFillContains(p, polygon) || PolygonOutlineContains(p, polygon);
}

} // namespace tk
