// What the game's worksheet and the teacher's picture worksheet share: the A4 page's printable area and fonts, text
// set with pango in points, the flow of blocks onto pages, the running header and the page numbers, and the PDF
// written into memory.
#pragma once

#include "WorksheetPdf.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

namespace kvo::worksheet::pdf {

using G = PageGeometry;
constexpr double kLeft = G::kMarginLeft;
constexpr double kWidth = G::kWidth - G::kMarginLeft - G::kMarginRight;
constexpr double kTop = G::kMarginTop;
constexpr double kBottom = G::kHeight - G::kMarginBottom;
constexpr double kRunningHeader = 26.0; // the line at the top of every page but the first
constexpr double kNumberColumn = 26.0;  // "20." and a little air

constexpr const char* kFontText = "Noto Sans 11";
constexpr const char* kFontBold = "Noto Sans Bold 11";
constexpr const char* kFontItalic = "Noto Sans Italic 11";
constexpr const char* kFontSmall = "Noto Sans 8.5";
constexpr const char* kFontTitle = "Noto Sans Bold 20";
constexpr const char* kFontHeading = "Noto Sans Bold 15";

struct Rgb {
    double r, g, b;
};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{0.38, 0.38, 0.38};
constexpr Rgb kLight{0.72, 0.72, 0.72};
constexpr Rgb kWhite{1, 1, 1};

using Layout = std::shared_ptr<PangoLayout>;

void SetColour(cairo_t* cr, Rgb c);
void DrawLine(cairo_t* cr, double x1, double y1, double x2, double y2, double thickness, Rgb colour);

/// Sets texts in points, unhinted, and draws them and lines onto a cairo context. A worksheet that keeps account of
/// what it draws overrides the drawing.
class TextSetter {
public:
    explicit TextSetter(cairo_t* cr);
    virtual ~TextSetter();
    TextSetter(const TextSetter&) = delete;
    TextSetter& operator=(const TextSetter&) = delete;

    /// A piece of text set `width` points wide (0: one line, as wide as it is). With `markup` the text is pango
    /// markup (callers escape what they put in it).
    Layout text(const std::string& text, const char* font, double width = 0, bool markup = false,
                PangoAlignment align = PANGO_ALIGN_LEFT) const;
    static double height(const Layout& l);
    static double width(const Layout& l);
    /// From the top of the text to the baseline of its first line.
    static double baseline(const Layout& l);
    /// The height of one line of text in `font`.
    double lineHeight(const char* font) const { return height(text("Ág", font)); }

    virtual void show(const Layout& l, double x, double y, Rgb colour = kBlack) const;
    virtual void line(double x1, double y1, double x2, double y2, double thickness, Rgb colour) const;

    cairo_t* cairo() const { return cr_; }

private:
    cairo_t* cr_;
    PangoContext* context_ = nullptr;
};

/// How a block of the page flow stands: it is never split between pages.
struct Flow {
    double height = 0;
    double spaceBefore = 0; ///< dropped at the top of a page
    bool newPage = false;   ///< begins a new page
    int keepWithNext = 0;   ///< this many following blocks go onto the same page when they fit on one
};

struct Placement {
    int page = 1;
    double y = 0;
};

/// Where the blocks stand; `pages` is the number of pages, `overflow` set when a block is taller than a page (it is
/// then cut at the page's edge).
std::vector<Placement> Paginate(const std::vector<Flow>& blocks, int& pages, bool& overflow);

template <class Block> std::vector<Placement> Paginate(const std::vector<Block>& blocks, int& pages, bool& overflow) {
    return Paginate(std::vector<Flow>(blocks.begin(), blocks.end()), pages, overflow);
}

/// The document's title at the top of every page but the first, and "Strana N z M" at the foot of every page.
void DrawPageFrame(const TextSetter& type, const std::string& title, int page, int pages);

/// A PDF document written into memory.
class Document {
public:
    explicit Document(const std::string& title);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    cairo_t* cairo() const { return cr_; }
    /// Ends the document and gives its bytes.
    std::string finish();

private:
    std::string bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

} // namespace kvo::worksheet::pdf
