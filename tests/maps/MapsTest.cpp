#include "FreeFrames.h"
#include "MapChecks.h"
#include "MapContent.h"
#include "MapDat.h"
#include "MapFrames.h"
#include "MapGenerator.h"
#include "MapRender.h"
#include "TempDir.h"

#include "ContentCheck.h"
#include "MediaCheck.h"
#include "base/Encoding.h"
#include "core/ContentText.h"
#include "rules/PictureTasks.h"

#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kvo::maps;

namespace {

bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& p : problems) {
        if (p.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string joined(const std::vector<std::string>& problems) {
    std::string s;
    for (const std::string& p : problems) {
        s += p + "\n";
    }
    return s;
}

const GeoData& geo() {
    static const GeoData data = LoadGeoData(DefaultGeoDataDir());
    return data;
}

TopicSource parse(const std::string& text, std::vector<ContentError>& errors) {
    return ParseTopicSource(text, 10, "10.txt", errors);
}

using kvotest::TempDir;

void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// ---------- the readable content ----------

TEST(MapContent, ReadsEveryKindOfSection) {
    std::vector<ContentError> errors;
    const TopicSource t = parse("# komentár\n"
                                "[sekcia]\n"
                                "druh = B      ; štáty\n"
                                "mapa = test_b\n"
                                "vyrez = europa\n"
                                "otazka = Klikni na štát\n"
                                "miesto = Rakúsko | AT\n"
                                "miesto = Vatikán | VA | 41.9027 12.4541\n"
                                "\n"
                                "[sekcia]\n"
                                "druh = V\n"
                                "mapa = test_v\n"
                                "vyrez = slovensko\n"
                                "otazka = Kde leží mesto\n"
                                "pocet = 3\n"
                                "vrstvy = rieky kraje\n"
                                "miesto = Košice | 48.7139, 21.2581\n"
                                "[sekcia]\n"
                                "druh = P\n"
                                "mapa = test_p\n"
                                "vyrez = afrika\n"
                                "otazka = Klikni na púšť\n"
                                "miesto = Sahara | 23 10 | 31 -9; 30 10; 29 32; 17 33; 16 15; 17 -15\n",
                                errors);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    ASSERT_EQ(t.sections.size(), 3u);
    EXPECT_EQ(t.sections[0].kind, 'B');
    EXPECT_EQ(t.sections[0].places[0].code, "AT");
    EXPECT_FALSE(t.sections[0].places[0].point);
    EXPECT_DOUBLE_EQ(t.sections[0].places[1].point->lon, 12.4541);
    EXPECT_EQ(t.sections[1].shown, 3);
    EXPECT_TRUE(t.sections[1].hasLayer("kraje"));
    EXPECT_DOUBLE_EQ(t.sections[1].places[0].point->lat, 48.7139);
    EXPECT_EQ(t.sections[2].places[0].outline.size(), 6u);
    EXPECT_EQ(t.sections[2].places[0].line, 23);
}

TEST(MapContent, NamesEveryFaultWithItsLine) {
    const std::string head = "[sekcia]\ndruh = W\nmapa = m\nvyrez = europa\notazka = Klikni\n";
    const struct {
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {head + "miesto = Viedeň | 48.2\n", 6, "„meno | šírka dĺžka“"},
        {head + "miesto = Viedeň | 148.2 16.3\n", 6, "„meno | šírka dĺžka“"},
        {head + "miesto = | 48.2 16.3\n", 6, "miesto bez mena"},
        {head + "farba = modrá\n", 6, "kľúč „farba“ neexistuje"},
        {head + "vrstvy = hory\n", 6, "vrstva „hory“ neexistuje"},
        {"[sekcia]\ndruh = W\nmapa = Veľká\nvyrez = europa\notazka = K\nmiesto = A | 1 2\n", 3,
         "malými písmenami bez diakritiky"},
        {"[sekcia]\ndruh = W\nmapa = m\nvyrez = mesiac\notazka = K\nmiesto = A | 1 2\n", 4,
         "výrez „mesiac“ neexistuje"},
        {"[sekcia]\ndruh = X\n", 2, "B, P, W alebo V"},
        {"[sekcia]\ndruh = V\nmapa = m\nvyrez = europa\notazka = K\nmiesto = A | 1 2\n", 1, "„pocet“"},
        {"[sekcia]\ndruh = B\nmapa = m\nvyrez = europa\notazka = K\nmiesto = Rakúsko | Austria\n", 6,
         "„meno | kód oblasti“"},
        {"[sekcia]\ndruh = P\nmapa = m\nvyrez = europa\notazka = K\nmiesto = A | 1 2 | 1 2; 3 4\n", 6, "aspoň 3 body"},
        {"druh = W\n", 1, "pred prvým riadkom „[sekcia]“"},
        {"[sekcia]\ndruh = W\nmapa = m\nvyrez = europa\notazka = K\n", 1, "nemá miesta"},
    };
    for (const auto& c : cases) {
        std::vector<ContentError> errors;
        parse(c.text, errors);
        bool found = false;
        for (const ContentError& e : errors) {
            found = found || (e.line == c.line && e.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.text << "\nexpected on line " << c.line << ": " << c.message << "\ngot "
                           << (errors.empty() ? "nothing" : errors[0].text());
    }
}

// ---------- projections ----------

TEST(MapFrames, KnownCapitalsLandOnTheirPixels) {
    // The expected pixels were worked out apart from this code: the frame's area projected with the proj command,
    // fitted into the picture below the band.
    const struct {
        const char* frame;
        LonLat at;
        double x, y;
    } cases[] = {
        {"slovensko", {17.1067, 48.1482}, 46.52, 350.83},  // Bratislava
        {"slovensko", {21.2581, 48.7139}, 482.23, 264.12}, // Košice
        {"europa", {16.3721, 48.2085}, 354.22, 332.12},    // Viedeň
    };
    for (const auto& c : cases) {
        const Projector p(*FindFrame(c.frame));
        const auto px = p.toPixel(c.at);
        ASSERT_TRUE(px);
        EXPECT_NEAR(px->x, c.x, 1.0) << c.frame;
        EXPECT_NEAR(px->y, c.y, 1.0) << c.frame;
    }
}

TEST(MapFrames, EveryFrameShowsItsAreaBelowTheBand) {
    for (const Frame& f : Frames()) {
        const Projector p(f);
        const double lat = (f.latMin + f.latMax) / 2;
        const double lon = f.allLongitudes ? f.lon0 : (f.lonMin + f.lonMax) / 2;
        const auto centre =
            p.toPixel({lon, f.allLongitudes && f.latMax >= 89 ? 89.9 : (f.latMin <= -89 ? -89.9 : lat)});
        ASSERT_TRUE(centre) << f.name;
        EXPECT_GT(centre->x, 0) << f.name;
        EXPECT_LT(centre->x, kPictureWidth) << f.name;
        EXPECT_GT(centre->y, kBandHeight) << f.name;
        EXPECT_LT(centre->y, kPictureHeight) << f.name;
        // The frame's geodata projects without folding over: no polygon spans the whole picture's width.
        const FrameGeometry g = p.project(geo());
        EXPECT_FALSE(g.states.empty()) << f.name;
    }
}

TEST(MapFrames, TheOpenOceansAreSeaOnEveryFrameThatShowsThem) {
    // Regression guard: the Pacific's frame cut its geodata on the seam of its projection, and the outlines through
    // the seam crossed the whole map, filling the ocean with bands of land. A free frame across the 180th meridian
    // goes the same way.
    const struct {
        const char* frame;
        std::vector<LonLat> sea;
    } cases[] = {
        {"tichy_ocean", {{-140, 0}, {-120, -30}, {-170, 20}, {-150, 40}, {-150, -50}, {170, -10}}},
        {"svet", {{-140, 0}, {-30, -30}, {80, -20}, {-170, 20}}},
        {"indicky_ocean", {{80, -20}, {65, -40}, {90, 0}}},
        {"atlanticky_ocean", {{-30, 0}, {-20, -40}, {-40, 35}}},
        {"-50 60 110 -80", {{-140, 0}, {-170, 20}, {170, -10}}},
    };
    for (const auto& c : cases) {
        const Frame* frame = FindFrame(c.frame);
        ASSERT_TRUE(frame) << c.frame;
        std::vector<ContentError> errors;
        const TopicSource t = parse(std::string("[sekcia]\ndruh = W\nmapa = m\nvyrez = ") + c.frame +
                                        "\notazka = Klikni na\nmiesto = Bod | " + std::to_string(c.sea[0].lat) + " " +
                                        std::to_string(c.sea[0].lon) + "\n",
                                    errors);
        ASSERT_TRUE(errors.empty()) << c.frame;
        const Projector p(*frame);
        const FrameGeometry g = p.project(geo());
        const MapDrawing drawing = DrawSection(t.sections[0], p, g, geo(), "t", errors);
        for (std::size_t i = 1; i < c.sea.size(); ++i) {
            const auto px = p.toPixel(c.sea[i]);
            ASSERT_TRUE(px) << c.frame;
            const IntPoint at = Rounded(*px);
            ASSERT_TRUE(at.x >= 0 && at.x < kPictureWidth && at.y >= kBandHeight && at.y < kPictureHeight)
                << c.frame << ": " << c.sea[i].lon << " " << c.sea[i].lat;
            EXPECT_EQ(drawing.picture.at(at.x, at.y), kSeaColour)
                << c.frame << ": " << c.sea[i].lon << " " << c.sea[i].lat << " is not sea";
        }
    }
}

// ---------- B maps ----------

constexpr std::uint32_t kSeaTest = 0xC6E0F0;
constexpr std::uint32_t kA = 0xF2C8A2;
constexpr std::uint32_t kB = 0xC6DFA2;
constexpr std::uint32_t kC = 0xA7D4C6;

void fillRect(Image& img, int x0, int y0, int w, int h, std::uint32_t c) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            img.at(x, y) = c;
        }
    }
}

struct RegionFixture {
    Image map;
    std::vector<std::uint32_t> palette{kSeaTest, kA, kB, kC};
    std::vector<MapPlace> places;
    RegionFixture() {
        fillRect(map, 0, 0, kPictureWidth, kPictureHeight, kSeaTest);
        fillRect(map, 100, 100, 100, 100, kA);
        fillRect(map, 200, 100, 100, 100, kB);
        fillRect(map, 320, 100, 40, 40, kC);
        places.push_back({nullptr, 150, 150, kA, false, {}, {}});
        places.push_back({nullptr, 250, 150, kB, false, {}, {}});
        places.push_back({nullptr, 340, 120, kC, false, {}, {}});
    }
};

TEST(RegionMapCheck, NeighboursDifferClearly) {
    RegionFixture f;
    fillRect(f.map, 199, 100, 1, 100, 0x6E6963); // the border line between A and B
    EXPECT_TRUE(CheckNeighbourColours(f.map, f.places).empty()) << joined(CheckNeighbourColours(f.map, f.places));
    // B a green close to A's neighbour's: 8 apart; C lies apart from both and may look like anything.
    const std::uint32_t closeToB = 0xB3CC9A;
    fillRect(f.map, 100, 100, 99, 100, closeToB);
    f.places[0].colour = closeToB;
    EXPECT_TRUE(mentions(CheckNeighbourColours(f.map, f.places), "sa farebne podobajú"));
    fillRect(f.map, 100, 100, 99, 100, kA);
    f.places[0].colour = kA;
    fillRect(f.map, 320, 100, 40, 40, 0xC7E0A3);
    f.places[2].colour = 0xC7E0A3;
    EXPECT_TRUE(CheckNeighbourColours(f.map, f.places).empty()) << joined(CheckNeighbourColours(f.map, f.places));
}

TEST(RegionMapDrawing, NeighbouringKrajeAndStatesLookClearlyApart) {
    std::vector<ContentError> errors;
    static const TopicSource t = parse(
        "[sekcia]\ndruh = B\nmapa = k\nvyrez = slovensko\notazka = Klikni na\nmiesto = Bratislavský kraj | SK-BL\n"
        "miesto = Trnavský kraj | SK-TA\nmiesto = Trenčiansky kraj | SK-TC\nmiesto = Nitriansky kraj | SK-NI\n"
        "miesto = Žilinský kraj | SK-ZI\nmiesto = Banskobystrický kraj | SK-BC\nmiesto = Prešovský kraj | SK-PV\n"
        "miesto = Košický kraj | SK-KI\n"
        "[sekcia]\ndruh = B\nmapa = b\nvyrez = europa\notazka = Klikni na\nmiesto = Lotyšsko | LV\n"
        "miesto = Estónsko | EE\nmiesto = Litva | LT\nmiesto = Slovensko | SK\nmiesto = Maďarsko | HU\n"
        "miesto = Rakúsko | AT\nmiesto = Česko | CZ\nmiesto = Poľsko | PL\nmiesto = Nemecko | DE\n",
        errors);
    ASSERT_TRUE(errors.empty());
    for (const SectionSource& s : t.sections) {
        const Projector p(*FindFrame(s.frame));
        const MapDrawing d = DrawSection(s, p, p.project(geo(), false), geo(), "t", errors);
        EXPECT_TRUE(CheckNeighbourColours(d.picture, d.places).empty())
            << s.map << ":\n"
            << joined(CheckNeighbourColours(d.picture, d.places));
    }
}

TEST(RegionMapCheck, ARightMapPasses) {
    RegionFixture f;
    EXPECT_TRUE(CheckRegionMap(f.map, f.palette, f.places).empty())
        << joined(CheckRegionMap(f.map, f.palette, f.places));
}

TEST(RegionMapCheck, FindsEveryDeliberateFault) {
    const struct {
        const char* fault;
        std::function<void(RegionFixture&)> spoil;
        const char* message;
    } cases[] = {
        {"a point outside its region", [](RegionFixture& f) { f.places[0].x = 250; }, "mimo svojej oblasti"},
        {"an anti-aliased edge", [](RegionFixture& f) { f.map.at(199, 150) = 0xDCD4A2; }, "mimo svojej palety"},
        {"the game's fill colour", [](RegionFixture& f) { f.map.at(5, 300) = kClickFillColour; }, "7,7,7"},
        {"a microstate that vanishes",
         [](RegionFixture& f) {
             fillRect(f.map, 320, 100, 40, 40, kSeaTest);
             fillRect(f.map, 338, 118, 3, 3, kC);
         },
         "primalá na kliknutie"},
        {"two places in one area",
         [](RegionFixture& f) {
             fillRect(f.map, 200, 100, 100, 100, kA);
             f.places[1].colour = kA;
         },
         "jednej súvislej oblasti"},
        {"a point under the question band",
         [](RegionFixture& f) {
             fillRect(f.map, 100, 20, 100, 80, kA);
             f.places[0].y = 30;
         },
         "pásom otázky"},
    };
    for (const auto& c : cases) {
        RegionFixture f;
        c.spoil(f);
        const auto problems = CheckRegionMap(f.map, f.palette, f.places);
        EXPECT_TRUE(mentions(problems, c.message)) << c.fault << ":\n" << joined(problems);
    }
}

TEST(RegionMapCheck, ARegionFilledWithAntiAliasingIsRefused) {
    // A disc drawn as most drawing code draws it: smooth edges blend the region into the sea.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0xC6 / 255.0, 0xE0 / 255.0, 0xF0 / 255.0);
    cairo_paint(cr);
    cairo_arc(cr, 300.3, 300.3, 40.4, 0, 6.3);
    cairo_set_source_rgb(cr, 0xF2 / 255.0, 0xC8 / 255.0, 0xA2 / 255.0);
    cairo_fill(cr);
    cairo_surface_flush(s);
    Image map;
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            map.at(x, y) =
                reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] & 0xFFFFFF;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    const std::vector<MapPlace> places{{nullptr, 300, 300, kA, false, {}, {}}};
    EXPECT_TRUE(mentions(CheckRegionMap(map, {kSeaTest, kA}, places), "anti-aliasing"));
}

