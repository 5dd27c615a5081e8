// The generated installation holds every file the program reads, in the form and at the size its screens need,
// the same bytes on every run, and never takes a pupil's results away.
#include "DemoFiles.h"
#include "Photos.h"

#include "Installation.h"
#include "core/ContentText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace demotest;

namespace {

// A picture the program loads, with the size its control or image list needs. A size of 0 leaves that side to
// the picture (a stretched or self-sizing control); such pictures have their own checks below.
struct ExpectedPicture {
    std::string path; // under the media root
    int width;
    int height;
};

std::string numbered(const char* pattern, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

std::vector<ExpectedPicture> expectedPictures() {
    std::vector<ExpectedPicture> list;
    auto add = [&list](const std::string& path, int w, int h) { list.push_back({path, w, h}); };
    // Full-screen pictures: the title page, the help pages and every screen's background.
    for (const char* p : {"BMP/title.bmp", "BMP/help/setup.bmp", "BMP/help/autori.bmp", "BMP/help/1.bmp",
                          "BMP/help/2.bmp", "BMP/help/3.bmp", "BMP/help/4.bmp", "BMP/select/bckg.bmp", "BMP/1bck_q.bmp",
                          "BMP/sum_5.bmp", "BMP/sum_10.bmp", "BMP/sum_15.bmp", "BMP/sum_20.bmp", "BMP/table.bmp",
                          "BMP/2bck_10.bmp", "BMP/2bck_5.bmp", "BMP/3bck.bmp", "BMP/4bck.bmp", "BMP/foto.bmp"}) {
        add(p, 640, 480);
    }
    for (int t = 1; t <= 18; ++t) {
        add(numbered("BMP/setup/bckg%d.bmp", t), 640, 480);
    }
    // The 91x75 buttons of the header, normal and hover.
    for (const char* stem : {"BMP/new", "BMP/tab", "BMP/back", "BMP/check"}) {
        add(std::string(stem) + "_0.bmp", 91, 75);
        add(std::string(stem) + "_1.bmp", 91, 75);
    }
    for (const char* p :
         {"BMP/select/mkone.bmp", "BMP/select/mkoneh.bmp", "BMP/setup/mzpet.bmp", "BMP/setup/mzpeth.bmp"}) {
        add(p, 91, 75);
    }
    // The topic selection: groups 300x53 (the image list's size); topics 300 wide, sizing themselves.
    for (int g = 1; g <= 5; ++g) {
        add(numbered("BMP/select/l_%d_0.bmp", g), 300, 53);
        add(numbered("BMP/select/l_%d_1.bmp", g), 300, 53);
    }
    for (int t = 1; t <= 18; ++t) {
        add(numbered("BMP/select/r_%02d_0.bmp", t), 300, 0);
        add(numbered("BMP/select/r_%02d_1.bmp", t), 300, 0);
    }
    // The setup screen's image lists and pictures.
    for (int n : {5, 10, 15, 20}) {
        add(numbered("BMP/setup/sipka_%d.bmp", n), 95, 100);
        add(numbered("BMP/setup/%d_0.bmp", n), 43, 29);
        add(numbered("BMP/setup/%d_1.bmp", n), 43, 29);
    }
    add("BMP/setup/pokracuj.bmp", 23 * 94, 23);
    add("BMP/setup/pokr1.bmp", 94, 23);
    add("BMP/setup/pokr_w.bmp", 23 * 94, 23);
    add("BMP/setup/tiskni.bmp", 23 * 96, 23);
    add("BMP/setup/tisk1.bmp", 96, 23);
    for (int k = 1; k <= 2; ++k) {
        add(numbered("BMP/setup/%d_0.bmp", k), 152, 72);
        add(numbered("BMP/setup/%d_1.bmp", k), 152, 72);
    }
    for (int k = 3; k <= 4; ++k) {
        add(numbered("BMP/setup/%d_0.bmp", k), 152, 70);
        add(numbered("BMP/setup/%d_1.bmp", k), 152, 70);
    }
    for (const char* p :
         {"BMP/setup/sampl_t.bmp", "BMP/setup/sampl_s.bmp", "BMP/setup/sampl_r.bmp", "BMP/setup/sampl_o.bmp"}) {
        add(p, 0, 0);
    }
    // Marks, true/false answers, the cover and the hint bubble.
    for (const char* p : {"BMP/q_ok.bmp", "BMP/q_ko.bmp", "BMP/4_yes.bmp"}) {
        add(p, 25, 25);
    }
    add("BMP/check_ok.bmp", 32, 32);
    add("BMP/check_ko.bmp", 32, 32);
    for (const char* p : {"BMP/3bck_q.bmp", "BMP/3bck_yes.bmp", "BMP/3bck_no.bmp"}) {
        add(p, 58, 32);
    }
    add("BMP/bck_blue.bmp", 630, 177);
    add("BMP/hint_1.bmp", 10, 34);
    add("BMP/hint_2.bmp", 0, 34);
    add("BMP/hint_3.bmp", 17, 34);
    // The topic title strips of every game kind.
    for (int kind = 1; kind <= 4; ++kind) {
        for (int t = 1; t <= 18; ++t) {
            add(numbered("BMP/%dbck%d.bmp", kind, t), 238, 80);
        }
    }
    // The map tasks' flags size themselves; see FlagsStandOnTheirPlace.
    add("BMP/mapy/flag_t.bmp", 0, 0);
    add("BMP/mapy/flag_f.bmp", 0, 0);
    return list;
}

TEST(DemoInstallation, EveryPictureIsA24BitBitmapOfItsSize) {
    for (const ExpectedPicture& e : expectedPictures()) {
        const auto bytes = readFile(sharedInstallation() / "media" / e.path);
        if (!bytes) {
            ADD_FAILURE() << e.path << " is missing";
            continue;
        }
        std::string error;
        const auto bmp = decodeBmp24(*bytes, error);
        if (!bmp) {
            ADD_FAILURE() << e.path << ": " << error;
            continue;
        }
        if (e.width) {
            EXPECT_EQ(bmp->width, e.width) << e.path;
        }
        if (e.height) {
            EXPECT_EQ(bmp->height, e.height) << e.path;
        }
    }
}

TEST(DemoInstallation, WritesEachMediaFileOnceWhateverTheCase) {
    // The program looks files up without regard to case: two names that differ only in case would be one file.
    std::set<std::string> seen;
    for (const std::string& f : filesBelow(sharedInstallation() / "media")) {
        std::string lower = f;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(seen.insert(lower).second) << f << " is written twice";
    }
}

TEST(DemoInstallation, WritesNoPictureBeyondTheExpectedOnes) {
    // Every picture written is one the program reads: a stray name points at a typo in one of the two lists.
    std::set<std::string> expected;
    for (const auto& e : expectedPictures()) {
        expected.insert(e.path);
    }
    for (const std::string& f : filesBelow(sharedInstallation() / "media")) {
        if (f.rfind("BMP/", 0) == 0 && f.rfind("BMP/foto/", 0) != 0) {
            EXPECT_TRUE(expected.count(f)) << f << " is not a picture the program reads";
        }
    }
}

TEST(DemoInstallation, ThePhotoFolderHoldsEveryPhotoAsAJpegOfThePictureArea) {
    // The photo task shows its photo in an area of 625x345; the photos are made at that size. Which of them the
    // content names is checked against the content (kvorana-content check --media, the photo game tests).
    std::set<std::string> expected;
    for (const kvo::photos::Photo& p : kvo::photos::photoTable()) {
        EXPECT_TRUE(expected.insert("BMP/foto/" + p.name).second) << p.name << " is in the table twice";
    }
    std::set<std::string> written;
    for (const std::string& f : filesBelow(sharedInstallation() / "media")) {
        if (f.rfind("BMP/foto/", 0) == 0) {
            written.insert(f);
        }
    }
    EXPECT_EQ(written, expected);
    for (const std::string& f : written) {
        std::string error;
        cairo_surface_t* photo = kvo::photos::decodeJpegFile((sharedInstallation() / "media" / f).string(), error);
        if (!photo) {
            ADD_FAILURE() << f << ": " << error;
            continue;
        }
        EXPECT_EQ(cairo_image_surface_get_width(photo), kvo::photos::kWidth) << f;
        EXPECT_EQ(cairo_image_surface_get_height(photo), kvo::photos::kHeight) << f;
        cairo_surface_destroy(photo);
    }
}

TEST(DemoInstallation, TopicButtonsFitBetweenTheirNeighbours) {
    // The continents' five topics stand 55 pixels apart (tops 140, 205, 260, 315, 370); hover and normal
    // pictures have one size, since the button sizes itself only when its normal picture is set.
    for (int t = 1; t <= 18; ++t) {
        const Bitmap& normal = mediaBitmap(numbered("BMP/select/r_%02d_0.bmp", t));
        const Bitmap& hover = mediaBitmap(numbered("BMP/select/r_%02d_1.bmp", t));
        EXPECT_GE(normal.height, 30) << "topic " << t;
        EXPECT_LE(normal.height, 55) << "topic " << t;
        EXPECT_EQ(hover.height, normal.height) << "topic " << t;
    }
}

TEST(DemoInstallation, HintMiddleIsStretchable) {
    const Bitmap& middle = mediaBitmap("BMP/hint_2.bmp");
    EXPECT_GE(middle.width, 1);
    // Stretching repeats columns: every column must be the same, or the stretched bubble would show stripes.
    for (int x = 1; x < middle.width; ++x) {
        for (int y = 0; y < middle.height; ++y) {
            ASSERT_EQ(middle.at(x, y), middle.at(0, y)) << "column " << x << " row " << y;
        }
    }
}

struct Box {
    int x;
    int y;
    int w;
    int h;
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

TEST(DemoInstallation, SamplesFitTheSetupScreenWithoutCoveringItsControls) {
    // The preview takes the sample's own size at the kind's place; it must stay on the screen and off the
    // other controls of the setup screen.
    const Box controls[] = {
        {5, 5, 539, 75},     {546, 5, 91, 75},   {311, 248, 152, 72}, {464, 248, 152, 72}, {464, 321, 152, 72},
        {311, 321, 152, 72}, {134, 259, 43, 29}, {210, 299, 43, 29},  {209, 376, 43, 29},  {134, 415, 43, 29},
        {107, 299, 95, 100}, {24, 457, 96, 23},  {526, 457, 94, 23},  {399, 419, 193, 20},
    };
    const struct {
        const char* path;
        int x;
        int y;
    } samples[] = {
        {"BMP/setup/sampl_t.bmp", 240, 82},
        {"BMP/setup/sampl_s.bmp", 14, 153},
        {"BMP/setup/sampl_r.bmp", 14, 163},
        {"BMP/setup/sampl_o.bmp", 240, 82},
    };
    for (const auto& s : samples) {
        const Bitmap& b = mediaBitmap(s.path);
        const Box box{s.x, s.y, b.width, b.height};
        EXPECT_GE(b.width, 100) << s.path;
        EXPECT_GE(b.height, 40) << s.path;
        EXPECT_LE(box.x + box.w, 640) << s.path;
        EXPECT_LE(box.y + box.h, 480) << s.path;
        for (const Box& c : controls) {
            EXPECT_FALSE(box.overlaps(c)) << s.path << " covers the control at " << c.x << "," << c.y;
        }
    }
}

TEST(DemoInstallation, FlagsStandOnTheirPlace) {
    // The map point screen puts a flag's top 15 pixels above its place and the drawing surface puts its bottom
    // on the place, both at the place's x: a flag 15 pixels high with its foot in the bottom left corner stands
    // on the place on both screens. White is drawn transparent.
    for (const char* path : {"BMP/mapy/flag_t.bmp", "BMP/mapy/flag_f.bmp"}) {
        const Bitmap& flag = mediaBitmap(path);
        EXPECT_EQ(flag.height, 15) << path;
        EXPECT_LE(flag.width, 49) << path;
        EXPECT_NE(flag.at(0, flag.height - 1), 0xFFFFFFu) << path << ": no foot in the bottom left corner";
        EXPECT_EQ(flag.at(flag.width - 1, flag.height - 1), 0xFFFFFFu) << path << ": no transparent white";
    }
    EXPECT_NE(mediaBitmap("BMP/mapy/flag_t.bmp").rgb, mediaBitmap("BMP/mapy/flag_f.bmp").rgb);
}

// --- Pointers and sounds ---

std::uint32_t le32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

TEST(DemoInstallation, PointersAreCursorFilesWithTheirHotspotOnTheDrawing) {
    for (const char* name : {"arrow.cur", "hand.cur", "help.cur"}) {
        SCOPED_TRACE(name);
        const auto bytes = readFile(sharedInstallation() / "media" / "cur" / name);
        ASSERT_TRUE(bytes);
        const std::string& b = *bytes;
        ASSERT_GE(b.size(), 22u + 40u);
        EXPECT_EQ(le16(b, 0), 0);
        EXPECT_EQ(le16(b, 2), 2) << "not a cursor";
        ASSERT_EQ(le16(b, 4), 1);
        const int w = std::uint8_t(b[6]);
        const int h = std::uint8_t(b[7]);
        ASSERT_EQ(w, 32);
        ASSERT_EQ(h, 32);
        const int hotX = le16(b, 10);
        const int hotY = le16(b, 12);
        const std::uint32_t size = le32(b, 14);
        const std::uint32_t offset = le32(b, 18);
        ASSERT_EQ(offset, 22u);
        ASSERT_EQ(b.size(), offset + size);
        // The image: a 32-bit bitmap twice as high as the pointer (colours and mask), then the mask.
        EXPECT_EQ(le32(b, 22), 40u);
        EXPECT_EQ(le32(b, 26), 32u);
        EXPECT_EQ(le32(b, 30), 64u);
        EXPECT_EQ(le16(b, 36), 32);
        ASSERT_EQ(size, 40u + 32 * 32 * 4 + 32 * 4);
        auto alpha = [&](int x, int y) { return std::uint8_t(b[22 + 40 + std::size_t((31 - y) * 32 + x) * 4 + 3]); };
        auto maskBit = [&](int x, int y) {
            const std::size_t at = 22 + 40 + 32 * 32 * 4 + std::size_t(31 - y) * 4 + std::size_t(x / 8);
            return (std::uint8_t(b[at]) >> (7 - x % 8)) & 1;
        };
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                EXPECT_EQ(maskBit(x, y), alpha(x, y) == 0 ? 1 : 0) << "mask at " << x << "," << y;
                opaque += alpha(x, y) == 255;
            }
        }
        EXPECT_GT(opaque, 100) << "hardly anything drawn";
        ASSERT_LT(hotX, 32);
        ASSERT_LT(hotY, 32);
        EXPECT_EQ(alpha(hotX, hotY), 255) << "the hotspot is not on the pointer's tip";
        // The tip is the pointer's top: nothing is drawn above the hotspot.
        for (int y = 0; y < hotY; ++y) {
            for (int x = 0; x < 32; ++x) {
                EXPECT_EQ(alpha(x, y), 0) << "drawn above the hotspot at " << x << "," << y;
            }
        }
    }
}

TEST(DemoInstallation, SoundsAreShortPcmWaves) {
    for (const char* name : {"click.wav", "enter.wav"}) {
        SCOPED_TRACE(name);
        const auto bytes = readFile(sharedInstallation() / "media" / "sound" / name);
        ASSERT_TRUE(bytes);
        const std::string& b = *bytes;
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(le32(b, 4), b.size() - 8);
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le32(b, 16), 16u);
        EXPECT_EQ(le16(b, 20), 1) << "not PCM";
        const int channels = le16(b, 22);
        const std::uint32_t rate = le32(b, 24);
        EXPECT_EQ(le32(b, 28), rate * channels * 2);
        EXPECT_EQ(le16(b, 32), channels * 2);
        EXPECT_EQ(le16(b, 34), 16);
        EXPECT_EQ(b.substr(36, 4), "data");
        const std::uint32_t dataSize = le32(b, 40);
        ASSERT_EQ(b.size(), 44u + dataSize);
        const double seconds = double(dataSize) / (rate * channels * 2);
        EXPECT_GE(seconds, 0.01);
        EXPECT_LE(seconds, 0.25) << "a click or hover sound must be short";
        double peak = 0;
        for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
            peak = std::max(peak, std::abs(double(std::int16_t(le16(b, i)))) / 32768.0);
        }
        EXPECT_GT(peak, 0.05) << "silent";
        EXPECT_LT(peak, 0.95) << "clipped";
        // No click at the end: the last sample is close to silence.
        EXPECT_LT(std::abs(double(std::int16_t(le16(b, b.size() - 2)))) / 32768.0, 0.02);
    }
}

