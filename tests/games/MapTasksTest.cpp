// The map task screens: clicking places on the map point screen (W and V) and areas on the drawing surface (B by
// coloured regions, P by outlines), the flags, reopening an answered task and the solution view.
#include "GameFixture.h"
#include "base/Encoding.h"
#include "games/pictures/UFoto.h"
#include "games/pictures/UFotoLayout.h"
#include "games/pictures/UObrazek.h"
#include "games/pictures/UObrazekLayout.h"
#include "games/pictures/UObrazky.h"
#include "games/pictures/UObrazkyLayout.h"
#include "games/pictures/UPlocha.h"
#include "results/UTabulka.h"
#include "results/UTabulkaLayout.h"
#include "toolkit/Canvas.h"
#include "ui/GameScreenLayout.h"

#include <cstdlib>
#include <optional>

using namespace kvo;
namespace G = kvo::layout::game;
namespace O = kvo::layout::obrazky;
namespace M = kvo::layout::mapa;

namespace {

std::string num3(int v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), '0') + s;
}

constexpr tk::Color kSea = tk::rgb(40, 90, 200);
constexpr tk::Color kLandA = tk::rgb(200, 180, 90);
constexpr tk::Color kLandB = tk::rgb(90, 170, 60);

// Topic 13 (group 4, button 2) has maps only. Its file holds one section of the kind a test asks for.
class MapTasks : public kvotest::GameFixture {
protected:
    MapTasks() : GameFixture(kvotest::TestInstall::Media::DemoCopy) {}

    TwndObrazky* list() { return program->screens.wndObrazky.get(); }
    TwndObrazek* points() { return program->screens.wndObrazek.get(); }
    TwndPlocha* surface() { return program->screens.wndPlocha.get(); }

    void writeSection(const std::string& kindLine, const std::vector<std::string>& entries) {
        std::string s = "[1]\n" + kindLine + "\nmapa\n" + tk::W("Nájdi") + "\n";
        for (const auto& e : entries) {
            s += e + "\n";
        }
        install.writeData("13.dat", s, true);
    }
    // Starts a game of 5 on topic 13 and opens row 1, after `arrange` has fixed which place is right.
    void startAndOpen(const std::function<void(obr::TOtazka&)>& arrange = {}) {
        startGame(GameKind::Pictures, 5, "Jana", 4, 2);
        ASSERT_EQ(top(), list());
        if (arrange) {
            arrange(list()->Task(1));
        }
        click(O::lbOt(1));
    }
    void moveOn() {
        click(M::Pokr);
        advance(200);
    }
};

// W and V places on a line: place k at (60 + 40k, 240).
std::vector<std::string> wEntries(int n) {
    std::vector<std::string> out;
    for (int k = 0; k < n; ++k) {
        out.push_back(num3(60 + 40 * k) + " 240 " + tk::W("Miesto ") + std::to_string(k));
    }
    return out;
}

} // namespace

TEST_F(MapTasks, AWTaskShowsEveryPlaceAndTheLastClickCounts) {
    writeSection("W", wEntries(12));
    install.writePicture("BMP/mapy/mapa.bmp", tk::Bitmap(640, 480, kSea));
    startAndOpen();
    ASSERT_EQ(top(), points());
    for (int p = 0; p < M::kPointCount; ++p) {
        EXPECT_EQ(points()->Points[static_cast<std::size_t>(p)]->visible(), p < 12) << "point " << p + 1;
    }
    const obr::TOtazka& task = list()->Task(1);
    const int right = task.Correct;
    const int other = (right + 5) % 12;
    click(60 + 40 * right + 9, 240);
    click(60 + 40 * right, 240 - 9);
    EXPECT_FALSE(task.Answered()) << "a click beside a place's 15x15 area is no answer";
    EXPECT_FALSE(points()->Flag1.visible());
    click(60 + 40 * other, 240);
    EXPECT_TRUE(points()->Pokr.Out()) << "the first answer rolls continue in";
    click(60 + 40 * right, 241);
    EXPECT_EQ(task.Chosen, right);
    EXPECT_TRUE(points()->Flag1.visible());
    EXPECT_EQ(points()->Flag1.left(), 60 + 40 * right) << "the flag stands on the place's point";
    moveOn();
    EXPECT_EQ(top(), list());
    EXPECT_FALSE(points()->Pozadi.pictureInMemory()) << "the closed task's map is given back";
    // Reopened: the flag is there at once and continue rests on its last frame.
    click(O::lbOt(1));
    EXPECT_TRUE(points()->Flag1.visible());
    EXPECT_TRUE(points()->Pokr.enabled());
}