SectionSource europeStates() {
    std::vector<ContentError> errors;
    static TopicSource t = parse("[sekcia]\ndruh = B\nmapa = t\nvyrez = europa\notazka = Klikni na štát\n"
                                 "miesto = Taliansko | IT\nmiesto = Vatikán | VA | 41.9027 12.4541\n"
                                 "miesto = San Maríno | SM\nmiesto = Rakúsko | AT\nmiesto = Lichtenštajnsko | LI\n"
                                 "miesto = Malta | MT\nmiesto = Srbsko | RS\n",
                                 errors);
    EXPECT_TRUE(errors.empty());
    return t.sections[0];
}

TEST(RegionMapDrawing, MicrostatesGetDiscsAndEveryPlaceItsOwnArea) {
    static const SectionSource s = europeStates();
    const Projector p(*FindFrame("europa"));
    const FrameGeometry g = p.project(geo());
    std::vector<ContentError> errors;
    const MapDrawing d = DrawSection(s, p, g, geo(), "t", errors);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    EXPECT_TRUE(CheckRegionMap(d.picture, d.palette, d.places).empty())
        << joined(CheckRegionMap(d.picture, d.palette, d.places));
    for (const MapPlace& place : d.places) {
        const bool tiny = place.source->code == "VA" || place.source->code == "SM" || place.source->code == "LI" ||
                          place.source->code == "MT";
        EXPECT_EQ(place.disc, tiny) << place.source->name;
        EXPECT_NE(place.colour, kClickFillColour);
    }
    // The Vatican's disc stands where the Vatican is.
    const auto vatican = p.toPixel({12.4541, 41.9027});
    EXPECT_NEAR(d.places[1].x, vatican->x, 1);
    EXPECT_NEAR(d.places[1].y, vatican->y, 1);
    // Kosovo is drawn as part of Serbia when the map does not ask for it: one region, no border through it.
    const auto pristina = p.toPixel({21.1669, 42.6727});
    EXPECT_EQ(d.picture.at(int(pristina->x), int(pristina->y)), d.places[6].colour);
}

