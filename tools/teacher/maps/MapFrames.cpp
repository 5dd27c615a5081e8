#include "MapFrames.h"

#include "FreeFrames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <proj.h>
#include <stdexcept>

namespace kvo::maps {

const std::vector<Frame>& Frames() {
    // Equal-area azimuthal projections for the continents and Slovakia's neighbourhood, Robinson for the world and
    // the oceans, polar azimuthal ones for the poles.
    static const std::vector<Frame> frames = {
        {"svet", "+proj=robin +lon_0=0 +ellps=WGS84", 0, -180, 180, -58, 84, false, false, ""},
        {"europa", "+proj=laea +lat_0=53 +lon_0=15 +ellps=WGS84", 15, -20, 44, 35, 70, false, false, ""},
        {"stredna_europa", "+proj=laea +lat_0=49 +lon_0=16 +ellps=WGS84", 16, 6, 26, 43.2, 54.8, false, false, ""},
        {"azia", "+proj=laea +lat_0=38 +lon_0=90 +ellps=WGS84", 90, 28, 150, -9, 77, false, false, ""},
        {"afrika", "+proj=laea +lat_0=2 +lon_0=17 +ellps=WGS84", 17, -18, 52, -35, 37.5, false, false, ""},
        {"severna_amerika", "+proj=laea +lat_0=45 +lon_0=-100 +ellps=WGS84", -100, -165, -55, 8, 80, false, false, ""},
        {"stredna_amerika", "+proj=laea +lat_0=19 +lon_0=-87 +ellps=WGS84", -87, -118, -59, 6.5, 33, false, false, ""},
        {"juzna_amerika", "+proj=laea +lat_0=-18 +lon_0=-60 +ellps=WGS84", -60, -81, -35, -55, 12.5, false, false, ""},
        {"amerika", "+proj=laea +lat_0=12 +lon_0=-85 +ellps=WGS84", -85, -150, -35, -55, 72, false, false, ""},
        {"australia_oceania", "+proj=laea +lat_0=-18 +lon_0=155 +ellps=WGS84", 155, 112, 195, -47, 8, false, false, ""},
        {"antarktida", "+proj=laea +lat_0=-90 +lon_0=0 +ellps=WGS84", 0, -180, 180, -90, -56, true, false, ""},
        {"arktida", "+proj=laea +lat_0=90 +lon_0=0 +ellps=WGS84", 0, -180, 180, 60, 90, true, false, ""},
        {"tichy_ocean", "+proj=robin +lon_0=-155 +ellps=WGS84", -155, 100, 290, -62, 64, false, false, ""},
        {"indicky_ocean", "+proj=robin +lon_0=75 +ellps=WGS84", 75, 18, 130, -62, 30, false, false, ""},
        {"atlanticky_ocean", "+proj=robin +lon_0=-30 +ellps=WGS84", -30, -100, 30, -62, 84, false, false, ""},
        {"slovensko", "+proj=lcc +lat_1=48 +lat_2=49.5 +lat_0=48.7 +lon_0=19.6 +ellps=WGS84", 19.6, 16.75, 22.65, 47.65,
         49.7, false, true, "SK"},
    };
    return frames;
}

const Frame* FindFrame(std::string_view name) {
    for (const Frame& f : Frames()) {
        if (f.name == name) {
            return &f;
        }
    }
    std::string problem;
    return LooksLikeBox(name) ? FreeFrame(name, problem) : nullptr;
}

struct Projector::Proj {
    PJ_CONTEXT* ctx = nullptr;
    PJ* pj = nullptr;
};

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The picture's margin around the fitted area.
constexpr double kFitMargin = 6;

bool finite(const PixelPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

Projector::Projector(const Frame& frame) : frame_(frame), proj_(std::make_unique<Proj>()) {
    proj_->ctx = proj_context_create();
    proj_log_level(proj_->ctx, PJ_LOG_NONE);
    proj_->pj = proj_create(proj_->ctx, std::string(frame.proj).c_str());
    if (!proj_->pj) {
        proj_context_destroy(proj_->ctx);
        throw std::runtime_error("PROJ odmieta projekciu výrezu „" + std::string(frame.name) + "“");
    }
    // The frame's area, sampled densely, fitted into the picture below the band.
    std::vector<PixelPoint> samples;
    constexpr int n = 48;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            samples.push_back({frame.lonMin + (frame.lonMax - frame.lonMin) * i / n,
                               frame.latMin + (frame.latMax - frame.latMin) * j / n});
        }
    }
    projectMetres(samples);
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const PixelPoint& p : samples) {
        if (finite(p)) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    const double availW = kPictureWidth - 2 * kFitMargin;
    const double availH = kPictureHeight - kBandHeight - 2 * kFitMargin;
    scale_ = std::min(availW / (maxX - minX), availH / (maxY - minY));
    offsetX_ = kPictureWidth / 2.0 - scale_ * (minX + maxX) / 2;
    offsetY_ = kBandHeight + (kPictureHeight - kBandHeight) / 2.0 + scale_ * (minY + maxY) / 2;
}

