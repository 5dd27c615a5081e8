// The layout of the picture worksheet: A4 pages in PDF, the maps drawn as vector graphics in the picture's own
// coordinates scaled onto the page, the texts set with pango in "Noto Sans".
#include "PictureSheet.h"

#include "MapContent.h"
#include "base/Encoding.h"
#include "core/Topics.h"

#include "PdfPage.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kvo::content {

namespace {

using worksheet::PageGeometry;
using worksheet::Part;
using namespace worksheet::pdf;

// The part of the picture a map shows on paper: below the question band.
constexpr double kBand = 58.0;
constexpr double kPictureWidth = 640.0;
constexpr double kPictureHeight = 480.0;

// The maps' widths tried, largest first, until the sheet fits its page limit.
constexpr double kMapWidths[] = {kWidth, 430.0, 370.0, 320.0, 280.0, 250.0};
// A map at most this wide has its list of places beside it; a wider one has it below.
constexpr double kListBesideUpTo = 380.0;

constexpr double kCircle = 5.4;    // the radius of a circle to write a number in
constexpr double kDot = 1.9;       // the radius of a place's dot
constexpr double kCircleShift = 7; // W and V: the circle stands up right of its dot

constexpr const char* kFontMark = "Noto Sans Bold 6.5";
constexpr const char* kFontLabel = "Noto Sans Bold 7";

constexpr Rgb kKeyRed{0.72, 0.1, 0.08};

// Sets texts as the other worksheets do, and over a map with a white edge.
class Type : public TextSetter {
public:
    using TextSetter::TextSetter;

    // Text over a map: a white edge keeps it readable over lines and colours.
    void halo(const Layout& l, double x, double y, Rgb c = kBlack) const {
        cairo_t* cr = cairo();
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        pango_cairo_layout_path(cr, l.get());
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2.2);
        SetColour(cr, kWhite);
        cairo_stroke(cr);
        cairo_restore(cr);
        show(l, x, y, c);
    }
};

void circle(cairo_t* cr, double cx, double cy, double r, Rgb fill, Rgb stroke, double thickness) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * G_PI);
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, stroke);
    cairo_set_line_width(cr, thickness);
    cairo_stroke(cr);
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::shared_ptr<cairo_surface_t>;

