// The pictures fit together on the screens: small pictures carry the pixels of the background they sit on, the
// places where the screens write black text are light, and pictures that must differ do.
#include "DemoFiles.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace demotest;

namespace {

std::string n(const char* pattern, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a);
    return buf;
}

// A picture (or one frame of a strip) and the place on a background where a screen shows it.
struct Placement {
    std::string picture;
    std::string background;
    int x;
    int y;
    int frame = -1; // a frame of a strip, or -1 for the whole picture
    int frameWidth = 0;
};

std::vector<Placement> placements() {
    std::vector<Placement> list;
    const char* gameScreens[] = {"BMP/1bck_q.bmp", "BMP/sum_10.bmp", "BMP/sum_20.bmp", "BMP/2bck_10.bmp",
                                 "BMP/2bck_5.bmp", "BMP/3bck.bmp",   "BMP/4bck.bmp"};
    // The header buttons and the title strips on every game screen (and the table, which gets a strip copied).
    for (const char* bg : gameScreens) {
        for (int hover = 0; hover <= 1; ++hover) {
            const std::string h = std::to_string(hover);
            list.push_back({"BMP/check_" + h + ".bmp", bg, 273, 5});
            list.push_back({"BMP/new_" + h + ".bmp", bg, 364, 5});
            list.push_back({"BMP/tab_" + h + ".bmp", bg, 455, 5});
            list.push_back({"BMP/back_" + h + ".bmp", bg, 546, 5});
        }
        for (int kind = 1; kind <= 4; ++kind) {
            list.push_back({"BMP/" + std::to_string(kind) + "bck7.bmp", bg, 0, 0});
        }
    }
    list.push_back({"BMP/back_0.bmp", "BMP/table.bmp", 546, 5});
    list.push_back({"BMP/2bck18.bmp", "BMP/table.bmp", 0, 0});
    list.push_back({"BMP/select/mkone.bmp", "BMP/select/bckg.bmp", 546, 5});
    list.push_back({"BMP/select/mkoneh.bmp", "BMP/select/bckg.bmp", 546, 5});
    list.push_back({"BMP/setup/mzpet.bmp", "BMP/setup/bckg1.bmp", 546, 5});
    list.push_back({"BMP/setup/mzpeth.bmp", "BMP/setup/bckg1.bmp", 546, 5});
    // The groups and the topics of the topic selection.
    const int groupTops[] = {140, 201, 262, 323, 384};
    for (int g = 1; g <= 5; ++g) {
        list.push_back({n("BMP/select/l_%d_0.bmp", g), "BMP/select/bckg.bmp", 8, groupTops[g - 1]});
        list.push_back({n("BMP/select/l_%d_1.bmp", g), "BMP/select/bckg.bmp", 8, groupTops[g - 1]});
    }
    const int topicTops[] = {140, 205, 260, 315, 370};
    for (int t = 7; t <= 11; ++t) {
        list.push_back({n("BMP/select/r_%02d_0.bmp", t), "BMP/select/bckg.bmp", 333, topicTops[t - 7]});
        list.push_back({n("BMP/select/r_%02d_1.bmp", t), "BMP/select/bckg.bmp", 333, topicTops[t - 7]});
    }
    // The setup screen's controls, on two topics' backgrounds.
    for (const char* bg : {"BMP/setup/bckg1.bmp", "BMP/setup/bckg16.bmp"}) {
        const struct {
            int count;
            int x;
            int y;
        } counts[] = {{5, 134, 259}, {10, 210, 299}, {15, 209, 376}, {20, 134, 415}};
        for (const auto& c : counts) {
            list.push_back({n("BMP/setup/%d_0.bmp", c.count), bg, c.x, c.y});
            list.push_back({n("BMP/setup/%d_1.bmp", c.count), bg, c.x, c.y});
            list.push_back({n("BMP/setup/sipka_%d.bmp", c.count), bg, 107, 299});
        }
        const struct {
            int kind;
            int x;
            int y;
        } kinds[] = {{1, 311, 248}, {2, 464, 248}, {3, 464, 321}, {4, 311, 321}};
        for (const auto& k : kinds) {
            list.push_back({n("BMP/setup/%d_0.bmp", k.kind), bg, k.x, k.y});
            list.push_back({n("BMP/setup/%d_1.bmp", k.kind), bg, k.x, k.y});
        }
        list.push_back({"BMP/setup/sampl_t.bmp", bg, 240, 82});
        list.push_back({"BMP/setup/sampl_s.bmp", bg, 14, 153});
        list.push_back({"BMP/setup/sampl_r.bmp", bg, 14, 163});
        list.push_back({"BMP/setup/sampl_o.bmp", bg, 240, 82});
        for (int f : {0, 11, 22}) {
            list.push_back({"BMP/setup/pokracuj.bmp", bg, 526, 457, f, 94});
            list.push_back({"BMP/setup/tiskni.bmp", bg, 24, 457, f, 96});
        }
        list.push_back({"BMP/setup/pokr1.bmp", bg, 526, 457});
        list.push_back({"BMP/setup/tisk1.bmp", bg, 24, 457});
    }
    // The continue button's corner on the game screens that have one.
    for (const char* bg :
         {"BMP/sum_5.bmp", "BMP/sum_15.bmp", "BMP/2bck_10.bmp", "BMP/3bck.bmp", "BMP/4bck.bmp", "BMP/foto.bmp"}) {
        list.push_back({"BMP/setup/pokracuj.bmp", bg, 526, 457, 22, 94});
        list.push_back({"BMP/setup/pokracuj.bmp", bg, 526, 457, 0, 94});
    }
    // Marks beside the rows.
    for (const char* mark : {"BMP/check_ok.bmp", "BMP/check_ko.bmp"}) {
        for (int row : {1, 10}) {
            list.push_back({mark, "BMP/sum_10.bmp", 569, 101 + 36 * (row - 1)});
            list.push_back({mark, "BMP/sum_20.bmp", 278, 101 + 36 * (row - 1)});
            list.push_back({mark, "BMP/sum_20.bmp", 605, 101 + 36 * (row - 1)});
            list.push_back({mark, "BMP/2bck_10.bmp", 569, 120 + 32 * (row - 1)});
            list.push_back({mark, "BMP/3bck.bmp", 605, 101 + 36 * (row - 1)});
            list.push_back({mark, "BMP/4bck.bmp", 605, 101 + 36 * (row - 1)});
        }
    }
    for (const char* mark : {"BMP/q_ok.bmp", "BMP/q_ko.bmp", "BMP/4_yes.bmp"}) {
        for (int k = 0; k < 3; ++k) {
            list.push_back({mark, "BMP/1bck_q.bmp", 563, 223 + 72 * k});
        }
        list.push_back({mark, "BMP/foto.bmp", 182, 429});
        list.push_back({mark, "BMP/foto.bmp", 393, 429});
        list.push_back({mark, "BMP/foto.bmp", 604, 429});
    }
    for (int row : {1, 10}) {
        list.push_back({"BMP/4_yes.bmp", "BMP/4bck.bmp", 577, 105 + 36 * (row - 1)});
        for (const char* answer : {"BMP/3bck_q.bmp", "BMP/3bck_yes.bmp", "BMP/3bck_no.bmp"}) {
            list.push_back({answer, "BMP/3bck.bmp", 547, 101 + 36 * (row - 1)});
        }
    }
    return list;
}

