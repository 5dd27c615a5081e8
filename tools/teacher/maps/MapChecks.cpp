#include "MapChecks.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <map>
#include <set>

namespace kvo::maps {

namespace {

std::string hex(std::uint32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        s += digits[(c >> shift) & 0xF];
    }
    return s;
}

std::string at(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string nameOf(const MapPlace& p) {
    return p.source ? "„" + p.source->name + "“" : "miesto";
}

// The pixels 4-connected to (x, y) of its colour, as the game's flood fill reaches them.
std::vector<bool> reach(const Image& img, int x, int y) {
    std::vector<bool> seen(img.pixels.size());
    const std::uint32_t c = img.at(x, y);
    std::vector<int> stack{y * img.width + x};
    seen[std::size_t(stack[0])] = true;
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        const int px = p % img.width, py = p / img.width;
        const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
        for (const auto& n : next) {
            if (!img.contains(n[0], n[1])) {
                continue;
            }
            const int q = n[1] * img.width + n[0];
            if (!seen[std::size_t(q)] && img.pixels[std::size_t(q)] == c) {
                seen[std::size_t(q)] = true;
                stack.push_back(q);
            }
        }
    }
    return seen;
}

bool clearOfBandAndButton(int x, int y) {
    return y >= kBandHeight && !(x >= kButtonLeft - 2 && y >= kButtonTop - 2);
}

} // namespace

bool GamePatchesSection(int topic, int section) {
    static constexpr std::array<std::pair<int, int>, 8> patched = {
        {{7, 11}, {9, 6}, {12, 19}, {12, 25}, {13, 22}, {13, 39}, {13, 56}, {15, 21}}};
    return std::find(patched.begin(), patched.end(), std::pair{topic, section}) != patched.end();
}

std::vector<std::string> CheckRegionMap(const Image& map, const std::vector<std::uint32_t>& palette,
                                        const std::vector<MapPlace>& places) {
    std::vector<std::string> problems;
    const std::set<std::uint32_t> allowed(palette.begin(), palette.end());
    bool strayReported = false;
    bool fillReported = false;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const std::uint32_t c = map.at(x, y);
            if (c == kClickFillColour && !fillReported) {
                problems.push_back("mapa používa farbu 7,7,7 (prvý raz na " + at(x, y) +
                                   "), ktorou hra vypĺňa oblasť, na ktorú sa kliklo");
                fillReported = true;
            } else if (!allowed.count(c) && !strayReported) {
                problems.push_back(
                    "mapa má farbu mimo svojej palety, " + hex(c) + " na " + at(x, y) +
                    ": okraj kreslený s vyhladzovaním (anti-aliasing), podľa ktorého sa klik nedá posúdiť");
                strayReported = true;
            }
        }
    }
    std::set<std::uint32_t> colours;
    for (const MapPlace& p : places) {
        if (!colours.insert(p.colour).second) {
            problems.push_back(nameOf(p) + " má rovnakú farbu " + hex(p.colour) + " ako iné miesto");
        }
    }
    std::vector<std::vector<bool>> areas(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        const MapPlace& p = places[i];
        if (!map.contains(p.x, p.y)) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) + " nie je na obrázku");
            continue;
        }
        if (!clearOfBandAndButton(p.x, p.y)) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) +
                               " leží pod pásom otázky alebo pod tlačidlom „pokračuj“");
        }
        if (map.at(p.x, p.y) != p.colour) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) + " leží mimo svojej oblasti (farba " +
                               hex(map.at(p.x, p.y)) + " namiesto " + hex(p.colour) + ")");
            continue;
        }
        areas[i] = reach(map, p.x, p.y);
        const auto size = std::count(areas[i].begin(), areas[i].end(), true);
        if (size < kMinClickablePixels) {
            problems.push_back(nameOf(p) + ": oblasť okolo " + at(p.x, p.y) + " má len " + std::to_string(size) +
                               " px, je primalá na kliknutie; potrebuje krúžok");
        }
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (areas[i].empty()) {
            continue;
        }
        for (std::size_t j = 0; j < places.size(); ++j) {
            const MapPlace& o = places[j];
            if (j > i && map.contains(o.x, o.y) && areas[i][std::size_t(o.y * map.width + o.x)]) {
                problems.push_back(nameOf(places[i]) + " a " + nameOf(o) + " ležia v jednej súvislej oblasti");
            }
        }
    }
    return problems;
}

