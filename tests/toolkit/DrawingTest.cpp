// Canvas operations and picture decoding.
#include "base/Encoding.h"
#include "base/Geometry.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Decode.h"
#include "toolkit/ImageList.h"
#include "toolkit/Scaling.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <random>

using namespace tk;

namespace {

void put16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, long v) {
    for (int i = 0; i < 4; ++i) {
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// A Windows bitmap file; `rows` are the pixel rows as stored (bottom row first), already padded.
std::string bmpFile(int w, int h, int bits, const std::string& rows, const std::vector<Color>& palette = {},
                    int compression = 0) {
    std::string s = "BM";
    const long offset = 14 + 40 + 4 * static_cast<long>(palette.size());
    put32(s, offset + static_cast<long>(rows.size()));
    put32(s, 0);
    put32(s, offset);
    put32(s, 40);
    put32(s, w);
    put32(s, h);
    put16(s, 1);
    put16(s, bits);
    put32(s, compression);
    put32(s, static_cast<long>(rows.size()));
    put32(s, 2835);
    put32(s, 2835);
    put32(s, static_cast<long>(palette.size()));
    put32(s, 0);
    for (Color c : palette) {
        s += static_cast<char>(blue(c));
        s += static_cast<char>(green(c));
        s += static_cast<char>(red(c));
        s += '\0';
    }
    return s + rows;
}

} // namespace

TEST(Decode, WindowsBitmapVariants) {
    const Color red = rgb(255, 0, 0);
    const Color green = rgb(0, 255, 0);
    struct Case {
        const char* name;
        std::string file;
    };
    // 2x2 pictures: top row red, green; bottom row green, red.
    std::string rows24;
    for (Color c : {green, red}) { // bottom row first
        rows24 +=
            std::string{static_cast<char>(blue(c)), static_cast<char>(tk::green(c)), static_cast<char>(tk::red(c))};
    }
    rows24 += std::string(2, '\0');
    for (Color c : {red, green}) {
        rows24 +=
            std::string{static_cast<char>(blue(c)), static_cast<char>(tk::green(c)), static_cast<char>(tk::red(c))};
    }
    rows24 += std::string(2, '\0');
    std::string rows8 = std::string("\x01\x00\x00\x00", 4) + std::string("\x00\x01\x00\x00", 4);
    std::string rows1 = std::string("\x80\x00\x00\x00", 4) + std::string("\x40\x00\x00\x00", 4);
    std::string rows4 = std::string("\x10\x00\x00\x00", 4) + std::string("\x01\x00\x00\x00", 4);
    // RLE8: runs of one pixel each (count, index), end of line 00 00, end of picture 00 01.
    std::string rle8 = std::string("\x01\x01\x01\x00\x00\x00", 6) + std::string("\x01\x00\x01\x01\x00\x00", 6) +
                       std::string("\x00\x01", 2);
    const Case cases[] = {
        {"24-bit", bmpFile(2, 2, 24, rows24)},
        {"8-bit", bmpFile(2, 2, 8, rows8, {red, green})},
        {"4-bit", bmpFile(2, 2, 4, rows4, {red, green})},
        {"1-bit", bmpFile(2, 2, 1, rows1, {red, green})},
        {"8-bit RLE", bmpFile(2, 2, 8, rle8, {red, green}, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = decodeBmp(c.file);
        ASSERT_TRUE(b.has_value());
        ASSERT_EQ(b->width(), 2);
        ASSERT_EQ(b->height(), 2);
        EXPECT_EQ(b->pixel(0, 0), red);
        EXPECT_EQ(b->pixel(1, 0), green);
        EXPECT_EQ(b->pixel(0, 1), green);
        EXPECT_EQ(b->pixel(1, 1), red);
    }
    EXPECT_FALSE(decodeBmp("not a picture").has_value());
    EXPECT_FALSE(decodeJpeg("not a picture").has_value());
}

TEST(Canvas, SurfaceFloodFillStaysInsideItsArea) {
    Bitmap b(20, 10, kWhite);
    Canvas c(b);
    c.pen = Pen{kBlack, 1};
    c.moveTo(10, 0);
    c.lineTo(10, 10); // a wall splits the picture
    c.brush = Brush{rgb(0, 0, 255), false};
    c.floodFillSurface(2, 2, kWhite);
    EXPECT_EQ(b.pixel(0, 0), rgb(0, 0, 255));
    EXPECT_EQ(b.pixel(9, 9), rgb(0, 0, 255));
    EXPECT_EQ(b.pixel(10, 5), kBlack);
    EXPECT_EQ(b.pixel(11, 5), kWhite);
    // A seed of another colour, outside, or a clear brush changes nothing.
    const Bitmap before = b;
    c.floodFillSurface(10, 5, kWhite);
    c.floodFillSurface(-1, 5, kWhite);
    c.floodFillSurface(50, 5, kWhite);
    c.brush.clear = true;
    c.floodFillSurface(15, 5, kWhite);
    EXPECT_EQ(b, before);
}

TEST(Canvas, FloodFillIsFourConnected) {
    Bitmap b(3, 3, kBlack);
    b.setPixel(0, 0, kWhite);
    b.setPixel(1, 1, kWhite); // touches (0,0) only at a corner
    Canvas c(b);
    c.brush = Brush{rgb(1, 2, 3), false};
    c.floodFillSurface(0, 0, kWhite);
    EXPECT_EQ(b.pixel(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(b.pixel(1, 1), kWhite);
}

TEST(Canvas, PolygonFillsWithTheAlternateRule) {
    // A five-pointed star drawn as one polygon: its centre crosses the outline twice and stays empty.
    Bitmap b(100, 100, kWhite);
    Canvas c(b);
    c.pen = Pen{rgb(0, 0, 0), 1};
    c.brush = Brush{rgb(255, 0, 0), false};
    c.polygon({{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}});
    EXPECT_EQ(b.pixel(50, 50), kWhite) << "the star's centre is outside under the alternate rule";
    EXPECT_EQ(b.pixel(50, 20), rgb(255, 0, 0)) << "a point is inside";
    EXPECT_EQ(b.pixel(2, 90), kWhite);
}

// ---- the pixels of a polygon: the rule of base/Geometry and what the canvas paints ----

namespace {

// The pixels of a w x h area as rows of characters: 'o' for the outline, '#' for the fill that the outline
// leaves, '.' for the rest.
std::vector<std::string> polygonPicture(const std::vector<Point>& polygon, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            row += PolygonOutlineContains({x, y}, polygon) ? 'o' : PolygonFillContains({x, y}, polygon) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

struct OutlineCase {
    const char* name;
    std::vector<Point> points;
};

const OutlineCase kAwkwardOutlines[] = {
    {"rectangle of horizontal and vertical edges", {{2, 2}, {12, 2}, {12, 9}, {2, 9}}},
    {"concave U", {{1, 1}, {13, 1}, {13, 12}, {9, 12}, {9, 5}, {5, 5}, {5, 12}, {1, 12}}},
    {"two triangles that touch at one point", {{2, 2}, {12, 2}, {7, 7}, {12, 12}, {2, 12}, {7, 7}}},
    {"bow tie crossing itself", {{1, 1}, {13, 13}, {13, 1}, {1, 13}}},
    {"five-pointed star", {{10, 0}, {16, 18}, {0, 7}, {20, 7}, {4, 18}}},
    {"spike that runs out and back", {{2, 10}, {8, 2}, {14, 10}, {8, 10}, {8, 15}, {8, 10}}},
    {"steep and shallow slopes", {{3, 1}, {17, 4}, {6, 14}}},
    {"thin sliver", {{0, 0}, {19, 3}, {0, 1}}},
    {"crossings at pixel centres", {{0, 0}, {4, 0}, {0, 4}}},
    {"partly outside the picture", {{-5, -3}, {10, -2}, {25, 16}, {-4, 15}}},
    {"clockwise and with a repeated point", {{2, 2}, {2, 11}, {2, 11}, {11, 11}, {11, 2}}},
    {"one point", {{5, 5}}},
    {"two points", {{2, 3}, {12, 8}}},
    {"three equal points", {{4, 4}, {4, 4}, {4, 4}}},
    {"points on one slanted line", {{1, 1}, {5, 5}, {9, 9}}},
    {"points on one row", {{2, 5}, {10, 5}, {6, 5}}},
    {"no point", {}},
};

// The alternate rule written out for one pixel centre, the classic way: count the edges that cross the ray from
// the centre to the left. A crossing exactly at the centre is no crossing.
bool centreInside(Point p, const std::vector<Point>& polygon) {
    const double cx = p.x + 0.5;
    const double cy = p.y + 0.5;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        if ((a.y > cy) != (b.y > cy) && a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y) < cx) {
            inside = !inside;
        }
    }
    return inside;
}

constexpr Color kFill = rgb(0, 0, 0);
constexpr Color kPaper = rgb(255, 255, 255);

} // namespace

TEST(PolygonPixels, CanvasPaintsExactlyThePixelsTheRuleCallsInside) {
    for (const OutlineCase& c : kAwkwardOutlines) {
        SCOPED_TRACE(c.name);
        // Brush and 1-pixel pen of one colour, as the masks of the map outlines are drawn.
        Bitmap both(20, 16, kPaper);
        Canvas canvas(both);
        canvas.pen = Pen{kFill, 1};
        canvas.brush = Brush{kFill, false};
        canvas.polygon(c.points);
        // The brush alone shows where the pen is drawn in the paper's colour.
        Bitmap fillOnly(20, 16, kPaper);
        Canvas fillCanvas(fillOnly);
        fillCanvas.pen = Pen{kPaper, 1};
        fillCanvas.brush = Brush{kFill, false};
        fillCanvas.polygon(c.points);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 20; ++x) {
                const Point p{x, y};
                ASSERT_EQ(both.pixel(x, y) == kFill, PointInPolygon(p, c.points)) << "pixel " << x << "," << y;
                ASSERT_EQ(fillOnly.pixel(x, y) == kFill,
                          PolygonFillContains(p, c.points) && !PolygonOutlineContains(p, c.points))
                    << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(PolygonPixels, CanvasRuleAndCentreTestAgreeOnRandomOutlines) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 300; ++round) {
        std::vector<Point> points(3 + rng() % 6);
        for (Point& p : points) {
            p = {static_cast<int>(rng() % 30) - 4, static_cast<int>(rng() % 24) - 4};
        }
        Bitmap b(24, 18, kPaper);
        Canvas canvas(b);
        canvas.pen = Pen{kFill, 1};
        canvas.brush = Brush{kFill, false};
        canvas.polygon(points);
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 24; ++x) {
                ASSERT_EQ(b.pixel(x, y) == kFill, PointInPolygon({x, y}, points))
                    << "round " << round << ", pixel " << x << "," << y;
                ASSERT_EQ(PolygonFillContains({x, y}, points), centreInside({x, y}, points))
                    << "round " << round << ", pixel " << x << "," << y;
            }
        }
    }
}

TEST(PolygonPixels, FillTakesPixelCentresAndTheOutlineTheLinesThroughThePoints) {
    // The U: its notch stays empty, the outline's pixels run along every edge, the right and bottom edges
    // included, and the fill takes the pixels whose centres lie inside.
    const std::vector<std::string> u = {
        "...........", //
        ".ooooooooo.", //
        ".o#######o.", //
        ".o#######o.", //
        ".o##ooo##o.", //
        ".o##o.o##o.", //
        ".o##o.o##o.", //
        ".oooo.oooo.", //
        "...........",
    };
    EXPECT_EQ(polygonPicture({{1, 1}, {9, 1}, {9, 7}, {6, 7}, {6, 4}, {4, 4}, {4, 7}, {1, 7}}, 11, 9), u);
    // A slanted edge that crosses a row's middle exactly at a pixel's centre leaves that pixel inside; the
    // pen's line takes the pixels nearest to the edge.
    const std::vector<std::string> triangle = {
        "ooooo.", //
        "o##o..", //
        "o#o...", //
        "oo....", //
        "o.....", //
        "......",
    };
    EXPECT_EQ(polygonPicture({{0, 0}, {4, 0}, {0, 4}}, 6, 6), triangle);
}

TEST(PolygonPixels, PointOnTheOutlineCountsAsInside) {
    const std::vector<Point> square = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
    struct Case {
        Point p;
        bool fill;
        bool inside;
    };
    const Case cases[] = {
        {{15, 15}, true, true},   {{0, 15}, true, true},    {{0, 0}, true, true},    // left and top edges: filled
        {{30, 15}, false, true},  {{15, 30}, false, true},  {{30, 30}, false, true}, // right, bottom: the pen's only
        {{31, 15}, false, false}, {{15, 31}, false, false}, {{-1, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PolygonFillContains(c.p, square), c.fill) << c.p.x << "," << c.p.y;
        EXPECT_EQ(PointInPolygon(c.p, square), c.inside) << c.p.x << "," << c.p.y;
    }
    // A point on a slanted edge: the pen passes through every pixel that lies exactly on the line.
    const std::vector<Point> triangle = {{0, 0}, {40, 0}, {0, 20}};
    for (int x = 0; x <= 40; x += 2) {
        EXPECT_TRUE(PointInPolygon({x, 20 - x / 2}, triangle)) << x;
    }
}

TEST(PolygonPixels, RowSpansAreTheFilledRunsFromLeftToRight) {
    const std::vector<Point> u = {{1, 1}, {9, 1}, {9, 7}, {6, 7}, {6, 4}, {4, 4}, {4, 7}, {1, 7}};
    EXPECT_EQ(PolygonRowSpans(u, 2), (std::vector<Span>{{1, 9}}));
    EXPECT_EQ(PolygonRowSpans(u, 5), (std::vector<Span>{{1, 4}, {6, 9}}));
    EXPECT_TRUE(PolygonRowSpans(u, 7).empty()) << "the bottom edge's row lies below the inside";
    EXPECT_TRUE(PolygonRowSpans(u, 0).empty());
    EXPECT_TRUE(PolygonRowSpans({{2, 3}, {12, 8}}, 5).empty()) << "two points enclose nothing";
}

TEST(Canvas, CopyRectClipsOnBothSides) {
    Bitmap src(4, 4, rgb(9, 9, 9));
    Bitmap dst(4, 4, kBlack);
    dst.copyFrom(src, Rect{-2, -2, 4, 4}, {0, 0});
    EXPECT_EQ(dst.pixel(1, 1), kBlack);
    EXPECT_EQ(dst.pixel(2, 2), rgb(9, 9, 9));
    dst.copyFrom(src, src.rect(), {3, 3});
    EXPECT_EQ(dst.pixel(3, 3), rgb(9, 9, 9));
    dst.copyFrom(src, src.rect(), {-10, 100}); // entirely outside: nothing, no crash
}

TEST(Canvas, TextIsDrawnAndMeasuredWithTheScreenFont) {
    Bitmap b(200, 40, kWhite);
    Canvas c(b);
    c.font = Font{-16, kBlack, false};
    const std::string text = W("Žltá ľalia");
    const int w = c.textWidth(text);
    EXPECT_GT(w, 50);
    EXPECT_LT(w, 120);
    c.textOut(0, 0, text);
    int dark = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            dark += b.pixel(x, y) != kWhite ? 1 : 0;
            if (x > w + 2) {
                EXPECT_EQ(b.pixel(x, y), kWhite) << "nothing drawn beyond the measured width";
            }
        }
    }
    EXPECT_GT(dark, 50);
    // One pixel smaller font, narrower text: the fitting loops rely on it.
    c.font.height = -15;
    EXPECT_LT(c.textWidth(text), w);
}

TEST(ImageList, PictureIsCutLeftToRight) {
    Bitmap strip(23 * 4, 3, kBlack);
    for (int f = 0; f < 23; ++f) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                strip.setPixel(f * 4 + x, y, rgb(f, 0, 0));
            }
        }
    }
    ImageList list(4, 3);
    list.add(strip);
    list.add(Bitmap(4, 3, rgb(0, 99, 0)));
    ASSERT_EQ(list.count(), 24);
    EXPECT_EQ(list.image(0).pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(list.image(22).pixel(3, 2), rgb(22, 0, 0));
    EXPECT_EQ(list.image(23).pixel(0, 0), rgb(0, 99, 0));
    EXPECT_TRUE(list.image(24).empty());
    EXPECT_TRUE(list.image(-1).empty());
}

