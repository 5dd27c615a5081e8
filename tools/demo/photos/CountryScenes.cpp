// Settlements and population, Slovakia (its coat of arms, weather instruments, landscapes), the economy and
// the road signs of Slovak towns.
#include "Scenes.h"

#include <array>
#include <cmath>

namespace kvo::photos::scene {

using namespace paint;

// ---- Settlements and population ------------------------------------------------------------------------------

void pyramid(cairo_t* cr) {
    background(cr, Col::hex(0xF6F8FA), Col::hex(0xE6ECF2));
    for (int i = 0; i < 10; ++i) {
        const double y = 300 - i * 27;
        const double w = 210 - i * 19 - (i > 6 ? (i - 6) * 12 : 0);
        fillRect(cr, 312 - w, y, w - 2, 23, Col::hex(0x3F7FD0));
        fillRect(cr, 314, y, w - 2 + (i > 6 ? 6 : 0), 23, Col::hex(0xE0504A));
        text(cr, 40, y + 11, std::to_string(i * 10), 12, Col::hex(0x333333), false, Align::Left);
    }
    text(cr, 150, 30, "muži", 16, Col::hex(0x3F7FD0), true);
    text(cr, 475, 30, "ženy", 16, Col::hex(0xE0504A), true);
}

void city(cairo_t* cr) {
    sky(cr);
    ground(cr, 300, Col::hex(0x6A6A66));
    for (int i = 0; i < 11; ++i) {
        const double h = 110 + (i * 71) % 170;
        const double x = 10 + i * 56;
        fillRect(cr, x, 300 - h, 50, h, i % 2 ? Col::hex(0x4A6A8A) : Col::hex(0x6A7A8A));
        for (int r = 0; r < int(h / 20) - 1; ++r) {
            for (int c = 0; c < 3; ++c) {
                fillRect(cr, x + 6 + c * 15, 300 - h + 8 + r * 20, 9, 10, Col::hex(0xBFE0F8));
            }
        }
    }
}

void village(cairo_t* cr) {
    sky(cr);
    ground(cr, 220);
    fillRect(cr, 0, 220, kWidth, 30, Col::hex(0xC8B060));
    // The church.
    fillRect(cr, 280, 150, 60, 110, kWhite);
    polygon(cr, {272, 150, 310, 85, 348, 150}, Col::hex(0x8A3A2A));
    line(cr, 310, 85, 310, 60, kBlack, 3);
    line(cr, 300, 70, 320, 70, kBlack, 3);
    house(cr, 80, 290, 90, 60, Col::hex(0xF2E6C8), Col::hex(0xB8462A));
    house(cr, 420, 300, 90, 60, Col::hex(0xF6F0DC), Col::hex(0xA83E28));
    house(cr, 190, 320, 70, 50, Col::hex(0xEEE2C0), Col::hex(0xB8462A));
    tree(cr, 560, 320, 1.2);
    tree(cr, 40, 320, 1.0);
}

void housingEstate(cairo_t* cr) {
    sky(cr);
    ground(cr, 300);
    for (int b = 0; b < 3; ++b) {
        const double x = 30 + b * 200;
        const double h = 200 - (b % 2) * 40;
        fillRect(cr, x, 300 - h, 170, h, Col::hex(0xE0DAD0));
        for (int r = 0; r < int(h / 22); ++r) {
            for (int c = 0; c < 6; ++c) {
                fillRect(cr, x + 10 + c * 27, 300 - h + 8 + r * 22, 16, 11, Col::hex(0x7A9AB8));
            }
        }
    }
}

void populationGrowth(cairo_t* cr) {
    background(cr, Col::hex(0xF6F8FA), Col::hex(0xE6ECF2));
    const double x0 = 80;
    const double y0 = 300;
    const double w = 500;
    const double h = 260;
    line(cr, x0, y0, x0 + w, y0, kBlack, 2);
    line(cr, x0, y0, x0, y0 - h, kBlack, 2);
    // Years 1800 .. 2020 and billions of people 0 .. 8.
    auto px = [&](double year) { return x0 + (year - 1800) / 220 * w; };
    auto py = [&](double billions) { return y0 - billions / 8.5 * h; };
    for (int year : {1800, 1900, 2000}) {
        text(cr, px(year), y0 + 18, std::to_string(year), 15, kBlack);
    }
    for (int b : {2, 4, 6, 8}) {
        text(cr, x0 - 10, py(b), std::to_string(b) + " mld.", 13, kBlack, false, Align::Right);
        line(cr, x0 - 4, py(b), x0 + w, py(b), Col::hex(0xCCD4DC), 1);
    }
    const std::array<std::array<double, 2>, 9> data{{{1800, 1.0},
                                                     {1850, 1.26},
                                                     {1900, 1.65},
                                                     {1930, 2.07},
                                                     {1950, 2.5},
                                                     {1970, 3.7},
                                                     {1990, 5.3},
                                                     {2010, 6.9},
                                                     {2020, 7.8}}};
    setColor(cr, kRed);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, px(data[0][0]), py(data[0][1]));
    for (const auto& d : data) {
        cairo_line_to(cr, px(d[0]), py(d[1]));
    }
    cairo_stroke(cr);
}

