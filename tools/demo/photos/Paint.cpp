#include "Paint.h"

#include "Coasts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <mutex>
#include <optional>
#include <pango/pangocairo.h>
#include <stdexcept>
#include <vector>

namespace kvo::photos::paint {

void setColor(cairo_t* cr, Col c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Col c) {
    setColor(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void background(cairo_t* cr, Col top, Col bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void disc(cairo_t* cr, double cx, double cy, double r, Col fill) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, fill);
    cairo_fill(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy, Col fill, double outline, Col stroke) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2) {
        cairo_line_to(cr, p[i], p[i + 1]);
    }
    cairo_close_path(cr);
    setColor(cr, fill);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, stroke);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, Col c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

void arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Col c, double width) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len < 1) {
        return;
    }
    const double ux = (x2 - x1) / len;
    const double uy = (y2 - y1) / len;
    const double head = std::min(len * 0.6, width * 3.2);
    line(cr, x1, y1, x2 - ux * head * 0.8, y2 - uy * head * 0.8, c, width);
    const double bx = x2 - ux * head;
    const double by = y2 - uy * head;
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, bx - uy * head * 0.6, by + ux * head * 0.6);
    cairo_line_to(cr, bx + uy * head * 0.6, by - ux * head * 0.6);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r, Col fill, double outline, Col stroke) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
    setColor(cr, fill);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, stroke);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void text(cairo_t* cr, double x, double y, const std::string& utf8, double px, Col c, bool bold, Align align) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(bold ? "Noto Sans Bold" : "Noto Sans");
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double left = x;
    if (align == Align::Centre) {
        left = x - logical.width / 2.0;
    } else if (align == Align::Right) {
        left = x - logical.width;
    }
    cairo_move_to(cr, left, y - logical.height / 2.0);
    setColor(cr, c);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

// ---- The Earth --------------------------------------------------------------------------------------------

