#include "MapRelief.h"

#include "MapFrames.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kvo::maps {

namespace {

constexpr float kNoData = std::numeric_limits<float>::quiet_NaN();

// The grey codes of the elevation tiles and the heights they stand for, measured at places of known height
// (lowlands, plateaus, high plains and summits); between them the scale is taken as linear.
constexpr std::array<std::pair<int, double>, 13> kCodeMetres = {{{94, 0},
                                                                 {121, 100},
                                                                 {134, 230},
                                                                 {152, 520},
                                                                 {158, 650},
                                                                 {181, 1100},
                                                                 {188, 1600},
                                                                 {198, 2300},
                                                                 {208, 3200},
                                                                 {215, 3800},
                                                                 {231, 4800},
                                                                 {242, 6500},
                                                                 {255, 8800}}};

// The classes of the tints as a school atlas prints them: green lowlands, yellow hills, orange and brown mountains,
// red-brown high mountains. Each class is one colour; a narrow band at its edges passes into the next.
constexpr std::array<std::pair<double, std::uint32_t>, 14> kTintClasses = {{{-500, 0x7DB57A},
                                                                            {0, 0x93C789},
                                                                            {100, 0xB0D595},
                                                                            {200, 0xD3E3A1},
                                                                            {300, 0xF0E7AB},
                                                                            {500, 0xF2D99B},
                                                                            {600, 0xEFCA8A},
                                                                            {750, 0xE6B878},
                                                                            {900, 0xDEA86C},
                                                                            {1100, 0xD39A63},
                                                                            {1500, 0xC88F5F},
                                                                            {2000, 0xB67C56},
                                                                            {3000, 0xA16D55},
                                                                            {4500, 0x8E6158}}};
constexpr double kTintTopOfLast = 9000;
constexpr std::uint32_t kSand = 0xF1DFA8;
constexpr std::uint32_t kStipple = 0xC29F66;
constexpr std::uint32_t kIce = 0xF6F9FB;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = double((a >> shift) & 0xFF), cb = double((b >> shift) & 0xFF);
        out |= std::uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

std::uint32_t scaled(std::uint32_t c, double f) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        out |= std::uint32_t(std::clamp(std::lround(double((c >> shift) & 0xFF) * f), 0L, 255L)) << shift;
    }
    return out;
}

double linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double labF(double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

} // namespace

bool ReliefGrid::covers(LonLat p) const {
    if (empty()) {
        return false;
    }
    const double x = (p.lon - west) / cellDegrees, y = (north - p.lat) / cellDegrees;
    const bool roundTheWorld = std::abs(width * cellDegrees - 360) < 1e-6;
    return y >= 0.5 && y <= height - 0.5 && (roundTheWorld || (x >= 0.5 && x <= width - 0.5));
}

double ReliefGrid::elevationAt(LonLat p) const {
    if (empty()) {
        return 0;
    }
    const double x = (p.lon - west) / cellDegrees - 0.5, y = (north - p.lat) / cellDegrees - 0.5;
    const bool roundTheWorld = std::abs(width * cellDegrees - 360) < 1e-6;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int cx, int cy) {
        cy = std::clamp(cy, 0, height - 1);
        cx = roundTheWorld ? ((cx % width) + width) % width : std::clamp(cx, 0, width - 1);
        return double(metres[std::size_t(cy) * std::size_t(width) + std::size_t(cx)]);
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

Cover ReliefGrid::coverAt(LonLat p) const {
    if (cover.empty()) {
        return Cover::Plain;
    }
    int x = int(std::floor((p.lon - west) / cellDegrees)), y = int(std::floor((north - p.lat) / cellDegrees));
    x = ((x % width) + width) % width;
    y = std::clamp(y, 0, height - 1);
    return cover[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

double MetresOfCode(int code) {
    if (code <= kCodeMetres.front().first) {
        // Below the sea level: the depressions by the Caspian and the Dead Sea, a few metres a code.
        return (code - kCodeMetres.front().first) * 4.0;
    }
    for (std::size_t i = 1; i < kCodeMetres.size(); ++i) {
        const auto& [c1, m1] = kCodeMetres[i];
        if (code <= c1) {
            const auto& [c0, m0] = kCodeMetres[i - 1];
            return m0 + (m1 - m0) * double(code - c0) / double(c1 - c0);
        }
    }
    return kCodeMetres.back().second;
}

ReliefGrid LoadReliefGrid(const std::string& pngPath, double west, double north, double cellDegrees) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(pngPath.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error(pngPath + ": nedá sa prečítať ako obrázok PNG");
    }
    ReliefGrid g;
    g.width = cairo_image_surface_get_width(s);
    g.height = cairo_image_surface_get_height(s);
    g.west = west;
    g.north = north;
    g.cellDegrees = cellDegrees;
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(s);
        throw std::runtime_error(pngPath + ": nie je sivý ani farebný obrázok");
    }
    std::array<float, 256> metresOf{};
    for (int c = 0; c < 256; ++c) {
        metresOf[std::size_t(c)] = float(MetresOfCode(c));
    }
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    g.metres.resize(std::size_t(g.width) * std::size_t(g.height));
    g.cover.resize(g.metres.size());
    for (int y = 0; y < g.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < g.width; ++x) {
            const std::uint32_t px = row[x];
            const std::size_t i = std::size_t(y) * std::size_t(g.width) + std::size_t(x);
            g.metres[i] = metresOf[(px >> 16) & 0xFF];
            const std::uint32_t green = (px >> 8) & 0xFF, red = (px >> 16) & 0xFF;
            // A grey picture has no cover: its green is its red.
            g.cover[i] = green == red   ? Cover::Plain
                         : green >= 192 ? Cover::Ice
                         : green >= 64  ? Cover::Desert
                                        : Cover::Plain;
        }
    }
    cairo_surface_destroy(s);
    return g;
}