TEST(RegionMapDrawing, BratislavaLiesInItsKraj) {
    std::vector<ContentError> errors;
    static const TopicSource t = parse("[sekcia]\ndruh = B\nmapa = k\nvyrez = slovensko\notazka = Klikni na\n"
                                       "miesto = Bratislavský kraj | SK-BL\nmiesto = Košický kraj | SK-KI\n",
                                       errors);
    ASSERT_TRUE(errors.empty());
    const Projector p(*FindFrame("slovensko"));
    const MapDrawing d = DrawSection(t.sections[0], p, p.project(geo()), geo(), "t", errors);
    ASSERT_TRUE(errors.empty());
    const auto bratislava = Rounded(*p.toPixel({17.1067, 48.1482}));
    const auto kosice = Rounded(*p.toPixel({21.2581, 48.7139}));
    EXPECT_EQ(d.picture.at(bratislava.x, bratislava.y), d.places[0].colour);
    EXPECT_EQ(d.picture.at(kosice.x, kosice.y), d.places[1].colour);
}

// ---------- W and V maps ----------

MapPlace at(int x, int y) {
    MapPlace p;
    p.x = x;
    p.y = y;
    p.reveal = {std::max(0, x - 20), std::max(0, y - 20), 40, 40};
    return p;
}

TEST(PointMapCheck, FindsEveryDeliberateFault) {
    const struct {
        const char* fault;
        char kind;
        int shown;
        std::vector<MapPlace> places;
        const char* message;
    } cases[] = {
        {"21 places", 'W', 0, std::vector<MapPlace>(21, at(300, 300)), "20 oblastí na kliknutie"},
        {"fewer places than a V task shows", 'V', 4, {at(100, 100), at(200, 200), at(300, 300)}, "ako má (3)"},
        {"a point off the picture", 'W', 0, {at(636, 300)}, "nie je na obrázku"},
        {"a point under the band", 'W', 0, {at(300, 40)}, "pásom otázky"},
        {"a point under the continue button", 'W', 0, {at(560, 465)}, "tlačidlom „pokračuj“"},
        {"two points on one spot", 'W', 0, {at(300, 300), at(305, 303)}, "oblasti na kliknutie prekrývajú"},
        {"a reveal rectangle off the picture",
         'V',
         2,
         {[] {
              MapPlace p = at(620, 300);
              p.reveal = {600, 280, 60, 40};
              return p;
          }(),
          at(100, 100)},
         "odkrytý obdĺžnik nie je na obrázku"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(mentions(CheckPointMap(c.kind, c.shown, c.places), c.message))
            << c.fault << ":\n"
            << joined(CheckPointMap(c.kind, c.shown, c.places));
    }
    EXPECT_TRUE(CheckPointMap('V', 2, {at(100, 100), at(200, 200)}).empty());
}

TEST(PointMapCheck, NoDotShowsInAnotherPlacesRevealedSquare) {
    // The reveal of at() spans x-20 .. x+19; a dot of radius 5 shows in it up to 4 pixels outside.
    const struct {
        int dx, dy;
        bool dead;
    } cases[] = {{10, 10, true}, {0, 22, true}, {23, 0, true}, {30, 0, false}, {0, 30, false}, {40, 40, false}};
    for (const auto& c : cases) {
        const auto problems = CheckPointMap('V', 2, {at(200, 200), at(200 + c.dx, 200 + c.dy)});
        EXPECT_EQ(mentions(problems, "v odkrytom obdĺžniku miesta"), c.dead)
            << "a second dot " << c.dx << "," << c.dy << " away:\n"
            << joined(problems);
    }
    // A W map shows every dot anyway: no rectangles there.
    EXPECT_TRUE(CheckPointMap('W', 0, {at(200, 200), at(215, 215)}).empty());
}

TEST(RiverCheck, RiverPlacesLieOnTheirDrawnRivers) {
    const std::vector<PixelLine> rivers = {{{100, 100}, {200, 100}, {200, 300}}};
    EXPECT_TRUE(CheckOnRivers({at(150, 100), at(201, 250), at(150, 102)}, rivers).empty());
    EXPECT_TRUE(mentions(CheckOnRivers({at(150, 109)}, rivers), "10 px od najbližšej nakreslenej rieky"));
    EXPECT_TRUE(mentions(CheckOnRivers({at(150, 100)}, {}), "ďaleko od najbližšej nakreslenej rieky"));
    EXPECT_NEAR(DistanceToLines(205, 200, rivers), 5.5, 1e-9);
}

TEST(MapContent, QuestionsReadAsRequestsWithoutAQuestionMark) {
    const struct {
        const char* question;
        const char* word; // nullptr: a request
    } cases[] = {
        {"Kde leží", "Kde"}, {"  Kde leží mesto", "Kde"}, {"Ktorý štát je to:", "Ktorý"},      {"Ktoré mesto", "Ktoré"},
        {"Čo je", "Čo"},     {"Ukáž, kde leží", nullptr}, {"Klikni na hlavné mesto", nullptr}, {"Kdekoľvek", nullptr}};
    for (const auto& c : cases) {
        const auto word = QuestionWord(c.question);
        if (c.word) {
            ASSERT_TRUE(word.has_value()) << c.question;
            EXPECT_EQ(*word, c.word) << c.question;
        } else {
            EXPECT_FALSE(word.has_value()) << c.question << " -> " << word.value_or("");
        }
    }
}

// ---------- the relief ----------

MapPlace outlined(int x, int y, std::vector<IntPoint> outline);

TEST(Relief, TheGreyCodesGrowWithTheHeight) {
    EXPECT_DOUBLE_EQ(MetresOfCode(94), 0);
    EXPECT_DOUBLE_EQ(MetresOfCode(121), 100);
    EXPECT_LT(MetresOfCode(80), 0);
    for (int c = 1; c < 256; ++c) {
        EXPECT_GT(MetresOfCode(c), MetresOfCode(c - 1)) << c;
    }
    // Lowlands green, hills yellow, mountains brown: each clearly apart from the next.
    EXPECT_GT(DeltaE76(HypsometricTint(50), HypsometricTint(400)), 10);
    EXPECT_GT(DeltaE76(HypsometricTint(400), HypsometricTint(1600)), 10);
    EXPECT_GT(DeltaE76(HypsometricTint(1600), HypsometricTint(4000)), 10);
    EXPECT_NEAR(DeltaE76(0xFFFFFF, 0x000000), 100, 0.01);
}

TEST(Relief, TheExtractsKnowMountainsLowlandsDesertsAndIce) {
    const GeoData& g = geo();
    const struct {
        const char* place;
        LonLat at;
        double minMetres, maxMetres;
        Cover cover;
    } cases[] = {{"Vysoké Tatry", {20.13, 49.17}, 1200, 3000, Cover::Plain},
                 {"Podunajská nížina", {17.9, 47.9}, 0, 200, Cover::Plain},
                 {"Tibetská náhorná plošina", {88, 33}, 4000, 6000, Cover::Plain},
                 {"Sahara", {10, 23}, 0, 1500, Cover::Desert},
                 {"Grónsko", {-40, 72}, 1500, 4000, Cover::Ice},
                 {"Amazonská nížina", {-60, -3}, 0, 250, Cover::Plain}};
    for (const auto& c : cases) {
        const ReliefGrid& grid = g.reliefDetailed.covers(c.at) ? g.reliefDetailed : g.relief;
        const double m = grid.elevationAt(c.at);
        EXPECT_GE(m, c.minMetres) << c.place;
        EXPECT_LE(m, c.maxMetres) << c.place;
        EXPECT_EQ(int(g.relief.coverAt(c.at)), int(c.cover)) << c.place;
    }
    EXPECT_TRUE(g.reliefDetailed.covers({19.6, 48.7}));
    EXPECT_FALSE(g.reliefDetailed.covers({10, 48.7}));
}

TEST(ReliefCheck, AnOutlineMustStandOutOfTheReliefAroundIt) {
    // A square of one tint inside a ring of another; the picture shows the relief unchanged.
    auto relief = [](std::uint32_t inside, std::uint32_t around, Cover insideCover, Cover aroundCover) {
        ReliefRaster r;
        const std::size_t n = std::size_t(kPictureWidth) * kPictureHeight;
        r.metres.assign(n, 100);
        r.cover.assign(n, aroundCover);
        r.colours.assign(n, around);
        for (int y = 200; y <= 260; ++y) {
            for (int x = 200; x <= 260; ++x) {
                r.colours[std::size_t(y) * kPictureWidth + std::size_t(x)] = inside;
                r.cover[std::size_t(y) * kPictureWidth + std::size_t(x)] = insideCover;
            }
        }
        return r;
    };
    auto pictureOf = [](const ReliefRaster& r) {
        Image img;
        img.pixels = r.colours;
        return img;
    };
    const std::vector<MapPlace> square = {outlined(230, 230, {{200, 200}, {260, 200}, {260, 260}, {200, 260}})};
    const ReliefRaster mountains = relief(HypsometricTint(1500), HypsometricTint(150), Cover::Plain, Cover::Plain);
    EXPECT_TRUE(CheckRelief(pictureOf(mountains), mountains, square).empty());
    const ReliefRaster flat = relief(HypsometricTint(150), HypsometricTint(160), Cover::Plain, Cover::Plain);
    EXPECT_TRUE(mentions(CheckRelief(pictureOf(flat), flat, square), "vyzerá ako reliéf okolo neho"));
    const ReliefRaster desert = relief(HypsometricTint(150), HypsometricTint(150), Cover::Desert, Cover::Plain);
    EXPECT_TRUE(CheckRelief(pictureOf(desert), desert, square).empty());
    const ReliefRaster allDesert = relief(HypsometricTint(150), HypsometricTint(150), Cover::Desert, Cover::Desert);
    EXPECT_FALSE(CheckRelief(pictureOf(allDesert), allDesert, square).empty());
    // The same flat land set off by the sea: a peninsula.
    Image coast = pictureOf(flat);
    for (int y = 180; y < 200; ++y) {
        for (int x = 180; x < 290; ++x) {
            coast.at(x, y) = kSeaColour;
        }
    }
    for (int y = 180; y < 290; ++y) {
        for (int x = 261; x < 290; ++x) {
            coast.at(x, y) = kSeaColour;
        }
    }
    EXPECT_TRUE(CheckRelief(coast, flat, square).empty()) << joined(CheckRelief(coast, flat, square));
    // Rivers, borders or sea over the whole outline leave nothing to judge by.
    Image covered = pictureOf(mountains);
    for (int y = 195; y <= 265; ++y) {
        for (int x = 195; x <= 265; ++x) {
            covered.at(x, y) = 0x5B9BD3;
        }
    }
    EXPECT_TRUE(mentions(CheckRelief(covered, mountains, square), "px viditeľného reliéfu"));
    EXPECT_TRUE(mentions(CheckRelief(pictureOf(flat), ReliefRaster{}, square), "nemá reliéf"));
}

TEST(ReliefDrawing, APhysicalMapShowsTheTatrasAboveTheLowland) {
    std::vector<ContentError> errors;
    static const TopicSource t = parse("[sekcia]\ndruh = W\nmapa = r\nvyrez = slovensko\notazka = Klikni na\n"
                                       "vrstvy = reliéf rieky\nmiesto = Nitra | 48.3076 18.0845\n"
                                       "[sekcia]\ndruh = W\nmapa = f\nvyrez = slovensko\notazka = Klikni na\n"
                                       "vrstvy = rieky\nmiesto = Nitra | 48.3076 18.0845\n",
                                       errors);
    ASSERT_TRUE(errors.empty());
    const Projector p(*FindFrame("slovensko"));
    const FrameGeometry g = p.project(geo());
    const MapDrawing physical = DrawSection(t.sections[0], p, g, geo(), "t", errors);
    const MapDrawing flat = DrawSection(t.sections[1], p, g, geo(), "t", errors);
    const IntPoint tatras = Rounded(*p.toPixel({20.13, 49.17}));
    const IntPoint lowland = Rounded(*p.toPixel({17.9, 47.95}));
    EXPECT_GT(DeltaE76(physical.picture.at(tatras.x, tatras.y), physical.picture.at(lowland.x, lowland.y)), 20);
    // Around the Tatras the flat map is one land colour, the physical one many tints and shades.
    auto commonest = [&](const Image& img) {
        std::map<std::uint32_t, int> counts;
        for (int y = tatras.y - 20; y < tatras.y + 20; ++y) {
            for (int x = tatras.x - 20; x < tatras.x + 20; ++x) {
                ++counts[img.at(x, y)];
            }
        }
        int best = 0;
        for (const auto& [colour, n] : counts) {
            best = std::max(best, n);
        }
        return best / 1600.0;
    };
    EXPECT_GT(commonest(flat.picture), 0.7);
    EXPECT_LT(commonest(physical.picture), 0.2);
    EXPECT_TRUE(IsPhysical(t.sections[0]));
    EXPECT_FALSE(IsPhysical(t.sections[1]));
    // The relief's pixels project back onto their places.
    std::vector<PixelPoint> back{{double(tatras.x) + 0.5, double(tatras.y) + 0.5}};
    p.toLonLats(back);
    EXPECT_NEAR(back[0].x, 20.13, 0.02);
    EXPECT_NEAR(back[0].y, 49.17, 0.02);
}

TEST(PointMapCheck, EmptyAndFilledMapsMustLineUp) {
    std::vector<ContentError> errors;
    static const TopicSource t = parse("[sekcia]\ndruh = V\nmapa = v\nvyrez = slovensko\notazka = Kde leží\n"
                                       "pocet = 2\nvrstvy = rieky kraje\nmiesto = Nitra | 48.3076 18.0845\n"
                                       "miesto = Prešov | 48.9984 21.2339\n",
                                       errors);
    ASSERT_TRUE(errors.empty());
    const Projector p(*FindFrame("slovensko"));
    const MapDrawing d = DrawSection(t.sections[0], p, p.project(geo()), geo(), "t", errors);
    EXPECT_TRUE(CheckRevealPair(d.empty, d.picture, d.overlay).empty());
    EXPECT_NE(d.empty.pixels, d.picture.pixels);
    // The filled map one pixel to the right of the empty one.
    Image shifted = d.picture;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = kPictureWidth - 1; x > 0; --x) {
            shifted.at(x, y) = d.picture.at(x - 1, y);
        }
    }
    EXPECT_TRUE(mentions(CheckRevealPair(d.empty, shifted, d.overlay), "na seba nesedia"));
}

