#include "ui/ScreenParts.h"

#include "ui/GameScreenLayout.h"

namespace kvo {

void Place(tk::Control& control, const layout::Box& box) {
    control.setBounds(box.left, box.top, box.width, box.height);
}

void SetUpGameScreen(tk::Form& screen, tk::Image& background, tk::Image& title, std::function<void()> titleClick) {
    screen.color = tk::fromColorRef(9197857);
    screen.cursor = tk::CursorArrow;
    Place(background, layout::kScreen);
    Place(title, layout::game::Titul);
    title.cursor = tk::CursorHelp;
    title.onClick = [f = std::move(titleClick)](tk::Control&) { f(); };
}

void SetUpTopButton(TImageButton& button, const layout::Box& box, std::function<void()> action, bool onPress) {
    Place(button, box);
    button.cursor = tk::CursorHand;
    if (onPress) {
        button.onMouseDown = [f = std::move(action)](tk::Control&, tk::MouseButton, tk::Point) { f(); };
    } else {
        button.onClick = [f = std::move(action)](tk::Control&) { f(); };
    }
}

void SetUpProgress(tk::Label& label, const layout::Box& box) {
    Place(label, box);
    label.font = tk::Font{-14, tk::rgb(185, 205, 230), false};
    label.alignment = tk::Align::Right;
    label.centerVertically = true;
    label.transparent = true;
    label.cursor = tk::CursorArrow;
}

std::string ProgressText(int done, int total) {
    return std::to_string(done) + " / " + std::to_string(total);
}

} // namespace kvo
