// The few painting calls the photo pictures are made of: colours, text, arrows, and views of the Earth from
// space (a globe or a close view of a region) with lines of the geographic grid.
#pragma once

#include "Photos.h"

#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>

namespace kvo::photos::paint {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDeg = kPi / 180.0;
/// The tropics and the polar circles, in degrees of latitude.
inline constexpr double kTropic = 23.44;
inline constexpr double kPolarCircle = 66.56;

struct Col {
    double r = 0;
    double g = 0;
    double b = 0;
    static constexpr Col hex(std::uint32_t v) {
        return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
    }
    Col mix(Col o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
};

void setColor(cairo_t* cr, Col c, double alpha = 1.0);
void fillRect(cairo_t* cr, double x, double y, double w, double h, Col c);
/// The whole picture filled with a vertical gradient.
void background(cairo_t* cr, Col top, Col bottom);
void disc(cairo_t* cr, double cx, double cy, double r, Col fill);
/// A polygon from (x, y) pairs, filled, with an optional outline.
void polygon(cairo_t* cr, std::initializer_list<double> xy, Col fill, double outline = 0, Col stroke = {});
void line(cairo_t* cr, double x1, double y1, double x2, double y2, Col c, double width);
/// A thick arrow from (x1, y1) with its head at (x2, y2).
void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Col c, double width);
/// A rounded rectangle, filled and optionally outlined.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, Col fill, double outline = 0,
               Col stroke = {});

enum class Align { Left, Centre, Right };
/// One line of text whose middle is at height y; x is its left edge, centre or right edge.
void text(cairo_t* cr, double x, double y, const std::string& utf8, double px, Col c, bool bold = false,
          Align align = Align::Centre);

/// How a view of the Earth looks at it: the point in the middle and the sphere's radius in pixels (a radius
/// larger than the picture gives a close view of a region).
struct View {
    double lon0 = 0;
    double lat0 = 0;
    double radius = 150;
    double cx = kWidth / 2.0;
    double cy = kHeight / 2.0;
};

/// The radius of the globes: the whole Earth with a margin of space round it.
inline constexpr double kGlobeRadius = 162;

/// The radius of a close view that shows `degrees` of a great circle across the picture's width.
inline double CloseViewRadius(double degrees) {
    return (kWidth / 2.0) / std::sin(degrees / 2 * kDeg);
}

enum class Texture { Day, Night };

/// Recolours a pixel of the Earth at a latitude and longitude (degrees); used to shade hemispheres and zones.
using Tint = std::function<Col(double lat, double lon, Col)>;

/// Black space with a few stars.
void space(cairo_t* cr);
/// Paints the Earth as seen from far away (orthographic view), from NASA's maps, its coasts cut sharp along the
/// geodata (when the sources name it) and Antarctica in the open sea of the southern summer.
void earth(cairo_t* cr, const Sources& s, const View& v, Texture t, const Tint& tint = {});
/// As earth(), lit by the Sun standing over (sunLat, sunLon): the night side shows the city lights.
void earthDayNight(cairo_t* cr, const Sources& s, const View& v, double sunLat, double sunLon);
/// Where a point of the Earth lies in the view; false when it is on the far side.
bool project(const View& v, double lat, double lon, double& x, double& y);
/// The point of the Earth under a point of the picture; false when it is beside the Earth.
bool unproject(const View& v, double x, double y, double& lat, double& lon);
/// A parallel or a meridian, drawn where it is visible.
void parallel(cairo_t* cr, const View& v, double lat, Col c, double width);
void meridian(cairo_t* cr, const View& v, double lon, Col c, double width);
/// The grid of parallels and meridians every `step` degrees, thin and light.
void graticule(cairo_t* cr, const View& v, double step, Col c, double width);

/// The whole Earth as a map in the plate carrée projection, with parallels and meridians every 30 degrees.
void worldMap(cairo_t* cr, const Sources& s);

/// A national flag (an SVG file of the flags folder) on a light background, with a shadow.
void flag(cairo_t* cr, const Sources& s, const std::string& code);

} // namespace kvo::photos::paint