// ---- Slovakia ------------------------------------------------------------------------------------------------

namespace {

// The outline of the Slovak coat of arms' shield.
void shieldPath(cairo_t* cr) {
    cairo_move_to(cr, 212, 30);
    cairo_line_to(cr, 412, 30);
    cairo_line_to(cr, 412, 190);
    cairo_curve_to(cr, 412, 270, 330, 300, 312, 320);
    cairo_curve_to(cr, 294, 300, 212, 270, 212, 190);
    cairo_close_path(cr);
}

} // namespace

void coatOfArms(cairo_t* cr) {
    background(cr, Col::hex(0xEEF2F6), Col::hex(0xD8E0E8));
    // The shield: red, with the white double cross on the middle of three blue hills.
    shieldPath(cr);
    setColor(cr, Col::hex(0xEE1C25));
    cairo_fill_preserve(cr);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    shieldPath(cr);
    cairo_clip(cr);
    disc(cr, 242, 302, 52, Col::hex(0x0B4EA2));
    disc(cr, 382, 302, 52, Col::hex(0x0B4EA2));
    disc(cr, 312, 292, 62, Col::hex(0x0B4EA2));
    cairo_restore(cr);
    fillRect(cr, 302, 62, 20, 172, kWhite);
    fillRect(cr, 266, 100, 92, 18, kWhite);
    fillRect(cr, 250, 150, 124, 20, kWhite);
}

void thermometer(cairo_t* cr) {
    background(cr, Col::hex(0xEEF2F6), Col::hex(0xD8E0E8));
    roundRect(cr, 262, 20, 100, 305, 14, kWhite, 2, Col::hex(0x8899AA));
    roundRect(cr, 303, 40, 18, 230, 9, Col::hex(0xE8EEF2), 1, Col::hex(0x8899AA));
    disc(cr, 312, 285, 20, kRed);
    fillRect(cr, 306, 150, 12, 135, kRed);
    for (int i = 0; i <= 6; ++i) {
        const double y = 260 - i * 35;
        line(cr, 322, y, 336, y, kBlack, 2);
        text(cr, 340, y, std::to_string(-20 + i * 10), 13, kBlack, false, Align::Left);
    }
    text(cr, 282, 50, "°C", 16, kBlack, true);
}

