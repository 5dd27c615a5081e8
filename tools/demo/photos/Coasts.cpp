#include "Coasts.h"

#include "MapGeo.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace kvo::photos::paint {

Col EarthMap::at(double lat, double lon) const {
    // Equirectangular: x from 180 W, y from 90 N; bilinear between the four nearest pixels.
    double fx = (lon + 180.0) / 360.0 * width - 0.5;
    double fy = (90.0 - lat) / 180.0 * height - 0.5;
    fy = std::clamp(fy, 0.0, double(height - 1));
    const int x0 = int(std::floor(fx));
    const int y0 = std::min(int(std::floor(fy)), height - 2);
    const double tx = fx - x0;
    const double ty = fy - y0;
    auto px = [&](int x, int y, int k) {
        x = ((x % width) + width) % width;
        return rgb[(std::size_t(y) * width + x) * 3 + k] / 255.0;
    };
    double v[3];
    for (int k = 0; k < 3; ++k) {
        const double top = px(x0, y0, k) * (1 - tx) + px(x0 + 1, y0, k) * tx;
        const double bottom = px(x0, y0 + 1, k) * (1 - tx) + px(x0 + 1, y0 + 1, k) * tx;
        v[k] = top * (1 - ty) + bottom * ty;
    }
    return {v[0], v[1], v[2]};
}

namespace {

// South of this latitude the land is Antarctica's, taken from the relief grid: the states' outline of Antarctica
// stops at the grounding line and leaves out the ice shelves.
constexpr double kAntarcticLat = -60;
// North of this the sea ice of NASA's map stays: the Arctic Ocean is frozen the whole year.
constexpr double kArcticLat = 75;
// Below this the relief grid's elevation is the sea's code.
constexpr double kSeaMetres = -200;

const maps::GeoData* geodata(const Sources& s) {
    static std::once_flag once;
    static maps::GeoData data;
    static bool loaded = false;
    std::call_once(once, [&] {
        if (!s.geoDataDir.empty()) {
            data = maps::LoadGeoData(s.geoDataDir);
            loaded = true;
        }
    });
    return loaded ? &data : nullptr;
}

// Land (1) or sea (0) of the relief grid at a point: each cell's share of land among its eight neighbours and
// itself, bilinear between the cells' centres, so that the coast runs round rather than in the cells' steps.
double reliefLand(const maps::ReliefGrid& g, double lat, double lon) {
    const double x = (lon - g.west) / g.cellDegrees - 0.5;
    const double y = (g.north - lat) / g.cellDegrees - 0.5;
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    auto cell = [&](int cx, int cy) {
        cy = std::clamp(cy, 0, g.height - 1);
        cx = ((cx % g.width) + g.width) % g.width;
        return g.metres[std::size_t(cy) * std::size_t(g.width) + std::size_t(cx)] > kSeaMetres ? 1.0 : 0.0;
    };
    auto at = [&](int cx, int cy) {
        double sum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                sum += cell(cx + dx, cy + dy);
            }
        }
        return sum / 9;
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

// Fills the outline of every state but Antarctica, then clears the lakes, with `point` turning a longitude and
// latitude into the surface's coordinates; false from `point` leaves a ring out. A ring that crosses the 180th
// meridian is made continuous (its longitudes may pass 180) and drawn once more for each of `shifts` (degrees of
// longitude), so that a map of the whole Earth gets both its ends.
template <typename Point>
void fillLand(cairo_t* cr, const maps::GeoData& geo, std::initializer_list<double> shifts, Point point) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto path = [&](const maps::Polygon& polygon) {
        for (const maps::Ring& ring : polygon.rings) {
            if (ring.size() < 3) {
                continue;
            }
            maps::Ring continuous = ring;
            for (std::size_t i = 1; i < continuous.size(); ++i) {
                continuous[i].lon =
                    continuous[i - 1].lon + std::remainder(continuous[i].lon - continuous[i - 1].lon, 360.0);
            }
            for (double shift : shifts) {
                std::vector<std::pair<double, double>> xy;
                xy.reserve(continuous.size());
                bool seen = false;
                for (maps::LonLat p : continuous) {
                    p.lon += shift;
                    double x = 0;
                    double y = 0;
                    seen = point(p, x, y) || seen;
                    xy.emplace_back(x, y);
                }
                if (!seen) {
                    continue;
                }
                cairo_move_to(cr, xy[0].first, xy[0].second);
                for (std::size_t i = 1; i < xy.size(); ++i) {
                    cairo_line_to(cr, xy[i].first, xy[i].second);
                }
                cairo_close_path(cr);
            }
        }
    };
    // One path for all the states, so that no seam of half-covered pixels shows along their borders (a hole, such as
    // Lesotho in South Africa, is filled again by the state in it).
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    for (const maps::Region& r : geo.states) {
        if (r.code == "AQ") {
            continue;
        }
        for (const maps::Polygon& p : r.polygons) {
            path(p);
        }
    }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const maps::Polygon& p : geo.lakes) {
        path(p);
    }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Every pixel not `valid` takes the colour of the nearest valid one, found step by step across the map (columns
// wrap round the Earth).
void spread(EarthMap& m, std::vector<std::uint8_t> valid) {
    const int w = m.width;
    const int h = m.height;
    std::vector<int> queue;
    queue.reserve(valid.size());
    for (int i = 0; i < int(valid.size()); ++i) {
        if (valid[std::size_t(i)]) {
            queue.push_back(i);
        }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int i = queue[head];
        const int x = i % w;
        const int y = i / w;
        const int next[4] = {y * w + (x + 1) % w, y * w + (x + w - 1) % w, y > 0 ? i - w : -1, y + 1 < h ? i + w : -1};
        for (int n : next) {
            if (n < 0 || valid[std::size_t(n)]) {
                continue;
            }
            valid[std::size_t(n)] = 1;
            std::copy_n(&m.rgb[std::size_t(i) * 3], 3, &m.rgb[std::size_t(n) * 3]);
            queue.push_back(n);
        }
    }
}

// A box blur of `radius` pixels, along the rows (wrapping round the Earth) and then the columns.
void blur(EarthMap& m, int radius) {
    const int w = m.width;
    const int h = m.height;
    const int n = 2 * radius + 1;
    std::vector<int> line;
    for (int y = 0; y < h; ++y) {
        for (int k = 0; k < 3; ++k) {
            line.assign(std::size_t(w), 0);
            for (int x = 0; x < w; ++x) {
                line[std::size_t(x)] = m.rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(k)];
            }
            int sum = 0;
            for (int d = -radius; d <= radius; ++d) {
                sum += line[std::size_t((d + w) % w)];
            }
            for (int x = 0; x < w; ++x) {
                m.rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(k)] =
                    static_cast<unsigned char>((sum + n / 2) / n);
                sum += line[std::size_t((x + radius + 1) % w)] - line[std::size_t((x - radius + w) % w)];
            }
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int k = 0; k < 3; ++k) {
            line.assign(std::size_t(h), 0);
            for (int y = 0; y < h; ++y) {
                line[std::size_t(y)] = m.rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(k)];
            }
            for (int y = 0; y < h; ++y) {
                int sum = 0;
                int count = 0;
                for (int d = std::max(0, y - radius); d <= std::min(h - 1, y + radius); ++d) {
                    sum += line[std::size_t(d)];
                    ++count;
                }
                m.rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + std::size_t(k)] =
                    static_cast<unsigned char>((sum + count / 2) / count);
            }
        }
    }
}

} // namespace

