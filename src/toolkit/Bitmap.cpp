#include "toolkit/Bitmap.h"

#include "base/Files.h"
#include "toolkit/Decode.h"
#include "toolkit/decode/Dib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

namespace tk {

Bitmap::Bitmap(int width, int height, Color fill) {
    resize(width, height, fill);
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : w_(std::exchange(other.w_, 0)), h_(std::exchange(other.h_, 0)), true_(std::move(other.true_)),
      packed_(std::move(other.packed_)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        w_ = std::exchange(other.w_, 0);
        h_ = std::exchange(other.h_, 0);
        true_ = std::move(other.true_);
        packed_ = std::move(other.packed_);
    }
    return *this;
}

Bitmap Bitmap::display16(int width, int height, Color fill) {
    Bitmap b;
    b.w_ = std::max(0, width);
    b.h_ = std::max(0, height);
    b.packed_ =
        std::make_shared<std::vector<std::uint16_t>>(static_cast<std::size_t>(b.w_) * b.h_, tk::toDisplay16(fill));
    return b;
}

Bitmap Bitmap::adopt(int width, int height, std::vector<Color>&& pixels) {
    Bitmap b;
    b.w_ = std::max(0, width);
    b.h_ = std::max(0, height);
    pixels.resize(static_cast<std::size_t>(b.w_) * b.h_);
    b.true_ = std::make_shared<std::vector<Color>>(std::move(pixels));
    return b;
}

Bitmap Bitmap::toDisplay16() const {
    if (packed_ || empty()) {
        return *this;
    }
    Bitmap b;
    b.w_ = w_;
    b.h_ = h_;
    auto px = std::make_shared<std::vector<std::uint16_t>>(true_->size());
    std::transform(true_->begin(), true_->end(), px->begin(), [](Color c) { return tk::toDisplay16(c); });
    b.packed_ = std::move(px);
    return b;
}

std::optional<Bitmap> Bitmap::revive(const Weak& weak) {
    auto px = weak.pixels.lock();
    if (!px) {
        return std::nullopt;
    }
    Bitmap b;
    b.w_ = weak.width;
    b.h_ = weak.height;
    b.packed_ = std::move(px);
    return b;
}

std::size_t Bitmap::pixelBytes() const {
    return packed_ ? packed_->size() * sizeof(std::uint16_t) : true_ ? true_->size() * sizeof(Color) : 0;
}

bool Bitmap::sharesPixelsWith(const Bitmap& other) const {
    return (packed_ && packed_ == other.packed_) || (true_ && true_ == other.true_);
}

void Bitmap::resize(int width, int height, Color fill) {
    w_ = std::max(0, width);
    h_ = std::max(0, height);
    packed_.reset();
    if (true_ && true_.use_count() == 1) {
        true_->assign(static_cast<std::size_t>(w_) * h_, fill);
    } else {
        true_ = std::make_shared<std::vector<Color>>(static_cast<std::size_t>(w_) * h_, fill);
    }
}

void Bitmap::clear() {
    w_ = h_ = 0;
    // The memory too, unless another picture still shares it: a cleared screen picture may never be used again.
    true_.reset();
    packed_.reset();
}

void Bitmap::makeOwnTrueColour() {
    if (packed_) {
        auto px = std::make_shared<std::vector<Color>>(packed_->size());
        std::transform(packed_->begin(), packed_->end(), px->begin(), [](std::uint16_t p) { return fromDisplay16(p); });
        packed_.reset();
        true_ = std::move(px);
    } else if (!true_) {
        true_ = std::make_shared<std::vector<Color>>();
    } else if (true_.use_count() > 1) {
        true_ = std::make_shared<std::vector<Color>>(*true_);
    }
}

void Bitmap::makeOwnDisplay16() {
    if (packed_.use_count() > 1) {
        packed_ = std::make_shared<std::vector<std::uint16_t>>(*packed_);
    }
}

Color* Bitmap::row(int y) {
    makeOwnTrueColour();
    return true_->data() + static_cast<std::size_t>(y) * w_;
}

std::vector<Color>& Bitmap::pixels() {
    makeOwnTrueColour();
    return *true_;
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    if (a.w_ != b.w_ || a.h_ != b.h_) {
        return false;
    }
    if (a.empty() || a.sharesPixelsWith(b)) {
        return true;
    }
    if (a.packed_ && b.packed_) {
        return *a.packed_ == *b.packed_;
    }
    if (a.true_ && b.true_) {
        return *a.true_ == *b.true_;
    }
    for (int y = 0; y < a.h_; ++y) {
        for (int x = 0; x < a.w_; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// Clips a copy of `src` (in the source) landing at `to` (in the destination) against both bitmaps;
// returns false when nothing is left.
bool clipCopy(const Bitmap& from, const Bitmap& into, Rect& src, Point& to) {
    if (src.left < 0) {
        to.x -= src.left;
        src.width += src.left;
        src.left = 0;
    }
    if (src.top < 0) {
        to.y -= src.top;
        src.height += src.top;
        src.top = 0;
    }
    if (to.x < 0) {
        src.left -= to.x;
        src.width += to.x;
        to.x = 0;
    }
    if (to.y < 0) {
        src.top -= to.y;
        src.height += to.y;
        to.y = 0;
    }
    src.width = std::min({src.width, from.width() - src.left, into.width() - to.x});
    src.height = std::min({src.height, from.height() - src.top, into.height() - to.y});
    return src.width > 0 && src.height > 0;
}

} // namespace

void Bitmap::copyFrom(const Bitmap& from, Rect src, Point to) {
    if (!clipCopy(from, *this, src, to)) {
        return;
    }
    const Bitmap keep = from; // `from` may be this very picture
    if (packed_) {
        makeOwnDisplay16();
        for (int y = 0; y < src.height; ++y) {
            std::uint16_t* d = packed_->data() + static_cast<std::size_t>(to.y + y) * w_ + to.x;
            const std::size_t s = static_cast<std::size_t>(src.top + y) * keep.w_ + src.left;
            if (keep.packed_) {
                std::memmove(d, keep.packed_->data() + s, sizeof(std::uint16_t) * src.width);
            } else {
                for (int x = 0; x < src.width; ++x) {
                    d[x] = tk::toDisplay16((*keep.true_)[s + x]);
                }
            }
        }
        return;
    }
    makeOwnTrueColour();
    for (int y = 0; y < src.height; ++y) {
        Color* d = true_->data() + static_cast<std::size_t>(to.y + y) * w_ + to.x;
        const std::size_t s = static_cast<std::size_t>(src.top + y) * keep.w_ + src.left;
        if (keep.packed_) {
            for (int x = 0; x < src.width; ++x) {
                d[x] = fromDisplay16((*keep.packed_)[s + x]);
            }
        } else {
            std::memmove(d, keep.true_->data() + s, sizeof(Color) * src.width);
        }
    }
}

void Bitmap::copyFromKeyed(const Bitmap& from, Rect src, Point to, Color key) {
    if (!clipCopy(from, *this, src, to)) {
        return;
    }
    const Bitmap keep = from;
    const std::uint16_t key16 = tk::toDisplay16(key);
    if (packed_) {
        makeOwnDisplay16();
    } else {
        makeOwnTrueColour();
    }
    for (int y = 0; y < src.height; ++y) {
        const std::size_t s = static_cast<std::size_t>(src.top + y) * keep.w_ + src.left;
        const std::size_t d = static_cast<std::size_t>(to.y + y) * w_ + to.x;
        for (int x = 0; x < src.width; ++x) {
            if (keep.packed_) {
                const std::uint16_t p = (*keep.packed_)[s + x];
                if (p == key16) {
                    continue;
                }
                if (packed_) {
                    (*packed_)[d + x] = p;
                } else {
                    (*true_)[d + x] = fromDisplay16(p);
                }
            } else {
                const Color c = (*keep.true_)[s + x];
                if (c == key) {
                    continue;
                }
                if (packed_) {
                    (*packed_)[d + x] = tk::toDisplay16(c);
                } else {
                    (*true_)[d + x] = c;
                }
            }
        }
    }
}

void Bitmap::stretchFrom(const Bitmap& from, Rect dst, const Color* key, Rect clip) {
    if (from.empty() || dst.empty()) {
        return;
    }
    Rect vis = dst.intersected(rect());
    if (!clip.empty()) {
        vis = vis.intersected(clip);
    }
    if (vis.empty()) {
        return;
    }
    const Bitmap keep = from;
    const std::uint16_t key16 = key ? tk::toDisplay16(*key) : 0;
    for (int y = vis.top; y < vis.bottom(); ++y) {
        const int sy = static_cast<int>((static_cast<long long>(y - dst.top) * keep.height()) / dst.height);
        const std::size_t s = static_cast<std::size_t>(sy) * keep.w_;
        Color* d = row(y);
        for (int x = vis.left; x < vis.right(); ++x) {
            const int sx = static_cast<int>((static_cast<long long>(x - dst.left) * keep.width()) / dst.width);
            if (keep.packed_) {
                const std::uint16_t p = (*keep.packed_)[s + sx];
                if (!key || p != key16) {
                    d[x] = fromDisplay16(p);
                }
            } else {
                const Color c = (*keep.true_)[s + sx];
                if (!key || c != *key) {
                    d[x] = c;
                }
            }
        }
    }
}

namespace {

bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

void Bitmap::floodFill(int x, int y, Color surface, Color fill) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || pixel(x, y) != surface || fill == surface) {
        return;
    }
    const int w = w_;
    const int h = h_;
    // Scanline fill: each stack entry is a seed; its whole horizontal run is filled and the runs above and
    // below are seeded once per stretch of the surface colour.
    std::vector<Point> stack;
    stack.reserve(256);
    stack.push_back({x, y});
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        Color* r = row(p.y);
        if (r[p.x] != surface) {
            continue;
        }
        int l = p.x;
        while (l > 0 && r[l - 1] == surface) {
            --l;
        }
        int rr = p.x;
        while (rr + 1 < w && r[rr + 1] == surface) {
            ++rr;
        }
        std::fill(r + l, r + rr + 1, fill);
        for (int ny : {p.y - 1, p.y + 1}) {
            if (ny < 0 || ny >= h) {
                continue;
            }
            const Color* n = row(ny);
            bool inRun = false;
            for (int i = l; i <= rr; ++i) {
                if (n[i] == surface) {
                    if (!inRun) {
                        stack.push_back({i, ny});
                        inRun = true;
                    }
                } else {
                    inRun = false;
                }
            }
        }
    }
}

Bitmap Bitmap::loadUnder(const std::string& root, const std::string& relative, bool forDisplay) {
    const auto path = resolveUnder(root, relative);
    if (!path) {
        // A name that leaves its folder is as unusable as a missing file.
        throw FileOpenError(root + relative);
    }
    return forDisplay ? loadForDisplay(*path) : load(*path);
}

std::string readMediaFile(const std::string& name, std::uintmax_t maxBytes) {
    const auto path = resolvePath(name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec) || std::filesystem::file_size(*path, ec) > maxBytes ||
        ec) {
        throw FileOpenError(name);
    }
    std::string bytes = readFileOrThrow(*path);
    if (bytes.size() > maxBytes) {
        throw FileOpenError(name); // it grew while it was read
    }
    return bytes;
}

