#include "toolkit/decode/Dib.h"

#include <algorithm>

namespace tk::dib {

namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// Run-length pictures describe many pixels with few bytes; a file may claim at most this many pixels for every
// byte of its runs (a real picture stays far below: a run of 255 pixels takes two bytes).
constexpr std::int64_t kRunPixelsPerByte = 1024;

// One colour channel given by a bit mask, widened to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (m == 0) {
            return;
        }
        while (((m >> shift) & 1u) == 0) {
            ++shift;
        }
        max = mask >> shift;
    }
    std::uint32_t get(std::uint32_t v) const {
        if (max == 0) {
            return 0;
        }
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>((v & mask) >> shift) * 255 + max / 2) / max);
    }
};

std::uint32_t argbOf(unsigned char b, unsigned char g, unsigned char r, unsigned char a = 0xFF) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | b;
}

// What the info header says, checked against the rules of the file's kind.
struct Header {
    std::uint32_t size = 0; ///< of the info header itself
    bool core = false;      ///< the oldest header: 16-bit sizes, 3-byte palette entries
    bool os2 = false;       ///< OS/2 numbers its compressions differently
    std::int64_t width = 0;
    std::int64_t height = 0; ///< of the picture (a cursor's mask rows not counted)
    bool topDown = false;
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;

    bool paletted() const { return bits == 1 || bits == 4 || bits == 8; }
    bool runs() const { return compression == kRle8 || compression == kRle4; }
    bool bitFields() const { return compression == kBitFields || compression == kAlphaBitFields; }
};

std::optional<Header> readHeader(std::string_view file, std::size_t header, bool withMask, Limits limits) {
    if (header > file.size() || file.size() - header < 12) {
        return std::nullopt;
    }
    Header h;
    h.size = le32(file, header);
    if (h.size < 12 || h.size > file.size() - header) {
        return std::nullopt;
    }
    h.core = h.size == 12;
    if (!h.core && h.size < 16) {
        return std::nullopt;
    }
    if (h.core) {
        h.width = le16(file, header + 4);
        h.height = le16(file, header + 6);
        h.bits = le16(file, header + 10);
    } else {
        h.width = static_cast<std::int32_t>(le32(file, header + 4));
        h.height = static_cast<std::int32_t>(le32(file, header + 8));
        h.bits = le16(file, header + 14);
        if (h.size >= 20) {
            h.compression = le32(file, header + 16);
        }
        if (h.size >= 36) {
            h.colorsUsed = le32(file, header + 32);
        }
    }
    h.topDown = h.height < 0;
    h.height = h.topDown ? -h.height : h.height;
    if (withMask) {
        // The colour rows and the mask rows, one above the other.
        if (h.topDown || h.height % 2 != 0) {
            return std::nullopt;
        }
        h.height /= 2;
    }
    if (h.width <= 0 || h.height <= 0 || h.width > limits.maxSide || h.height > limits.maxSide ||
        h.width * h.height > limits.maxPixels) {
        return std::nullopt;
    }
    if (!h.paletted() && h.bits != 16 && h.bits != 24 && h.bits != 32) {
        return std::nullopt;
    }
    h.os2 = h.size == 16 || h.size == 64;
    switch (h.compression) {
    case kRgb:
        break;
    case kRle8:
    case kRle4:
        if (withMask || h.topDown || h.bits != (h.compression == kRle8 ? 8u : 4u)) {
            return std::nullopt;
        }
        break;
    case kBitFields:
    case kAlphaBitFields:
        if (withMask || h.os2 || h.core || (h.bits != 16 && h.bits != 32)) {
            return std::nullopt;
        }
        break;
    default:
        return std::nullopt;
    }
    return h;
}

struct Channels {
    Channel red, green, blue, alpha;
};

