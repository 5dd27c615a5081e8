// A picture that plays the click and enter sounds and reports the mouse entering and leaving, but only while
// it is enabled. Its screen sets the picture it shows.
#pragma once

#include "toolkit/Control.h"

#include <string>

namespace kvo {

class TExtImage : public tk::Image {
public:
    explicit TExtImage(tk::Control* parent) : tk::Image(parent) {}

    std::string ClickZvuk;
    std::string OnZvuk;

    void mouseEnter() override;
    void mouseLeave() override;
    void click() override;
};

} // namespace kvo