std::vector<std::string> CheckNeighbourColours(const Image& map, const std::vector<MapPlace>& places) {
    std::vector<std::string> problems;
    std::map<std::uint32_t, std::size_t> placeOf;
    for (std::size_t i = 0; i < places.size(); ++i) {
        placeOf.emplace(places[i].colour, i);
    }
    // Regions meet across a border line of one pixel: two places' colours on either side of one are neighbours.
    std::set<std::pair<std::size_t, std::size_t>> pairs;
    for (int y = 1; y + 1 < map.height; ++y) {
        for (int x = 1; x + 1 < map.width; ++x) {
            const std::uint32_t sides[4][2] = {{map.at(x - 1, y), map.at(x + 1, y)},
                                               {map.at(x, y - 1), map.at(x, y + 1)},
                                               {map.at(x - 1, y - 1), map.at(x + 1, y + 1)},
                                               {map.at(x + 1, y - 1), map.at(x - 1, y + 1)}};
            for (const auto& side : sides) {
                if (side[0] == side[1]) {
                    continue;
                }
                const auto a = placeOf.find(side[0]), b = placeOf.find(side[1]);
                if (a != placeOf.end() && b != placeOf.end()) {
                    pairs.insert(std::minmax(a->second, b->second));
                }
            }
        }
    }
    for (const auto& [a, b] : pairs) {
        const double d = DeltaE76(places[a].colour, places[b].colour);
        if (d < kMinNeighbourDeltaE) {
            problems.push_back(nameOf(places[a]) + " a susedné " + nameOf(places[b]) +
                               " sa farebne podobajú: " + hex(places[a].colour) + " a " + hex(places[b].colour) +
                               " sa líšia o " + std::to_string(d).substr(0, 4) + ", treba aspoň " +
                               std::to_string(int(kMinNeighbourDeltaE)));
        }
    }
    return problems;
}

std::vector<std::string> CheckPointMap(char kind, int shown, const std::vector<MapPlace>& places) {
    std::vector<std::string> problems;
    if (places.size() > 20) {
        problems.push_back("mapa " + std::string(1, kind) + " má " + std::to_string(places.size()) +
                           " miest; obrazovka s mapou má 20 oblastí na kliknutie");
    }
    if (kind == 'V' && int(places.size()) < shown) {
        problems.push_back("mapa V má v úlohe ukázať viac miest („pocet“ = " + std::to_string(shown) + "), ako má (" +
                           std::to_string(places.size()) + ")");
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
        const MapPlace& p = places[i];
        // The click area of 15x15 pixels around the point lies on the picture.
        if (p.x < 7 || p.y < 7 || p.x > kPictureWidth - 8 || p.y > kPictureHeight - 8) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) + " nie je na obrázku");
            continue;
        }
        if (!clearOfBandAndButton(p.x, p.y)) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) +
                               " leží pod pásom otázky alebo pod tlačidlom „pokračuj“");
        }
        for (std::size_t j = 0; j < i; ++j) {
            const MapPlace& o = places[j];
            if (std::abs(o.x - p.x) < kMinPointDistance && std::abs(o.y - p.y) < kMinPointDistance) {
                problems.push_back(nameOf(p) + " na " + at(p.x, p.y) + " a " + nameOf(o) + " na " + at(o.x, o.y) +
                                   " ležia tak blízko, že sa ich oblasti na kliknutie prekrývajú");
            }
        }
        if (kind == 'V') {
            const PixelRect& r = p.reveal;
            if (r.left < 0 || r.top < 0 || r.width < 1 || r.height < 1 || r.width > 99 || r.height > 99 ||
                r.left + r.width > kPictureWidth || r.top + r.height > kPictureHeight) {
                problems.push_back(nameOf(p) + ": odkrytý obdĺžnik nie je na obrázku");
            } else if (p.x < r.left || p.y < r.top || p.x >= r.left + r.width || p.y >= r.top + r.height) {
                problems.push_back(nameOf(p) + ": odkrytý obdĺžnik neobsahuje bod miesta");
            }
            // Another place's dot in the revealed rectangle, even in part, would show as a dot that cannot be
            // clicked when that place is not among the task's places.
            for (std::size_t j = 0; j < places.size(); ++j) {
                const MapPlace& o = places[j];
                if (j != i && o.x > r.left - kDotRadius && o.x < r.left + r.width + kDotRadius &&
                    o.y > r.top - kDotRadius && o.y < r.top + r.height + kDotRadius) {
                    problems.push_back(nameOf(o) + " na " + at(o.x, o.y) +
                                       " ukazuje svoju bodku v odkrytom obdĺžniku miesta " + nameOf(p) + " na " +
                                       at(p.x, p.y) + ", kde sa na ňu nedá kliknúť");
                }
            }
        }
    }
    return problems;
}