// The colour masks: in the longer headers, or straight after the 40-byte one (`after` then moves past them).
std::optional<Channels> readChannels(std::string_view file, std::size_t header, const Header& h, std::size_t& after) {
    Channels c{Channel(h.bits == 16 ? 0x7C00u : 0xFF0000u), Channel(h.bits == 16 ? 0x03E0u : 0x00FF00u),
               Channel(h.bits == 16 ? 0x001Fu : 0x0000FFu), Channel(h.bits == 32 ? 0xFF000000u : 0u)};
    if (!h.bitFields()) {
        return c;
    }
    const std::size_t masksAt = header + 40;
    if (h.size == 40) {
        const std::size_t n = h.compression == kAlphaBitFields ? 16 : 12;
        if (file.size() - after < n) {
            return std::nullopt;
        }
        after += n;
    } else if (h.size < 52) {
        return std::nullopt;
    }
    c.red = Channel(le32(file, masksAt));
    c.green = Channel(le32(file, masksAt + 4));
    c.blue = Channel(le32(file, masksAt + 8));
    const bool alphaGiven = h.compression == kAlphaBitFields || h.size >= 56;
    c.alpha = Channel(alphaGiven && masksAt + 16 <= after ? le32(file, masksAt + 12) : 0u);
    return c;
}

// The palette of a paletted picture, always with 2^bits entries (those the file leaves out black); `after` moves
// past it. Nothing when the file is too short for the entries it claims.
std::optional<std::vector<std::uint32_t>> readPalette(std::string_view file, const Header& h, std::size_t& after) {
    std::vector<std::uint32_t> palette;
    if (!h.paletted()) {
        return palette;
    }
    const std::size_t most = std::size_t{1} << h.bits;
    const std::size_t count = h.colorsUsed == 0 ? most : std::min<std::size_t>(h.colorsUsed, most);
    const std::size_t entry = h.core ? 3 : 4;
    if ((file.size() - after) / entry < count) {
        return std::nullopt;
    }
    palette.resize(most, argbOf(0, 0, 0));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = after + i * entry;
        palette[i] = argbOf(static_cast<unsigned char>(file[at]), static_cast<unsigned char>(file[at + 1]),
                            static_cast<unsigned char>(file[at + 2]));
    }
    after += count * entry;
    return palette;
}