// --- Data files and settings ---

TEST(DemoInstallation, GradeTableGivesTheUsualSchoolGrades) {
    const auto bytes = readFile(sharedInstallation() / "data" / "Znamky.dat");
    ASSERT_TRUE(bytes);
    // Five lines "low|high|...", read as the results table reads them: a percentage takes the first range
    // that holds it.
    std::vector<std::pair<int, int>> ranges;
    std::size_t start = 0;
    while (ranges.size() < 5 && start < bytes->size()) {
        const std::size_t end = bytes->find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "lines end with CR LF";
        const std::string line = bytes->substr(start, end - start);
        const std::size_t bar1 = line.find('|');
        ASSERT_NE(bar1, std::string::npos) << line;
        const std::size_t bar2 = line.find('|', bar1 + 1);
        ASSERT_NE(bar2, std::string::npos) << "the second bar must be there: " << line;
        ranges.emplace_back(std::stoi(line.substr(0, bar1)), std::stoi(line.substr(bar1 + 1, bar2 - bar1 - 1)));
        start = end + 2;
    }
    ASSERT_EQ(ranges.size(), 5u);
    auto grade = [&](int p) {
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            if (ranges[i].first <= p && p <= ranges[i].second) {
                return int(i) + 1;
            }
        }
        return 0;
    };
    const struct {
        int percent;
        int grade;
    } cases[] = {{100, 1}, {90, 1}, {89, 2}, {75, 2}, {74, 3}, {50, 3}, {49, 4}, {30, 4}, {29, 5}, {0, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(grade(c.percent), c.grade) << c.percent << " %";
    }
    for (int p = 0; p <= 100; ++p) {
        EXPECT_NE(grade(p), 0) << p << " % falls in no range";
    }
}