std::vector<std::uint8_t> LandOfMap(const Sources& s, int width, int height) {
    const maps::GeoData* geo = geodata(s);
    if (!geo) {
        return {};
    }
    std::vector<std::uint8_t> land(std::size_t(width) * std::size_t(height), 0);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    fillLand(cr, *geo, {-360.0, 0.0, 360.0}, [&](const maps::LonLat& p, double& x, double& y) {
        x = (p.lon + 180.0) / 360.0 * width;
        y = (90.0 - p.lat) / 180.0 * height;
        return true;
    });
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const double lat = 90.0 - (y + 0.5) / height * 180.0;
        for (int x = 0; x < width; ++x) {
            std::uint8_t v = data[std::size_t(y) * std::size_t(stride) + std::size_t(x)];
            if (lat < kAntarcticLat) {
                const double lon = -180.0 + (x + 0.5) / width * 360.0;
                v = reliefLand(geo->relief, lat, lon) >= 0.5 ? 255 : 0;
            }
            land[std::size_t(y) * std::size_t(width) + std::size_t(x)] = v;
        }
    }
    cairo_surface_destroy(surface);
    return land;
}

SplitMap SplitAlongCoasts(const EarthMap& map, const std::vector<std::uint8_t>& land) {
    const int w = map.width;
    const int h = map.height;
    // A pixel next to the coast mixes land and sea (the map is blurred): each side keeps only the pixels whose
    // neighbours are all of the same side, and the rest is spread from them.
    std::vector<std::uint8_t> solidLand(land.size(), 0);
    std::vector<std::uint8_t> solidSea(land.size(), 0);
    std::vector<std::uint8_t> seaIce(land.size(), 0);
    for (int y = 0; y < h; ++y) {
        const double lat = 90.0 - (y + 0.5) / h * 180.0;
        for (int x = 0; x < w; ++x) {
            int lands = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int yy = std::clamp(y + dy, 0, h - 1);
                    const int xx = (x + dx + w) % w;
                    lands += land[std::size_t(yy) * std::size_t(w) + std::size_t(xx)] >= 128 ? 1 : 0;
                }
            }
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            const unsigned char* c = &map.rgb[i * 3];
            const double luma = (0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]) / 255.0;
            // The southern ocean's ice is bright; further north the sea ice and the clouds over the sea are white
            // or grey, unlike the light blue (with little red) of shallow seas. The Arctic Ocean keeps its ice.
            const bool whiteSea = lat > -50 && lat < kArcticLat && luma > 0.25 && c[0] > 0.55 * c[2];
            seaIce[i] = lands == 0 && lat <= -50 && luma > 0.18;
            solidLand[i] = lands == 9;
            solidSea[i] = lands == 0 && !seaIce[i] && !whiteSea;
        }
    }
    SplitMap out{map, map};
    // The sea ice becomes the open sea's colour of the southern ocean: spread from the ice's edge, it would
    // streak along the map's rows and columns.
    double sum[3] = {0, 0, 0};
    std::size_t count = 0;
    for (int y = 0; y < h; ++y) {
        const double lat = 90.0 - (y + 0.5) / h * 180.0;
        for (int x = 0; x < w && lat > -58 && lat < -45; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (solidSea[i]) {
                for (int k = 0; k < 3; ++k) {
                    sum[k] += map.rgb[i * 3 + std::size_t(k)];
                }
                ++count;
            }
        }
    }
    for (std::size_t i = 0; i < seaIce.size() && count > 0; ++i) {
        if (seaIce[i]) {
            for (int k = 0; k < 3; ++k) {
                out.sea.rgb[i * 3 + std::size_t(k)] = static_cast<unsigned char>(sum[k] / double(count) + 0.5);
            }
            solidSea[i] = 1;
        }
    }
    spread(out.land, std::move(solidLand));
    spread(out.sea, std::move(solidSea));
    // The open sea is smooth; a slight blur takes the blocks of the map's compression out of it.
    blur(out.sea, 2);
    blur(out.sea, 2);
    return out;
}