// A run-length picture (8 or 4 bits): pixels no run reaches keep the first palette colour.
bool decodeRuns(std::string_view data, const Header& h, const std::vector<std::uint32_t>& palette, Pixels& out) {
    const auto w = static_cast<std::size_t>(h.width);
    const auto ht = static_cast<std::size_t>(h.height);
    if (h.width * h.height > static_cast<std::int64_t>(data.size()) * kRunPixelsPerByte) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    out.argb.assign(w * ht, palette[0]);
    std::size_t x = 0;
    std::size_t y = 0; // counted from the bottom row
    std::size_t i = 0;
    const bool four = h.compression == kRle4;
    auto put = [&](std::size_t index) {
        if (x < w && y < ht) {
            out.argb[(ht - 1 - y) * w + x] = palette[index];
        }
        ++x;
    };
    while (y < ht) {
        if (data.size() - i < 2) {
            return false; // the runs stop before the picture is complete
        }
        const std::size_t count = bytes[i];
        const unsigned char value = bytes[i + 1];
        i += 2;
        if (count > 0) {
            for (std::size_t k = 0; k < count && x < w; ++k) {
                put(four ? (k % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            }
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true; // the end of the picture
        } else if (value == 2) {
            if (data.size() - i < 2) {
                return false;
            }
            x += bytes[i];
            y += bytes[i + 1];
            i += 2;
        } else {
            // Literal pixels, padded to a whole number of 16-bit words.
            const std::size_t n = value;
            const std::size_t used = four ? (n + 1) / 2 : n;
            const std::size_t padded = (used + 1) & ~std::size_t{1};
            if (data.size() - i < padded) {
                return false;
            }
            for (std::size_t k = 0; k < n && x < w; ++k) {
                const unsigned char b = bytes[i + (four ? k / 2 : k)];
                put(four ? (k % 2 == 0 ? b >> 4 : b & 0x0F) : b);
            }
            i += padded;
        }
    }
    return true;
}

// One pixel of an uncompressed row.
std::uint32_t pixelAt(const unsigned char* src, std::size_t x, const Header& h,
                      const std::vector<std::uint32_t>& palette, const Channels& c, bool& anyAlpha) {
    switch (h.bits) {
    case 1:
        return palette[(src[x / 8] >> (7 - x % 8)) & 1];
    case 4:
        return palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
    case 8:
        return palette[src[x]];
    case 24:
        return argbOf(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
    default: {
        const unsigned char* p = src + x * (h.bits / 8);
        const std::uint32_t v = h.bits == 16 ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
                                             : static_cast<std::uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 |
                                                   static_cast<std::uint32_t>(p[3]) << 24;
        const std::uint32_t a = c.alpha.mask != 0 ? c.alpha.get(v) : 0xFF;
        anyAlpha = anyAlpha || (c.alpha.mask != 0 && a != 0);
        return a << 24 | c.red.get(v) << 16 | c.green.get(v) << 8 | c.blue.get(v);
    }
    }
}

// An uncompressed picture, and a cursor's transparency mask after its colour rows.
bool decodeRows(std::string_view data, const Header& h, const std::vector<std::uint32_t>& palette, const Channels& c,
                bool withMask, Pixels& out) {
    const auto w = static_cast<std::size_t>(h.width);
    const auto ht = static_cast<std::size_t>(h.height);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const std::size_t stride = (w * h.bits + 31) / 32 * 4;
    const std::size_t lastRow = (w * h.bits + 7) / 8;
    const std::size_t maskStride = (w + 31) / 32 * 4;
    const std::size_t colourBytes = stride * (ht - 1) + lastRow;
    if (data.size() < colourBytes) {
        return false;
    }
    // A cursor's mask follows its colour rows; a 32-bit cursor may do without it (its alpha says it all).
    const bool maskPresent = withMask && data.size() >= stride * ht + maskStride * ht;
    if (withMask && !maskPresent && h.bits != 32) {
        return false;
    }
    out.argb.resize(w * ht);
    bool anyAlpha = false;
    for (std::size_t row = 0; row < ht; ++row) {
        const unsigned char* src = bytes + stride * (h.topDown ? row : ht - 1 - row);
        std::uint32_t* d = out.argb.data() + row * w;
        for (std::size_t x = 0; x < w; ++x) {
            d[x] = pixelAt(src, x, h, palette, c, anyAlpha);
        }
    }
    if (h.bits == 32 && c.alpha.mask != 0 && !anyAlpha) {
        // Every alpha value 0: the fourth byte is padding, not transparency.
        for (auto& px : out.argb) {
            px |= 0xFF000000u;
        }
    }
    out.hasAlpha = anyAlpha;
    if (maskPresent && !anyAlpha) {
        const unsigned char* mask = bytes + stride * ht;
        for (std::size_t row = 0; row < ht; ++row) {
            const unsigned char* m = mask + maskStride * (ht - 1 - row);
            std::uint32_t* d = out.argb.data() + row * w;
            for (std::size_t x = 0; x < w; ++x) {
                if ((m[x / 8] >> (7 - x % 8)) & 1) {
                    d[x] &= 0x00FFFFFFu;
                }
            }
        }
        out.hasAlpha = true;
    }
    return true;
}

} // namespace

std::optional<Pixels> decode(std::string_view file, std::size_t header, std::size_t pixelsAt, bool withMask,
                             Limits limits) {
    const std::optional<Header> h = readHeader(file, header, withMask, limits);
    if (!h) {
        return std::nullopt;
    }
    std::size_t after = header + h->size;
    const std::optional<Channels> channels = readChannels(file, header, *h, after);
    if (!channels) {
        return std::nullopt;
    }
    const auto palette = readPalette(file, *h, after);
    if (!palette) {
        return std::nullopt;
    }
    if (pixelsAt == 0) {
        pixelsAt = after;
    }
    if (pixelsAt >= file.size()) {
        return std::nullopt;
    }
    const std::string_view data = file.substr(pixelsAt);
    Pixels out;
    out.width = static_cast<int>(h->width);
    out.height = static_cast<int>(h->height);
    const bool ok =
        h->runs() ? decodeRuns(data, *h, *palette, out) : decodeRows(data, *h, *palette, *channels, withMask, out);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}

} // namespace tk::dib