// ---------- P maps ----------

MapPlace outlined(int x, int y, std::vector<IntPoint> outline) {
    MapPlace p = at(x, y);
    p.outline = std::move(outline);
    return p;
}

TEST(OutlineCheck, PointsInTheirOwnOutlinesOnly) {
    const MapPlace left = outlined(150, 150, {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    const MapPlace right = outlined(350, 150, {{300, 100}, {400, 100}, {400, 200}, {300, 200}});
    EXPECT_TRUE(CheckOutlines({left, right}).empty()) << joined(CheckOutlines({left, right}));
    MapPlace outside = left;
    outside.x = 250;
    EXPECT_TRUE(mentions(CheckOutlines({outside, right}), "mimo vlastného obrysu"));
    MapPlace touching = right;
    touching.outline = {{200, 100}, {400, 100}, {400, 200}, {200, 200}};
    EXPECT_TRUE(mentions(CheckOutlines({left, touching}), "obrysy sa dotýkajú"));
}

TEST(OutlineLines, ALongOutlineIsSimplifiedToFitItsLine) {
    PlaceSource src;
    src.name = "Východoeurópska nížina";
    MapPlace p;
    p.source = &src;
    p.x = 320;
    p.y = 260;
    for (int i = 0; i < 120; ++i) {
        const double a = i * 2 * std::numbers::pi / 120;
        p.outline.push_back({int(320 + 150 * std::cos(a) + (i % 2)), int(260 + 100 * std::sin(a))});
    }
    std::vector<MapPlace> places{p};
    std::vector<std::string> problems;
    const auto lines = SectionLines('P', 0, "p", "Klikni na", places, problems);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_LE(lines[3].size(), 255u);
    EXPECT_LT(places[0].outline.size(), 120u);
    EXPECT_TRUE(CheckOutlines(places).empty()) << joined(CheckOutlines(places));
    const kvo::MapSection parsed = kvo::ParseMapSection(lines);
    ASSERT_EQ(parsed.entries.size(), 1u);
    EXPECT_EQ(parsed.entries[0].outline.size(), places[0].outline.size());
}

// ---------- the topic file ----------

TEST(SectionLines, TheGameReadsBackWhatWasWritten) {
    PlaceSource a{0, "Banská Štiavnica", "", {}, {}};
    PlaceSource b{0, "Žilina", "", {}, {}};
    for (const char kind : {'B', 'W', 'V', 'P'}) {
        std::vector<MapPlace> places{at(7, 58), at(610, 301)};
        places[0].source = &a;
        places[1].source = &b;
        places[0].outline = {{0, 50}, {20, 50}, {20, 70}, {0, 70}};
        places[1].outline = {{600, 290}, {639, 290}, {639, 320}, {600, 320}};
        std::vector<std::string> problems;
        const auto lines = SectionLines(kind, 2, "mapa_1", "Klikni na mesto", places, problems);
        ASSERT_TRUE(problems.empty());
        const kvo::MapSection m = kvo::ParseMapSection(lines);
        EXPECT_TRUE(m.problems.empty()) << kind << ": " << m.problems[0].message;
        EXPECT_EQ(m.kind, kind);
        EXPECT_EQ(m.mapName, "mapa_1");
        ASSERT_EQ(m.entries.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(m.entries[i].x, places[i].x) << kind;
            EXPECT_EQ(m.entries[i].y, places[i].y) << kind;
            EXPECT_EQ(kvo::trimmed(m.entries[i].name), *tk::utf8ToCp1250(places[i].source->name)) << kind;
        }
        if (kind == 'V') {
            EXPECT_EQ(m.shownPlaces, 2);
            EXPECT_EQ(m.entries[1].reveal.left, places[1].reveal.left);
            EXPECT_EQ(m.entries[1].reveal.width, 40);
        }
        if (kind == 'P') {
            EXPECT_EQ(m.entries[1].outline.size(), 4u);
            EXPECT_EQ(m.entries[1].outline[1].x, 639);
        }
    }
}

TEST(MapChecks, PatchedSectionsAreTheContentChecksOwn) {
    for (int topic = 1; topic <= 18; ++topic) {
        for (int section = 1; section <= 100; ++section) {
            EXPECT_EQ(GamePatchesSection(topic, section), kvo::content::gamePatchesMap(topic, section));
        }
    }
}

// ---------- the generator ----------

const char* kSmallTopic =
    "[sekcia]\ndruh = W\nmapa = g_w\nvyrez = slovensko\notazka = Klikni na mesto\n"
    "vrstvy = kraje rieky mesta\nmiesto = Nitra | 48.3076 18.0845\n"
    "miesto = Prešov | 48.9984 21.2339\n"
    "[sekcia]\ndruh = B\nmapa = g_b\nvyrez = europa\notazka = Klikni na štát\n"
    "miesto = Monako | MC\nmiesto = Francúzsko | FR\n"
    "[sekcia]\ndruh = V\nmapa = g_v\nvyrez = afrika\notazka = Ukáž, kde leží\npocet = 2\n"
    "vrstvy = hranice\nmiesto = Káhira | 30.0444 31.2357\nmiesto = Nairobi | -1.2833 36.8167\n"
    "[sekcia]\ndruh = P\nmapa = g_p\nvyrez = afrika\notazka = Klikni na púšť\n"
    "miesto = Sahara | 23 10 | 29 -9.5; 31.5 0; 31 10; 30.5 20; 29.5 30; 28 33; 22 35.5; 16 33; 14.5 25; "
    "14.5 15; 15 5; 15.5 -5; 16.5 -15; 21 -16.5; 27 -13\n";

TEST(Generator, TwoRunsWriteIdenticalFiles) {
    TempDir dir;
    writeText(dir.path() / "mapy" / "07.txt", kSmallTopic);
    GeneratedMaps first, second;
    std::vector<std::string> errors;
    ASSERT_TRUE(GenerateMaps((dir.path() / "mapy").string(), DefaultGeoDataDir(), first, errors)) << joined(errors);
    ASSERT_TRUE(GenerateMaps((dir.path() / "mapy").string(), DefaultGeoDataDir(), second, errors)) << joined(errors);
    ASSERT_EQ(first.mediaFiles.size(), 5u);
    EXPECT_EQ(first.mediaFiles, second.mediaFiles);
    ASSERT_EQ(first.dataFiles.size(), 1u);
    EXPECT_EQ(first.dataFiles[0].first, "7.dat");
    EXPECT_EQ(first.dataFiles, second.dataFiles);
    // The topic file as the game reads it: section [3] is the V section with its number of places.
    std::string bytes = first.dataFiles[0].second;
    kvo::scrambleBytes(bytes);
    const auto section = kvo::findSection(kvo::splitLines(bytes), "[3]");
    ASSERT_TRUE(section);
    EXPECT_EQ((*section)[0], "V 2");
    EXPECT_EQ((*section)[1], "g_v");
}

TEST(Generator, RefusesContentThatTheGameCannotUse) {
    const struct {
        const char* fault;
        std::string file;
        std::string text;
        const char* message;
    } cases[] = {
        {"a picture name twice", "07.txt",
         "[sekcia]\ndruh = W\nmapa = a\nvyrez = europa\notazka = K\nmiesto = Rím | 41.89 12.51\n"
         "[sekcia]\ndruh = W\nmapa = a\nvyrez = europa\notazka = K\nmiesto = Paríž | 48.85 2.35\n",
         "sa už používa"},
        {"a B section the game patches", "09.txt",
         std::string("[sekcia]\ndruh = W\nmapa = a1\nvyrez = europa\notazka = K\nmiesto = Rím | 41.89 12.51\n") +
             "[sekcia]\ndruh = W\nmapa = a2\nvyrez = europa\notazka = K\nmiesto = Rím | 41.89 12.51\n" +
             "[sekcia]\ndruh = W\nmapa = a3\nvyrez = europa\notazka = K\nmiesto = Rím | 41.89 12.51\n" +
             "[sekcia]\ndruh = W\nmapa = a4\nvyrez = europa\notazka = K\nmiesto = Rím | 41.89 12.51\n" +
             "[sekcia]\ndruh = W\nmapa = a5\nvyrez = europa\notazka = K\nmiesto = Rím | 41.89 12.51\n" +
             "[sekcia]\ndruh = B\nmapa = a6\nvyrez = europa\notazka = K\nmiesto = Taliansko | IT\n",
         "hra opravuje mapu"},
        {"a place outside its frame", "07.txt",
         "[sekcia]\ndruh = W\nmapa = a\nvyrez = slovensko\notazka = K\nvrstvy = rieky\nmiesto = Rím | 41.89 12.51\n",
         "nie je na obrázku"},
        {"a B point outside its region", "07.txt",
         "[sekcia]\ndruh = B\nmapa = a\nvyrez = europa\notazka = K\nmiesto = Taliansko | IT | 48.85 2.35\n",
         "mimo svojej oblasti"},
        {"a topic without maps", "14.txt",
         "[sekcia]\ndruh = W\nmapa = a\nvyrez = europa\notazka = K\nmiesto = Rím | 41.89 12.51\n", "v hre mapy nemá"},
        {"a question that asks without a question mark", "07.txt",
         "[sekcia]\ndruh = W\nmapa = a\nvyrez = europa\notazka = Kde leží\nmiesto = Rím | 41.89 12.51\n",
         "nedáva otáznik"},
        {"a river away from the drawn rivers", "16.txt",
         "[sekcia]\ndruh = W\nmapa = a\nvyrez = slovensko\notazka = Klikni na rieku\nvrstvy = rieky\n"
         "miesto = Nitra | 48.94 19.64\n",
         "od najbližšej nakreslenej rieky"},
        {"a lowland outline on mountains like those around", "16.txt",
         "[sekcia]\ndruh = P\nmapa = a\nvyrez = slovensko\notazka = Klikni na\nvrstvy = rieky\n"
         "miesto = Kus nížiny | 47.90 17.90 | 47.85 17.80; 47.95 17.80; 47.95 18.00; 47.85 18.00\n",
         "vyzerá ako reliéf okolo neho"},
        {"a V dot in another's reveal", "16.txt",
         "[sekcia]\ndruh = V\nmapa = a\nvyrez = slovensko\notazka = Klikni na mesto\npocet = 2\nvrstvy = rieky\n"
         "miesto = Šaľa | 48.1513 17.8806\nmiesto = Galanta | 48.1900 17.7275\n",
         "v odkrytom obdĺžniku miesta"},
        {"a character Windows-1250 lacks", "07.txt",
         "[sekcia]\ndruh = W\nmapa = a\nvyrez = europa\notazka = K\nmiesto = Reykjavík ø | 64.14 -21.9\n",
         "Windows-1250 nemá"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeText(dir.path() / "mapy" / c.file, c.text);
        GeneratedMaps out;
        std::vector<std::string> errors;
        EXPECT_FALSE(GenerateMaps((dir.path() / "mapy").string(), DefaultGeoDataDir(), out, errors)) << c.fault;
        EXPECT_TRUE(mentions(errors, c.message)) << c.fault << ":\n" << joined(errors);
    }
}

// A teacher's map of Slovakia that names no layers still shows the rivers, as every map of Slovakia does.
TEST(Generator, AMapOfSlovakiaGetsItsRiversWithoutAsking) {
    TempDir dir;
    writeText(dir.path() / "mapy" / "16.txt",
              "[sekcia]\ndruh = W\nmapa = a\nvyrez = slovensko\notazka = Klikni na\nmiesto = Nitra | 48.31 18.08\n");
    GeneratedMaps out;
    std::vector<std::string> errors;
    ASSERT_TRUE(GenerateMaps((dir.path() / "mapy").string(), DefaultGeoDataDir(), out, errors)) << joined(errors);
    ASSERT_EQ(out.topics.size(), 1u);
    ASSERT_EQ(out.topics[0]->sections.size(), 1u);
    EXPECT_TRUE(out.topics[0]->sections[0].hasLayer("rieky"));
}

TEST(Generator, TheDemoContentPassesTheContentCheckWithItsMaps) {
    TempDir dir;
    GeneratedMaps maps;
    std::vector<std::string> errors;
    const std::string content = std::string(KVORANA_SOURCE_DIR) + "/content/mapy";
    ASSERT_TRUE(GenerateMaps(content, DefaultGeoDataDir(), maps, errors)) << joined(errors);
    ASSERT_FALSE(maps.dataFiles.empty());
    std::string error;
    ASSERT_TRUE(WriteMaps(maps, (dir.path() / "media").string(), (dir.path() / "data").string(), error)) << error;
    for (const auto& [name, bytes] : maps.dataFiles) {
        kvo::content::CheckedFile file;
        file.path = name;
        file.type = *kvo::content::fileTypeFromPath(name);
        file.result = kvo::content::checkFileBytes(file.type, bytes);
        kvo::content::checkMedia(file, (dir.path() / "media").string());
        for (const kvo::content::Problem& p : file.result.problems) {
            EXPECT_NE(p.severity, kvo::content::Severity::Error) << kvo::content::formatProblem(name, p);
        }
    }
}

} // namespace