TEST(Encoding, RoundTripOfSlovakLetters) {
    const std::string utf8 = "áäčďéíĺľňóôŕšťúýž ÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ";
    const auto cp = utf8ToCp1250(utf8);
    ASSERT_TRUE(cp.has_value());
    EXPECT_EQ(cp->size(), 35u) << "one byte per letter";
    EXPECT_EQ(cp1250ToUtf8(*cp), utf8);
    std::size_t bad = 0;
    EXPECT_FALSE(utf8ToCp1250("ab\xE4\xB8\xAD", &bad).has_value());
    EXPECT_EQ(bad, 2u);
    EXPECT_EQ(cp1250ToUtf8("\x81"), "\xEF\xBF\xBD") << "an undefined byte becomes the replacement character";
}

namespace {

// A small JPEG made with libjpeg: the left half red, the right half blue.
std::string makeJpeg() {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = 32;
    c.image_height = 16;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(32 * 3);
    for (int x = 0; x < 32; ++x) {
        row[x * 3] = x < 16 ? 255 : 0;
        row[x * 3 + 1] = 0;
        row[x * 3 + 2] = x < 16 ? 0 : 255;
    }
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

} // namespace

TEST(Decode, JpegPhotosAndTruncatedFiles) {
    const std::string jpeg = makeJpeg();
    auto b = decodeJpeg(jpeg);
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->width(), 32);
    EXPECT_EQ(b->height(), 16);
    EXPECT_GT(red(b->pixel(4, 8)), 200);
    EXPECT_LT(blue(b->pixel(4, 8)), 60);
    EXPECT_GT(blue(b->pixel(28, 8)), 200);
    EXPECT_FALSE(decodeJpeg(jpeg.substr(0, jpeg.size() / 2)).has_value()) << "a truncated photo is refused";
    EXPECT_FALSE(decodeJpeg(jpeg.substr(0, jpeg.size() - 2)).has_value()) << "one without its end is refused";

