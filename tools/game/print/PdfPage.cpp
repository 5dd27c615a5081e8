#include "PdfPage.h"

#include <cairo-pdf.h>

namespace kvo::worksheet::pdf {

namespace {

PangoRectangle logicalExtents(const Layout& l) {
    PangoRectangle logical;
    pango_layout_get_extents(l.get(), nullptr, &logical);
    return logical;
}

double pageTop(int page) {
    return page == 1 ? kTop : kTop + kRunningHeader;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

void SetColour(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void DrawLine(cairo_t* cr, double x1, double y1, double x2, double y2, double thickness, Rgb colour) {
    SetColour(cr, colour);
    cairo_set_line_width(cr, thickness);
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

TextSetter::TextSetter(cairo_t* cr) : cr_(cr) {
    context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Points as units: the PDF's user space is in points.
    pango_cairo_context_set_resolution(context_, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_cairo_update_context(cr_, context_);
}

TextSetter::~TextSetter() {
    g_object_unref(context_);
}

Layout TextSetter::text(const std::string& text, const char* font, double width, bool markup,
                        PangoAlignment align) const {
    Layout l(pango_layout_new(context_), [](PangoLayout* p) { g_object_unref(p); });
    PangoFontDescription* fd = pango_font_description_from_string(font);
    pango_layout_set_font_description(l.get(), fd);
    pango_font_description_free(fd);
    if (width > 0) {
        pango_layout_set_width(l.get(), static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(l.get(), PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(l.get(), align);
    if (markup) {
        pango_layout_set_markup(l.get(), text.c_str(), -1);
    } else {
        pango_layout_set_text(l.get(), text.c_str(), -1);
    }
    return l;
}

double TextSetter::height(const Layout& l) {
    return static_cast<double>(logicalExtents(l).height) / PANGO_SCALE;
}

double TextSetter::width(const Layout& l) {
    const PangoRectangle r = logicalExtents(l);
    return static_cast<double>(r.x + r.width) / PANGO_SCALE;
}

double TextSetter::baseline(const Layout& l) {
    return static_cast<double>(pango_layout_get_baseline(l.get())) / PANGO_SCALE;
}

void TextSetter::show(const Layout& l, double x, double y, Rgb colour) const {
    SetColour(cr_, colour);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, l.get());
}

void TextSetter::line(double x1, double y1, double x2, double y2, double thickness, Rgb colour) const {
    DrawLine(cr_, x1, y1, x2, y2, thickness, colour);
}

std::vector<Placement> Paginate(const std::vector<Flow>& blocks, int& pages, bool& overflow) {
    std::vector<Placement> at(blocks.size());
    int page = 1;
    double y = pageTop(1);
    auto nextPage = [&] {
        ++page;
        y = pageTop(page);
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Flow& b = blocks[i];
        if (b.newPage && y > pageTop(page)) {
            nextPage();
        }
        // The block and the ones kept with it, as they would stand from here.
        double together = b.height + (y > pageTop(page) ? b.spaceBefore : 0.0);
        for (std::size_t j = i + 1; j <= i + static_cast<std::size_t>(b.keepWithNext) && j < blocks.size(); ++j) {
            together += blocks[j].spaceBefore + blocks[j].height;
        }
        const double roomOnEmptyPage = kBottom - pageTop(page + 1);
        if (y > pageTop(page) && y + together > kBottom &&
            (together - b.spaceBefore <= roomOnEmptyPage || y + b.spaceBefore + b.height > kBottom)) {
            nextPage();
        }
        if (y > pageTop(page)) {
            y += b.spaceBefore;
        }
        if (y + b.height > kBottom + 0.01) {
            overflow = true;
        }
        at[i] = {page, y};
        y += b.height;
    }
    pages = page;
    return at;
}

void DrawPageFrame(const TextSetter& type, const std::string& title, int page, int pages) {
    if (page > 1) {
        const Layout running = type.text(title, kFontSmall, kWidth * 0.75);
        type.show(running, kLeft, kTop, kGrey);
        const double y = kTop + TextSetter::height(running) + 4;
        type.line(kLeft, y, kLeft + kWidth, y, 0.4, kLight);
    }
    const Layout footer = type.text("Strana " + std::to_string(page) + " z " + std::to_string(pages), kFontSmall,
                                    kWidth, false, PANGO_ALIGN_CENTER);
    type.show(footer, kLeft, G::kHeight - G::kMarginBottom + 16, kGrey);
}

Document::Document(const std::string& title) {
    surface_ = cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, G::kWidth, G::kHeight);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Kvorana Orbenik");
    cr_ = cairo_create(surface_);
}

Document::~Document() {
    if (cr_) {
        cairo_destroy(cr_);
    }
    if (surface_) {
        cairo_surface_destroy(surface_);
    }
}

std::string Document::finish() {
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return std::move(bytes_);
}

} // namespace kvo::worksheet::pdf