TEST(DemoInstallation, ResultsFilesStartEmpty) {
    const fs::path data = sharedInstallation() / "data";
    for (const char* name : {"Vysledky.dat", "tab.dat", "test.dat", "spoj.dat", "spr.dat", "obr.dat"}) {
        const auto bytes = readFile(data / name);
        ASSERT_TRUE(bytes) << name << " is missing";
        // Without content sources every file is empty: the scrambled form of no lines is no bytes.
        EXPECT_TRUE(bytes->empty()) << name;
    }
}

std::map<std::string, std::string> readSettings(const fs::path& ini) {
    std::map<std::string, std::string> values;
    const auto text = readFile(ini);
    if (!text) {
        return values;
    }
    std::string section;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            values[section + "." + line.substr(0, eq)] = line.substr(eq + 1);
        }
        start = end + 1;
    }
    return values;
}

TEST(DemoInstallation, SettingsNameTheMediaAndDataFolders) {
    const auto values = readSettings(sharedInstallation() / "etc" / "KVORANA.INI");
    ASSERT_TRUE(values.count("OBK.CD"));
    ASSERT_TRUE(values.count("OBK.HD"));
    for (const char* key : {"OBK.CD", "OBK.HD"}) {
        const std::string& v = values.at(key);
        ASSERT_FALSE(v.empty()) << key;
        EXPECT_EQ(v.front(), '/') << key << " is not absolute";
        EXPECT_EQ(v.back(), '/') << key << " is a prefix and ends with a separator";
        EXPECT_TRUE(fs::is_directory(v)) << key << " names no folder: " << v;
    }
    // Relative paths are appended directly to the two prefixes.
    EXPECT_TRUE(fs::exists(values.at("OBK.CD") + "BMP/title.bmp"));
    EXPECT_TRUE(fs::exists(values.at("OBK.HD") + "Znamky.dat"));
}