Projector::~Projector() {
    proj_destroy(proj_->pj);
    proj_context_destroy(proj_->ctx);
}

bool Projector::projectMetres(std::vector<PixelPoint>& points) const {
    if (points.empty()) {
        return true;
    }
    for (PixelPoint& p : points) {
        p.x = proj_torad(p.x);
        p.y = proj_torad(p.y);
    }
    const std::size_t stride = sizeof(PixelPoint);
    proj_trans_generic(proj_->pj, PJ_FWD, &points[0].x, stride, points.size(), &points[0].y, stride, points.size(),
                       nullptr, 0, 0, nullptr, 0, 0);
    for (PixelPoint& p : points) {
        if (!finite(p) || std::abs(p.x) > 1e8 || std::abs(p.y) > 1e8) {
            p = {kNaN, kNaN};
        }
    }
    return true;
}

void Projector::toPixels(std::vector<PixelPoint>& points) const {
    projectMetres(points);
    for (PixelPoint& p : points) {
        p = {offsetX_ + scale_ * p.x, offsetY_ - scale_ * p.y};
    }
}

void Projector::toLonLats(std::vector<PixelPoint>& pixels) const {
    if (pixels.empty()) {
        return;
    }
    for (PixelPoint& p : pixels) {
        p = {(p.x - offsetX_) / scale_, (offsetY_ - p.y) / scale_};
    }
    const std::size_t stride = sizeof(PixelPoint);
    proj_trans_generic(proj_->pj, PJ_INV, &pixels[0].x, stride, pixels.size(), &pixels[0].y, stride, pixels.size(),
                       nullptr, 0, 0, nullptr, 0, 0);
    for (PixelPoint& p : pixels) {
        if (!finite(p) || std::abs(p.x) > 10 || std::abs(p.y) > 10) {
            p = {kNaN, kNaN};
        } else {
            p = {proj_todeg(p.x), proj_todeg(p.y)};
        }
    }
}

std::optional<PixelPoint> Projector::toPixel(LonLat p) const {
    std::vector<PixelPoint> one{{p.lon, p.lat}};
    toPixels(one);
    if (!finite(one[0])) {
        return std::nullopt;
    }
    return one[0];
}

