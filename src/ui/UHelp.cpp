#include "ui/UHelp.h"

#include <string>

namespace kvo {

TwndHelp::TwndHelp(tk::Application& app, const GameState& state)
    : tk::Form(app, "Help"), Pozadi(this), Cas(app, 1000), state_(state) {
    stayOnTop = true;
    cursor = tk::CursorArrow;
    Pozadi.setBounds(0, 0, 640, 480);
    Pozadi.onMouseDown = [this](tk::Control&, tk::MouseButton, tk::Point) { CloseHelp(); };
    onKeyPress = [this](tk::Form&, char) { CloseHelp(); };
    Cas.onTimer = [this](tk::Timer&) { CasTimer(); };
}

void TwndHelp::ShowHelpPage(std::int32_t page) {
    const std::string& media = state_.MediaRoot;
    if (page == -2) {
        Pozadi.loadPicture(media + "BMP\\help\\setup.bmp");
    } else if (page == -1) {
        Pozadi.loadPicture(media + "BMP\\help\\autori.bmp");
    } else if (page == 0) {
        Pozadi.loadPicture(media + "BMP\\title.bmp");
    } else if (page >= 1 && page <= 4) {
        Pozadi.loadPicture(media + "BMP\\help\\" + std::to_string(page) + ".bmp");
    }
    TitleTicks = 0;
    if (page == 0) {
        Cas.setEnabled(true);
    }
    showForm();
}

void TwndHelp::CloseHelp() {
    if (Cas.enabled()) {
        Cas.setEnabled(false);
    }
    hideForm();
}

void TwndHelp::CasTimer() {
    if (TitleTicks >= 10) {
        CloseHelp();
    } else {
        ++TitleTicks;
    }
}

} // namespace kvo