namespace {

EarthMap loadMap(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        throw std::runtime_error("cannot open " + path + " (Debian package xplanet-images)");
    }
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    EarthMap m;
    m.width = int(info.output_width);
    m.height = int(info.output_height);
    m.rgb.resize(std::size_t(m.width) * m.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = m.rgb.data() + std::size_t(info.output_scanline) * m.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return m;
}

const EarthMap& map(const Sources& s, Texture t) {
    static std::once_flag dayOnce;
    static std::once_flag nightOnce;
    static EarthMap day;
    static EarthMap night;
    if (t == Texture::Day) {
        std::call_once(dayOnce, [&] { day = loadMap(s.earthDir + "/earth.jpg"); });
        return day;
    }
    std::call_once(nightOnce, [&] { night = loadMap(s.earthDir + "/night.jpg"); });
    return night;
}

// The day map split along the coasts of the geodata; nullptr when the sources name no geodata.
const SplitMap* splitDay(const Sources& s) {
    static std::once_flag once;
    static std::optional<SplitMap> split;
    std::call_once(once, [&] {
        const EarthMap& m = map(s, Texture::Day);
        const std::vector<std::uint8_t> land = LandOfMap(s, m.width, m.height);
        if (!land.empty()) {
            split = SplitAlongCoasts(m, land);
        }
    });
    return split ? &*split : nullptr;
}

// Paints every pixel of the sphere: `shade` gives the colour of a point (lat, lon, cos of its angle from the
// view's centre, the pixel's index row by row).
void sphere(cairo_t* cr, const View& v, const std::function<Col(double, double, double, std::size_t)>& shade) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    // The point of the sphere under a pixel is px * east + py * north + pz * centre, with the three unit
    // vectors of the view's centre; its latitude and longitude follow from that point.
    const double sinLat0 = std::sin(v.lat0 * kDeg);
    const double cosLat0 = std::cos(v.lat0 * kDeg);
    const double sinLon0 = std::sin(v.lon0 * kDeg);
    const double cosLon0 = std::cos(v.lon0 * kDeg);
    const double east[3] = {-sinLon0, cosLon0, 0};
    const double north[3] = {-sinLat0 * cosLon0, -sinLat0 * sinLon0, cosLat0};
    const double centre[3] = {cosLat0 * cosLon0, cosLat0 * sinLon0, sinLat0};
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        const double py = (v.cy - y - 0.5) / v.radius;
        for (int x = 0; x < w; ++x) {
            const double px = (x + 0.5 - v.cx) / v.radius;
            const double rho2 = px * px + py * py;
            const double rho = std::sqrt(rho2);
            const double edge = (1.0 - rho) * v.radius + 0.5; // coverage of the pixel by the disc
            if (edge <= 0) {
                continue;
            }
            const double pz = std::sqrt(std::max(0.0, 1.0 - rho2));
            const double X = px * east[0] + py * north[0] + pz * centre[0];
            const double Y = px * east[1] + py * north[1] + pz * centre[1];
            const double Z = py * north[2] + pz * centre[2];
            const double lat = std::asin(std::clamp(Z, -1.0, 1.0)) / kDeg;
            const double lon = std::atan2(Y, X) / kDeg;
            const double cc = pz;
            Col col = shade(lat, lon, cc, std::size_t(y) * std::size_t(w) + std::size_t(x));
            const double a = std::min(edge, 1.0);
            const std::uint32_t old = row[x];
            const Col was{((old >> 16) & 0xFF) / 255.0, ((old >> 8) & 0xFF) / 255.0, (old & 0xFF) / 255.0};
            col = was.mix(col, a);
            auto byte = [](double d) { return std::uint32_t(std::clamp(d, 0.0, 1.0) * 255.0 + 0.5); };
            row[x] = 0xFF000000u | (byte(col.r) << 16) | (byte(col.g) << 8) | byte(col.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

Col limb(Col c, double cosC) {
    // A slight darkening towards the edge of the disc, as the Earth looks from space.
    const double k = 0.72 + 0.28 * std::pow(std::max(cosC, 0.0), 0.5);
    return {c.r * k, c.g * k, c.b * k};
}

void glow(cairo_t* cr, const View& v) {
    if (v.radius > kWidth) {
        return;
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(v.cx, v.cy, v.radius - 1, v.cx, v.cy, v.radius + 9);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.45, 0.7, 1.0, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.45, 0.7, 1.0, 0.0);
    cairo_set_source(cr, p);
    cairo_new_sub_path(cr);
    cairo_arc(cr, v.cx, v.cy, v.radius + 9, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, v.cx, v.cy, v.radius - 1, 2 * kPi, 0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

void space(cairo_t* cr) {
    background(cr, Col::hex(0x03060F), Col::hex(0x0A1024));
    // A fixed sprinkle of faint stars (a simple congruential sequence, the same every run).
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    for (int i = 0; i < 90; ++i) {
        const double x = next() % kWidth;
        const double y = next() % kHeight;
        const double b = 0.35 + (next() % 100) / 200.0;
        disc(cr, x, y, 0.7, {b, b, b});
    }
}

void earth(cairo_t* cr, const Sources& s, const View& v, Texture t, const Tint& tint) {
    const EarthMap& m = map(s, t);
    const EarthMap* day = t == Texture::Night ? &map(s, Texture::Day) : nullptr;
    // The lights of the night map are left as they are (spread over the coast they would streak), only dimmed
    // over the sea; the dark land and sea under them are cut sharp.
    const SplitMap* sharpDay = splitDay(s);
    const SplitMap* sharp = day ? nullptr : sharpDay;
    const std::vector<float> land = sharpDay ? LandOfView(s, v, cairo_image_surface_get_width(cairo_get_target(cr)),
                                                          cairo_image_surface_get_height(cairo_get_target(cr)))
                                             : std::vector<float>();
    // The colour of a map at a pixel: the land's and the sea's colours mixed by how much of the pixel is land.
    auto colour = [&land](const EarthMap& plain, const SplitMap* parts, double lat, double lon, std::size_t pixel) {
        if (!parts || pixel >= land.size()) {
            return plain.at(lat, lon);
        }
        const double l = land[pixel];
        if (l <= 0) {
            return parts->sea.at(lat, lon);
        }
        if (l >= 1) {
            return parts->land.at(lat, lon);
        }
        return parts->sea.at(lat, lon).mix(parts->land.at(lat, lon), l);
    };
    // A close view magnifies the map's pixels into soft blots: the relief's light and shade over the land gives
    // it the mountains and valleys back.
    const bool shaded = !day && v.radius > kWidth && !land.empty();
    sphere(cr, v, [&](double lat, double lon, double cosC, std::size_t pixel) {
        Col c = colour(m, sharp, lat, lon, pixel);
        if (shaded && land[pixel] > 0) {
            const double k = 1 + (HillShade(s, lat, lon, 12) - 1) * land[pixel];
            c = {c.r * k, c.g * k, c.b * k};
        }
        if (day && pixel < land.size()) {
            const double k = 0.3 + 0.7 * land[pixel];
            c = {c.r * k, c.g * k, c.b * k};
        }
        if (day) {
            // The lights of the cities made brighter, over the land and sea of the day map kept very dark,
            // so that the coasts can be made out.
            const Col d = colour(*day, sharpDay, lat, lon, pixel);
            c = {std::min(1.0, c.r * 2.4 + d.r * 0.16), std::min(1.0, c.g * 2.4 + d.g * 0.16),
                 std::min(1.0, c.b * 2.0 + d.b * 0.2)};
        }
        if (tint) {
            c = tint(lat, lon, c);
        }
        return v.radius > kWidth ? c : limb(c, cosC);
    });
    glow(cr, v);
}

void earthDayNight(cairo_t* cr, const Sources& s, const View& v, double sunLat, double sunLon) {
    const EarthMap& day = map(s, Texture::Day);
    const EarthMap& night = map(s, Texture::Night);
    const double sx = std::cos(sunLat * kDeg) * std::cos(sunLon * kDeg);
    const double sy = std::cos(sunLat * kDeg) * std::sin(sunLon * kDeg);
    const double sz = std::sin(sunLat * kDeg);
    sphere(cr, v, [&](double lat, double lon, double cosC, std::size_t) {
        const double nx = std::cos(lat * kDeg) * std::cos(lon * kDeg);
        const double ny = std::cos(lat * kDeg) * std::sin(lon * kDeg);
        const double nz = std::sin(lat * kDeg);
        const double light = nx * sx + ny * sy + nz * sz;
        const double t = std::clamp((light + 0.06) / 0.12, 0.0, 1.0);
        const Col d = day.at(lat, lon);
        const Col n = night.at(lat, lon);
        const Col dark{n.r * 0.9 + d.r * 0.06, n.g * 0.9 + d.g * 0.06, n.b * 0.85 + d.b * 0.08};
        return limb(dark.mix(d, t), cosC);
    });
    glow(cr, v);
}

bool project(const View& v, double lat, double lon, double& x, double& y) {
    const double phi = lat * kDeg;
    const double dl = (lon - v.lon0) * kDeg;
    const double p0 = v.lat0 * kDeg;
    const double cosC = std::sin(p0) * std::sin(phi) + std::cos(p0) * std::cos(phi) * std::cos(dl);
    x = v.cx + v.radius * std::cos(phi) * std::sin(dl);
    y = v.cy - v.radius * (std::cos(p0) * std::sin(phi) - std::sin(p0) * std::cos(phi) * std::cos(dl));
    return cosC >= 0;
}

bool unproject(const View& v, double x, double y, double& lat, double& lon) {
    const double px = (x - v.cx) / v.radius;
    const double py = (v.cy - y) / v.radius;
    const double rho2 = px * px + py * py;
    if (rho2 > 1) {
        return false;
    }
    const double pz = std::sqrt(1 - rho2);
    const double sinLat0 = std::sin(v.lat0 * kDeg);
    const double cosLat0 = std::cos(v.lat0 * kDeg);
    // The point in the frame of the view's centre: east, north and towards the viewer.
    const double z = py * cosLat0 + pz * sinLat0;
    const double east = px;
    const double towards = pz * cosLat0 - py * sinLat0;
    lat = std::asin(std::clamp(z, -1.0, 1.0)) / kDeg;
    lon = v.lon0 + std::atan2(east, towards) / kDeg;
    lon = std::remainder(lon, 360.0);
    return true;
}

namespace {

void curve(cairo_t* cr, const View& v, const std::function<void(double, double&, double&)>& at, Col c, double w) {
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    bool drawing = false;
    for (int i = 0; i <= 720; ++i) {
        double lat = 0;
        double lon = 0;
        at(i / 720.0, lat, lon);
        double x = 0;
        double y = 0;
        if (project(v, lat, lon, x, y)) {
            if (drawing) {
                cairo_line_to(cr, x, y);
            } else {
                cairo_move_to(cr, x, y);
            }
            drawing = true;
        } else {
            drawing = false;
        }
    }
    cairo_stroke(cr);
}

} // namespace

void parallel(cairo_t* cr, const View& v, double lat, Col c, double width) {
    curve(
        cr, v,
        [lat](double t, double& la, double& lo) {
            la = lat;
            lo = -180 + 360 * t;
        },
        c, width);
}

void meridian(cairo_t* cr, const View& v, double lon, Col c, double width) {
    curve(
        cr, v,
        [lon](double t, double& la, double& lo) {
            la = -90 + 180 * t;
            lo = lon;
        },
        c, width);
}

void graticule(cairo_t* cr, const View& v, double step, Col c, double width) {
    for (double lat = -90 + step; lat < 90; lat += step) {
        parallel(cr, v, lat, c, width);
    }
    for (double lon = -180; lon < 180; lon += step) {
        meridian(cr, v, lon, c, width);
    }
}

void worldMap(cairo_t* cr, const Sources& s) {
    background(cr, Col::hex(0xE4EAF0), Col::hex(0xC9D3DD));
    const EarthMap& m = map(s, Texture::Day);
    const double w = 600;
    const double h = 300;
    const double x0 = (kWidth - w) / 2;
    const double y0 = (kHeight - h) / 2;
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = int(y0); y < int(y0 + h); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = int(x0); x < int(x0 + w); ++x) {
            const double lon = -180 + (x + 0.5 - x0) / w * 360;
            const double lat = 90 - (y + 0.5 - y0) / h * 180;
            const Col c = m.at(lat, lon);
            auto byte = [](double d) { return std::uint32_t(std::clamp(d, 0.0, 1.0) * 255.0 + 0.5); };
            row[x] = 0xFF000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
        }
    }
    cairo_surface_mark_dirty(target);
    setColor(cr, Col::hex(0xDDE8F5), 0.7);
    cairo_set_line_width(cr, 0.8);
    for (int k = 1; k < 6; ++k) {
        cairo_move_to(cr, x0, y0 + h * k / 6);
        cairo_line_to(cr, x0 + w, y0 + h * k / 6);
    }
    for (int k = 1; k < 12; ++k) {
        cairo_move_to(cr, x0 + w * k / 12, y0);
        cairo_line_to(cr, x0 + w * k / 12, y0 + h);
    }
    cairo_stroke(cr);
    setColor(cr, Col::hex(0x2B3A4A));
    cairo_rectangle(cr, x0 - 0.5, y0 - 0.5, w + 1, h + 1);
    cairo_stroke(cr);
}

void flag(cairo_t* cr, const Sources& s, const std::string& code) {
    background(cr, Col::hex(0xE4EAF0), Col::hex(0xC9D3DD));
    const std::string path = s.flagsDir + "/" + code + ".svg";
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        const std::string why = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        throw std::runtime_error("cannot read the flag " + path + ": " + why);
    }
    double fw = 0;
    double fh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &fw, &fh) || fw <= 0 || fh <= 0) {
        // Most flags give only a view box: its proportions are the flag's.
        gboolean hasW = FALSE;
        gboolean hasH = FALSE;
        gboolean hasBox = FALSE;
        RsvgLength lw{};
        RsvgLength lh{};
        RsvgRectangle box{};
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        fw = hasBox ? box.width : 3;
        fh = hasBox ? box.height : 2;
    }
    const double scale = std::min(500.0 / fw, 285.0 / fh);
    const double w = fw * scale;
    const double h = fh * scale;
    const double x = (kWidth - w) / 2;
    const double y = (kHeight - h) / 2;
    // A soft shadow, then the flag with a thin edge, so that white flags stand out from the background.
    const bool rectangular = code != "np";
    for (int i = 4; i >= 1 && rectangular; --i) {
        setColor(cr, {0, 0, 0}, 0.06);
        cairo_rectangle(cr, x + i + 1, y + i + 2, w, h);
        cairo_fill(cr);
    }
    // Some drawings reach beyond their view box: the flag is cut at its edges.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    const RsvgRectangle viewport{x, y, w, h};
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        const std::string why = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        g_object_unref(handle);
        cairo_restore(cr);
        throw std::runtime_error("cannot draw the flag " + path + ": " + why);
    }
    cairo_restore(cr);
    g_object_unref(handle);
    if (rectangular) {
        setColor(cr, {0.35, 0.4, 0.45}, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
        cairo_stroke(cr);
    }
}

} // namespace kvo::photos::paint