std::vector<std::string> CheckRevealPair(const Image& empty, const Image& filled, const std::vector<bool>& overlay) {
    std::vector<std::string> problems;
    if (empty.width != filled.width || empty.height != filled.height) {
        problems.push_back("prázdna a vyplnená mapa majú rôzne rozmery");
        return problems;
    }
    long stray = 0;
    int firstX = 0, firstY = 0;
    for (int y = 0; y < empty.height; ++y) {
        for (int x = 0; x < empty.width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(empty.width) + std::size_t(x);
            if (empty.pixels[i] != filled.pixels[i] && (i >= overlay.size() || !overlay[i])) {
                if (stray++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (stray > 0) {
        problems.push_back("prázdna a vyplnená mapa na seba nesedia: " + std::to_string(stray) +
                           " px sa líši mimo toho, čo pridáva vyplnená mapa (prvý na " + at(firstX, firstY) + ")");
    }
    return problems;
}

std::vector<std::string> CheckOutlines(const std::vector<MapPlace>& places) {
    std::vector<std::string> problems;
    // The outlines filled black on white, without anti-aliasing, as the game fills them.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    for (const MapPlace& p : places) {
        if (p.outline.size() < 3) {
            problems.push_back(nameOf(p) + ": obrys má menej ako 3 body");
            continue;
        }
        for (const IntPoint& q : p.outline) {
            if (q.x < 0 || q.y < 0 || q.x >= kPictureWidth || q.y >= kPictureHeight) {
                problems.push_back(nameOf(p) + ": bod obrysu " + at(q.x, q.y) + " nie je na obrázku");
            }
        }
        cairo_new_path(cr);
        for (std::size_t i = 0; i < p.outline.size(); ++i) {
            const double x = p.outline[i].x + 0.5, y = p.outline[i].y + 0.5;
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
    cairo_surface_flush(s);
    Image mask;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kPictureHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kPictureWidth; ++x) {
            mask.at(x, y) = row[x] & 0xFFFFFF;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const MapPlace& p = places[i];
        if (!mask.contains(p.x, p.y) || !clearOfBandAndButton(p.x, p.y)) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) +
                               " nie je na obrázku mimo pásu otázky a tlačidla „pokračuj“");
            continue;
        }
        // Its own outline alone must hold the point.
        bool inside = false;
        const auto& o = p.outline;
        for (std::size_t a = 0, b = o.size() - 1; a < o.size(); b = a++) {
            if (((o[a].y > p.y) != (o[b].y > p.y)) &&
                (p.x < (o[b].x - o[a].x) * double(p.y - o[a].y) / double(o[b].y - o[a].y) + o[a].x)) {
                inside = !inside;
            }
        }
        if (!inside || mask.at(p.x, p.y) != 0) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) + " leží mimo vlastného obrysu");
            continue;
        }
        const std::vector<bool> area = reach(mask, p.x, p.y);
        for (std::size_t j = 0; j < places.size(); ++j) {
            const MapPlace& q = places[j];
            if (j > i && mask.contains(q.x, q.y) && area[std::size_t(q.y * mask.width + q.x)]) {
                problems.push_back(nameOf(p) + " a " + nameOf(q) +
                                   ": obrysy sa dotýkajú, takže klik do jedného sa počíta aj pre druhé");
            }
        }
    }
    return problems;
}

