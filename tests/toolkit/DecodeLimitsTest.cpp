// Broken and hostile picture, pointer and sound files: every one is refused (or read safely) without a huge
// allocation, a crash or a long wait. The files are made here, byte by byte.
#include "TempDir.h"
#include "toolkit/Decode.h"

#include "base/Files.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <random>
#include <string>
#include <unistd.h>

using namespace tk;

namespace {

void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A BITMAPINFOHEADER.
std::string infoHeader(std::int32_t w, std::int32_t h, int bits, std::uint32_t compression = 0,
                       std::uint32_t colors = 0) {
    std::string s;
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(w));
    put32(s, static_cast<std::uint32_t>(h));
    put16(s, 1);
    put16(s, static_cast<std::uint32_t>(bits));
    put32(s, compression);
    put32(s, 0);
    put32(s, 2835);
    put32(s, 2835);
    put32(s, colors);
    put32(s, 0);
    return s;
}

// A whole bitmap file: file header, info header, `extra` (palette or masks), then `pixels`.
std::string bmp(const std::string& info, const std::string& extra, const std::string& pixels) {
    std::string s = "BM";
    const auto offset = static_cast<std::uint32_t>(14 + info.size() + extra.size());
    put32(s, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(s, 0);
    put32(s, offset);
    return s + info + extra + pixels;
}

// A cursor file holding one picture `image` with hotspot (hx, hy).
std::string cur(const std::string& image, int hx, int hy, int w = 32, int h = 32) {
    std::string s;
    put16(s, 0);
    put16(s, 2);
    put16(s, 1);
    s += static_cast<char>(w & 0xFF);
    s += static_cast<char>(h & 0xFF);
    s += '\0';
    s += '\0';
    put16(s, static_cast<std::uint32_t>(hx));
    put16(s, static_cast<std::uint32_t>(hy));
    put32(s, static_cast<std::uint32_t>(image.size()));
    put32(s, 22);
    return s + image;
}

std::string wav(std::uint32_t tag, int channels, std::uint32_t rate, int bits, const std::string& samples,
                std::uint32_t dataSize) {
    std::string s = "RIFF";
    put32(s, static_cast<std::uint32_t>(36 + samples.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, tag);
    put16(s, static_cast<std::uint32_t>(channels));
    put32(s, rate);
    put32(s, rate * static_cast<std::uint32_t>(channels * bits / 8));
    put16(s, static_cast<std::uint32_t>(channels * bits / 8));
    put16(s, static_cast<std::uint32_t>(bits));
    s += "data";
    put32(s, dataSize);
    return s + samples;
}

std::string padTo(std::string s, std::size_t size) {
    s.resize(size, '\x11');
    return s;
}

} // namespace

TEST(DecodeLimits, HostileBitmapsAreRefusedBeforeAnythingIsAllocated) {
    const std::string palette256(256 * 4, '\0');
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        // The files that froze or crashed the game: a small file claiming a huge picture.
        {"4 KB claiming 60000x60000", padTo(bmp(infoHeader(60000, 60000, 24), "", ""), 4096)},
        {"1 KB run-length claiming 24000x24000", padTo(bmp(infoHeader(24000, 24000, 8, 1), palette256, ""), 1024)},
        {"run-length within the side limit but far more pixels than its bytes hold",
         padTo(bmp(infoHeader(8000, 8000, 8, 1), palette256, std::string("\x00\x01", 2)), 2048)},
        {"4096x4096 with a few rows", padTo(bmp(infoHeader(4096, 4096, 24), "", ""), 100000)},
        {"wider than the limit", padTo(bmp(infoHeader(8193, 1, 24), "", ""), 8193 * 3 + 100)},
        {"too many pixels in all", padTo(bmp(infoHeader(8192, -8192, 1), "", ""), 8192 * 8192 / 8 + 100)},
        {"height of the smallest int", padTo(bmp(infoHeader(10, INT32_MIN, 24), "", ""), 4096)},
        {"zero width", padTo(bmp(infoHeader(0, 10, 24), "", ""), 4096)},
        {"negative width", padTo(bmp(infoHeader(-10, 10, 24), "", ""), 4096)},
        {"pixel offset past the end",
         [] {
             std::string f = padTo(bmp(infoHeader(4, 4, 24), "", ""), 200);
             f[10] = '\xFF';
             f[11] = '\xFF';
             f[12] = '\xFF';
             f[13] = '\xFF';
             return f;
         }()},
        {"header size past the end",
         [] {
             std::string f = padTo(bmp(infoHeader(4, 4, 24), "", ""), 200);
             f[14] = '\xF0';
             f[15] = '\xFF';
             f[16] = '\xFF';
             f[17] = '\x7F';
             return f;
         }()},
        {"palette of 4 billion colours", padTo(bmp(infoHeader(4, 4, 8, 0, 0xFFFFFFFFu), "", ""), 200)},
        {"palette longer than the file", bmp(infoHeader(4, 4, 8, 0, 256), std::string(100, '\0'), "")},
        {"rows cut short", bmp(infoHeader(100, 100, 24), "", std::string(100 * 300 - 1, '\0'))},
        {"run-length cut short", bmp(infoHeader(4, 4, 8, 1), palette256, std::string("\x04\x01\x00\x00", 4))},
        {"literal run past the end", bmp(infoHeader(4, 4, 8, 1), palette256, std::string("\x00\x40\x01", 3))},
        {"unknown compression", padTo(bmp(infoHeader(4, 4, 24, 9), "", ""), 200)},
        {"bit fields on 24 bits", padTo(bmp(infoHeader(4, 4, 24, 3), std::string(12, '\xFF'), ""), 200)},
        {"7 bits per pixel", padTo(bmp(infoHeader(4, 4, 7), "", ""), 200)},
        {"only the file header", std::string("BM\x10\x00\x00\x00\x00\x00\x00\x00\x0E\x00\x00\x00", 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeBmp(c.file).has_value());
    }
}

TEST(DecodeLimits, UnusualButSoundBitmapsDecode) {
    // 16-bit 5-6-5 bit fields, top-down, one row of two pixels: pure red, pure blue.
    std::string masks;
    put32(masks, 0xF800);
    put32(masks, 0x07E0);
    put32(masks, 0x001F);
    std::string row;
    put16(row, 0xF800);
    put16(row, 0x001F);
    auto b = decodeBmp(bmp(infoHeader(2, -1, 16, 3), masks, row));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(b->pixel(1, 0), rgb(0, 0, 255));

    // A run-length picture that skips pixels with a delta and ends early: the rest is palette colour 0.
    std::string pal;
    put32(pal, 0x000000);
    put32(pal, 0x00FF00);
    const std::string runs("\x00\x02\x01\x01\x02\x01\x00\x01", 8); // skip (1,1), two pixels of 1, end
    auto r = decodeBmp(bmp(infoHeader(4, 3, 8, 1, 2), pal, runs));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->pixel(1, 1), rgb(0, 255, 0)); // row 1 from the bottom of three is the middle one
    EXPECT_EQ(r->pixel(2, 1), rgb(0, 255, 0));
    EXPECT_EQ(r->pixel(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(r->pixel(3, 2), rgb(0, 0, 0));

    // The last row without its padding (as some writers leave it) is still a whole picture.
    auto p = decodeBmp(bmp(infoHeader(1, 2, 24), "", std::string("\x01\x02\x03\x00\x04\x05\x06", 7)));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->pixel(0, 0), rgb(6, 5, 4));
    EXPECT_EQ(p->pixel(0, 1), rgb(3, 2, 1));
}

TEST(DecodeLimits, CursorsWithMaskAndHostileCursors) {
    // A 2x2 24-bit cursor: colour rows (bottom first) then the mask; the mask hides the top-right pixel.
    std::string image = infoHeader(2, 4, 24);
    image += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8); // bottom: red, green
    image += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8); // top: blue, white
    image += std::string("\x00\x00\x00\x00", 4);                 // mask, bottom row: both shown
    image += std::string("\x40\x00\x00\x00", 4);                 // mask, top row: the second hidden
    auto c = decodeCursor(cur(image, 1, 0, 2, 2));
    ASSERT_TRUE(c.has_value());
    ASSERT_EQ(c->width, 2);
    ASSERT_EQ(c->height, 2);
    EXPECT_EQ(c->hotX, 1);
    EXPECT_EQ(c->hotY, 0);
    EXPECT_EQ(c->argb[0], 0xFF0000FFu); // top-left blue, opaque
    EXPECT_EQ(c->argb[1] >> 24, 0u);    // top-right hidden
    EXPECT_EQ(c->argb[2], 0xFFFF0000u); // bottom-left red
    EXPECT_EQ(c->argb[3], 0xFF00FF00u); // bottom-right green
    auto far = decodeCursor(cur(image, 300, 300, 2, 2));
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(far->hotX, 1) << "a hotspot outside the picture is kept inside it";
    EXPECT_EQ(far->hotY, 1);

    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        // 78 bytes claiming 30000x30000: the file that made the game grow past 4 GB and crash.
        {"78 bytes claiming 30000x30000", padTo(cur(infoHeader(30000, 60000, 32) + std::string(16, '\0'), 0, 0), 78)},
        {"larger than a pointer can be", cur(padTo(infoHeader(257, 514, 32), 40 + 257 * 257 * 4), 0, 0)},
        {"picture offset past the end",
         [&] {
             std::string f = cur(image, 0, 0);
             f[18] = '\x7F';
             return f;
         }()},
        {"picture size past the end",
         [&] {
             std::string f = cur(image, 0, 0);
             f[17] = '\x7F';
             return f;
         }()},
        {"mask missing", cur(image.substr(0, image.size() - 8), 0, 0)},
        {"odd double height", cur(infoHeader(2, 3, 24) + image.substr(40), 0, 0)},
        {"run-length picture", cur(infoHeader(2, 4, 8, 1) + image.substr(40), 0, 0)},
        {"PNG claiming 100000 pixels a side", cur(padTo(std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR"
                                                                    "\x00\x01\x86\xA0\x00\x01\x86\xA0",
                                                                    24),
                                                        60),
                                                  0, 0)},
        {"an icon file, not a cursor",
         [&] {
             std::string f = cur(image, 0, 0);
             f[2] = 1;
             return f;
         }()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(decodeCursor(k.file).has_value());
    }
}

