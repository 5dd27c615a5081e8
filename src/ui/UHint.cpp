#include "ui/UHint.h"

#include <utility>

namespace kvo {

TwndHint::TwndHint(tk::Application& app, const GameState& state)
    : tk::Form(app, "Hint"), LPozadi(this), Pozadi(this), RPozadi(this), Text(this), state_(state) {
    paintBackground = false;
    noActivate = true;
    setBounds(0, 0, 161, 34);
    LPozadi.setBounds(0, 0, 10, 34);
    LPozadi.transparent = true; // the bottom-left pixel's colour
    LPozadi.cursor = tk::CursorSystemHand;
    Pozadi.stretch = true;
    Pozadi.transparent = true;
    RPozadi.transparent = true;
    Text.setPosition(10, 11);
    Text.font = tk::Font{-15, tk::kBlack, false};
    Text.transparent = true;
    SetBubbleWidth(161);
}

void TwndHint::FormCreate() {
    const std::string& media = state_.MediaRoot;
    LPozadi.loadPicture(media + "bmp\\hint_1.bmp");
    RPozadi.loadPicture(media + "bmp\\hint_3.bmp");
    Pozadi.loadPicture(media + "bmp\\hint_2.bmp");
    // The right and middle pictures are transparent in the colour of their pixel (1, 1).
    RPozadi.transparentColor = std::as_const(RPozadi).picture().pixelOr(1, 1, tk::kWhite);
    Pozadi.transparentColor = std::as_const(Pozadi).picture().pixelOr(1, 1, tk::kWhite);
}

void TwndHint::SetBubbleWidth(int width) {
    setSize(width, 34);
    LPozadi.setBounds(0, 0, 10, 34);
    RPozadi.setBounds(width - 17, 0, 17, 34);
    Pozadi.setBounds(10, 0, std::max(0, width - 27), 34);
}

void TwndHint::ShowFor(const std::string& text, tk::Point markScreen) {
    Text.setCaption(text);
    Text.fitToText();
    SetBubbleWidth(Text.width() + 30);
    setPosition(markScreen.x - width() + 7, markScreen.y + 23);
    showForm();
}

} // namespace kvo