std::optional<Point> Bitmap::probe(const std::string& name) {
    if (endsWithNoCase(name, "jpg") || endsWithNoCase(name, "jpeg")) {
        return std::nullopt;
    }
    const auto path = resolvePath(name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        throw FileOpenError(name);
    }
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    if (ec || size > kMaxMediaFileBytes || size < 26) {
        throw FileOpenError(name);
    }
    // The file header and the start of the info header: "BM", the pixels' offset, the header's size, the
    // picture's width and height (a 12-byte core header has 16-bit sizes).
    char head[26] = {};
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) {
        throw FileOpenError(name);
    }
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    const std::string_view h(head, got);
    if (got < sizeof head || h[0] != 'B' || h[1] != 'M' || dib::le32(h, 10) >= size) {
        throw FileOpenError(name);
    }
    const std::uint32_t headerSize = dib::le32(h, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (headerSize == 12) {
        width = dib::le16(h, 18);
        height = dib::le16(h, 20);
    } else if (headerSize >= 16 && headerSize <= size - 14) {
        width = static_cast<std::int32_t>(dib::le32(h, 18));
        height = static_cast<std::int32_t>(dib::le32(h, 22));
    }
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > kMaxPicturePixels) {
        throw FileOpenError(name);
    }
    return Point{static_cast<int>(width), static_cast<int>(height)};
}