namespace {

// The cutting of geodata to a frame, in degrees.
struct Cut {
    double lon0;
    double lonMin, lonMax, latMin, latMax;
    bool allLongitudes;
};

double wrapDelta(double d) {
    return d - 360.0 * std::round(d / 360.0);
}

// Longitudes made continuous along the ring and brought within 180 degrees of the central meridian; a ring around
// a pole is closed over the pole so that its cut by meridians stays a ring.
Ring unwrapRing(const Ring& ring, double lon0, bool closed) {
    Ring out;
    if (ring.empty()) {
        return out;
    }
    double total = 0;
    for (std::size_t k = 1; k < ring.size(); ++k) {
        total += wrapDelta(ring[k].lon - ring[k - 1].lon);
    }
    if (closed) {
        total += wrapDelta(ring.front().lon - ring.back().lon);
    }
    const bool aroundPole = closed && std::abs(total) > 180;
    std::size_t start = 0;
    if (aroundPole) {
        // Start at the point nearest the seam, so that the ring's 360 degrees cover the frame.
        double best = INFINITY;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const double fromSeam = std::abs(std::abs(wrapDelta(ring[k].lon - lon0)) - 180);
            if (fromSeam < best) {
                best = fromSeam;
                start = k;
            }
        }
    }
    const std::size_t n = ring.size();
    double lon = lon0 + wrapDelta(ring[start].lon - lon0);
    if (aroundPole) {
        lon = total > 0 ? lon0 - 180 + std::abs(std::abs(wrapDelta(ring[start].lon - lon0)) - 180)
                        : lon0 + 180 - std::abs(std::abs(wrapDelta(ring[start].lon - lon0)) - 180);
    }
    out.push_back({lon, ring[start].lat});
    for (std::size_t i = 1; i < n; ++i) {
        const LonLat& prev = ring[(start + i - 1) % n];
        const LonLat& cur = ring[(start + i) % n];
        lon += wrapDelta(cur.lon - prev.lon);
        out.push_back({lon, cur.lat});
    }
    if (aroundPole) {
        double meanLat = 0;
        for (const LonLat& p : ring) {
            meanLat += p.lat;
        }
        const double pole = meanLat < 0 ? -90 : 90;
        const double endLon = out.back().lon + wrapDelta(ring[start].lon - out.back().lon);
        out.push_back({endLon, out.front().lat});
        out.push_back({endLon, pole});
        out.push_back({out.front().lon, pole});
        return out;
    }
    double mean = 0;
    for (const LonLat& p : out) {
        mean += p.lon;
    }
    mean /= double(out.size());
    const double shift = 360.0 * std::round((mean - lon0) / 360.0);
    for (LonLat& p : out) {
        p.lon -= shift;
    }
    return out;
}

// Sutherland-Hodgman against one axis-parallel edge.
template <typename Inside, typename Cross> Ring clipEdge(const Ring& in, Inside inside, Cross cross) {
    Ring out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const LonLat& a = in[(i + in.size() - 1) % in.size()];
        const LonLat& b = in[i];
        if (inside(b)) {
            if (!inside(a)) {
                out.push_back(cross(a, b));
            }
            out.push_back(b);
        } else if (inside(a)) {
            out.push_back(cross(a, b));
        }
    }
    return out;
}

Ring clipLat(Ring r, double lo, double hi) {
    auto atLat = [](double lat) {
        return [lat](const LonLat& a, const LonLat& b) {
            return LonLat{a.lon + (b.lon - a.lon) * (lat - a.lat) / (b.lat - a.lat), lat};
        };
    };
    r = clipEdge(
        r, [lo](const LonLat& p) { return p.lat >= lo; }, atLat(lo));
    return clipEdge(
        r, [hi](const LonLat& p) { return p.lat <= hi; }, atLat(hi));
}

Ring clipLon(Ring r, double lo, double hi) {
    auto atLon = [](double lon) {
        return [lon](const LonLat& a, const LonLat& b) {
            return LonLat{lon, a.lat + (b.lat - a.lat) * (lon - a.lon) / (b.lon - a.lon)};
        };
    };
    r = clipEdge(
        r, [lo](const LonLat& p) { return p.lon >= lo; }, atLon(lo));
    return clipEdge(
        r, [hi](const LonLat& p) { return p.lon <= hi; }, atLon(hi));
}