void rainGauge(cairo_t* cr) {
    sky(cr);
    ground(cr, 300);
    fillRect(cr, 304, 200, 16, 100, Col::hex(0x7A6A5A));
    fillRect(cr, 272, 80, 80, 125, Col::hex(0xE6EAEE));
    polygon(cr, {262, 60, 362, 60, 325, 95, 299, 95}, Col::hex(0xB8C0C8), 2, Col::hex(0x6A7480));
    fillRect(cr, 282, 150, 60, 50, Col::hex(0x7FBCEC));
    for (int i = 0; i < 6; ++i) {
        line(cr, 272, 100 + i * 18, 284, 100 + i * 18, kBlack, 1.5);
    }
    cloud(cr, 200, 30, 0.9, Col::hex(0xB8C4D0));
    for (int i = 0; i < 6; ++i) {
        line(cr, 220 + i * 25, 50, 212 + i * 25, 72, Col::hex(0x3F7FC0), 2);
    }
}

void anemometer(cairo_t* cr) {
    sky(cr);
    ground(cr, 300);
    fillRect(cr, 306, 120, 12, 180, Col::hex(0x7A7A7A));
    for (int i = 0; i < 3; ++i) {
        const double a = i * 2 * kPi / 3 + 0.4;
        const double ex = 312 + std::cos(a) * 110;
        const double ey = 115 + std::sin(a) * 30;
        line(cr, 312, 115, ex, ey, Col::hex(0x555555), 5);
        cairo_save(cr);
        cairo_translate(cr, ex, ey);
        disc(cr, 0, 0, 22, Col::hex(0xD8D8D8));
        disc(cr, 5, 0, 15, Col::hex(0x8A8A8A));
        cairo_restore(cr);
    }
    disc(cr, 312, 115, 9, Col::hex(0x444444));
    for (int i = 0; i < 3; ++i) {
        line(cr, 30, 60 + i * 30, 130, 60 + i * 30, kWhite, 3);
    }
}

void physicalMap(cairo_t* cr, int area) {
    background(cr, Col::hex(0x7DC266), Col::hex(0x7DC266));
    polygon(cr, {0, 0, 420, 0, 390, 90, 300, 150, 170, 170, 0, 190}, Col::hex(0xE8D67A));
    polygon(cr, {0, 0, 330, 0, 280, 70, 150, 110, 0, 120}, Col::hex(0xB87A3A));
    polygon(cr, {0, 0, 190, 0, 150, 45, 0, 60}, Col::hex(0x8A4E22));
    polygon(cr, {480, 345, 540, 250, 625, 200, 625, 345}, Col::hex(0x6AAAE0));
    cairo_save(cr);
    cairo_translate(cr, 430, 110);
    cairo_scale(cr, 1.6, 1);
    disc(cr, 0, 0, 30, Col::hex(0x6AAAE0));
    cairo_restore(cr);
    setColor(cr, Col::hex(0x3F88D0));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 140, 60);
    cairo_curve_to(cr, 220, 160, 380, 220, 540, 290);
    cairo_stroke(cr);
    switch (area) {
    case 0:
        pointer(cr, 200, 330, 280, 250);
        break;
    case 1:
        pointer(cr, 330, 220, 130, 70);
        break;
    default:
        pointer(cr, 560, 30, 440, 105);
        break;
    }
}

void cave(cairo_t* cr) {
    background(cr, Col::hex(0x2A2018), Col::hex(0x3A2E22));
    const Col stone = Col::hex(0xD8C8A8);
    for (int i = 0; i < 12; ++i) {
        const double x = 20 + i * 52;
        const double len = 60 + (i * 37) % 90;
        polygon(cr, {x - 14, 0, x, len, x + 14, 0}, stone.mix(kBlack, (i % 3) * 0.1));
    }
    for (int i = 0; i < 9; ++i) {
        const double x = 50 + i * 66;
        const double len = 40 + (i * 53) % 80;
        polygon(cr, {x - 18, 345, x, 345 - len, x + 18, 345}, stone.mix(kBlack, (i % 2) * 0.15));
    }
    fillRect(cr, 300, 150, 30, 160, stone.mix(kBlack, 0.05));
}