Bitmap Bitmap::load(const std::string& name) {
    const std::string bytes = readMediaFile(name);
    std::optional<Bitmap> pic;
    if (endsWithNoCase(name, "jpg") || endsWithNoCase(name, "jpeg")) {
        pic = decodeJpeg(bytes);
    } else {
        pic = decodeBmp(bytes);
    }
    if (!pic) {
        // A file that exists but does not decode is as unusable as a missing one.
        throw FileOpenError(name);
    }
    return std::move(*pic);
}

namespace {

// The pictures decoded for the screen that some picture still holds, by the file they came from (its stamp: a
// file changed since it was read is read again).
std::map<std::string, Bitmap::Weak>& heldPictures() {
    static std::map<std::string, Bitmap::Weak> held;
    return held;
}

} // namespace

std::string Bitmap::fileStamp(const std::string& name) {
    const auto path = resolvePath(name);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        throw FileOpenError(name);
    }
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    const auto changed = std::filesystem::last_write_time(*path, ec);
    if (ec) {
        throw FileOpenError(name);
    }
    return *path + '\n' + std::to_string(size) + '\n' + std::to_string(changed.time_since_epoch().count());
}

Bitmap Bitmap::loadForDisplay(const std::string& name) {
    const std::string stamp = fileStamp(name);
    auto& held = heldPictures();
    if (const auto it = held.find(stamp); it != held.end()) {
        if (auto shared = revive(it->second)) {
            return std::move(*shared);
        }
    }
    Bitmap pic = load(name).toDisplay16();
    std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
    held[stamp] = pic.weak();
    return pic;
}

} // namespace tk
