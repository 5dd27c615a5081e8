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

} // namespace

std::optional<Pixels> decode(std::string_view file, std::size_t header, std::size_t pixelsAt, bool withMask,
                             Limits limits) {
    if (header > file.size() || file.size() - header < 12) {
        return std::nullopt;
    }
    const std::uint32_t headerSize = le32(file, header);
    if (headerSize < 12 || headerSize > file.size() - header) {
        return std::nullopt;
    }
    const bool core = headerSize == 12; // the oldest header: 16-bit sizes, 3-byte palette entries
    if (!core && headerSize < 16) {
        return std::nullopt;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colorsUsed = 0;
    if (core) {
        width = le16(file, header + 4);
        height = le16(file, header + 6);
        bits = le16(file, header + 10);
    } else {
        width = static_cast<std::int32_t>(le32(file, header + 4));
        height = static_cast<std::int32_t>(le32(file, header + 8));
        bits = le16(file, header + 14);
        if (headerSize >= 20) {
            compression = le32(file, header + 16);
        }
        if (headerSize >= 36) {
            colorsUsed = le32(file, header + 32);
        }
    }
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (withMask) {
        // The colour rows and the mask rows, one above the other.
        if (topDown || height % 2 != 0) {
            return std::nullopt;
        }
        height /= 2;
    }
    if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide ||
        width * height > limits.maxPixels) {
        return std::nullopt;
    }
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (!paletted && bits != 16 && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    const bool os2 = headerSize == 16 || headerSize == 64; // OS/2 numbers its compressions differently
    switch (compression) {
    case kRgb:
        break;
    case kRle8:
    case kRle4:
        if (withMask || topDown || bits != (compression == kRle8 ? 8u : 4u)) {
            return std::nullopt;
        }
        break;
    case kBitFields:
    case kAlphaBitFields:
        if (withMask || os2 || core || (bits != 16 && bits != 32)) {
            return std::nullopt;
        }
        break;
    default:
        return std::nullopt;
    }

    // Colour masks: in the longer headers, or straight after the 40-byte one.
    std::size_t after = header + headerSize;
    Channel red(bits == 16 ? 0x7C00u : 0xFF0000u);
    Channel green(bits == 16 ? 0x03E0u : 0x00FF00u);
    Channel blue(bits == 16 ? 0x001Fu : 0x0000FFu);
    Channel alpha(bits == 32 ? 0xFF000000u : 0u);
    if (compression == kBitFields || compression == kAlphaBitFields) {
        std::size_t masksAt = header + 40;
        if (headerSize == 40) {
            const std::size_t n = compression == kAlphaBitFields ? 16 : 12;
            if (file.size() - after < n) {
                return std::nullopt;
            }
            after += n;
        } else if (headerSize < 52) {
            return std::nullopt;
        }
        red = Channel(le32(file, masksAt));
        green = Channel(le32(file, masksAt + 4));
        blue = Channel(le32(file, masksAt + 8));
        const bool alphaGiven = compression == kAlphaBitFields || headerSize >= 56;
        alpha = Channel(alphaGiven && masksAt + 16 <= after ? le32(file, masksAt + 12) : 0u);
    }

    std::vector<std::uint32_t> palette;
    if (paletted) {
        const std::size_t most = std::size_t{1} << bits;
        const std::size_t count = colorsUsed == 0 ? most : std::min<std::size_t>(colorsUsed, most);
        const std::size_t entry = core ? 3 : 4;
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
    }
    if (pixelsAt == 0) {
        pixelsAt = after;
    }
    if (pixelsAt >= file.size()) {
        return std::nullopt;
    }

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    const std::string_view data = file.substr(pixelsAt);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    Pixels out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);

    if (compression == kRle8 || compression == kRle4) {
        if (width * height > static_cast<std::int64_t>(data.size()) * kRunPixelsPerByte) {
            return std::nullopt;
        }
        out.argb.assign(w * h, palette[0]);
        std::size_t x = 0;
        std::size_t y = 0; // counted from the bottom row
        std::size_t i = 0;
        const bool four = compression == kRle4;
        auto put = [&](std::size_t index) {
            if (x < w && y < h) {
                out.argb[(h - 1 - y) * w + x] = palette[index];
            }
            ++x;
        };
        bool ended = false;
        while (!ended && y < h) {
            if (data.size() - i < 2) {
                return std::nullopt; // the runs stop before the picture is complete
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
                ended = true;
            } else if (value == 2) {
                if (data.size() - i < 2) {
                    return std::nullopt;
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
                    return std::nullopt;
                }
                for (std::size_t k = 0; k < n && x < w; ++k) {
                    const unsigned char b = bytes[i + (four ? k / 2 : k)];
                    put(four ? (k % 2 == 0 ? b >> 4 : b & 0x0F) : b);
                }
                i += padded;
            }
        }
        return out;
    }

    const std::size_t stride = (w * bits + 31) / 32 * 4;
    const std::size_t lastRow = (w * bits + 7) / 8;
    const std::size_t maskStride = (w + 31) / 32 * 4;
    const std::size_t colourBytes = stride * (h - 1) + lastRow;
    if (data.size() < colourBytes) {
        return std::nullopt;
    }
    // A cursor's mask follows its colour rows; a 32-bit cursor may do without it (its alpha says it all).
    const bool maskPresent = withMask && data.size() >= stride * h + maskStride * h;
    if (withMask && !maskPresent && bits != 32) {
        return std::nullopt;
    }
    out.argb.resize(w * h);
    bool anyAlpha = false;
    for (std::size_t row = 0; row < h; ++row) {
        const unsigned char* src = bytes + stride * (topDown ? row : h - 1 - row);
        std::uint32_t* d = out.argb.data() + row * w;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t c = 0;
            switch (bits) {
            case 1:
                c = palette[(src[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                c = palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
                break;
            case 8:
                c = palette[src[x]];
                break;
            case 24:
                c = argbOf(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
                break;
            default: {
                const unsigned char* p = src + x * (bits / 8);
                const std::uint32_t v = bits == 16 ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
                                                   : static_cast<std::uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 |
                                                         static_cast<std::uint32_t>(p[3]) << 24;
                const std::uint32_t a = alpha.mask != 0 ? alpha.get(v) : 0xFF;
                anyAlpha = anyAlpha || (alpha.mask != 0 && a != 0);
                c = a << 24 | red.get(v) << 16 | green.get(v) << 8 | blue.get(v);
                break;
            }
            }
            d[x] = c;
        }
    }
    if (bits == 32 && alpha.mask != 0 && !anyAlpha) {
        // Every alpha value 0: the fourth byte is padding, not transparency.
        for (auto& c : out.argb) {
            c |= 0xFF000000u;
        }
    }
    out.hasAlpha = anyAlpha;
    if (maskPresent && !anyAlpha) {
        const unsigned char* mask = bytes + stride * h;
        for (std::size_t row = 0; row < h; ++row) {
            const unsigned char* m = mask + maskStride * (h - 1 - row);
            std::uint32_t* d = out.argb.data() + row * w;
            for (std::size_t x = 0; x < w; ++x) {
                if ((m[x / 8] >> (7 - x % 8)) & 1) {
                    d[x] &= 0x00FFFFFFu;
                }
            }
        }
        out.hasAlpha = true;
    }
    return out;
}

} // namespace tk::dib
