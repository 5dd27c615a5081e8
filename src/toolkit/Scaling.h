// Enlarging the 640x480 picture to a screen larger than it: where it goes, and the enlarging itself.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Types.h"

#include <cstdint>
#include <vector>

namespace tk {

/// Where the picture lands in a window: its factor, place and size there.
struct Placement {
    double scale = 1;
    int left = 0;
    int top = 0;
    int width = 640;
    int height = 480;

    bool wholeFactor() const;
    /// The picture's point under a window point (left of or above the picture gives negative values).
    Point toPicture(int x, int y) const;
};

/// The placement of a `pictureW` x `pictureH` picture in a `windowW` x `windowH` window. With `factor` > 0 the
/// picture is enlarged by that whole factor (less when the window is too small); with 0 it fills as much as it
/// can: by the largest whole factor when that is at least 2, so that letters stay sharp, otherwise (screens
/// between one and two times the picture, like 1366x768) by the exact factor that fills the screen's height
/// or width. The picture is centred; it is never made smaller.
Placement FitPicture(int windowW, int windowH, int factor, int pictureW = 640, int pictureH = 480);

/// Enlarges pictures to one size. Whole factors repeat pixels. Other factors give each output pixel the colours
/// of the source pixels its area covers, in the shares it covers them: an output pixel inside one source pixel
/// takes it whole, one across the edge of two is a blend of the two. Edges stay as sharp as the factor allows,
/// and every source pixel keeps its true width (plain repetition at 1.6 makes some pixels one wide, others two).
class PictureScaler {
public:
    /// Scales `from` into `to`, which must already have the target size.
    void scale(const Bitmap& from, Bitmap& to);

private:
    struct Tap {
        int first;  ///< the source pixel before the output pixel's centre
        int second; ///< the one after it
        int weight; ///< of the second, 0..256
    };
    static std::vector<Tap> taps(int source, int target);
    int fromW_ = 0;
    int fromH_ = 0;
    int toW_ = 0;
    int toH_ = 0;
    std::vector<Tap> across_;
    std::vector<Tap> down_;
    std::vector<Color> rows_; // the source rows scaled across
};

} // namespace tk
