// A button that rolls in: its picture strip of 23 frames is played 20 ms apart when the button appears (the
// continue and print buttons). Until it appears it shows nothing and does not react.
#pragma once

#include "toolkit/ImageList.h"
#include "ui/ExtImage.h"

#include <string>

namespace kvo {

class TRollInButton : public TExtImage {
public:
    static constexpr int kFrames = 23;
    static constexpr int kFrameMillis = 20;

    /// A button of `width` x `height`, hidden until it rolls in.
    TRollInButton(tk::Control* parent, int width, int height);

    /// Adds the frames of the strip files (cut into pictures of the button's size). Throws tk::FileOpenError.
    void LoadFrames(const std::string& first, const std::string& second);
    /// Enables the button and plays frames 0..22. Does nothing when the button is already out. A Retract()
    /// while the frames play (from an event handled during the wait) stops the roll-in.
    void RollIn();
    /// Takes the button away: no picture, disabled.
    void Retract();
    /// Takes the button away but leaves frame `frame` of the strip on screen.
    void RetractTo(int frame);
    /// Shows the button out at once, on its last frame, without rolling in.
    void ShowOut();
    /// True from RollIn() or ShowOut() until Retract().
    bool Out() const { return out_; }

    tk::ImageList Frames;
    /// A second strip for a light background (the maps); used while UseWhiteFrames(true).
    tk::ImageList WhiteFrames;
    void UseWhiteFrames(bool white) { white_ = white && WhiteFrames.count() > 0; }

private:
    const tk::ImageList& strip() const { return white_ ? WhiteFrames : Frames; }
    bool out_ = false;
    bool white_ = false;
};

} // namespace kvo
