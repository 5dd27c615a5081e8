// The views of the Earth in the photo tasks show what their captions name: the land of Antarctica (its peninsula and
// its ice shelves) between open seas, and close views whose coasts are sharp and whose mountains are shaded.
#include "Coasts.h"
#include "Paint.h"
#include "Photos.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

namespace photos = kvo::photos;
namespace paint = kvo::photos::paint;

const photos::Photo& photoNamed(const std::string& name) {
    for (const photos::Photo& p : photos::photoTable()) {
        if (p.name == name) {
            return p;
        }
    }
    throw std::runtime_error("no photo " + name);
}

struct Rendered {
    cairo_surface_t* surface;
    explicit Rendered(const std::string& name) : surface(photos::render(photoNamed(name), photos::defaultSources())) {}
    ~Rendered() { cairo_surface_destroy(surface); }
    Rendered(const Rendered&) = delete;
    Rendered& operator=(const Rendered&) = delete;

    paint::Col at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
        return {((px >> 16) & 0xFF) / 255.0, ((px >> 8) & 0xFF) / 255.0, (px & 0xFF) / 255.0};
    }
};

double luma(paint::Col c) {
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

// Ice is bright; the open sea is dark and blue.
bool looksLikeIce(paint::Col c) {
    return luma(c) > 0.6;
}
bool looksLikeOpenSea(paint::Col c) {
    return luma(c) < 0.3 && c.b > c.r;
}

struct Point {
    const char* what;
    double lat;
    double lon;
    bool land;
};

// Points of the Antarctic Peninsula (Graham Land and Palmer Land), of the two great ice shelves, and of the seas on
// both sides of the peninsula, a few degrees off its coasts (and off the polar circle, which one globe draws red).
const Point kAntarctic[] = {
    {"Graham Land, 64 S 60 W", -64.0, -60.0, true},
    {"Graham Land, 65 S 62 W", -65.0, -62.0, true},
    {"Graham Land, 68 S 66 W", -68.0, -66.0, true},
    {"Palmer Land, 70 S 65 W", -70.0, -65.0, true},
    {"the Ross Ice Shelf, 81 S 175 W", -81.0, -175.0, true},
    {"the Filchner-Ronne Ice Shelf, 79 S 45 W", -79.0, -45.0, true},
    {"the Weddell Sea, 64 S 52 W", -64.0, -52.0, false},
    {"the Weddell Sea, 65 S 55 W", -65.0, -55.0, false},
    {"the Bellingshausen Sea, 64.5 S 70 W", -64.5, -70.0, false},
};

TEST(PhotoLook, TheGlobesOfAntarcticaShowItsPeninsulaAndShelvesBetweenOpenSeas) {
    struct Globe {
        const char* photo;
        double lon0;
        double lat0;
    };
    // Regression guard: the winter sea ice of NASA's map hid the peninsula in a white ring round the continent.
    for (const Globe& g :
         {Globe{"zem_antarktida.jpg", 0, -90}, Globe{"ant_polkruh.jpg", 0, -70}, Globe{"pol_juzny.jpg", 0, -90}}) {
        const Rendered picture(g.photo);
        const paint::View view{g.lon0, g.lat0, paint::kGlobeRadius};
        for (const Point& p : kAntarctic) {
            double x = 0;
            double y = 0;
            ASSERT_TRUE(paint::project(view, p.lat, p.lon, x, y)) << g.photo << ": " << p.what;
            // The peninsula is two or three pixels wide on a globe: land is ice in one of the 3x3 pixels round
            // the point, open sea is open sea in all of them.
            bool ice = false;
            bool sea = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const paint::Col c = picture.at(int(x) + dx, int(y) + dy);
                    ice = ice || looksLikeIce(c);
                    sea = sea && looksLikeOpenSea(c);
                }
            }
            EXPECT_TRUE(p.land ? ice : sea)
                << g.photo << ": " << p.what << " is not " << (p.land ? "land" : "open sea");
        }
    }
}