TEST_F(MapTasks, AnEmptyEntryLineLeavesItsMapOutInsteadOfMakingAPlaceAtTheCorner) {
    // Section [1] has an empty line among its places, [2] is sound: every task comes from [2].
    std::vector<std::string> broken = wEntries(6);
    broken.insert(broken.begin() + 2, "");
    struct Section {
        const char* header;
        const char* map;
        std::vector<std::string> entries;
    };
    std::string s;
    for (const Section& section : {Section{"[1]", "mapa", broken}, Section{"[2]", "mapa2", wEntries(6)}}) {
        s += std::string(section.header) + "\nW\n" + section.map + "\n" + tk::W("Nájdi") + "\n";
        for (const auto& e : section.entries) {
            s += e + "\n";
        }
    }
    install.writeData("13.dat", s, true);
    install.writePicture("BMP/mapy/mapa.bmp", tk::Bitmap(640, 480, kSea));
    install.writePicture("BMP/mapy/mapa2.bmp", tk::Bitmap(640, 480, kSea));
    startAndOpen();
    ASSERT_EQ(top(), points());
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(list()->Task(row).MapName, "mapa2") << "row " << row;
    }
    int shown = 0;
    for (const auto& point : points()->Points) {
        shown += point->visible() ? 1 : 0;
        EXPECT_FALSE(point->visible() && point->left() < 20 && point->top() < 20) << "no place at the map's corner";
    }
    EXPECT_EQ(shown, 6);
    click(3, 3);
    EXPECT_FALSE(list()->Task(1).Answered()) << "the sea in the corner is no place";
    EXPECT_FALSE(points()->Flag1.visible());
}

TEST_F(MapTasks, AVTaskRevealsOnlyItsPlacesAndItsFirstPointIsRight) {
    std::vector<std::string> entries;
    for (int k = 0; k < 10; ++k) {
        const int x = 50 + 60 * k;
        entries.push_back(num3(x - 10) + " 230 20 20 " + num3(x) + " 240 " + tk::W("Miesto ") + std::to_string(k));
    }
    writeSection("V 4", entries);
    install.writePicture("BMP/mapy/mapa_e.bmp", tk::Bitmap(640, 480, tk::kWhite));
    install.writePicture("BMP/mapy/mapa_f.bmp", tk::Bitmap(640, 480, kLandA));
    startAndOpen();
    ASSERT_EQ(top(), points());
    const obr::TOtazka& task = list()->Task(1);
    ASSERT_EQ(task.PointCount, 4);
    int revealed = 0;
    for (int k = 0; k < 10; ++k) {
        revealed += points()->Pozadi.picture().pixel(50 + 60 * k, 240) == tk::displayColour(kLandA) ? 1 : 0;
    }
    EXPECT_EQ(revealed, 4) << "only the four places' surroundings come from the filled map";
    EXPECT_EQ(points()->Pozadi.picture().pixel(320, 400), tk::kWhite);
    EXPECT_FALSE(points()->Points[4]->visible());
    const auto& first = *points()->Points[0];
    click(first.left() + 7, first.top() + 7);
    EXPECT_EQ(task.Chosen, task.Correct);
    EXPECT_EQ(task.Correct, 0);
    // The map is white under continue: the white strip is used.
    EXPECT_TRUE(points()->Pokr.Out());
}