// A cursor whose picture is a PNG (as newer cursor files have): the colours and their transparency come through
// unchanged, the hotspot from the directory; a PNG cut short or with a damaged header gives nothing.
TEST(DecodeLimits, PngCursorsKeepTheirColoursAndTransparency) {
    // 3 x 2 pixels, B G R A in memory: opaque red, half-transparent green, clear, white, blue, grey at a quarter.
    const std::uint8_t bgra[] = {0,   0,   255, 255, 0,   255, 0, 128, 0,   0,   0,   0,
                                 255, 255, 255, 255, 255, 0,   0, 255, 128, 128, 128, 64};
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = 3;
    out.height = 2;
    out.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    ASSERT_TRUE(png_image_write_to_memory(&out, nullptr, &size, 0, bgra, 0, nullptr));
    std::string png(size, '\0');
    ASSERT_TRUE(png_image_write_to_memory(&out, png.data(), &size, 0, bgra, 0, nullptr));
    png.resize(size);

    const auto c = decodeCursor(cur(png, 2, 1, 3, 2));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->width, 3);
    EXPECT_EQ(c->height, 2);
    EXPECT_EQ(c->hotX, 2);
    EXPECT_EQ(c->hotY, 1);
    const std::vector<std::uint32_t> argb = {0xFFFF0000u, 0x8000FF00u, 0x00000000u,
                                             0xFFFFFFFFu, 0xFF0000FFu, 0x40808080u};
    ASSERT_EQ(c->argb.size(), argb.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // Fully transparent pixels carry no colour worth keeping; the rest must be exact.
        if (argb[i] >> 24) {
            EXPECT_EQ(c->argb[i], argb[i]) << "pixel " << i;
        } else {
            EXPECT_EQ(c->argb[i] >> 24, 0u) << "pixel " << i;
        }
    }

    EXPECT_FALSE(decodeCursor(cur(png.substr(0, png.size() / 2), 0, 0, 3, 2)).has_value()) << "cut short";
    std::string damaged = png;
    damaged[19] = 4; // the header claims 4 pixels a row (its checksum no longer matches), the data holds 3
    EXPECT_FALSE(decodeCursor(cur(damaged, 0, 0, 3, 2)).has_value()) << "a damaged header";
}