double distance(paint::Col a, paint::Col b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(PhotoLook, CloseViewsOfIslandsAndCoastsCutTheCoastSharp) {
    // Along a parallel from the open sea to the land inside the coast, most of the change of colour happens from one
    // pixel to the next; NASA's map alone (about 5.7 pixels a degree) spreads it over ten pixels and more.
    struct Case {
        const char* photo;
        double lon0;
        double lat0;
        double degrees; // across the picture, as the table gives it
        double lat;
        double seaLon;
        double landLon;
    };
    const Case cases[] = {
        {"vyrez_island.jpg", -19, 65, 12, 65.0, -11.0, -16.0},
        {"vyrez_velka_britania.jpg", -3, 54.5, 13, 53.0, 2.0, -1.0},
        {"vyrez_florida.jpg", -82, 27.5, 13, 27.5, -78.5, -81.5},
        {"vyrez_tasmania.jpg", 146, -40.5, 16, -42.0, 143.5, 146.5},
    };
    for (const Case& c : cases) {
        const Rendered picture(c.photo);
        const paint::View view{c.lon0, c.lat0, paint::CloseViewRadius(c.degrees)};
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(paint::project(view, c.lat, c.seaLon, x0, y0)) << c.photo;
        ASSERT_TRUE(paint::project(view, c.lat, c.landLon, x1, y1)) << c.photo;
        const int steps = int(std::hypot(x1 - x0, y1 - y0));
        ASSERT_GT(steps, 20) << c.photo;
        double biggestStep = 0;
        paint::Col previous = picture.at(int(x0), int(y0));
        const paint::Col sea = previous;
        for (int i = 1; i <= steps; ++i) {
            const paint::Col here = picture.at(int(x0 + (x1 - x0) * i / steps), int(y0 + (y1 - y0) * i / steps));
            biggestStep = std::max(biggestStep, distance(previous, here));
            previous = here;
        }
        EXPECT_TRUE(looksLikeOpenSea(sea)) << c.photo;
        EXPECT_GT(biggestStep, 0.4 * distance(sea, previous)) << c.photo << ": a blurred coast";
    }
}

TEST(PhotoLook, TheReliefShadesMountainsButNotPlainsSeaOrIce) {
    const photos::Sources sources = photos::defaultSources();
    auto range = [&](double lat0, double lon0, double size) {
        double lo = 10;
        double hi = 0;
        for (double lat = lat0; lat <= lat0 + size; lat += size / 20) {
            for (double lon = lon0; lon <= lon0 + size; lon += size / 20) {
                const double k = paint::HillShade(sources, lat, lon, 12);
                lo = std::min(lo, k);
                hi = std::max(hi, k);
            }
        }
        return std::pair{lo, hi};
    };
    // The Himalaya and the Alps: slopes to the light and away from it.
    for (const auto& [lat, lon] : {std::pair{27.5, 85.0}, std::pair{46.0, 7.0}}) {
        const auto [lo, hi] = range(lat, lon, 2);
        EXPECT_LT(lo, 0.9) << lat << " " << lon;
        EXPECT_GT(hi, 1.1) << lat << " " << lon;
    }
    // The Great Hungarian Plain and the open Atlantic stay as they are, and so does the ice of Greenland.
    for (const auto& [lat, lon] : {std::pair{46.5, 20.0}, std::pair{30.0, -40.0}, std::pair{74.0, -40.0}}) {
        const auto [lo, hi] = range(lat, lon, 1);
        EXPECT_GT(lo, 0.97) << lat << " " << lon;
        EXPECT_LT(hi, 1.03) << lat << " " << lon;
    }
}

TEST(PhotoLook, UnprojectIsTheInverseOfProject) {
    const paint::View views[] = {{0, -90, paint::kGlobeRadius}, {-19, 65, 2990}, {146, -40.5, 1200, 300, 170}};
    for (const paint::View& v : views) {
        for (double lat : {-80.0, -41.0, 0.0, 30.5, 64.0}) {
            for (double lon : {-170.0, -20.0, 0.0, 147.0}) {
                double x = 0;
                double y = 0;
                if (!paint::project(v, lat, lon, x, y)) {
                    continue;
                }
                double lat2 = 0;
                double lon2 = 0;
                ASSERT_TRUE(paint::unproject(v, x, y, lat2, lon2)) << lat << " " << lon;
                EXPECT_NEAR(lat2, lat, 1e-6);
                if (std::abs(lat) < 89.9) {
                    EXPECT_NEAR(std::remainder(lon2 - lon, 360.0), 0.0, 1e-6) << lat << " " << lon;
                }
            }
        }
    }
    double lat = 0;
    double lon = 0;
    EXPECT_FALSE(paint::unproject({0, 0, 100, 300, 170}, 300 + 101, 170, lat, lon));
}

} // namespace
