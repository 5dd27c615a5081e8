// Canvas operations and picture decoding.
#include "base/Encoding.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Decode.h"
#include "toolkit/ImageList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>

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
}
