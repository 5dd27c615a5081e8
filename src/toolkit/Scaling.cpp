#include "toolkit/Scaling.h"

#include <algorithm>
#include <cmath>

namespace tk {

bool Placement::wholeFactor() const {
    return scale == std::floor(scale);
}

Point Placement::toPicture(int x, int y) const {
    return Point{static_cast<int>(std::floor((x - left) / scale)), static_cast<int>(std::floor((y - top) / scale))};
}

Placement FitPicture(int windowW, int windowH, int factor, int pictureW, int pictureH) {
    Placement p;
    const double fit = std::max(1.0, std::min(double(windowW) / pictureW, double(windowH) / pictureH));
    if (factor > 0) {
        p.scale = std::max(1, std::min(factor, static_cast<int>(fit)));
    } else if (fit >= 2) {
        p.scale = std::floor(fit);
    } else {
        p.scale = fit;
    }
    p.width = std::min(static_cast<int>(std::lround(pictureW * p.scale)), std::max(windowW, pictureW));
    p.height = std::min(static_cast<int>(std::lround(pictureH * p.scale)), std::max(windowH, pictureH));
    p.left = std::max(0, (windowW - p.width) / 2);
    p.top = std::max(0, (windowH - p.height) / 2);
    return p;
}

std::vector<PictureScaler::Tap> PictureScaler::taps(int source, int target) {
    std::vector<Tap> out(static_cast<std::size_t>(target));
    const double s = double(target) / source;
    for (int o = 0; o < target; ++o) {
        const double u = (o + 0.5) / s - 0.5;
        const double i = std::floor(u);
        // The share of the output pixel's area that lies on the second source pixel.
        const double f = std::clamp((u - i - 0.5) * s + 0.5, 0.0, 1.0);
        const int first = std::clamp(static_cast<int>(i), 0, source - 1);
        const int second = std::clamp(static_cast<int>(i) + 1, 0, source - 1);
        out[static_cast<std::size_t>(o)] = Tap{first, second, static_cast<int>(std::lround(f * 256))};
    }
    return out;
}

namespace {

inline Color mix(Color a, Color b, int wb) {
    if (wb == 0 || a == b) {
        return a;
    }
    if (wb == 256) {
        return b;
    }
    const std::uint32_t wa = static_cast<std::uint32_t>(256 - wb);
    const std::uint32_t w = static_cast<std::uint32_t>(wb);
    const std::uint32_t rb = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((a & 0x00FF00u) * wa + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return rb | g;
}

} // namespace

void PictureScaler::scale(const Bitmap& from, Bitmap& to) {
    if (from.empty() || to.empty()) {
        return;
    }
    if (from.width() != fromW_ || from.height() != fromH_ || to.width() != toW_ || to.height() != toH_) {
        fromW_ = from.width();
        fromH_ = from.height();
        toW_ = to.width();
        toH_ = to.height();
        across_ = taps(fromW_, toW_);
        down_ = taps(fromH_, toH_);
        rows_.assign(static_cast<std::size_t>(fromH_) * toW_, 0);
    }
    for (int y = 0; y < fromH_; ++y) {
        const Color* src = from.row(y);
        Color* dst = rows_.data() + static_cast<std::size_t>(y) * toW_;
        for (int x = 0; x < toW_; ++x) {
            const Tap& t = across_[static_cast<std::size_t>(x)];
            dst[x] = mix(src[t.first], src[t.second], t.weight);
        }
    }
    for (int y = 0; y < toH_; ++y) {
        const Tap& t = down_[static_cast<std::size_t>(y)];
        const Color* a = rows_.data() + static_cast<std::size_t>(t.first) * toW_;
        const Color* b = rows_.data() + static_cast<std::size_t>(t.second) * toW_;
        Color* dst = to.row(y);
        if (t.weight == 0 || t.first == t.second) {
            std::copy_n(a, toW_, dst);
        } else if (t.weight == 256) {
            std::copy_n(b, toW_, dst);
        } else {
            for (int x = 0; x < toW_; ++x) {
                dst[x] = mix(a[x], b[x], t.weight);
            }
        }
    }
}

} // namespace tk