namespace {

// The pixels inside one outline, as the game fills it.
std::vector<bool> outlineMask(const std::vector<IntPoint>& outline) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, kPictureWidth, kPictureHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const double x = outline[i].x + 0.5, y = outline[i].y + 0.5;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_surface_flush(s);
    std::vector<bool> mask(std::size_t(kPictureWidth) * kPictureHeight);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            mask[std::size_t(y) * kPictureWidth + std::size_t(x)] = data[y * stride + x] != 0;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return mask;
}

// The mask grown by `radius` pixels in every direction (a square neighbourhood).
std::vector<bool> grown(const std::vector<bool>& mask, int radius) {
    std::vector<bool> across(mask.size()), out(mask.size());
    for (int y = 0; y < kPictureHeight; ++y) {
        int last = -1000000; // the last set pixel of the row seen so far, from the left
        std::vector<int> next(std::size_t(kPictureWidth), 1000000);
        for (int x = kPictureWidth - 1, seen = 1000000; x >= 0; --x) {
            if (mask[std::size_t(y) * kPictureWidth + std::size_t(x)]) {
                seen = x;
            }
            next[std::size_t(x)] = seen;
        }
        for (int x = 0; x < kPictureWidth; ++x) {
            if (mask[std::size_t(y) * kPictureWidth + std::size_t(x)]) {
                last = x;
            }
            across[std::size_t(y) * kPictureWidth + std::size_t(x)] =
                x - last <= radius || next[std::size_t(x)] - x <= radius;
        }
    }
    for (int x = 0; x < kPictureWidth; ++x) {
        int last = -1000000;
        std::vector<int> next(std::size_t(kPictureHeight), 1000000);
        for (int y = kPictureHeight - 1, seen = 1000000; y >= 0; --y) {
            if (across[std::size_t(y) * kPictureWidth + std::size_t(x)]) {
                seen = y;
            }
            next[std::size_t(y)] = seen;
        }
        for (int y = 0; y < kPictureHeight; ++y) {
            if (across[std::size_t(y) * kPictureWidth + std::size_t(x)]) {
                last = y;
            }
            out[std::size_t(y) * kPictureWidth + std::size_t(x)] =
                y - last <= radius || next[std::size_t(y)] - y <= radius;
        }
    }
    return out;
}

} // namespace

double DistanceToLines(int x, int y, const std::vector<PixelLine>& lines) {
    double best = INFINITY;
    const double px = x + 0.5, py = y + 0.5;
    for (const PixelLine& l : lines) {
        for (std::size_t i = 0; i + 1 < l.size(); ++i) {
            const PixelPoint& a = l[i];
            const PixelPoint& b = l[i + 1];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)));
        }
    }
    return best;
}

std::vector<std::string> CheckOnRivers(const std::vector<MapPlace>& places, const std::vector<PixelLine>& rivers) {
    std::vector<std::string> problems;
    for (const MapPlace& p : places) {
        const double d = DistanceToLines(p.x, p.y, rivers);
        if (d > kMaxRiverDistance) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) + " leží " +
                               (std::isfinite(d) ? std::to_string(int(std::lround(d))) + " px" : "ďaleko") +
                               " od najbližšej nakreslenej rieky (najviac " + std::to_string(int(kMaxRiverDistance)) +
                               " px)");
        }
    }
    return problems;
}

bool ReliefContrast::visible() const {
    return deltaE >= kMinReliefDeltaE ||
           (desertShare >= kMinDesertShare && desertShare - ringDesertShare >= kMinDesertLead &&
            ringDesertShare <= kMaxDesertRing) ||
           ringSeaShare >= kMinCoastRing;
}

std::vector<std::string> CheckGlaciersOnIce(const std::vector<MapPlace>& places, const ReliefRaster& relief) {
    std::vector<std::string> problems;
    for (const MapPlace& p : places) {
        if (!p.source || p.source->name.find("ľadovec") == std::string::npos) {
            continue;
        }
        const bool onPicture = p.x >= 0 && p.y >= 0 && p.x < kPictureWidth && p.y < kPictureHeight;
        const std::size_t i = std::size_t(p.y) * kPictureWidth + std::size_t(p.x);
        if (!onPicture || relief.empty() || relief.cover[i] != Cover::Ice) {
            problems.push_back(nameOf(p) + ": bod " + at(p.x, p.y) + " neleží na ľade");
        }
    }
    return problems;
}