    // The same photo claiming another size in its frame header (SOF0: FF C0, length, precision, height, width).
    const auto sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    auto claiming = [&](int w, int h) {
        std::string f = jpeg;
        f[sof + 5] = static_cast<char>(h >> 8);
        f[sof + 6] = static_cast<char>(h & 0xFF);
        f[sof + 7] = static_cast<char>(w >> 8);
        f[sof + 8] = static_cast<char>(w & 0xFF);
        return f;
    };
    EXPECT_FALSE(decodeJpeg(claiming(60000, 60000)).has_value()) << "beyond the picture limits";
    EXPECT_FALSE(decodeJpeg(claiming(8000, 8000)).has_value()) << "far more pixels than the file's bytes hold";
    EXPECT_FALSE(decodeJpeg(claiming(64, 64)).has_value()) << "too few bytes for the size it claims";
}

TEST(Enlarging, ThePictureFillsTheScreenSharplyWhereItCan) {
    struct Case {
        int w, h, factor;
        double scale;
        Rect at;
    };
    const Case cases[] = {
        {640, 480, 0, 1, {0, 0, 640, 480}},
        {1920, 1080, 0, 2, {320, 60, 1280, 960}}, // a whole factor: letters stay sharp
        {1366, 768, 0, 1.6, {171, 0, 1024, 768}}, // between one and two: the exact factor that fills
        {1280, 1024, 0, 2, {0, 32, 1280, 960}},
        {2560, 1440, 0, 3, {320, 0, 1920, 1440}},
        {1920, 1080, 1, 1, {640, 300, 640, 480}}, // --scale 1
        {1366, 768, 3, 1, {363, 144, 640, 480}},  // a factor that does not fit gives the largest that does
        {600, 400, 0, 1, {0, 0, 640, 480}},       // never smaller
    };
    for (const auto& c : cases) {
        const Placement p = FitPicture(c.w, c.h, c.factor);
        EXPECT_DOUBLE_EQ(p.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ((Rect{p.left, p.top, p.width, p.height}), c.at) << c.w << "x" << c.h;
        // A click maps back to the picture's pixel under it, its corners included.
        EXPECT_EQ(p.toPicture(p.left, p.top), (Point{0, 0}));
        EXPECT_EQ(p.toPicture(p.left + p.width - 1, p.top + p.height - 1), (Point{639, 479}));
        EXPECT_LT(p.toPicture(p.left - 1, p.top).x, 0);
    }
}

TEST(Enlarging, ScalingRepeatsPixelsAndBlendsOnlyWhereTwoMeet) {
    Bitmap from(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            from.setPixel(x, y, (x + y) % 2 ? kWhite : kBlack);
        }
    }
    PictureScaler scaler;
    Bitmap twice(16, 8);
    scaler.scale(from, twice);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(twice.pixel(x, y), from.pixel(x / 2, y / 2)) << "a whole factor repeats pixels";
        }
    }
    // 1.625 times: every source pixel keeps its true width: its share of the output adds up to 1.625 pixels,
    // and an output pixel inside one source pixel takes it unmixed.
    Bitmap row(8, 1);
    row.setPixel(3, 0, kWhite); // one white pixel among black ones
    Bitmap wide(13, 1);
    scaler.scale(row, wide);
    int whiteness = 0;
    for (int x = 0; x < 13; ++x) {
        whiteness += blue(wide.pixel(x, 0));
    }
    EXPECT_NEAR(whiteness, 1.625 * 255, 2);
    EXPECT_EQ(wide.pixel(5, 0), kWhite) << "output pixel 5 lies wholly on source pixel 3 (4.875 to 6.5)";
    EXPECT_EQ(wide.pixel(3, 0), kBlack) << "output pixel 3 lies wholly on source pixel 1 and 2";
}