void tarnLake(cairo_t* cr) {
    sky(cr);
    mountain(cr, 120, 250, 300, 200, Col::hex(0x8A8478), true);
    mountain(cr, 330, 250, 340, 230, Col::hex(0x7A746A), true);
    mountain(cr, 520, 250, 280, 180, Col::hex(0x8A8478), true);
    ground(cr, 240, Col::hex(0x6A8A4A));
    cairo_save(cr);
    cairo_translate(cr, 312, 285);
    cairo_scale(cr, 3.2, 1);
    disc(cr, 0, 0, 45, Col::hex(0x1F4F80));
    cairo_restore(cr);
    for (int i = 0; i < 8; ++i) {
        disc(cr, 40 + i * 80, 330 - (i % 2) * 12, 14, Col::hex(0x2E5A2E));
    }
}

// ---- The economy ---------------------------------------------------------------------------------------------

void tractor(cairo_t* cr, double x, double y) {
    fillRect(cr, x, y - 50, 90, 30, Col::hex(0xC82020));
    fillRect(cr, x + 50, y - 90, 40, 42, Col::hex(0xC82020));
    fillRect(cr, x + 56, y - 84, 28, 22, Col::hex(0xBFE0F8));
    disc(cr, x + 70, y - 18, 26, Col::hex(0x222222));
    disc(cr, x + 70, y - 18, 10, Col::hex(0xBBBBBB));
    disc(cr, x + 10, y - 10, 16, Col::hex(0x222222));
    disc(cr, x + 10, y - 10, 6, Col::hex(0xBBBBBB));
}

void farming(cairo_t* cr) {
    sky(cr);
    ground(cr, 170, Col::hex(0xE0B840));
    for (int i = 0; i < 12; ++i) {
        line(cr, 0, 180 + i * 14, kWidth, 175 + i * 14, Col::hex(0xC89A28), 3);
    }
    tractor(cr, 250, 300);
}

void vineyard(cairo_t* cr) {
    sky(cr);
    polygon(cr, {0, 345, 0, 150, 625, 70, 625, 345}, Col::hex(0x8AB850));
    for (int r = 0; r < 5; ++r) {
        line(cr, 0, 190 + r * 35, kWidth, 110 + r * 35, Col::hex(0x4E7A2A), 8);
    }
    for (int i = 0; i < 14; ++i) {
        const double x = 280 + (i % 4) * 14 + (i / 4) * 7;
        const double y = 230 + (i / 4) * 18;
        disc(cr, x, y, 10, Col::hex(0x5A2A6A));
    }
    polygon(cr, {270, 220, 310, 190, 350, 220, 310, 230}, Col::hex(0x3E8E3A));
    // A large bunch in front.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5 - r; ++c) {
            disc(cr, 470 + c * 26 + r * 13, 200 + r * 24, 13, Col::hex(0x5A2A6A));
        }
    }
    polygon(cr, {470, 190, 520, 150, 560, 170, 580, 195}, Col::hex(0x3E8E3A));
}

void carFactory(cairo_t* cr) {
    background(cr, Col::hex(0xDCE2E8), Col::hex(0xB8C0C8));
    for (int i = 0; i < 6; ++i) {
        line(cr, i * 110, 0, i * 110 + 40, 60, Col::hex(0x8A949E), 6);
    }
    fillRect(cr, 0, 260, kWidth, 85, Col::hex(0x6A7078));
    fillRect(cr, 0, 250, kWidth, 14, Col::hex(0xE0A020));
    // A car on the assembly line.
    roundRect(cr, 180, 170, 270, 60, 18, Col::hex(0x2A5ACA));
    polygon(cr, {240, 172, 280, 120, 380, 120, 415, 172}, Col::hex(0x2A5ACA));
    polygon(cr, {255, 170, 287, 130, 330, 130, 330, 170}, Col::hex(0xBFE0F8));
    polygon(cr, {340, 170, 340, 130, 375, 130, 400, 170}, Col::hex(0xBFE0F8));
    disc(cr, 235, 232, 26, Col::hex(0x222222));
    disc(cr, 395, 232, 26, Col::hex(0x222222));
    // A robot arm.
    fillRect(cr, 520, 200, 40, 52, Col::hex(0xE87A1A));
    line(cr, 540, 200, 500, 120, Col::hex(0xE87A1A), 14);
    line(cr, 500, 120, 440, 150, Col::hex(0xE87A1A), 10);
}