// A ring cut to the frame; `shift` (a multiple of 360) moves it round the globe first, for the part of a ring that
// crosses the seam opposite the central meridian and shows on the frame's other side.
Ring cutRing(const Ring& ring, const Cut& c, double shift, bool* crossesSeam = nullptr) {
    if (c.allLongitudes) {
        return clipLat(ring, c.latMin, c.latMax);
    }
    Ring r = unwrapRing(ring, c.lon0, true);
    if (crossesSeam) {
        *crossesSeam =
            std::any_of(r.begin(), r.end(), [&c](const LonLat& p) { return std::abs(p.lon - c.lon0) > 180.0 + 1e-9; });
    }
    for (LonLat& p : r) {
        p.lon += shift;
    }
    r = clipLat(std::move(r), c.latMin, c.latMax);
    return clipLon(std::move(r), c.lonMin, c.lonMax);
}

// A line cut into the pieces that lie within the cut's area.
std::vector<Line> cutLine(const Line& line, const Cut& c) {
    const Line l = c.allLongitudes ? line : unwrapRing(line, c.lon0, false);
    std::vector<Line> out;
    Line cur;
    for (std::size_t i = 0; i < l.size(); ++i) {
        const LonLat& p = l[i];
        // The data's cut along the 180th meridian is no coast or border: a step along it, or across the map from
        // one side of it to the other, ends the piece.
        if (i > 0 && !cur.empty()) {
            const LonLat& a = line[i - 1];
            const LonLat& b = line[i];
            if (std::abs(b.lon - a.lon) > 180 || (std::abs(a.lon) > 179.99 && std::abs(b.lon) > 179.99)) {
                if (cur.size() >= 2) {
                    out.push_back(std::move(cur));
                }
                cur.clear();
            }
        }
        const bool in = p.lat >= c.latMin && p.lat <= c.latMax && p.lon >= c.lonMin && p.lon <= c.lonMax;
        if (in) {
            cur.push_back(p);
        } else if (!cur.empty()) {
            if (cur.size() >= 2) {
                out.push_back(std::move(cur));
            }
            cur.clear();
        }
    }
    if (cur.size() >= 2) {
        out.push_back(std::move(cur));
    }
    return out;
}

} // namespace

namespace {

Cut cutOf(const Frame& f) {
    // Generous margins: the picture shows more than the frame's area where its shape differs from the picture's.
    // The frame's longitudes taken around its central meridian (the Pacific's 100..290 is -260..-70 around -155).
    const double fromCentre = f.lonMin - f.lon0;
    const double lonMin = f.lon0 + fromCentre - 360.0 * std::floor((fromCentre + 180.0) / 360.0);
    const double lonMax = lonMin + (f.lonMax - f.lonMin);
    // The cut stays a hair inside the projection's seam (180 degrees from the central meridian): a point on the seam
    // may land on either edge of the picture, and an outline through it would cross the whole map.
    constexpr double kSeamInset = 0.01;
    Cut cut{f.lon0,
            f.allLongitudes ? -180.0 : std::max(f.lon0 - 180 + kSeamInset, lonMin - 75),
            f.allLongitudes ? 180.0 : std::min(f.lon0 + 180 - kSeamInset, lonMax + 75),
            std::max(-90.0, f.latMin - 25),
            std::min(90.0, f.latMax + 25),
            f.allLongitudes};
    if (!f.allLongitudes && f.lonMax - f.lonMin >= 360) {
        cut.latMin = -90; // the world: everything
        cut.latMax = 90;
    }
    return cut;
}

} // namespace

bool Projector::withinCut(LonLat p) const {
    const Cut c = cutOf(frame_);
    if (p.lat < c.latMin || p.lat > c.latMax) {
        return false;
    }
    if (c.allLongitudes) {
        return true;
    }
    const double lon = c.lon0 + wrapDelta(p.lon - c.lon0);
    return lon >= c.lonMin && lon <= c.lonMax;
}