TEST_F(MapTasks, ABRegionClickIsJudgedByTheConnectedAreaOfItsColour) {
    // Land A on the left with place 0; land B on the right with places 1 and 2; an islet of land A in the sea
    // with no place.
    tk::Bitmap map(640, 480, kSea);
    {
        tk::Canvas c(map);
        c.fillRect(tk::Rect{20, 100, 200, 300}, kLandA);
        c.fillRect(tk::Rect{400, 60, 200, 400}, kLandB);
        c.fillRect(tk::Rect{280, 400, 40, 40}, kLandA);
    }
    install.writePicture("BMP/mapy/mapa.bmp", map);
    writeSection("B", {tk::W("100 240 Západ"), tk::W("500 100 Sever"), tk::W("500 400 Juh"), tk::W("550 200 Stred"),
                       tk::W("550 300 Východ")});
    // Row 1's task made the south, so that the right place shares its area with another place.
    startAndOpen([](obr::TOtazka& t) { t.Correct = 2; });
    ASSERT_EQ(top(), surface());
    moveTo(320, 200);
    EXPECT_EQ(surface()->Pozadi.cursor, tk::CursorArrow) << "the sea is no place's colour";
    click(320, 200);
    EXPECT_FALSE(surface()->Flag1.visible()) << "a click where nothing can be judged does nothing";
    moveTo(450, 300);
    EXPECT_EQ(surface()->Pozadi.cursor, tk::CursorHand);
    click(450, 300);
    const obr::TOtazka& task = list()->Task(1);
    EXPECT_EQ(task.Chosen, 2) << "the right place wins in an area of two places";
    click(300, 420);
    EXPECT_EQ(task.Chosen, 0) << "the islet has the west's colour and no place of its own: it is the west's island";
}

namespace {

// A small region map, 16x9: land A left of a one-pixel black border at x 5, land B right of it up to a two-pixel
// border at x 10-11, land A again right of that; a one-pixel line inside land B at y 6 (a river); sea in the last
// column with a one-pixel black coast at x 14.
tk::Bitmap SmallRegionMap() {
    const char* rows[] = {
        "AAAAA#BBBB##AA#~", "AAAAA#BBBB##AA#~", "AAAAA#BBBB##AA#~", "AAAAA#BBBB##AA#~", "AAAAA#BBBB##AA#~",
        "AAAAA#BBBB##AA#~", "AAAAA######AAA#~", "AAAAA#BBBB##AA#~", "AAAAA#BBBB##AA#~",
    };
    tk::Bitmap map(16, 9, kSea);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = rows[y][x];
            map.setPixel(x, y, c == 'A' ? kLandA : c == 'B' ? kLandB : c == '#' ? tk::kBlack : kSea);
        }
    }
    return map;
}

} // namespace

