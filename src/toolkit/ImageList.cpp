#include "toolkit/ImageList.h"

#include <algorithm>

namespace tk {

void ImageList::add(const Bitmap& picture) {
    const int n = std::max(1, picture.width() / std::max(1, w_));
    for (int i = 0; i < n; ++i) {
        Bitmap part(w_, h_, picture.empty() ? kBlack : picture.pixel(0, picture.height() - 1));
        part.copyFrom(picture, Rect{i * w_, 0, w_, h_}, {0, 0});
        images_.push_back(std::move(part));
    }
}

void ImageList::addFile(const std::string& name) {
    add(Bitmap::load(name));
}

const Bitmap& ImageList::image(int index) const {
    static const Bitmap kEmpty;
    if (index < 0 || index >= count()) {
        return kEmpty;
    }
    return images_[static_cast<std::size_t>(index)];
}

} // namespace tk
