#include "ui/ExtImage.h"

#include "toolkit/Application.h"

namespace kvo {

void TExtImage::mouseEnter() {
    if (!enabled()) {
        return;
    }
    if (!OnZvuk.empty()) {
        if (auto* a = app()) {
            a->playSound(OnZvuk);
        }
    }
    tk::Image::mouseEnter();
}

void TExtImage::mouseLeave() {
    if (!enabled()) {
        return;
    }
    tk::Image::mouseLeave();
}

void TExtImage::click() {
    if (enabled() && !ClickZvuk.empty()) {
        if (auto* a = app()) {
            a->playSound(ClickZvuk);
        }
    }
    tk::Image::click();
}

} // namespace kvo