TEST(DecodeLimits, SoundsAreCheckedAndRewritten) {
    const std::string samples(400, '\x10'); // 100 stereo 16-bit frames
    auto ok = sanitizeWav(wav(1, 2, 22050, 16, samples, 400));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->size(), 44u + 400u);
    EXPECT_EQ(ok->substr(44), samples);

    // A data chunk claiming 4 GB is cut to the whole frames in the file.
    auto cut = sanitizeWav(wav(1, 2, 22050, 16, samples + "\x01\x02\x03", 0xFFFFFFFFu));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->size(), 44u + 400u);
    EXPECT_EQ(static_cast<unsigned char>((*cut)[40]), 400 % 256) << "the rewritten data size is the real one";

    // Chunks before the format, of odd size (padded), are stepped over.
    std::string withList = wav(1, 1, 8000, 8, std::string(10, '\x80'), 10);
    withList.insert(12, std::string("LIST\x03\x00\x00\x00"
                                    "abc\x00",
                                    12));
    EXPECT_TRUE(sanitizeWav(withList).has_value());

    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"not a RIFF file", "RIFX" + wav(1, 1, 8000, 8, samples, 400).substr(4)},
        {"ADPCM", wav(2, 1, 8000, 4, samples, 400)},
        {"no channels", wav(1, 0, 8000, 16, samples, 400)},
        {"255 channels", wav(1, 255, 8000, 16, samples, 400)},
        {"rate 0", wav(1, 1, 0, 16, samples, 400)},
        {"rate of 4 billion", wav(1, 1, 0xFFFFFFFFu, 16, samples, 400)},
        {"12 bits", wav(1, 1, 8000, 12, samples, 400)},
        {"no samples", wav(1, 1, 8000, 16, "", 0)},
        {"less than one frame", wav(1, 2, 8000, 16, "\x01\x02", 2)},
        {"longer than a game sound",
         wav(1, 1, 1000, 8, std::string(1000 * kMaxSoundSeconds, '\x80'), 1000 * kMaxSoundSeconds)},
        {"format chunk longer than the file",
         [&] {
             std::string f = wav(1, 1, 8000, 8, samples, 400);
             f[16] = '\xFF';
             f[17] = '\xFF';
             return f;
         }()},
        {"no data chunk", wav(1, 1, 8000, 8, "", 0).substr(0, 36)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(sanitizeWav(c.file).has_value());
    }
}

