// The reviewer's gallery of the maps: every map with its places drawn over it, so that each place can be checked
// by eye against what the map shows.
#include "MapGenerator.h"

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <pango/pangocairo.h>

namespace kvo::maps {

namespace fs = std::filesystem;

namespace {

std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    }
    return out;
}

void label(cairo_t* cr, PangoLayout* layout, double x, double y, const std::string& text) {
    pango_layout_set_text(layout, text.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double lx = x + 5, ly = y - h / 2.0;
    if (lx + w > 638) {
        lx = x - 5 - w;
    }
    cairo_move_to(cr, lx, ly);
    pango_cairo_layout_path(cr, layout);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, lx, ly);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    pango_cairo_show_layout(cr, layout);
}

cairo_surface_t* surfaceOf(const Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kPictureWidth; ++x) {
            row[x] = image.at(x, y);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

bool writePlain(const Image& image, const std::string& path) {
    cairo_surface_t* s = surfaceOf(image);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool writeReview(const GeneratedSection& g, const std::string& path) {
    cairo_surface_t* s = surfaceOf(g.drawing.picture);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Noto Sans 7.5");
    pango_layout_set_font_description(layout, font);
    for (const MapPlace& p : g.drawing.places) {
        if (!p.outline.empty()) {
            cairo_new_path(cr);
            for (std::size_t i = 0; i < p.outline.size(); ++i) {
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, p.outline[i].x + 0.5, p.outline[i].y + 0.5);
            }
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 0.8, 0.1, 0.1, 0.15);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.75, 0.1, 0.1);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        if (g.source->kind == 'V') {
            cairo_rectangle(cr, p.reveal.left + 0.5, p.reveal.top + 0.5, p.reveal.width - 1, p.reveal.height - 1);
            cairo_set_source_rgba(cr, 0.2, 0.2, 0.6, 0.5);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        cairo_arc(cr, p.x + 0.5, p.y + 0.5, 2.5, 0, 6.2832);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        label(cr, layout, p.x + 0.5, p.y + 0.5, p.source ? p.source->name : "?");
    }
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

} // namespace

std::string WriteReviewGallery(const GeneratedMaps& maps, const std::string& dir, const std::string& dirName,
                               std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string out = "<h2>Mapy s miestami na kontrolu</h2>\n<p>Každá mapa s bodmi a názvami svojich miest "
                      "(B: bod v oblasti, P: obrys, V: odkrytý obdĺžnik).</p>\n";
    int topic = 0;
    for (const GeneratedSection& g : maps.sections) {
        if (g.topic != topic) {
            topic = g.topic;
            out += "<h3>Téma " + std::to_string(topic) + "</h3>\n";
        }
        const std::string png = g.source->map + ".png";
        if (!writeReview(g, (fs::path(dir) / png).string())) {
            error = "súbor " + (fs::path(dir) / png).string() + " sa nedá zapísať";
            return {};
        }
        if (g.source->kind == 'V') {
            // The empty map as the pupil first sees it.
            const std::string empty = g.source->map + "_e.png";
            if (!writePlain(g.drawing.empty, (fs::path(dir) / empty).string())) {
                error = "súbor " + (fs::path(dir) / empty).string() + " sa nedá zapísať";
                return {};
            }
            out += "<figure><img src=\"" + dirName + "/" + empty +
                   "\" width=\"640\" height=\"480\" alt=\"\"><figcaption>[" + std::to_string(g.number) +
                   "] V &middot; " + html(g.source->map) + "_e (prázdna mapa)</figcaption></figure>\n";
        }
        out += "<figure><img src=\"" + dirName + "/" + png + "\" width=\"640\" height=\"480\" alt=\"\"><figcaption>[" +
               std::to_string(g.number) + "] " + std::string(1, g.source->kind) + " &middot; " + html(g.source->map) +
               " &middot; " + html(g.source->frame) + " &middot; " + html(g.source->question) + " &middot; " +
               std::to_string(g.drawing.places.size()) + " miest</figcaption></figure>\n";
    }
    return out;
}

} // namespace kvo::maps