void train(cairo_t* cr) {
    sky(cr);
    ground(cr, 280);
    fillRect(cr, 0, 270, kWidth, 10, Col::hex(0x6A5A4A));
    line(cr, 0, 268, kWidth, 268, Col::hex(0x444444), 3);
    for (int c = 0; c < 3; ++c) {
        const double x = 20 + c * 200;
        roundRect(cr, x, 170, 185, 92, 10, c == 0 ? Col::hex(0xC82020) : Col::hex(0x2A6ACA));
        for (int w = 0; w < 4; ++w) {
            fillRect(cr, x + 14 + w * 43, 185, 30, 28, Col::hex(0xBFE0F8));
        }
        disc(cr, x + 35, 264, 11, Col::hex(0x222222));
        disc(cr, x + 150, 264, 11, Col::hex(0x222222));
    }
    line(cr, 0, 150, kWidth, 150, Col::hex(0x333333), 2);
    line(cr, 90, 150, 70, 170, Col::hex(0x333333), 3);
}

void ship(cairo_t* cr) {
    sky(cr);
    fillRect(cr, 0, 230, kWidth, 115, kSea);
    polygon(cr, {120, 200, 520, 200, 480, 262, 150, 262}, Col::hex(0x2A2A3A));
    fillRect(cr, 180, 150, 200, 50, kWhite);
    for (int i = 0; i < 6; ++i) {
        fillRect(cr, 192 + i * 31, 162, 18, 14, Col::hex(0x3A5A8A));
    }
    fillRect(cr, 410, 110, 34, 90, Col::hex(0xC82020));
    for (int i = 0; i < 5; ++i) {
        line(cr, 40 + i * 120, 290, 100 + i * 120, 290, Col::hex(0x8AC0F0), 3);
    }
}

void plane(cairo_t* cr) {
    sky(cr);
    cloud(cr, 60, 270, 1.0);
    cloud(cr, 460, 60, 0.8);
    roundRect(cr, 120, 160, 400, 50, 25, kWhite, 2, Col::hex(0x8899AA));
    polygon(cr, {280, 185, 380, 185, 300, 300, 260, 300}, Col::hex(0xDDE4EA), 2, Col::hex(0x8899AA));
    polygon(cr, {280, 185, 380, 185, 320, 80, 290, 80}, Col::hex(0xDDE4EA), 2, Col::hex(0x8899AA));
    polygon(cr, {130, 170, 110, 110, 150, 110, 175, 168}, Col::hex(0x2A5ACA));
    for (int i = 0; i < 9; ++i) {
        disc(cr, 210 + i * 30, 178, 5, Col::hex(0x3A5A8A));
    }
}

void truck(cairo_t* cr) {
    sky(cr);
    ground(cr, 260);
    fillRect(cr, 0, 255, kWidth, 50, Col::hex(0x555555));
    for (int i = 0; i < 6; ++i) {
        fillRect(cr, 20 + i * 110, 278, 50, 5, kWhite);
    }
    fillRect(cr, 110, 130, 300, 120, Col::hex(0xE0E4E8));
    fillRect(cr, 410, 170, 100, 80, Col::hex(0x2A6ACA));
    fillRect(cr, 440, 180, 60, 35, Col::hex(0xBFE0F8));
    for (double x : {160.0, 210.0, 360.0, 470.0}) {
        disc(cr, x, 255, 22, Col::hex(0x222222));
        disc(cr, x, 255, 8, Col::hex(0xAAAAAA));
    }
}