TEST(DemoLook, SmallPicturesCarryTheBackgroundUnderTheirCorners) {
    // The pictures are opaque rectangles: wherever a picture's plate is rounded, its corners show the pixels
    // of the background it lies on, exactly, or the rectangle would show.
    for (const Placement& p : placements()) {
        const Bitmap& pic = mediaBitmap(p.picture);
        const Bitmap& bg = mediaBitmap(p.background);
        const int x0 = p.frame < 0 ? 0 : p.frame * p.frameWidth;
        const int w = p.frame < 0 ? pic.width : p.frameWidth;
        const int corners[][2] = {{0, 0}, {w - 1, 0}, {0, pic.height - 1}, {w - 1, pic.height - 1}};
        for (const auto& c : corners) {
            const int sx = p.x + c[0];
            const int sy = p.y + c[1];
            ASSERT_LT(sx, bg.width);
            ASSERT_LT(sy, bg.height);
            EXPECT_EQ(pic.at(x0 + c[0], c[1]), bg.at(sx, sy))
                << p.picture << (p.frame >= 0 ? " frame " + std::to_string(p.frame) : "") << " on " << p.background
                << " at corner " << c[0] << "," << c[1];
        }
    }
}

TEST(DemoLook, CoverHasTheColourBesideIt) {
    // The cover over rows 6 to 10 takes the background's colour left of its corner and shows bck_blue.bmp.
    const Bitmap& cover = mediaBitmap("BMP/bck_blue.bmp");
    for (const char* bg : {"BMP/3bck.bmp", "BMP/4bck.bmp"}) {
        const std::uint32_t beside = mediaBitmap(bg).at(6, 280);
        for (std::uint32_t p : cover.rgb) {
            ASSERT_EQ(p, beside) << bg;
        }
    }
}

