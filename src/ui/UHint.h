// The hint bubble: a small speech bubble that the matching and true/false screens hang below an evaluation
// mark while the mouse button is held on it, to tell the correct answer. It paints no background of its own,
// so it takes the shape of its transparent pictures.
#pragma once

#include "core/GameState.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"

#include <string>

namespace kvo {

class TwndHint : public tk::Form {
public:
    TwndHint(tk::Application& app, const GameState& state);
    /// Loads the three pictures of the bubble (throws tk::FileOpenError).
    void FormCreate();

    /// Sets the bubble's width; the left and right pictures keep to their edges, the middle one fills the rest.
    void SetBubbleWidth(int width);
    /// Puts `text` into the bubble, sizes it to the text's width + 30 and hangs it below a mark whose top-left
    /// corner is at `markScreen` on the screen: it ends 7 pixels right of the mark's left edge, 23 below its top.
    void ShowFor(const std::string& text, tk::Point markScreen);

    tk::Image LPozadi;
    tk::Image Pozadi;
    tk::Image RPozadi;
    tk::Label Text;

private:
    const GameState& state_;
};

} // namespace kvo
