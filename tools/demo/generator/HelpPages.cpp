// The title page and the help pages: the setup page, the authors' page and one page per game kind.
#include "Installation.h"
#include "Theme.h"
#include "Topics.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace kvo::demo {

using namespace theme;

namespace {

struct ButtonNote {
    Icon icon;
    const char* label;
    const char* meaning;
};

struct HelpPage {
    std::string title;
    Icon icon;
    Rgb color;
    std::vector<std::string> steps;
    std::vector<ButtonNote> buttons;
};

constexpr const char* kCloseNote = "Klikni kamkoľvek alebo stlač kláves a pomoc sa zavrie.";

void pageHeader(Canvas& c, const std::string& title, Icon icon, Rgb color) {
    paintScreen(c);
    paintBand(c);
    c.disc(48, 41, 31, color, kWhite, 2);
    drawIcon(c, icon, {30, 23, 36, 36}, kWhite, color);
    TextStyle small;
    small.px = 13;
    small.bold = true;
    small.color = kSoftWhite;
    small.h = HAlign::Left;
    small.wrap = false;
    c.text({94, 10, 400, 18}, "Pomoc  ·  Kvorana Orbenik", small);
    TextStyle big;
    big.px = 30;
    big.bold = true;
    big.color = kWhite;
    big.h = HAlign::Left;
    big.wrap = false;
    big.shadow = kBandTop.darker(0.5);
    c.text({94, 28, 530, 44}, title, big);
}

void pageFooter(Canvas& c) {
    TextStyle s;
    s.px = 13.5;
    s.italic = true;
    s.color = kSoftWhite;
    s.wrap = false;
    c.text({0, 448, 640, 26}, kCloseNote, s);
}

// A header button at a smaller scale, as a picture in the text.
void miniButton(Canvas& c, Icon icon, const char* label, double x, double y, double scale) {
    c.save();
    cairo_translate(c.cr(), x, y);
    cairo_scale(c.cr(), scale, scale);
    // The button's own backdrop is the band; on a help page it stands on a plate of its own.
    c.plate({4, 3, 83, 68}, 12, kButtonBottom);
    const Rect plate{4, 3, 83, 68};
    c.gradientPlate(plate, 12, kButtonTop, kButtonBottom, kButtonEdge, 1.5);
    drawIcon(c, icon, {plate.x, plate.y + 7, plate.w, 32}, kWhite, kButtonBottom);
    TextStyle s;
    s.px = 13.5;
    s.bold = true;
    s.color = kWhite;
    s.wrap = false;
    s.minPx = 10;
    c.text({plate.x + 3, plate.y + 44, plate.w - 6, 19}, label, s);
    c.restore();
}

void drawHelpPage(Canvas& c, const HelpPage& page) {
    pageHeader(c, page.title, page.icon, page.color);
    // The buttons of the screen, two to a row, below the steps.
    const int buttonRows = int(page.buttons.size() + 1) / 2;
    const double legendH = buttonRows * 50.0 + 12;
    const double legendTop = 442 - legendH;
    const Rect body{16, 96, 608, page.buttons.empty() ? 342.0 : legendTop - 104};
    c.softShadow(body, 16, 0.25, 3);
    c.gradientPlate(body, 16, kRow, kRowAlt, kRowEdge, 1);
    // The steps, numbered, sharing the height of the plate.
    TextStyle s;
    s.px = 15.5;
    s.color = kInk;
    s.h = HAlign::Left;
    s.v = VAlign::Middle;
    s.markup = true;
    s.minPx = 12;
    const double top = body.y + 8;
    const double step = (body.h - 16) / double(page.steps.size());
    for (std::size_t i = 0; i < page.steps.size(); ++i) {
        const double y = top + step * double(i);
        badge(c, body.x + 28, y + step / 2, 14, std::to_string(i + 1), page.color, kWhite);
        c.text({body.x + 54, y + 1, body.w - 70, step - 2}, page.steps[i], s);
    }
    if (!page.buttons.empty()) {
        const Rect strip{16, legendTop, 608, legendH};
        c.plate(strip, 16, kPanel, kPanelEdge, 1.5);
        TextStyle n;
        n.px = 14;
        n.color = kWhite;
        n.h = HAlign::Left;
        n.markup = true;
        n.wrap = false;
        n.minPx = 10;
        for (std::size_t i = 0; i < page.buttons.size(); ++i) {
            const ButtonNote& b = page.buttons[i];
            const double x = strip.x + 12 + 300.0 * double(i % 2);
            const double y = strip.y + 6 + 50.0 * double(i / 2);
            miniButton(c, b.icon, b.label, x, y + 2, 0.6);
            c.text({x + 62, y, 226, 50}, std::string("<b>") + b.label + "</b>  " + b.meaning, n);
        }
    }
    pageFooter(c);
}

HelpPage setupPage() {
    return {"Ako nastaviť hru",
            Icon::Help,
            kChosen.darker(0.1),
            {
                "Do bieleho poľa napíš svoje <b>meno</b>. Pod ním sa tvoj výsledok zapíše do tabuľky.",
                "Vyber <b>počet príkladov</b>: 5, 10, 15 alebo 20. Ručička ukáže tvoju voľbu.",
                "Vyber <b>druh hry</b>: Test, Spájačky, Správnosť alebo Obrázkové úlohy. Hore uvidíš ukážku.",
                "Keď je všetko vybrané, objaví sa tlačidlo <b>Pokračuj</b>. Stlač ho a hra sa začne.",
                "Tlačidlo <b>Tlač</b> vytlačí príklady na papier (obrázkové úlohy sa netlačia). "
                "Kliknutím na nadpis hore otvoríš túto pomoc.",
            },
            {
                {Icon::Back, "Späť", "návrat k výberu tém"},
            }};
}

HelpPage testPage() {
    return {"Test",
            Icon::KindTest,
            kindColor(1),
            {
                "Prečítaj si otázku a klikni na jednu z <b>troch odpovedí</b>. O chvíľu príde ďalšia otázka.",
                "Po poslednej otázke uvidíš <b>prehľad</b>. Kliknutím na otázku sa k nej vrátiš a môžeš "
                "odpoveď zmeniť.",
                "Stlač <b>Vyhodnoť</b>: zelená značka znamená správne, červená nesprávne. Klikni na červenú "
                "značku a uvidíš správnu odpoveď.",
                "Tlačidlo <b>Pokračuj</b> zapíše tvoj výsledok do tabuľky najlepších.",
            },
            {
                {Icon::Check, "Vyhodnoť", "kontrola na konci testu"},
                {Icon::New, "Nové", "nový test s inými otázkami"},
                {Icon::Table, "Tabuľka", "najlepšie výsledky"},
                {Icon::Back, "Späť", "koniec hry bez zápisu"},
            }};
}

HelpPage matchingPage() {
    return {"Spájačky",
            Icon::KindMatching,
            kindColor(2),
            {
                "Vľavo sú otázky, vpravo na bielych štítkoch odpovede v <b>pomiešanom</b> poradí.",
                "Chyť štítok myšou a pusť ho na iný štítok: <b>vymenia sa</b>. Tak presuň každú odpoveď "
                "k jej otázke.",
                "Stlač <b>Vyhodnoť</b>. Pri nesprávnom riadku klikni na červenú značku a ukáže sa správna "
                "odpoveď.",
                "<b>Pokračuj</b> ťa privedie na ďalšiu stranu. Po poslednej strane sa výsledok zapíše do tabuľky.",
            },
            {
                {Icon::Check, "Vyhodnoť", "kontrola strany"},
                {Icon::New, "Nové", "iné príklady na strane"},
                {Icon::Table, "Tabuľka", "najlepšie výsledky"},
                {Icon::Back, "Späť", "koniec bez zápisu"},
            }};
}

HelpPage trueFalsePage() {
    return {"Správnosť",
            Icon::KindTrueFalse,
            kindColor(3),
            {
                "Pri každom tvrdení rozhodni, či <b>platí</b>.",
                "Prvé kliknutie na tlačidlo vpravo znamená <b>áno</b> (tvrdenie platí), ďalšie kliknutie ho "
                "prepne na <b>nie</b>.",
                "Tvrdenie, pri ktorom nič nevyberieš, sa počíta ako chyba.",
                "Stlač <b>Vyhodnoť</b>. Klikni na červenú značku a dozvieš sa, či tvrdenie platí. "
                "<b>Pokračuj</b> ťa privedie ďalej.",
            },
            {
                {Icon::Check, "Vyhodnoť", "kontrola strany"},
                {Icon::New, "Nové", "iné tvrdenia na strane"},
                {Icon::Table, "Tabuľka", "najlepšie výsledky"},
                {Icon::Back, "Späť", "koniec bez zápisu"},
            }};
}

HelpPage picturesPage() {
    return {"Obrázkové úlohy",
            Icon::KindPictures,
            kindColor(4),
            {
                "Klikni na úlohu v zozname. Otvorí sa <b>mapa</b> alebo <b>fotografia</b>.",
                "Na mape klikni na miesto, ktoré úloha hľadá: označí ho zástavka. Pri fotografii vyber jeden "
                "z troch popisov.",
                "Tlačidlom <b>Pokračuj</b> sa vrátiš do zoznamu. Úlohu môžeš otvoriť znova a odpoveď zmeniť.",
                "Keď máš vyriešené všetky úlohy, stlač <b>Vyhodnoť</b>. Kliknutím na červenú značku uvidíš "
                "riešenie.",
            },
            {
                {Icon::Check, "Vyhodnoť", "kontrola strany"},
                {Icon::New, "Nové", "iné úlohy na strane"},
                {Icon::Table, "Tabuľka", "najlepšie výsledky"},
                {Icon::Back, "Späť", "koniec bez zápisu"},
            }};
}

void drawAuthorsPage(Canvas& c) {
    pageHeader(c, "O programe", Icon::Info, kPanel.lighter(0.2));
    const Rect body{16, 96, 608, 342};
    c.softShadow(body, 16, 0.25, 3);
    c.gradientPlate(body, 16, kRow, kRowAlt, kRowEdge, 1);
    TextStyle name;
    name.px = 24;
    name.bold = true;
    name.color = kInk;
    name.h = HAlign::Left;
    name.wrap = false;
    c.text({40, 108, 560, 34}, "Kvorana Orbenik", name);
    TextStyle s;
    s.px = 14.5;
    s.color = kInk;
    s.h = HAlign::Left;
    s.v = VAlign::Top;
    s.markup = true;
    // The paragraphs follow one another by their measured heights.
    double y = 144;
    for (const char* para : {
             "Zemepisné hry pre žiakov od 10 do 15 rokov: test, spájačky, správnosť a obrázkové úlohy "
             "z 18 tém v piatich skupinách, s tabuľkou najlepších výsledkov pre každú tému.",
             "Táto ukážková inštalácia je dielom projektu Kvorana Orbenik: všetky obrázky, kurzory a zvuky "
             "vytvoril program <b>kvorana-demo</b> z kódu projektu a z voľných zdrojov uvedených nižšie.",
         }) {
        const double h = c.measure(para, s, 560).second;
        c.text({40, y, 560, h}, para, s);
        y += h + 7;
    }
    TextStyle head;
    head.px = 15;
    head.bold = true;
    head.color = kInk;
    head.h = HAlign::Left;
    head.wrap = false;
    c.text({40, y + 3, 560, 22}, "Použité knižnice, písmo a zdroje s ich licenciami", head);
    y += 28;
    // Two columns: the program's libraries and font on the left, the sources of the pictures and maps on the right.
    const char* libraries[][2] = {
        {"SDL2, SDL2_ttf", "zlib"},
        {"cairo", "LGPL 2.1 alebo MPL 1.1"},
        {"Pango, GLib", "LGPL 2.1+"},
        {"FreeType", "FreeType (FTL)"},
        {"libjpeg-turbo", "IJG a BSD"},
        {"libpng", "licencia libpng"},
        {"inih", "BSD"},
        {"písmo Noto Sans", "SIL OFL 1.1"},
    };
    const char* mapSources[][2] = {
        {"librsvg", "LGPL 2.1+"},
        {"snímky Zeme od NASA", "voľné dielo"},
        {"vlajky: svg-country-flags", "voľné dielo"},
        {"mapy a pobrežia: Natural Earth", "voľné dielo"},
        {"mestá: GeoNames (geonames.org)", "CC BY 4.0"},
        {"rieky Slovenska: GSHHG", "LGPL 3+"},
        {"reliéf: SRTM (NASA), Marble", "LGPL 2.1+"},
        {"zobrazenia máp: PROJ", "MIT"},
    };
    TextStyle item;
    item.px = 12.5;
    item.color = kInk;
    item.h = HAlign::Left;
    item.wrap = false;
    item.markup = true;
    // The longer column's last row ends inside the plate, above its rounded corner.
    const double rows = double(std::max(std::size(libraries), std::size(mapSources)));
    const double step = std::min(17.5, (body.y + body.h - 8 - 17 - y) / (rows - 1));
    auto column = [&](double x, const auto& entries) {
        double row = y;
        for (const auto& l : entries) {
            c.disc(x, row + 8, 2.5, kPanel);
            c.text({x + 9, row, 270, 17}, std::string(l[0]) + "  <span foreground=\"#5b6673\">" + l[1] + "</span>",
                   item);
            row += step;
        }
    };
    column(46, libraries);
    column(336, mapSources);
    pageFooter(c);
}

// The title page: a globe and the program's name; it closes by itself after a while.
void drawTitlePage(Canvas& c) {
    cairo_t* cr = c.cr();
    // A soft radial light behind the globe.
    cairo_pattern_t* sky = cairo_pattern_create_radial(320, 190, 20, 320, 240, 430);
    const Rgb in = kScreen.lighter(0.18);
    const Rgb out = kBandTop;
    cairo_pattern_add_color_stop_rgb(sky, 0, in.r, in.g, in.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, out.r, out.g, out.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // The globe: an ocean sphere, a few rounded lands, the grid of parallels and meridians.
    const double gx = 320;
    const double gy = 168;
    const double gr = 104;
    c.disc(gx + 6, gy + 9, gr, kBandTop.darker(0.4));
    cairo_pattern_t* sea = cairo_pattern_create_radial(gx - 35, gy - 40, 10, gx, gy, gr);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.45, 0.75, 0.95);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.12, 0.42, 0.72);
    cairo_new_sub_path(cr);
    cairo_arc(cr, gx, gy, gr, 0, 2 * kPi);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    c.save();
    cairo_new_sub_path(cr);
    cairo_arc(cr, gx, gy, gr, 0, 2 * kPi);
    cairo_clip(cr);
    const Rgb land = Rgb::hex(0x6DBB5A);
    auto blob = [&](double x, double y, double sx, double sy, double rot) {
        c.save();
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rot);
        cairo_scale(cr, sx, sy);
        cairo_move_to(cr, -1, 0);
        cairo_curve_to(cr, -1, -0.8, -0.2, -1.1, 0.3, -0.7);
        cairo_curve_to(cr, 0.9, -0.4, 1.2, 0.3, 0.6, 0.6);
        cairo_curve_to(cr, 0.1, 1.0, -0.5, 0.9, -1, 0);
        cairo_close_path(cr);
        c.restore();
        c.setColor(land);
        cairo_fill(cr);
    };
    blob(gx - 48, gy - 38, 42, 30, 0.4);
    blob(gx - 22, gy + 40, 26, 44, -0.2);
    blob(gx + 42, gy - 30, 50, 34, -0.3);
    blob(gx + 58, gy + 42, 24, 20, 0.6);
    c.setColor(kWhite, 0.35);
    cairo_set_line_width(cr, 1.5);
    for (int k = -2; k <= 2; ++k) {
        const double y = gy + k * gr * 0.38;
        const double half = std::sqrt(std::max(0.0, gr * gr - (y - gy) * (y - gy)));
        cairo_move_to(cr, gx - half, y);
        cairo_line_to(cr, gx + half, y);
    }
    cairo_stroke(cr);
    for (double k : {0.0, 0.45, 0.8}) {
        c.save();
        cairo_translate(cr, gx, gy);
        cairo_scale(cr, std::max(k, 0.001), 1.0);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, gr, 0, 2 * kPi);
        c.restore();
        cairo_stroke(cr);
    }
    c.restore();
    c.setColor(kWhite, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, gx, gy, gr, 0, 2 * kPi);
    cairo_stroke(cr);

    TextStyle title;
    title.px = 50;
    title.bold = true;
    title.color = kWhite;
    title.wrap = false;
    title.shadow = kBandTop.darker(0.6);
    c.text({0, 284, 640, 64}, "Kvorana Orbenik", title);
    TextStyle sub;
    sub.px = 19;
    sub.color = kSoftWhite;
    sub.wrap = false;
    c.text({0, 346, 640, 28}, "Zemepisné hry pre žiakov", sub);

    // What the program holds: the four kinds of games as a legend line under the subtitle, each a small symbol
    // in its colour before its name in plain letters, with dots between them. Nothing here is framed or filled
    // like a button: the title page only tells, and any click closes it.
    TextStyle name;
    name.px = 14;
    name.color = kSoftWhite;
    name.wrap = false;
    name.h = HAlign::Left;
    const double icon = 20;
    const double iconGap = 6;
    const double itemGap = 26;
    double total = -itemGap;
    for (int kind = 1; kind <= 4; ++kind) {
        total += icon + iconGap + c.measure(kindName(kind), name).first + itemGap;
    }
    double x = std::round((640 - total) / 2);
    const double y = 392;
    for (int kind = 1; kind <= 4; ++kind) {
        if (kind > 1) {
            c.disc(x - itemGap / 2, y + icon / 2, 1.8, kSoftWhite);
        }
        drawIcon(c, kindIcon(kind), {x, y, icon, icon}, kindColor(kind).lighter(0.45), kBandTop);
        x += icon + iconGap;
        const double w = c.measure(kindName(kind), name).first;
        c.text({x, y - 2, w + 2, icon + 4}, kindName(kind), name);
        x += w + itemGap;
    }
    TextStyle hint;
    hint.px = 13.5;
    hint.italic = true;
    hint.color = kSoftWhite;
    hint.wrap = false;
    c.text({0, 440, 640, 26}, "Klikni alebo stlač kláves.", hint);
}

} // namespace

PictureTable titlePictures() {
    return {{"title.bmp", 640, 480, drawTitlePage}};
}

PictureTable helpPictures() {
    PictureTable table;
    table.push_back({"setup.bmp", 640, 480, [](Canvas& c) { drawHelpPage(c, setupPage()); }});
    table.push_back({"autori.bmp", 640, 480, drawAuthorsPage});
    table.push_back({"1.bmp", 640, 480, [](Canvas& c) { drawHelpPage(c, testPage()); }});
    table.push_back({"2.bmp", 640, 480, [](Canvas& c) { drawHelpPage(c, matchingPage()); }});
    table.push_back({"3.bmp", 640, 480, [](Canvas& c) { drawHelpPage(c, trueFalsePage()); }});
    table.push_back({"4.bmp", 640, 480, [](Canvas& c) { drawHelpPage(c, picturesPage()); }});
    return table;
}

} // namespace kvo::demo