// An area where a screen writes text, and whether the text is black (needs light ground) or white.
struct TextArea {
    std::string background;
    int x;
    int y;
    int w;
    int h;
    bool blackText = true;
};

std::vector<TextArea> textAreas() {
    std::vector<TextArea> list;
    list.push_back({"BMP/1bck_q.bmp", 24, 128, 593, 49});
    for (int k = 0; k < 3; ++k) {
        list.push_back({"BMP/1bck_q.bmp", 64, 224 + 72 * k, 500, 20});
    }
    const int counts[] = {5, 10};
    for (int count : counts) {
        for (int i = 1; i <= count; ++i) {
            list.push_back({n("BMP/sum_%d.bmp", count), 85, 106 + 36 * (i - 1), 470, 20});
        }
    }
    for (int count : {15, 20}) {
        for (int k = 1; k <= count; ++k) {
            const int row = (k + 1) / 2;
            if (k % 2 == 1) {
                list.push_back({n("BMP/sum_%d.bmp", count), 19, 106 + 36 * (row - 1), 248, 20});
            } else {
                list.push_back({n("BMP/sum_%d.bmp", count), 346, 106 + 36 * (row - 1), 250, 20});
            }
        }
    }
    for (int i = 1; i <= 10; ++i) {
        const int y = 165 + 30 * (i - 1);
        list.push_back({"BMP/table.bmp", 32, y, 30, 20});
        list.push_back({"BMP/table.bmp", 110, y, 250, 20});
        list.push_back({"BMP/table.bmp", 390, y, 40, 20});
        list.push_back({"BMP/table.bmp", 478, y, 40, 20});
        list.push_back({"BMP/table.bmp", 558, y, 40, 20});
        list.push_back({"BMP/3bck.bmp", 19, 106 + 36 * (i - 1), 517, 20});
        list.push_back({"BMP/4bck.bmp", 18, 106 + 36 * (i - 1), 561, 20});
        // The matching screen's questions are white.
        list.push_back({"BMP/2bck_10.bmp", 86, 126 + 32 * (i - 1), 230, 20, false});
        if (i <= 5) {
            list.push_back({"BMP/2bck_5.bmp", 86, 126 + 32 * (i - 1), 230, 20, false});
        }
    }
    list.push_back({"BMP/foto.bmp", 8, 6, 625, 49});
    for (int x : {22, 232, 443}) {
        list.push_back({"BMP/foto.bmp", x, 430, 161, 20});
    }
    return list;
}

TEST(DemoLook, TextAreasGiveTheirTextContrast) {
    // Labels draw their text transparently over the background: black text needs light ground, white text dark
    // ground. A few pixels at rounded ends may differ.
    for (const TextArea& a : textAreas()) {
        const Bitmap& bg = mediaBitmap(a.background);
        int good = 0;
        for (int y = a.y; y < a.y + a.h; ++y) {
            for (int x = a.x; x < a.x + a.w; ++x) {
                const double l = bg.luminance(x, y);
                good += a.blackText ? l >= 0.70 : l <= 0.40;
            }
        }
        const double share = double(good) / (a.w * a.h);
        EXPECT_GE(share, 0.97) << a.background << " at " << a.x << "," << a.y << " " << a.w << "x" << a.h << ": only "
                               << share * 100 << " % of the ground suits " << (a.blackText ? "black" : "white")
                               << " text";
    }
}

