// A picture that swaps to its hover picture while the mouse is over it and plays a sound on entering and
// on clicking.
#pragma once

#include "toolkit/Control.h"

#include <string>

namespace kvo {

class TImageButton : public tk::Image {
public:
    explicit TImageButton(tk::Control* parent);

    /// Copies `b` into the normal picture; what the button shows does not change.
    void SetPict(const tk::Bitmap& b) { Pict = b; }
    /// Copies `b` into the hover picture; what the button shows does not change.
    void SetOnPict(const tk::Bitmap& b) { OnPict = b; }
    /// Loads the normal and hover pictures from two picture files and shows the normal one.
    void LoadPictures(const std::string& normal, const std::string& hover);
    /// The button stops swapping pictures and playing sounds; it shows its normal picture at once.
    void DisableHover();
    /// The button swaps pictures and plays sounds again; what it shows does not change.
    void EnableHover() { HoverActive = true; }

    bool HoverActive = true;
    tk::Bitmap Pict;
    tk::Bitmap OnPict;
    std::string ClickZvuk;
    std::string OnZvuk;

    void mouseEnter() override;
    void mouseLeave() override;
    void click() override;
};

} // namespace kvo