// --- Runs ---

TEST(DemoInstallation, TwoRunsGiveTheSameBytes) {
    TempDir other;
    kvo::demo::Options options;
    options.outDir = (other.path() / "install").string();
    ASSERT_TRUE(kvo::demo::generate(options));
    const std::vector<std::string> first = filesBelow(sharedInstallation());
    const std::vector<std::string> second = filesBelow(other.path() / "install");
    ASSERT_EQ(first, second);
    for (const std::string& f : first) {
        if (f == "etc/KVORANA.INI") {
            continue; // it names its own folder
        }
        EXPECT_EQ(readFile(sharedInstallation() / f), readFile(other.path() / "install" / f)) << f;
    }
    // Into the same folder again, the settings file too is unchanged.
    const auto ini = readFile(other.path() / "install" / "etc" / "KVORANA.INI");
    ASSERT_TRUE(kvo::demo::generate(options));
    EXPECT_EQ(readFile(other.path() / "install" / "etc" / "KVORANA.INI"), ini);
}

TEST(DemoInstallation, KeepsThePupilsResultsAndRenewsEverythingElse) {
    TempDir dir;
    kvo::demo::Options options;
    options.outDir = dir.path().string();
    ASSERT_TRUE(kvo::demo::generate(options));
    const fs::path data = dir.path() / "data";
    const std::string table = "\x8e\x90\x8f"; // some scrambled lines of a results table
    const std::string log = "Meno: Ziak\r\n";
    writeFile(data / "tab.dat", table);
    writeFile(data / "Vysledky.dat", log);
    const auto grades = readFile(data / "Znamky.dat");
    const auto title = readFile(dir.path() / "media" / "BMP" / "title.bmp");
    writeFile(data / "Znamky.dat", "broken");
    writeFile(dir.path() / "media" / "BMP" / "title.bmp", "broken");
    fs::remove(dir.path() / "media" / "cur" / "hand.cur");

    ASSERT_TRUE(kvo::demo::generate(options));
    EXPECT_EQ(readFile(data / "tab.dat"), table);
    EXPECT_EQ(readFile(data / "Vysledky.dat"), log);
    EXPECT_EQ(readFile(data / "Znamky.dat"), grades);
    EXPECT_EQ(readFile(dir.path() / "media" / "BMP" / "title.bmp"), title);
    EXPECT_TRUE(fs::exists(dir.path() / "media" / "cur" / "hand.cur"));
}