TEST(DemoLook, PicturesThatShowDifferentThingsDiffer) {
    // Each title strip names its topic and kind, each setup background its topic, each help page its subject.
    std::vector<std::vector<std::string>> groups;
    std::vector<std::string> strips;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int t = 1; t <= 18; ++t) {
            strips.push_back("BMP/" + std::to_string(kind) + "bck" + std::to_string(t) + ".bmp");
        }
    }
    groups.push_back(strips);
    std::vector<std::string> setups;
    for (int t = 1; t <= 18; ++t) {
        setups.push_back(n("BMP/setup/bckg%d.bmp", t));
    }
    groups.push_back(setups);
    groups.push_back({"BMP/help/setup.bmp", "BMP/help/autori.bmp", "BMP/help/1.bmp", "BMP/help/2.bmp", "BMP/help/3.bmp",
                      "BMP/help/4.bmp", "BMP/title.bmp"});
    groups.push_back({"BMP/sum_5.bmp", "BMP/sum_10.bmp", "BMP/sum_15.bmp", "BMP/sum_20.bmp"});
    groups.push_back({"BMP/2bck_5.bmp", "BMP/2bck_10.bmp"});
    groups.push_back({"BMP/q_ok.bmp", "BMP/q_ko.bmp", "BMP/4_yes.bmp"});
    groups.push_back({"BMP/check_ok.bmp", "BMP/check_ko.bmp"});
    groups.push_back({"BMP/3bck_q.bmp", "BMP/3bck_yes.bmp", "BMP/3bck_no.bmp"});
    std::vector<std::string> topics;
    for (int t = 1; t <= 18; ++t) {
        topics.push_back(n("BMP/select/r_%02d_0.bmp", t));
    }
    groups.push_back(topics);
    // Normal and hover (or chosen) pictures of every button.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* stem : {"BMP/new", "BMP/tab", "BMP/back", "BMP/check"}) {
        pairs.emplace_back(std::string(stem) + "_0.bmp", std::string(stem) + "_1.bmp");
    }
    pairs.emplace_back("BMP/select/mkone.bmp", "BMP/select/mkoneh.bmp");
    pairs.emplace_back("BMP/setup/mzpet.bmp", "BMP/setup/mzpeth.bmp");
    for (int g = 1; g <= 5; ++g) {
        pairs.emplace_back(n("BMP/select/l_%d_0.bmp", g), n("BMP/select/l_%d_1.bmp", g));
    }
    for (int t = 1; t <= 18; ++t) {
        pairs.emplace_back(n("BMP/select/r_%02d_0.bmp", t), n("BMP/select/r_%02d_1.bmp", t));
    }
    for (int k : {1, 2, 3, 4, 5, 10, 15, 20}) {
        pairs.emplace_back(n("BMP/setup/%d_0.bmp", k), n("BMP/setup/%d_1.bmp", k));
    }
    for (const auto& [a, b] : pairs) {
        groups.push_back({a, b});
    }
    for (const auto& group : groups) {
        std::set<std::vector<std::uint32_t>> seen;
        for (const std::string& path : group) {
            EXPECT_TRUE(seen.insert(mediaBitmap(path).rgb).second) << path << " looks like another of its kind";
        }
    }
}

std::vector<std::uint32_t> frameOf(const Bitmap& strip, int frame, int width) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < strip.height; ++y) {
        for (int x = frame * width; x < (frame + 1) * width; ++x) {
            out.push_back(strip.at(x, y));
        }
    }
    return out;
}