bool IsIceShelf(const ReliefRaster& relief, std::size_t pixel) {
    return pixel < relief.metres.size() && relief.cover[pixel] == Cover::Ice && std::isfinite(relief.metres[pixel]) &&
           relief.metres[pixel] > -10;
}

std::uint32_t HypsometricTint(double metres) {
    if (!std::isfinite(metres)) {
        metres = 0;
    }
    std::size_t k = 0;
    while (k + 1 < kTintClasses.size() && metres >= kTintClasses[k + 1].first) {
        ++k;
    }
    const double lo = kTintClasses[k].first;
    const double hi = k + 1 < kTintClasses.size() ? kTintClasses[k + 1].first : kTintTopOfLast;
    // The upper fifth of a class and the lowest tenth of the next pass from one colour into the other.
    const double band = 0.2 * (hi - lo);
    if (k + 1 < kTintClasses.size() && metres > hi - band) {
        return mix(kTintClasses[k].second, kTintClasses[k + 1].second, 0.5 * (metres - (hi - band)) / band);
    }
    if (k > 0 && metres < lo + band * 0.5) {
        return mix(kTintClasses[k - 1].second, kTintClasses[k].second, 0.5 + 0.5 * (metres - lo) / (band * 0.5));
    }
    return kTintClasses[k].second;
}

ReliefRaster RasterRelief(const Projector& projector, const ReliefGrid& world, const ReliefGrid& detailed) {
    ReliefRaster r;
    const std::size_t n = std::size_t(kPictureWidth) * kPictureHeight;
    std::vector<PixelPoint> at(n);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            at[std::size_t(y) * kPictureWidth + std::size_t(x)] = {x + 0.5, y + 0.5};
        }
    }
    projector.toLonLats(at);
    r.metres.assign(n, kNoData);
    r.cover.assign(n, Cover::Plain);
    for (std::size_t i = 0; i < n; ++i) {
        const LonLat p{at[i].x, at[i].y};
        if (!std::isfinite(p.lon) || !std::isfinite(p.lat)) {
            continue;
        }
        if (detailed.covers(p)) {
            r.metres[i] = float(detailed.elevationAt(p));
        } else if (!world.empty()) {
            r.metres[i] = float(world.elevationAt(p));
            r.cover[i] = world.coverAt(p);
        }
    }
    // Hill shading lit from the north-west at 45 degrees; the smaller the scale, the more the slopes are raised,
    // so that the ranges show on a continent as they do on a country.
    const double mpp = projector.metresPerPixel();
    const double exaggeration = 2.0 + std::sqrt(mpp) / 6.0;
    const double lx = -std::sqrt(0.5) * std::sqrt(0.5), ly = -lx, lz = std::sqrt(0.5);
    auto z = [&](int x, int y) {
        x = std::clamp(x, 0, kPictureWidth - 1);
        y = std::clamp(y, 0, kPictureHeight - 1);
        const float v = r.metres[std::size_t(y) * kPictureWidth + std::size_t(x)];
        return std::isfinite(v) ? double(std::max(v, 0.0f)) : 0.0;
    };
    r.colours.assign(n, HypsometricTint(0));
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::size_t i = std::size_t(y) * kPictureWidth + std::size_t(x);
            const double m = r.metres[i];
            // The slope, east and north positive (pixel rows grow southwards).
            const double dx = (z(x + 1, y) - z(x - 1, y)) / (2 * mpp) * exaggeration;
            const double dy = (z(x, y - 1) - z(x, y + 1)) / (2 * mpp) * exaggeration;
            const double len = std::sqrt(dx * dx + dy * dy + 1);
            const double shade = (-dx * lx - dy * ly + lz) / len;
            const double factor = std::clamp(1.0 + 0.9 * (shade - lz), 0.62, 1.12);
            std::uint32_t c = HypsometricTint(std::isfinite(m) ? m : 0);
            switch (r.cover[i]) {
            case Cover::Desert:
                c = mix(c, kSand, 0.65);
                // Stipples in a staggered grid, as atlases mark sand.
                if (y % 4 == 0 && (x + (y / 4) % 2 * 2) % 4 == 0) {
                    c = kStipple;
                }
                break;
            case Cover::Ice:
                c = kIce;
                break;
            case Cover::Plain:
                break;
            }
            r.colours[i] = scaled(c, r.cover[i] == Cover::Ice ? 1.0 + (factor - 1.0) * 0.6 : factor);
        }
    }
    return r;
}

Lab ToLab(std::uint32_t rgb) {
    const double r = linear(double((rgb >> 16) & 0xFF)), g = linear(double((rgb >> 8) & 0xFF)),
                 b = linear(double(rgb & 0xFF));
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double zz = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labF(x), fy = labF(y), fz = labF(zz);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE76(const Lab& a, const Lab& b) {
    return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) + (a.b - b.b) * (a.b - b.b));
}

double DeltaE76(std::uint32_t a, std::uint32_t b) {
    return DeltaE76(ToLab(a), ToLab(b));
}

} // namespace kvo::maps