FrameGeometry Projector::project(const GeoData& data, bool withRelief) const {
    const Frame& f = frame_;
    const Cut cut = cutOf(f);
    auto toPixelLine = [this](const Ring& r) {
        PixelLine pl;
        pl.reserve(r.size());
        for (const LonLat& p : r) {
            pl.push_back({p.lon, p.lat});
        }
        toPixels(pl);
        pl.erase(std::remove_if(pl.begin(), pl.end(), [](const PixelPoint& p) { return !finite(p); }), pl.end());
        // Points closer than a third of a pixel to the last one kept change no pixel; at a continent's scale they
        // are most of the data and cost the drawing dearly.
        PixelLine thin;
        thin.reserve(pl.size());
        for (std::size_t i = 0; i < pl.size(); ++i) {
            if (i == 0 || i + 1 == pl.size() || std::hypot(pl[i].x - thin.back().x, pl[i].y - thin.back().y) >= 0.34) {
                thin.push_back(pl[i]);
            }
        }
        return thin;
    };
    auto projectPolygon = [&](const Polygon& poly, std::vector<PixelPolygon>& out) {
        bool crossesSeam = false;
        for (const double shift : {0.0, 360.0, -360.0}) {
            if (shift != 0 && !crossesSeam) {
                break;
            }
            PixelPolygon pp;
            for (std::size_t i = 0; i < poly.rings.size(); ++i) {
                const Ring r = cutRing(poly.rings[i], cut, shift, shift == 0 && i == 0 ? &crossesSeam : nullptr);
                if (r.size() < 3) {
                    if (i == 0) {
                        break; // the outer ring lies outside: the holes too
                    }
                    continue;
                }
                PixelLine pl = toPixelLine(r);
                if (pl.size() >= 3) {
                    pp.rings.push_back(std::move(pl));
                }
            }
            if (!pp.rings.empty()) {
                out.push_back(std::move(pp));
            }
        }
    };
    auto projectRegions = [&](const std::vector<Region>& regions, std::vector<PixelRegion>& out) {
        for (const Region& r : regions) {
            PixelRegion pr{r.code, {}};
            for (const Polygon& p : r.polygons) {
                projectPolygon(p, pr.polygons);
            }
            if (!pr.polygons.empty()) {
                out.push_back(std::move(pr));
            }
        }
    };
    FrameGeometry g;
    projectRegions(f.detailed ? data.statesDetailed : data.states, g.states);
    projectRegions(data.kraje, g.kraje);
    auto projectLines = [&](const std::vector<Line>& lines, std::vector<PixelLine>& out) {
        for (const Line& l : lines) {
            for (const Line& piece : cutLine(l, cut)) {
                PixelLine pl = toPixelLine(piece);
                if (pl.size() >= 2) {
                    out.push_back(std::move(pl));
                }
            }
        }
    };
    projectLines(f.detailed ? data.slovakRivers : data.rivers, g.rivers);
    if (withRelief && !data.relief.empty()) {
        g.relief = RasterRelief(*this, data.relief, f.detailed ? data.reliefDetailed : ReliefGrid{});
    }
    if (f.detailed) {
        // No topology at 1:10m: the outlines of the states, closed, are their borders (there is no sea).
        for (const PixelRegion& r : g.states) {
            for (const PixelPolygon& p : r.polygons) {
                for (const PixelLine& ring : p.rings) {
                    PixelLine closed = ring;
                    closed.push_back(ring.front());
                    g.borders.push_back(std::move(closed));
                }
            }
        }
    } else {
        projectLines(data.stateBorders, g.borders);
        projectLines(data.coasts, g.coasts);
    }
    if (!f.detailed) {
        for (const Polygon& p : data.lakes) {
            projectPolygon(p, g.lakes);
        }
    }
    return g;
}

} // namespace kvo::maps
