#include "toolkit/ImageList.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace tk {

namespace {

std::vector<Bitmap> cut(const Bitmap& picture, int w, int h) {
    std::vector<Bitmap> parts;
    const int n = std::max(1, picture.width() / std::max(1, w));
    const Color fill = picture.empty() ? kBlack : picture.pixel(0, picture.height() - 1);
    for (int i = 0; i < n; ++i) {
        Bitmap part = picture.isDisplay16() ? Bitmap::display16(w, h, fill) : Bitmap(w, h, fill);
        part.copyFrom(picture, Rect{i * w, 0, w, h}, {0, 0});
        parts.push_back(std::move(part));
    }
    return parts;
}

// The images cut from a file that some list still holds, by the file and the images' size: the lists of the
// screens that use the same strip share its images.
using Key = std::tuple<std::string, int, int>;
std::map<Key, std::weak_ptr<const std::vector<Bitmap>>>& heldStrips() {
    static std::map<Key, std::weak_ptr<const std::vector<Bitmap>>> held;
    return held;
}

} // namespace

void ImageList::add(const Bitmap& picture) {
    for (Bitmap& part : cut(picture, w_, h_)) {
        images_.push_back(std::move(part));
    }
}

void ImageList::addFile(const std::string& name) {
    auto& held = heldStrips();
    const Key key{Bitmap::fileStamp(name), w_, h_};
    std::shared_ptr<const std::vector<Bitmap>> parts;
    if (const auto it = held.find(key); it != held.end()) {
        parts = it->second.lock();
    }
    if (!parts) {
        parts = std::make_shared<const std::vector<Bitmap>>(cut(Bitmap::loadForDisplay(name), w_, h_));
        std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
        held[key] = parts;
    }
    strips_.push_back(parts);
    images_.insert(images_.end(), parts->begin(), parts->end());
}

const Bitmap& ImageList::image(int index) const {
    static const Bitmap kEmpty;
    if (index < 0 || index >= count()) {
        return kEmpty;
    }
    return images_[static_cast<std::size_t>(index)];
}

} // namespace tk