// Every decoder on thousands of damaged copies of good files: none may crash, read outside its input (the
// sanitizer build checks) or give a picture beyond the limits.
TEST(DecodeLimits, DamagedCopiesOfGoodFilesAreHandledSafely) {
    std::string pal;
    for (int i = 0; i < 16; ++i) {
        put32(pal, static_cast<std::uint32_t>(i * 0x111111));
    }
    const std::string seeds[] = {
        bmp(infoHeader(5, 3, 24), "", std::string(3 * 16, '\x42')),
        bmp(infoHeader(5, 3, 4, 2, 16), pal, std::string("\x05\x12\x00\x00\x00\x03\x34\x50\x00\x01", 10)),
        bmp(infoHeader(5, 3, 8, 1, 16), pal, std::string("\x05\x02\x00\x00\x00\x02\x01\x01\x00\x01", 10)),
        cur(infoHeader(2, 4, 24) + std::string(16 + 8, '\x33'), 1, 1, 2, 2),
        cur(infoHeader(2, 4, 32) + std::string(16 + 8, '\x33'), 1, 1, 2, 2),
        wav(1, 2, 22050, 16, std::string(40, '\x10'), 40),
    };
    std::mt19937 rng(15);
    int decoded = 0;
    for (const auto& seed : seeds) {
        for (int round = 0; round < 2000; ++round) {
            std::string f = seed;
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                const auto at = rng() % f.size();
                switch (rng() % 4) {
                case 0:
                    f[at] = static_cast<char>(rng());
                    break;
                case 1:
                    f[at] = static_cast<char>(0xFF);
                    break;
                case 2:
                    f.resize(at);
                    break;
                default:
                    f.insert(at, 1, static_cast<char>(rng()));
                    break;
                }
                if (f.empty()) {
                    break;
                }
            }
            if (auto b = decodeBmp(f)) {
                ++decoded;
                EXPECT_LE(static_cast<std::int64_t>(b->width()) * b->height(), kMaxPicturePixels);
            }
            if (auto c = decodeCursor(f)) {
                ++decoded;
                EXPECT_EQ(c->argb.size(), static_cast<std::size_t>(c->width) * c->height);
                EXPECT_LT(c->hotX, c->width);
                EXPECT_LT(c->hotY, c->height);
            }
            if (auto w = sanitizeWav(f)) {
                ++decoded;
                EXPECT_LE(w->size(), f.size() + 44);
            }
            decodeJpeg(f);
        }
    }
    EXPECT_GT(decoded, 0) << "some damaged copies are still readable";
}

TEST(DecodeLimits, MediaFilesAreReadOnlyWhenRegularAndNotHuge) {
    const kvotest::TempDir temp("kvorana-media");
    const std::filesystem::path dir = temp.path();
    {
        std::ofstream(dir / "Small.BMP", std::ios::binary) << "BM123";
        std::ofstream huge(dir / "huge.bmp", std::ios::binary);
        huge.seekp(static_cast<std::streamoff>(kMaxMediaFileBytes));
        huge.put('x'); // a sparse file one byte beyond the limit
    }
    EXPECT_EQ(readMediaFile((dir / "small.bmp").string()), "BM123") << "found in any letter case";
    EXPECT_THROW(readMediaFile((dir / "huge.bmp").string()), FileOpenError);
    EXPECT_THROW(readMediaFile("/dev/zero"), FileOpenError) << "a device is never read without end";
    EXPECT_THROW(readMediaFile(dir.string()), FileOpenError) << "a folder";
    EXPECT_THROW(readMediaFile((dir / "missing.bmp").string()), FileOpenError);
    EXPECT_THROW(readMediaFile((dir / "small.bmp").string(), 4), FileOpenError) << "beyond the caller's own limit";
    // A file longer than its size says (the system's files say 0) is read to its end, and up to the limit only.
    EXPECT_NE(readMediaFile("/proc/self/status").find("VmRSS"), std::string::npos);
    EXPECT_THROW(readMediaFile("/proc/self/status", 100), FileOpenError);
}