double HillShade(const Sources& s, double lat, double lon, double exaggeration) {
    const maps::GeoData* geo = geodata(s);
    if (!geo || geo->relief.empty()) {
        return 1;
    }
    // The ice sheets are left flat: their gentle slopes in the grid's coarse steps of height would shade into
    // lines like contours.
    if (geo->relief.coverAt({lon, lat}) == maps::Cover::Ice) {
        return 1;
    }
    const double d = geo->relief.cellDegrees;
    auto height = [&](double la, double lo) { return std::max(0.0, geo->relief.elevationAt({lo, la})); };
    constexpr double kMetresPerDegree = 111320;
    const double east = (height(lat, lon + d) - height(lat, lon - d)) /
                        (2 * d * kMetresPerDegree * std::max(0.1, std::cos(lat * kDeg)));
    const double north = (height(lat + d, lon) - height(lat - d, lon)) / (2 * d * kMetresPerDegree);
    // The surface's normal against a light from the north-west, 45 degrees high; flat land gets exactly 1.
    const double nx = -east * exaggeration;
    const double ny = -north * exaggeration;
    const double light = (-nx * 0.5 + ny * 0.5 + 0.7071) / std::sqrt(nx * nx + ny * ny + 1);
    return std::clamp(1 + 1.2 * (light - 0.7071), 0.55, 1.25);
}

std::vector<float> LandOfView(const Sources& s, const View& v, int width, int height) {
    const maps::GeoData* geo = geodata(s);
    if (!geo) {
        return {};
    }
    std::vector<float> cover(std::size_t(width) * std::size_t(height), 0.0f);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    fillLand(cr, *geo, {0.0}, [&](const maps::LonLat& p, double& x, double& y) {
        // A point on the far side goes to the edge of the disc, in its direction from the centre: a ring that
        // passes behind the Earth follows the edge there.
        const bool seen = project(v, p.lat, p.lon, x, y);
        if (!seen) {
            const double dx = x - v.cx;
            const double dy = y - v.cy;
            const double d = std::hypot(dx, dy);
            if (d > 0) {
                x = v.cx + dx / d * v.radius;
                y = v.cy + dy / d * v.radius;
            }
        }
        return seen;
    });
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The relief grid's cells as pixels at the view's centre: the land of Antarctica is cut sharp across them.
    const double cellPixels = std::max(1.0, v.radius * kDeg * geo->relief.cellDegrees);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            double lat = 0;
            double lon = 0;
            if (unproject(v, x + 0.5, y + 0.5, lat, lon) && lat < kAntarcticLat) {
                const double l = reliefLand(geo->relief, lat, lon);
                cover[i] = float(std::clamp((l - 0.5) * cellPixels + 0.5, 0.0, 1.0));
            } else {
                cover[i] = float(data[std::size_t(y) * std::size_t(stride) + std::size_t(x)] / 255.0);
            }
        }
    }
    cairo_surface_destroy(surface);
    return cover;
}

} // namespace kvo::photos::paint
