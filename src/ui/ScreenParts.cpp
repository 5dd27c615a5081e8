#include "ui/ScreenParts.h"

namespace kvo {

void SetUpGameScreen(tk::Form& screen, tk::Image& background, tk::Image& title, std::function<void()> titleClick) {
    screen.color = tk::fromColorRef(9197857);
    screen.cursor = tk::CursorArrow;
    background.setBounds(0, 0, 640, 480);
    title.setBounds(0, 0, 238, 80);
    title.cursor = tk::CursorHelp;
    title.onClick = [f = std::move(titleClick)](tk::Control&) { f(); };
}

void SetUpTopButton(TImageButton& button, int left, std::function<void()> action, bool onPress) {
    button.setBounds(left, 5, 91, 75);
    button.cursor = tk::CursorHand;
    if (onPress) {
        button.onMouseDown = [f = std::move(action)](tk::Control&, tk::MouseButton, tk::Point) { f(); };
    } else {
        button.onClick = [f = std::move(action)](tk::Control&) { f(); };
    }
}

} // namespace kvo