Surface surfaceOf(const tk::Bitmap& b) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.width(), b.height()), SurfaceDeleter{});
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < b.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < b.width(); ++x) {
            const tk::Color c = b.pixel(x, y);
            row[x] = (static_cast<std::uint32_t>(tk::red(c)) << 16) | (static_cast<std::uint32_t>(tk::green(c)) << 8) |
                     static_cast<std::uint32_t>(tk::blue(c));
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// A piece of the page flow that is never split between pages.
struct Block : Flow {
    int tasks = 0;
    std::function<void(cairo_t*, double y)> draw;
};

std::string topicText(const worksheet::Request& r) {
    const std::string_view name = worksheet::TopicName(r.category, r.topicInCategory);
    return name.empty() ? std::to_string(r.category) + "-" + std::to_string(r.topicInCategory) : std::string(name);
}

std::string kindTitle() {
    return std::string(worksheet::KindTitle(GameKind::Pictures));
}

// ---------------------------------------------------------------- the blocks

void addHeader(const Type& type, const PictureSheet& sheet, std::vector<Block>& blocks) {
    const worksheet::Request& r = sheet.request;
    Layout title = type.text("Pracovný list", kFontTitle);
    Block t;
    t.height = Type::height(title) + 6;
    t.draw = [&type, title](cairo_t*, double y) { type.show(title, kLeft, y); };
    blocks.push_back(std::move(t));

    // Two columns of fields, as on the other worksheets: "Meno:" with the name or a line to write it on.
    const double leftWidth = std::floor(kWidth * 0.6);
    const double rightX = kLeft + leftWidth + 24;
    const std::string name = worksheet::CleanName(r.playerName);
    const double rowGap = 7;
    const double row = Type::height(type.text("Ág", kFontText)) + 3;
    Layout meno = type.text("Meno:", kFontBold);
    Layout menoValue = type.text(name, kFontText, leftWidth - Type::width(meno) - 5);
    Layout tema = type.text("Téma:", kFontBold);
    Layout temaValue = type.text(topicText(r), kFontText, leftWidth - Type::width(tema) - 5);
    Layout datum = type.text("Dátum:", kFontBold);
    Layout datumValue = type.text(worksheet::SheetDate(r.when), kFontText);
    Layout hra = type.text("Hra:", kFontBold);
    Layout hraValue = type.text(kindTitle(), kFontText);
    Layout body = type.text("Body:", kFontBold);
    Layout bodyAfter = type.text("z " + std::to_string(sheet.tasks.size()), kFontText);
    const double nameHeight = name.empty() ? row : std::max(row, Type::height(menoValue));
    Block f;
    f.spaceBefore = 4;
    f.height = std::max(nameHeight + rowGap + Type::height(temaValue), 3 * row + 2 * rowGap);
    f.draw = [=, &type](cairo_t* cr, double y) {
        type.show(meno, kLeft, y);
        const double after = kLeft + Type::width(meno) + 5;
        if (name.empty()) {
            const double base = y + Type::baseline(meno) + 2;
            DrawLine(cr, after, base, kLeft + leftWidth, base, 0.6, kBlack);
        } else {
            type.show(menoValue, after, y);
        }
        type.show(tema, kLeft, y + nameHeight + rowGap);
        type.show(temaValue, kLeft + Type::width(tema) + 5, y + nameHeight + rowGap);
        type.show(datum, rightX, y);
        type.show(datumValue, rightX + Type::width(datum) + 5, y);
        type.show(hra, rightX, y + row + rowGap);
        type.show(hraValue, rightX + Type::width(hra) + 5, y + row + rowGap);
        const double by = y + 2 * (row + rowGap);
        type.show(body, rightX, by);
        const double start = rightX + Type::width(body) + 5;
        const double base = by + Type::baseline(body) + 2;
        DrawLine(cr, start, base, start + 36, base, 0.6, kBlack);
        type.show(bodyAfter, start + 40, by);
    };
    blocks.push_back(std::move(f));

    Block rule;
    rule.spaceBefore = 10;
    rule.height = 1;
    rule.draw = [](cairo_t* cr, double y) { DrawLine(cr, kLeft, y + 0.5, kLeft + kWidth, y + 0.5, 0.8, kBlack); };
    blocks.push_back(std::move(rule));
}

void addKeyHeader(const Type& type, const PictureSheet& sheet, std::vector<Block>& blocks) {
    const worksheet::Request& r = sheet.request;
    Layout h = type.text("Riešenie pre učiteľa", kFontHeading, kWidth);
    std::string about =
        "Téma: " + topicText(r) + "   ·   Hra: " + kindTitle() + "   ·   Dátum: " + worksheet::SheetDate(r.when);
    if (const std::string name = worksheet::CleanName(r.playerName); !name.empty()) {
        about += "   ·   Meno: " + name;
    }
    Layout a = type.text(about, kFontText, kWidth);
    const double aboutY = Type::height(h) + 4;
    Block b;
    b.height = aboutY + Type::height(a) + 8;
    b.draw = [&type, h, a, aboutY](cairo_t* cr, double y) {
        type.show(h, kLeft, y);
        type.show(a, kLeft, y + aboutY, kGrey);
        const double lineY = y + aboutY + Type::height(a) + 6;
        DrawLine(cr, kLeft, lineY, kLeft + kWidth, lineY, 0.8, kBlack);
    };
    blocks.push_back(std::move(b));
}

std::string mapInstruction(char kind, bool key) {
    if (key) {
        return "Mapa k úlohám: správne miesta s menami.";
    }
    switch (kind) {
    case 'B':
        return "Napíš číslo každého miesta zo zoznamu do jeho oblasti na mape.";
    case 'P':
        return "Napíš číslo každého miesta zo zoznamu do krúžku na správnom mieste mapy.";
    default:
        return "Napíš číslo každého miesta zo zoznamu do krúžku pri správnom bode na mape.";
    }
}

// How a map is put on paper: drawn again, its picture, or an empty frame.
struct Art {
    MapArt kind = MapArt::Missing;
    const maps::SectionSource* source = nullptr;
    Surface picture;
};

// Where the number of a place stands on the map, in picture pixels, and whether a dot marks the place itself.
struct Mark {
    double x, y;
    bool dot;
};

Mark markOf(char kind, const SheetPlace& p, double scale) {
    if (kind == 'W' || kind == 'V') {
        // Up right of the dot; below it or to its left where the map's edge would cut the circle.
        const double shift = kCircleShift / scale;
        const double room = (kCircle + 1) / scale;
        const double dx = p.x + shift + room > kPictureWidth ? -shift : shift;
        const double dy = p.y - shift - room < kBand ? shift : -shift;
        return {p.x + dx, p.y + dy, true};
    }
    return {static_cast<double>(p.x), static_cast<double>(p.y), false};
}

Block mapBlock(const Type& type, const PictureSheet& sheet, const SheetMap& m, const Art& art, MapSources& sources,
               double mapWidth, Part part) {
    const bool key = part == Part::Key;
    const double scale = mapWidth / kPictureWidth;
    const double mapHeight = (kPictureHeight - kBand) * scale;
    Layout instruction = type.text(mapInstruction(m.kind, key), kFontItalic, kWidth);
    const double mapTop = Type::height(instruction) + 6;

    // The list of what to find: "1. Dunaj".
    const bool beside = mapWidth <= kListBesideUpTo;
    const double listX = beside ? kLeft + mapWidth + 14 : kLeft;
    const double listWidth = beside ? kWidth - mapWidth - 14 : kWidth / 3 - 8;
    struct Entry {
        Layout number, name;
        double dx, dy;
    };
    std::vector<Entry> entries;
    double listHeight = 0;
    const int columns = beside ? 1 : 3;
    const int perColumn = (static_cast<int>(m.tasks.size()) + columns - 1) / columns;
    std::vector<double> columnHeight(static_cast<std::size_t>(columns), 0.0);
    for (std::size_t i = 0; i < m.tasks.size(); ++i) {
        const SheetTask& t = sheet.tasks[static_cast<std::size_t>(m.tasks[i])];
        const auto column = static_cast<std::size_t>(static_cast<int>(i) / std::max(1, perColumn));
        Entry e;
        e.number = type.text(std::to_string(t.number) + ".", kFontBold);
        e.name = type.text(t.name, kFontText, listWidth - kNumberColumn);
        e.dx = static_cast<double>(column) * (kWidth / 3);
        e.dy = columnHeight[column];
        columnHeight[column] += std::max(Type::height(e.name), Type::height(e.number)) + 4;
        listHeight = std::max(listHeight, columnHeight[column]);
        entries.push_back(std::move(e));
    }
    const double listTop = beside ? mapTop : mapTop + mapHeight + 8;

    Block b;
    b.spaceBefore = 14;
    b.tasks = static_cast<int>(m.tasks.size());
    b.height = beside ? mapTop + std::max(mapHeight, listHeight) : listTop + listHeight;
    const PictureSheet* sh = &sheet;
    const SheetMap* mp = &m;
    b.draw = [=, &type, &sources](cairo_t* cr, double y) {
        type.show(instruction, kLeft, y, kGrey);
        const double top = y + mapTop;
        // The map, clipped to its part below the question band.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, kLeft, top, mapWidth, mapHeight);
        cairo_clip(cr);
        cairo_translate(cr, kLeft, top - kBand * scale);
        cairo_scale(cr, scale, scale);
        bool drawn = false;
        if (art.kind == MapArt::Vector) {
            drawn = sources.draw(cr, *art.source);
        } else if (art.kind == MapArt::Bitmap) {
            const double sx = kPictureWidth / cairo_image_surface_get_width(art.picture.get());
            const double sy = kPictureHeight / cairo_image_surface_get_height(art.picture.get());
            cairo_save(cr);
            cairo_scale(cr, sx, sy);
            cairo_set_source_surface(cr, art.picture.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
            drawn = true;
        }
        if (!drawn) {
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
        }
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, kLeft, top, mapWidth, mapHeight);
        SetColour(cr, kGrey);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);

        auto toPage = [&](double px, double py) { return std::pair{kLeft + px * scale, top + (py - kBand) * scale}; };
        std::vector<int> numberOf(mp->places.size(), 0);
        for (int ti : mp->tasks) {
            const SheetTask& t = sh->tasks[static_cast<std::size_t>(ti)];
            if (t.place >= 0 && t.place < static_cast<int>(numberOf.size())) {
                numberOf[static_cast<std::size_t>(t.place)] = t.number;
            }
        }
        // The places: every place of the map for P, W and V (the pupil finds the right ones among them); the key
        // marks the sheet's places with their numbers and names.
        for (std::size_t i = 0; i < mp->places.size(); ++i) {
            const SheetPlace& p = mp->places[i];
            if (p.x < 0) {
                continue;
            }
            const int number = numberOf[i];
            if (mp->kind == 'B' && !(key && number)) {
                continue;
            }
            const Mark mark = markOf(mp->kind, p, scale);
            const auto [cx, cy] = toPage(mark.x, std::max(mark.y, kBand + kCircle / scale));
            if (mark.dot) {
                const auto [dx, dy] = toPage(p.x, p.y);
                circle(cr, dx, dy, kDot, kBlack, kBlack, 0.1);
                DrawLine(cr, dx, dy, cx, cy, 0.5, kBlack);
            }
            if (key && number) {
                if (mp->kind == 'P' && p.outline.size() >= 3) {
                    cairo_new_path(cr);
                    for (const tk::Point& q : p.outline) {
                        const auto [qx, qy] = toPage(q.x, q.y);
                        cairo_line_to(cr, qx, qy);
                    }
                    cairo_close_path(cr);
                    SetColour(cr, kKeyRed);
                    cairo_set_line_width(cr, 0.6);
                    const double dash[] = {2.0, 1.5};
                    cairo_set_dash(cr, dash, 2, 0);
                    cairo_stroke(cr);
                    cairo_set_dash(cr, nullptr, 0, 0);
                }
                circle(cr, cx, cy, kCircle, kKeyRed, kKeyRed, 0.5);
                Layout n = type.text(std::to_string(number), kFontMark);
                type.show(n, cx - Type::width(n) / 2, cy - Type::height(n) / 2, kWhite);
            } else if (!key || mp->kind != 'B') {
                circle(cr, cx, cy, kCircle, kWhite, kBlack, 0.7);
            }
        }
        // The key's names over everything else of the map, so that no circle covers them.
        for (std::size_t i = 0; key && i < mp->places.size(); ++i) {
            const SheetPlace& p = mp->places[i];
            if (p.x < 0 || !numberOf[i]) {
                continue;
            }
            const Mark mark = markOf(mp->kind, p, scale);
            const auto [cx, cy] = toPage(mark.x, std::max(mark.y, kBand + kCircle / scale));
            Layout label = type.text(p.name, kFontLabel);
            double lx = cx + kCircle + 2;
            if (lx + Type::width(label) > kLeft + mapWidth - 2) {
                lx = cx - kCircle - 2 - Type::width(label);
            }
            type.halo(label, lx, cy - Type::height(label) / 2);
        }
        for (const Entry& e : entries) {
            type.show(e.number, listX + e.dx, y + listTop + e.dy);
            type.show(e.name, listX + e.dx + kNumberColumn, y + listTop + e.dy);
        }
    };
    return b;
}