// --- Content ---

std::string unscrambled(std::string bytes) {
    for (char& c : bytes) {
        c = char(std::uint8_t(c) ^ kvo::kScrambleKey);
    }
    return bytes;
}

TEST(DemoInstallation, PacksTheContentSourcesIntoScrambledWindows1250) {
    TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::create_directories(content);
    // UTF-8 with a byte order mark, mixed line ends and no final line end.
    writeFile(content / "test.txt", "\xEF\xBB\xBF[1-1]\r\nKoľko je hodín?\nštyri\rpäť\r\nšesť");
    writeFile(content / "spr.txt", "[5-1]\n1 Žilina je krajské mesto.\n");
    writeFile(content / "7.txt", "[1]\nW\nazia\nNájdi na mape\n");
    kvo::demo::Options options;
    options.outDir = (dir.path() / "install").string();
    options.contentDir = content.string();
    ASSERT_TRUE(kvo::demo::generate(options));
    const fs::path data = dir.path() / "install" / "data";

    const struct {
        const char* file;
        std::string plain; // Windows-1250, every line ended by CR LF
    } cases[] = {
        {"test.dat", "[1-1]\r\nKo\xbeko je hod\xedn?\r\n\x9atyri\r\np\xe4\x9d\r\n\x9a"
                     "es\x9d\r\n"},
        {"spr.dat", "[5-1]\r\n1 \x8eilina je krajsk\xe9 mesto.\r\n"},
        {"7.dat", "[1]\r\nW\r\nazia\r\nN\xe1jdi na mape\r\n"},
        {"spoj.dat", ""}, // no source: an empty file
        {"obr.dat", ""},
        {"5.dat", ""}, // a map topic without a map source: an empty map file, so the game can say what is missing
    };
    for (const auto& c : cases) {
        const auto bytes = readFile(data / c.file);
        ASSERT_TRUE(bytes) << c.file;
        EXPECT_EQ(bytes->size(), c.plain.size()) << c.file;
        EXPECT_EQ(unscrambled(*bytes), c.plain) << c.file;
    }
    // A topic whose game has no maps gets no map file.
    EXPECT_FALSE(fs::exists(data / "14.dat"));
}

TEST(DemoInstallation, RefusesContentThatWindows1250CannotHold) {
    TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::create_directories(content);
    writeFile(content / "spoj.txt", "[1-1]\nPeking|\xe5\x8c\x97\xe4\xba\xac\n");
    kvo::demo::Options options;
    options.outDir = (dir.path() / "install").string();
    options.contentDir = content.string();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(kvo::demo::generate(options));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("spoj.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
}

TEST(DemoInstallation, GalleryHasAPngOfEveryPictureAndAnIndex) {
    TempDir dir;
    kvo::demo::Options options;
    options.galleryDir = dir.path().string();
    ASSERT_TRUE(kvo::demo::generate(options));
    const auto index = readFile(dir.path() / "index.html");
    ASSERT_TRUE(index);
    for (const auto& e : expectedPictures()) {
        const std::string png = fs::path(e.path).replace_extension(".png").generic_string();
        const auto bytes = readFile(dir.path() / png);
        ASSERT_TRUE(bytes) << png;
        EXPECT_EQ(bytes->substr(1, 3), "PNG") << png;
        EXPECT_NE(index->find("\"" + png + "\""), std::string::npos) << png << " is not on the index page";
    }
}

} // namespace