std::vector<ReliefContrast> MeasureReliefContrast(const Image& picture, const ReliefRaster& relief,
                                                  const std::vector<MapPlace>& places) {
    std::vector<ReliefContrast> out;
    if (relief.empty()) {
        return out;
    }
    for (const MapPlace& p : places) {
        ReliefContrast c;
        if (p.outline.size() < 3) {
            out.push_back(c);
            continue;
        }
        const std::vector<bool> inside = outlineMask(p.outline);
        const std::vector<bool> around = grown(inside, kReliefRingWidth);
        Lab in{}, ring{};
        double inMetres = 0, ringMetres = 0;
        long desert = 0, ringDesert = 0, ringAll = 0, ringSea = 0;
        for (std::size_t i = 0; i < inside.size(); ++i) {
            if (around[i] && !inside[i]) {
                ++ringAll;
                ringSea += picture.pixels[i] == kSeaColour ? 1 : 0;
            }
            // Only pixels that show the relief itself count: no sea, lake, river, border or faded neighbour.
            if (!around[i] || picture.pixels[i] != relief.colours[i] || !std::isfinite(relief.metres[i])) {
                continue;
            }
            const Lab lab = ToLab(picture.pixels[i]);
            Lab& sum = inside[i] ? in : ring;
            sum.l += lab.l;
            sum.a += lab.a;
            sum.b += lab.b;
            if (inside[i]) {
                ++c.insidePixels;
                inMetres += relief.metres[i];
                desert += relief.cover[i] == Cover::Desert ? 1 : 0;
            } else {
                ++c.ringPixels;
                ringMetres += relief.metres[i];
                ringDesert += relief.cover[i] == Cover::Desert ? 1 : 0;
            }
        }
        if (c.insidePixels > 0 && c.ringPixels > 0) {
            const double ni = double(c.insidePixels), nr = double(c.ringPixels);
            c.deltaE = DeltaE76(Lab{in.l / ni, in.a / ni, in.b / ni}, Lab{ring.l / nr, ring.a / nr, ring.b / nr});
            c.insideMetres = inMetres / ni;
            c.ringMetres = ringMetres / nr;
            c.desertShare = double(desert) / ni;
            c.ringDesertShare = double(ringDesert) / nr;
        }
        c.ringSeaShare = ringAll > 0 ? double(ringSea) / double(ringAll) : 0;
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> CheckRelief(const Image& picture, const ReliefRaster& relief,
                                     const std::vector<MapPlace>& places) {
    std::vector<std::string> problems;
    if (relief.empty()) {
        problems.push_back("mapa nemá reliéf, podľa ktorého by sa dali nájsť obrysy");
        return problems;
    }
    const std::vector<ReliefContrast> measured = MeasureReliefContrast(picture, relief, places);
    for (std::size_t i = 0; i < places.size() && i < measured.size(); ++i) {
        const ReliefContrast& c = measured[i];
        if (c.insidePixels < kMinClickablePixels) {
            problems.push_back(nameOf(places[i]) + ": obrys pokrýva len " + std::to_string(c.insidePixels) +
                               " px viditeľného reliéfu");
        } else if (!c.visible()) {
            problems.push_back(
                nameOf(places[i]) + ": reliéf vnútri obrysu (priemer " +
                std::to_string(int(std::lround(c.insideMetres))) + " m) vyzerá ako reliéf okolo neho (priemer " +
                std::to_string(int(std::lround(c.ringMetres))) + " m): farebný rozdiel " +
                std::to_string(c.deltaE).substr(0, 4) + " (aspoň " + std::to_string(int(kMinReliefDeltaE)) +
                "), púšť " + std::to_string(int(std::lround(c.desertShare * 100))) + " % vnútri, " +
                std::to_string(int(std::lround(c.ringDesertShare * 100))) + " % okolo, more " +
                std::to_string(int(std::lround(c.ringSeaShare * 100))) + " % okolo");
        }
    }
    return problems;
}

} // namespace kvo::maps
