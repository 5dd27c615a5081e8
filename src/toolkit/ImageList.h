// A list of equally sized images. A picture added is cut, left to right, into as many images as fit.
#pragma once

#include "toolkit/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

namespace tk {

class ImageList {
public:
    ImageList(int width, int height) : w_(width), h_(height) {}

    int width() const { return w_; }
    int height() const { return h_; }
    int count() const { return static_cast<int>(images_.size()); }
    /// Adds the images cut from `picture`: its width divided by the list's width, at least one.
    void add(const Bitmap& picture);
    /// Loads a picture file of the installation in the display's form and adds it (throws FileOpenError). The
    /// images cut from a file that another list still holds are that list's: the two share them.
    void addFile(const std::string& name);
    /// Image `index`; an index outside the list gives an empty picture.
    const Bitmap& image(int index) const;
    void clear() {
        images_.clear();
        strips_.clear();
    }

private:
    int w_;
    int h_;
    std::vector<Bitmap> images_;
    std::vector<std::shared_ptr<const std::vector<Bitmap>>> strips_; // keeps the shared images known as shared
};

} // namespace tk