Block photoBlock(const Type& type, const SheetTask& t, const Surface& photo, Part part) {
    Layout number = type.text(std::to_string(t.number) + ".", kFontBold);
    Block b;
    b.spaceBefore = 14;
    b.tasks = 1;
    if (part == Part::Key) {
        const double textX = kLeft + kNumberColumn;
        Layout question = type.text(t.name, kFontText, kWidth - kNumberColumn);
        Layout answer =
            type.text("→ " + t.choices[static_cast<std::size_t>(t.correct)], kFontBold, kWidth - kNumberColumn);
        const double qh = Type::height(question);
        b.spaceBefore = 8;
        b.height = qh + 2 + Type::height(answer);
        b.draw = [&type, number, question, answer, textX, qh](cairo_t*, double y) {
            type.show(number, kLeft, y);
            type.show(question, textX, y, kGrey);
            type.show(answer, textX, y + qh + 2);
        };
        return b;
    }
    constexpr double kPhotoWidth = 168;
    constexpr double kPhotoMaxHeight = 126;
    double pw = kPhotoWidth;
    double ph = kPhotoWidth * 3 / 4;
    if (photo) {
        const double w = cairo_image_surface_get_width(photo.get());
        const double h = cairo_image_surface_get_height(photo.get());
        ph = pw * h / w;
        if (ph > kPhotoMaxHeight) {
            ph = kPhotoMaxHeight;
            pw = ph * w / h;
        }
    }
    const double photoX = kLeft + kNumberColumn;
    const double textX = photoX + kPhotoWidth + 14;
    const double textWidth = kLeft + kWidth - textX;
    constexpr double kBox = 9.5;
    Layout question = type.text(t.name, kFontBold, textWidth);
    struct Choice {
        Layout text;
        double dy;
    };
    std::vector<Choice> choices;
    double h = Type::height(question) + 6;
    const double lineHeight = Type::height(type.text("Ág", kFontText));
    for (const std::string& c : t.choices) {
        Choice ch{type.text(c, kFontText, textWidth - kBox - 7), h};
        h += std::max(Type::height(ch.text), lineHeight) + 5;
        choices.push_back(std::move(ch));
    }
    b.height = std::max(h - 5, ph);
    const double boxDy = (lineHeight - kBox) / 2;
    b.draw = [=, &type](cairo_t* cr, double y) {
        type.show(number, kLeft, y);
        if (photo) {
            cairo_save(cr);
            cairo_translate(cr, photoX, y);
            cairo_scale(cr, pw / cairo_image_surface_get_width(photo.get()),
                        ph / cairo_image_surface_get_height(photo.get()));
            cairo_set_source_surface(cr, photo.get(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            Layout none = type.text("fotografia chýba", kFontSmall, pw, false, PANGO_ALIGN_CENTER);
            type.show(none, photoX, y + ph / 2 - Type::height(none) / 2, kGrey);
        }
        cairo_new_path(cr);
        cairo_rectangle(cr, photoX, y, pw, ph);
        SetColour(cr, kLight);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
        type.show(question, textX, y);
        for (const Choice& c : choices) {
            cairo_new_path(cr);
            cairo_rectangle(cr, textX, y + c.dy + boxDy, kBox, kBox);
            SetColour(cr, kBlack);
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
            type.show(c.text, textX + kBox + 7, y + c.dy);
        }
    };
    return b;
}

} // namespace

int PicturePageLimit(int tasks) {
    return 4 * std::max(1, (tasks + 9) / 10);
}

std::string RenderPictureSheet(const PictureSheet& sheet, Part part, MapSources& sources, PictureLayout* out) {
    PictureLayout layout;
    const int topic = TopicNumberOf(sheet.request.category, sheet.request.topicInCategory);
    // Every map's source: the readable content that made it, else its picture.
    std::vector<Art> arts;
    for (const SheetMap& m : sheet.maps) {
        Art a;
        // Drawn again when its content and the geodata are there; else (a teacher's own map, an installation
        // without the geodata) its picture.
        if ((a.source = sources.find(topic, m.mapName, m.kind)) && sources.canDraw(*a.source)) {
            a.kind = MapArt::Vector;
        } else if (const auto picture = sources.picture(m.mapName, m.kind)) {
            a.kind = MapArt::Bitmap;
            a.picture = surfaceOf(*picture);
        } else {
            sources.warnings.push_back("mapa " + m.mapName + " sa nenašla ani v obsahu máp, ani v priečinku médií");
        }
        layout.art.push_back(a.kind);
        arts.push_back(std::move(a));
    }
    std::vector<Surface> photos(sheet.tasks.size());
    if (part == Part::Pupil) {
        for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
            if (sheet.tasks[i].kind != 'O') {
                continue;
            }
            if (const auto p = sources.photo(sheet.tasks[i].photo)) {
                photos[i] = surfaceOf(*p);
            } else {
                sources.warnings.push_back("fotografia " + tk::cp1250ToUtf8(sheet.tasks[i].photo) +
                                           " sa nenašla v priečinku BMP/foto");
            }
        }
    }

    const std::string title = std::string(part == Part::Key ? "Riešenie" : "Pracovný list") + " – " +
                              topicText(sheet.request) + " – " + kindTitle();
    Document document(title);
    cairo_t* cr = document.cairo();
    {
        const Type type(cr);
        auto build = [&](double mapWidth) {
            std::vector<Block> blocks;
            if (part == Part::Key) {
                addKeyHeader(type, sheet, blocks);
            } else {
                addHeader(type, sheet, blocks);
            }
            for (std::size_t m = 0; m < sheet.maps.size(); ++m) {
                blocks.push_back(mapBlock(type, sheet, sheet.maps[m], arts[m], sources, mapWidth, part));
            }
            bool first = true;
            for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
                if (sheet.tasks[i].kind != 'O') {
                    continue;
                }
                if (first) {
                    Block heading;
                    Layout h = type.text(part == Part::Key ? "Správne popisy fotografií."
                                                           : "Pri každej fotografii označ správny popis.",
                                         kFontItalic, kWidth);
                    heading.height = Type::height(h);
                    heading.spaceBefore = 16;
                    heading.draw = [&type, h](cairo_t*, double y) { type.show(h, kLeft, y, kGrey); };
                    blocks.push_back(std::move(heading));
                    first = false;
                }
                blocks.push_back(photoBlock(type, sheet.tasks[i], photos[i], part));
            }
            return blocks;
        };
        // The largest maps with which the sheet keeps to its pages and takes at most one page more than the
        // smallest maps would need: big maps, but no pages half empty for their sake.
        const int limit = PicturePageLimit(static_cast<int>(sheet.tasks.size()));
        std::vector<int> pagesOf;
        for (const double width : kMapWidths) {
            int pages = 0;
            bool overflow = false;
            Paginate(build(width), pages, overflow);
            pagesOf.push_back(overflow ? limit + 1 : pages);
        }
        const int fewest = *std::min_element(pagesOf.begin(), pagesOf.end());
        const int target = std::max(fewest, std::min(limit, fewest + 1));
        std::size_t chosen = pagesOf.size() - 1;
        for (std::size_t w = 0; w < pagesOf.size(); ++w) {
            if (pagesOf[w] <= target) {
                chosen = w;
                break;
            }
        }
        layout.mapWidth = kMapWidths[chosen];
        const std::vector<Block> blocks = build(layout.mapWidth);
        const std::vector<Placement> at = Paginate(blocks, layout.pages, layout.overflow);
        std::size_t next = 0;
        for (int page = 1; page <= layout.pages; ++page) {
            DrawPageFrame(type, title, page, layout.pages);
            for (; next < blocks.size() && at[next].page == page; ++next) {
                layout.tasks += blocks[next].tasks;
                cairo_save(cr);
                blocks[next].draw(cr, at[next].y);
                cairo_restore(cr);
            }
            cairo_show_page(cr);
        }
    }
    std::string bytes = document.finish();
    if (out) {
        *out = std::move(layout);
    }
    return bytes;
}

} // namespace kvo::content
