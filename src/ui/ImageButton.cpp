#include "ui/ImageButton.h"

#include "toolkit/Application.h"

namespace kvo {

TImageButton::TImageButton(tk::Control* parent) : tk::Image(parent) {}

void TImageButton::LoadPictures(const std::string& normal, const std::string& hover) {
    Pict = tk::Bitmap::loadForDisplay(normal);
    OnPict = tk::Bitmap::loadForDisplay(hover);
    setPicture(Pict);
}

void TImageButton::DisableHover() {
    HoverActive = false;
    setPicture(Pict);
    repaint();
}

void TImageButton::mouseEnter() {
    if (HoverActive) {
        setPicture(OnPict);
        repaint();
        if (auto* a = app()) {
            a->playSound(OnZvuk);
        }
    }
    tk::Image::mouseEnter();
}

void TImageButton::mouseLeave() {
    if (HoverActive) {
        setPicture(Pict);
        repaint();
    }
    tk::Image::mouseLeave();
}

void TImageButton::click() {
    if (HoverActive) {
        if (auto* a = app()) {
            a->playSound(ClickZvuk);
        }
    }
    tk::Image::click();
}

} // namespace kvo
