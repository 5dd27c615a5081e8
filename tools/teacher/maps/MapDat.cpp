#include "MapDat.h"

#include "base/Encoding.h"
#include "core/ContentText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvo::maps {

namespace {

// A number right-aligned in its columns.
std::string field(int v, int width) {
    std::string s = std::to_string(v);
    return std::string(std::size_t(std::max(0, width - int(s.size()))), ' ') + s;
}

double distanceToSegment(IntPoint p, IntPoint a, IntPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = dx * dx + dy * dy;
    double t = len > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void simplify(const std::vector<IntPoint>& in, std::size_t from, std::size_t to, double tolerance,
              std::vector<bool>& keep) {
    double worst = -1;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
        const double d = distanceToSegment(in[i], in[from], in[to]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tolerance) {
        keep[at] = true;
        simplify(in, from, at, tolerance, keep);
        simplify(in, at, to, tolerance, keep);
    }
}

// The outline with fewer points (Douglas-Peucker) within `tolerance` pixels.
std::vector<IntPoint> simplified(const std::vector<IntPoint>& in, double tolerance) {
    if (in.size() <= 4) {
        return in;
    }
    // The point farthest from the first splits the closed ring into two chains.
    std::size_t far = 0;
    double best = -1;
    for (std::size_t i = 1; i < in.size(); ++i) {
        const double d = std::hypot(in[i].x - in[0].x, in[i].y - in[0].y);
        if (d > best) {
            best = d;
            far = i;
        }
    }
    std::vector<IntPoint> ring = in;
    ring.push_back(in[0]);
    std::vector<bool> keep(ring.size());
    keep[0] = keep[far] = true;
    simplify(ring, 0, far, tolerance, keep);
    simplify(ring, far, ring.size() - 1, tolerance, keep);
    std::vector<IntPoint> out;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        if (keep[i]) {
            out.push_back(ring[i]);
        }
    }
    return out;
}

std::string outlineText(const std::vector<IntPoint>& outline) {
    std::string s;
    for (const IntPoint& q : outline) {
        s += field(q.x, 3) + " " + field(q.y, 3) + " ";
    }
    return s;
}

} // namespace

std::vector<std::string> SectionLines(char kind, int shown, const std::string& map, const std::string& question,
                                      std::vector<MapPlace>& places, std::vector<std::string>& problems) {
    auto cp = [&problems](const std::string& utf8) {
        const auto s = tk::utf8ToCp1250(utf8);
        if (!s) {
            problems.push_back("„" + utf8 + "“ obsahuje znak, ktorý kódovanie Windows-1250 nemá");
            return std::string("?");
        }
        return *s;
    };
    std::vector<std::string> lines;
    lines.push_back(kind == 'V' ? "V " + std::to_string(shown) : std::string(1, kind));
    lines.push_back(map);
    lines.push_back(cp(question));
    for (MapPlace& p : places) {
        const std::string name = cp(p.source ? p.source->name : std::string());
        const std::string point = field(p.x, 3) + " " + field(p.y, 3);
        switch (kind) {
        case 'V': {
            const PixelRect& r = p.reveal;
            lines.push_back(field(r.left, 3) + " " + field(r.top, 3) + " " + field(r.width, 2) + " " +
                            field(r.height, 2) + " " + point + " " + name);
            break;
        }
        case 'P': {
            const std::string head = point + " " + name + "@";
            std::vector<IntPoint> outline = p.outline;
            double tolerance = 0.5;
            while (head.size() + outlineText(outline).size() > 255 && tolerance < 20) {
                outline = simplified(p.outline, tolerance);
                tolerance *= 1.5;
            }
            p.outline = outline;
            std::string text = outlineText(outline);
            text.pop_back(); // the last point's separator may be missing: the line ends with its number
            if (head.size() + text.size() > 255) {
                problems.push_back("obrys miesta „" + p.source->name + "“ sa nezmestí do riadka s 255 znakmi");
            }
            lines.push_back(head + text);
            break;
        }
        default:
            lines.push_back(point + " " + name);
        }
    }
    return lines;
}

std::string TopicFile(const std::vector<std::vector<std::string>>& sections) {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        all.push_back("[" + std::to_string(i + 1) + "]");
        all.insert(all.end(), sections[i].begin(), sections[i].end());
    }
    std::string bytes = joinLines(all);
    scrambleBytes(bytes);
    return bytes;
}

std::string EncodeBmp(const Image& image) {
    const int w = image.width, h = image.height;
    const int rowBytes = (w * 3 + 3) & ~3;
    const std::uint32_t imageSize = std::uint32_t(rowBytes) * std::uint32_t(h);
    std::string out(54 + imageSize, '\0');
    auto put = [&out](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
        }
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, 54 + imageSize, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(w), 4);
    put(22, std::uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, imageSize, 4);
    put(38, 3780, 4);
    put(42, 3780, 4);
    for (int y = 0; y < h; ++y) {
        std::size_t at = 54 + std::size_t(h - 1 - y) * std::size_t(rowBytes);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = image.at(x, y);
            out[at++] = char(c & 0xFF);
            out[at++] = char((c >> 8) & 0xFF);
            out[at++] = char((c >> 16) & 0xFF);
        }
    }
    return out;
}

} // namespace kvo::maps