void mine(cairo_t* cr) {
    sky(cr);
    ground(cr, 280, Col::hex(0x7A7A6A));
    // The headframe with its two wheels over the shaft.
    line(cr, 200, 282, 270, 70, Col::hex(0x5A5A60), 10);
    line(cr, 340, 282, 270, 70, Col::hex(0x5A5A60), 10);
    line(cr, 220, 200, 320, 200, Col::hex(0x5A5A60), 6);
    line(cr, 240, 140, 300, 140, Col::hex(0x5A5A60), 6);
    line(cr, 270, 70, 420, 282, Col::hex(0x5A5A60), 8);
    for (double x : {250.0, 290.0}) {
        setColor(cr, Col::hex(0x3A3A40));
        cairo_set_line_width(cr, 5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 70, 24, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    fillRect(cr, 420, 210, 160, 72, Col::hex(0xA07050));
    polygon(cr, {440, 290, 560, 290, 550, 250, 450, 250}, Col::hex(0x555560));
    polygon(cr, {455, 252, 480, 232, 510, 228, 540, 238, 548, 252}, Col::hex(0x151515));
    disc(cr, 465, 292, 10, Col::hex(0x222222));
    disc(cr, 535, 292, 10, Col::hex(0x222222));
}

void timber(cairo_t* cr) {
    sky(cr);
    ground(cr, 200, Col::hex(0x6A8A4A));
    for (int i = 0; i < 14; ++i) {
        conifer(cr, 10 + i * 46, 205, 1.3);
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6 - r; ++c) {
            const double x = 150 + c * 56 + r * 28;
            const double y = 310 - r * 48;
            disc(cr, x, y, 25, Col::hex(0x8A5A30));
            disc(cr, x, y, 18, Col::hex(0xE0B07A));
            disc(cr, x, y, 5, Col::hex(0xB8804A));
        }
    }
}

void euroCoin(cairo_t* cr) {
    background(cr, Col::hex(0xEEF2F6), Col::hex(0xD8E0E8));
    disc(cr, 312, 172, 140, Col::hex(0xD8B040));
    disc(cr, 312, 172, 100, Col::hex(0xC8CCD0));
    text(cr, 312, 172, "€", 130, Col::hex(0x6A6E72), true);
}

void cableCar(cairo_t* cr) {
    sky(cr);
    mountain(cr, 470, 345, 500, 310, Col::hex(0x8A8478), true);
    mountain(cr, 120, 345, 360, 170, Col::hex(0x6A8A4A), false);
    line(cr, 40, 300, 560, 60, Col::hex(0x222222), 2);
    line(cr, 40, 312, 560, 72, Col::hex(0x222222), 2);
    for (double t : {0.3, 0.65}) {
        const double x = 40 + t * 520;
        const double y = 300 - t * 240;
        line(cr, x, y, x, y + 30, Col::hex(0x222222), 3);
        roundRect(cr, x - 26, y + 28, 52, 46, 8, kRed);
        fillRect(cr, x - 18, y + 36, 36, 18, Col::hex(0xBFE0F8));
    }
}

// ---- Road signs of Slovak towns ------------------------------------------------------------------------------

void townSign(cairo_t* cr, const std::string& name) {
    sky(cr);
    ground(cr, 250);
    polygon(cr, {230, 345, 290, 250, 335, 250, 395, 345}, Col::hex(0x5A5A5A));
    fillRect(cr, 150, 150, 10, 160, Col::hex(0x888C90));
    fillRect(cr, 465, 150, 10, 160, Col::hex(0x888C90));
    roundRect(cr, 80, 50, 465, 130, 6, kWhite, 0);
    roundRect(cr, 90, 60, 445, 110, 4, kWhite, 6, kBlack);
    const double px = name.size() > 14 ? 36 : 46;
    text(cr, 312, 115, name, px, kBlack, true);
}

} // namespace kvo::photos::scene