TEST(DemoLook, RollInStripsMoveFromFrameToFrameAndSettle) {
    const struct {
        const char* strip;
        const char* unavailable; // the picture of the button when it is not available, if any
        int width;
        const char* background;
        int x;
    } strips[] = {
        {"BMP/setup/pokracuj.bmp", "BMP/setup/pokr1.bmp", 94, "BMP/setup/bckg1.bmp", 526},
        {"BMP/setup/tiskni.bmp", "BMP/setup/tisk1.bmp", 96, "BMP/setup/bckg1.bmp", 24},
        {"BMP/setup/pokr_w.bmp", nullptr, 94, nullptr, 526},
    };
    for (const auto& s : strips) {
        const Bitmap& strip = mediaBitmap(s.strip);
        ASSERT_EQ(strip.width, 23 * s.width) << s.strip;
        for (int f = 1; f < 23; ++f) {
            EXPECT_NE(frameOf(strip, f, s.width), frameOf(strip, f - 1, s.width)) << s.strip << " frame " << f;
        }
        // The first frame shows little of the button: most of it is still the ground.
        const std::vector<std::uint32_t> first = frameOf(strip, 0, s.width);
        int ground = 0;
        for (int y = 0; y < strip.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const std::uint32_t under = s.background ? mediaBitmap(s.background).at(s.x + x, 457 + y) : 0xFFFFFF;
                ground += first[std::size_t(y * s.width + x)] == under;
            }
        }
        EXPECT_GT(ground, s.width * strip.height * 7 / 10) << s.strip << ": the first frame shows the whole button";
        if (s.unavailable) {
            EXPECT_NE(mediaBitmap(s.unavailable).rgb, frameOf(strip, 22, s.width)) << s.unavailable;
        }
    }
    // The map screens take the white strip where the map is white under the button: the corners are white, at
    // rest all four, while the button slides in from the right the left ones.
    const Bitmap& white = mediaBitmap("BMP/setup/pokr_w.bmp");
    for (int f = 0; f < 23; ++f) {
        for (int x : {0, 93}) {
            for (int y : {0, 22}) {
                if (x == 0 || f == 22) {
                    EXPECT_EQ(white.at(f * 94 + x, y), 0xFFFFFFu) << "frame " << f << " corner " << x << "," << y;
                }
            }
        }
    }
}

TEST(DemoLook, HintBubbleIsCutOutByItsCornerColours) {
    // The bubble's parts are transparent in the colour of a corner pixel: the bottom left one for the left end,
    // (1, 1) for the middle and the right end. The text runs from (10, 11) over the middle, about 15 pixels high.
    const Bitmap& left = mediaBitmap("BMP/hint_1.bmp");
    const Bitmap& middle = mediaBitmap("BMP/hint_2.bmp");
    const Bitmap& right = mediaBitmap("BMP/hint_3.bmp");
    const std::uint32_t leftKey = left.at(0, left.height - 1);
    const std::uint32_t middleKey = middle.at(1, 1);
    const std::uint32_t rightKey = right.at(1, 1);
    for (int y = 11; y <= 27; ++y) {
        for (int x = 4; x < left.width; ++x) {
            EXPECT_NE(left.at(x, y), leftKey) << "hole in the left end at " << x << "," << y;
        }
        for (int x = 0; x < middle.width; ++x) {
            EXPECT_NE(middle.at(x, y), middleKey) << "hole in the middle at " << x << "," << y;
        }
        for (int x = 0; x < 10; ++x) {
            EXPECT_NE(right.at(x, y), rightKey) << "hole in the right end at " << x << "," << y;
        }
    }
    // The same colour cuts all three, so they read as one shape; the tail rises above the body on the right.
    EXPECT_EQ(leftKey, middleKey);
    EXPECT_EQ(middleKey, rightKey);
    EXPECT_EQ(middle.at(0, 2), middleKey);
    bool tail = false;
    for (int x = 0; x < right.width; ++x) {
        tail = tail || right.at(x, 2) != rightKey;
    }
    EXPECT_TRUE(tail) << "the bubble has no tail pointing at its mark";
}

} // namespace

TEST(DemoLook, WhiteNamesOnTheChosenGroupButtonsAreEasyToRead) {
    // The chosen group's button carries its name in white on the group's colour: at least 4.5:1 (the gold and
    // the cyan plates gave 2.2:1 and 2.8:1). Measured on the plate's lightest part, right of the name.
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    for (int group = 1; group <= 5; ++group) {
        const Bitmap& b = mediaBitmap("BMP/select/l_" + std::to_string(group) + "_1.bmp");
        double lightest = 0;
        for (int y = 6; y <= 14; ++y) {
            for (int x = 270; x <= 274; ++x) {
                const std::uint32_t p = b.at(x, y);
                const double l = 0.2126 * linear(((p >> 16) & 0xFF) / 255.0) +
                                 0.7152 * linear(((p >> 8) & 0xFF) / 255.0) + 0.0722 * linear((p & 0xFF) / 255.0);
                lightest = std::max(lightest, l);
            }
        }
        EXPECT_GE(1.05 / (lightest + 0.05), 4.5) << "group " << group;
    }
}