TEST(RegionClickPoint, ABorderClickCountsForTheRegionBesideIt) {
    const tk::Bitmap map = SmallRegionMap();
    const auto isRegion = [](tk::Color c) { return c == kLandA || c == kLandB; };
    const struct {
        const char* what;
        tk::Point click;
        std::optional<tk::Color> region; // the colour of the point the click counts at; nothing for no region
    } cases[] = {
        {"inside land A", {2, 2}, kLandA},
        {"inside land B", {7, 3}, kLandB},
        {"one-pixel border between A and B: the left side", {5, 3}, kLandA},
        {"two-pixel border, left pixel: B is nearer", {10, 3}, kLandB},
        {"two-pixel border, right pixel: A is nearer", {11, 3}, kLandA},
        {"a line with land B on both sides", {7, 6}, kLandB},
        {"the coast line: the land beside it", {14, 4}, kLandA},
        {"the sea", {15, 4}, std::nullopt},
        {"outside the map", {20, 4}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = RegionClickPoint(map, c.click, isRegion);
        ASSERT_EQ(p.has_value(), c.region.has_value());
        if (p) {
            EXPECT_EQ(map.pixel(p->x, p->y), *c.region);
            EXPECT_LE(std::abs(p->x - c.click.x) + std::abs(p->y - c.click.y), kBorderReach);
        }
    }
    // A line thicker than the reach is no border.
    tk::Bitmap wide(12, 3, kLandA);
    for (int x = 2; x < 10; ++x) {
        for (int y = 0; y < 3; ++y) {
            wide.setPixel(x, y, tk::kBlack);
        }
    }
    EXPECT_FALSE(RegionClickPoint(wide, {6, 1}, isRegion));
    EXPECT_FALSE(RegionClickPoint(wide, {3, 1}, isRegion)) << "land on one side only: no thin line";
}

TEST_F(MapTasks, AClickOnABorderLineIsJudgedByTheRegionBesideIt) {
    // Land A left, land B right, a one-pixel black border at x 300, a two-pixel one at x 500-501 to a third land.
    tk::Bitmap map(640, 480, kSea);
    {
        tk::Canvas c(map);
        c.fillRect(tk::Rect{20, 100, 280, 300}, kLandA);
        c.fillRect(tk::Rect{300, 100, 1, 300}, tk::kBlack);
        c.fillRect(tk::Rect{301, 100, 199, 300}, kLandB);
        c.fillRect(tk::Rect{500, 100, 2, 300}, tk::kBlack);
        c.fillRect(tk::Rect{502, 100, 120, 300}, kSea);
    }
    install.writePicture("BMP/mapy/mapa.bmp", map);
    writeSection("B", {tk::W("100 240 Západ"), tk::W("400 240 Východ"), tk::W("100 120 Sever"), tk::W("400 120 Juh"),
                       tk::W("150 300 Stred")});
    startAndOpen([](obr::TOtazka& t) { t.Correct = 1; });
    ASSERT_EQ(top(), surface());
    const obr::TOtazka& task = list()->Task(1);
    moveTo(300, 240);
    EXPECT_EQ(surface()->Pozadi.cursor, tk::CursorHand) << "the border can be clicked";
    click(300, 240);
    EXPECT_TRUE(surface()->Flag1.visible());
    EXPECT_EQ(task.Chosen, 0) << "a one-pixel border counts for the left side";
    click(501, 240);
    EXPECT_EQ(task.Chosen, 1) << "the coast of land B counts for land B";
    EXPECT_EQ(surface()->Flag1.top() + surface()->Flag1.height(), 240) << "the flag stands at the click";
    moveTo(560, 240);
    EXPECT_EQ(surface()->Pozadi.cursor, tk::CursorArrow) << "the sea stays no place";
}

TEST_F(MapTasks, ARegionMapsColoursAreReadExactlyThoughItIsShownInSixteenBits) {
    // Two neighbours whose colours the display shows alike: the map is read as the file has it, so each is itself.
    const tk::Color nearA = kLandA + 1;
    ASSERT_EQ(tk::displayColour(nearA), tk::displayColour(kLandA));
    tk::Bitmap map(640, 480, kSea);
    {
        tk::Canvas c(map);
        c.fillRect(tk::Rect{20, 100, 280, 300}, kLandA);
        c.fillRect(tk::Rect{300, 100, 300, 300}, nearA);
    }
    install.writePicture("BMP/mapy/mapa.bmp", map);
    writeSection("B", {tk::W("100 240 Západ"), tk::W("400 240 Východ"), tk::W("100 120 Sever"), tk::W("400 120 Juh"),
                       tk::W("150 300 Stred")});
    startAndOpen([](obr::TOtazka& t) { t.Correct = 1; });
    ASSERT_EQ(top(), surface());
    const obr::TOtazka& task = list()->Task(1);
    EXPECT_TRUE(surface()->Pozadi.picture().isDisplay16()) << "the pupil sees the map in the display's form";
    click(450, 300);
    EXPECT_EQ(task.Chosen, 1) << "the area of the near colour is the east's";
    click(250, 300);
    EXPECT_EQ(task.Chosen, 0) << "and the west is its own";
}

TEST_F(MapTasks, ABClickOnAnAreaOfASharedColourWithoutAPlaceIsNoPlace) {
    // Two places of one colour: a third area of that colour cannot be told apart, so it is no answer.
    tk::Bitmap map(640, 480, kSea);
    {
        tk::Canvas c(map);
        c.fillRect(tk::Rect{20, 100, 200, 300}, kLandA);
        c.fillRect(tk::Rect{400, 100, 200, 300}, kLandA);
        c.fillRect(tk::Rect{280, 400, 40, 40}, kLandA);
    }
    install.writePicture("BMP/mapy/mapa.bmp", map);
    writeSection("B", {tk::W("100 240 Západ"), tk::W("500 240 Východ"), tk::W("500 120 Sever"), tk::W("100 120 Juh"),
                       tk::W("550 300 Stred")});
    startAndOpen([](obr::TOtazka& t) { t.Correct = 0; });
    ASSERT_EQ(top(), surface());
    click(300, 420);
    const obr::TOtazka& task = list()->Task(1);
    EXPECT_EQ(task.Chosen, obr::kClickedElsewhere);
    EXPECT_EQ(task.ClickX, 300);
    EXPECT_EQ(task.ClickY, 420);
    moveOn();
    click(O::lbOt(1));
    EXPECT_EQ(surface()->Flag1.left(), 300) << "reopened: the flag stands where the pupil clicked";
    EXPECT_EQ(surface()->Flag1.top() + surface()->Flag1.height(), 420);
    EXPECT_EQ(surface()->Pozadi.picture().pixel(300, 420), tk::displayColour(kLandA))
        << "the pupil sees the map (in the display's colours), not the fill";
}

TEST_F(MapTasks, APOutlineClickCountsInsideTheRightOutlineAndNothingOutsideAny) {
    install.writePicture("BMP/mapy/mapa.bmp", tk::Bitmap(640, 480, tk::kWhite));
    const std::string square = tk::W("150 150 Štvorec@100 100 200 100 200 200 100 200 ");
    const std::string other = tk::W("450 300 Iný@400 250 500 250 500 350 400 350 ");
    writeSection("P", {square, other, tk::W("050 450 Roh@010 410 090 410 090 470 010 470"),
                       tk::W("600 050 Kút@580 020 630 020 630 080 580 080"),
                       tk::W("600 450 Dno@580 420 630 420 630 470 580 470")});
    startAndOpen([](obr::TOtazka& t) { t.Correct = 0; });
    ASSERT_EQ(top(), surface());
    click(300, 300);
    EXPECT_FALSE(surface()->Flag1.visible()) << "outside every outline nothing happens";
    click(120, 180);
    const obr::TOtazka& task = list()->Task(1);
    EXPECT_EQ(task.Chosen, 0);
    click(480, 260);
    EXPECT_EQ(task.Chosen, 1);
    moveOn();
    EXPECT_TRUE(surface()->WorkPicture.empty()) << "the closed task's outlines are given back";
    EXPECT_FALSE(surface()->Pozadi.pictureInMemory());
    // The page checked with row 1 wrong: its solution shows the right outline's flag and the wrong answer's.
    press(G::ibKont);
    release(G::ibKont);
    advance(600);
    press(O::Vyhodn(1));
    release(O::Vyhodn(1));
    ASSERT_EQ(top(), surface());
    EXPECT_TRUE(surface()->Flag2.visible()) << "the wrong answer's flag";
    EXPECT_EQ(surface()->Flag1.left(), 150) << "the right place's flag on its point";
    click(120, 180);
    EXPECT_EQ(task.Chosen, 1) << "the solution view takes no clicks";
}

TEST_F(MapTasks, APatchChangesWhatTheClicksAreJudgedOnButNotTheMap) {
    tk::Bitmap map(640, 480, kSea);
    tk::Canvas(map).fillRect(tk::Rect{380, 250, 200, 200}, kLandB);
    tk::Bitmap patched = map;
    ApplyMapPatch(patched, 12, 19);
    EXPECT_EQ(patched.pixel(500, 330), map.pixel(486, 335)) << "the polygon takes the colour sampled at (486, 335)";
    EXPECT_EQ(patched.pixel(600, 360), kLandB) << "the sea inside the polygon takes the land's colour";
    tk::Bitmap untouched = map;
    ApplyMapPatch(untouched, 12, 18);
    EXPECT_EQ(untouched.pixels(), map.pixels()) << "no other map is patched";
}

namespace {

std::string photoSection(const std::string& header, int tasks) {
    std::string s = header + "\nO\n";
    for (int i = 0; i < tasks; ++i) {
        const std::string n = std::to_string(i);
        s += "Foto " + n + "?\nano " + n + "\nnie " + n + "a\nnie " + n + "b\nf.bmp\n";
    }
    return s;
}

} // namespace

TEST_F(MapTasks, WholeGamesOfEveryTopicLayoutFromTheSetupToTheRecordedResult) {
    install.writePicture("BMP/mapy/mapa.bmp", tk::Bitmap(640, 480, kSea));
    install.writePicture("BMP/foto/f.bmp", tk::Bitmap(200, 100, kLandA));
    std::string wSection = "[1]\nW\nmapa\nNájdi\n";
    for (const auto& e : wEntries(12)) {
        wSection += e + "\n";
    }
    install.writeData("7.dat", tk::W(wSection), true);
    install.writeData("13.dat", tk::W(wSection), true);
    install.writeData("obr.dat", tk::W(photoSection("[1-1]", 8) + photoSection("[3-1]", 8)), true);
    struct Case {
        const char* layout;
        int group;
        int topic;
        int count;
        std::string kinds;
    };
    for (const Case& c : {Case{"maps only", 4, 2, 5, "W"}, Case{"photos only", 1, 1, 5, "O"},
                          Case{"maps and photos", 3, 1, 15, "OW"}}) {
        SCOPED_TRACE(c.layout);
        const std::size_t logBefore = install.readData("Vysledky.dat").size();
        startGame(GameKind::Pictures, c.count, "Ivo", c.group, c.topic);
        ASSERT_EQ(top(), list());
        std::string kindsSeen;
        while (true) {
            for (int row = 1; row <= list()->PageSize; ++row) {
                click(O::lbOt(row));
                const obr::TOtazka& t = list()->Task(row);
                if (kindsSeen.find(t.Kind) == std::string::npos) {
                    kindsSeen += t.Kind;
                }
                if (t.Kind == 'O') {
                    ASSERT_EQ(top(), program->screens.wndFoto.get());
                    click(layout::foto::Moznost[t.Correct]);
                } else {
                    ASSERT_EQ(top(), points());
                    click(60 + 40 * t.Correct, 240);
                }
                moveOn();
            }
            press(G::ibKont);
            release(G::ibKont);
            advance(600);
            const bool last = Game().ExampleCount == 0;
            click(G::Pokr);
            if (last) {
                break;
            }
        }
        ASSERT_EQ(top(), wndTabulka);
        EXPECT_EQ(Game().CorrectCount, c.count);
        EXPECT_EQ(Game().WrongCount, 0);
        std::sort(kindsSeen.begin(), kindsSeen.end());
        EXPECT_EQ(kindsSeen, c.kinds);
        EXPECT_NE(install.readData("Vysledky.dat").substr(logBefore).find(tk::W("Obrázky")), std::string::npos);
        click(layout::tabulka::ibZpet);
        advance(200);
        click(layout::setup::ibZpet);
        advance(200);
    }
}
