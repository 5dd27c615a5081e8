#include "ui/UHelp.h"

#include "app/UMisc.h"

#include <string>

namespace kvo {

TwndHelp* wndHelp = nullptr;

TwndHelp::TwndHelp(tk::Application& app) : tk::Form(app, "Help"), Pozadi(this), Cas(app, 1000) {
    stayOnTop = true;
    cursor = tk::CursorArrow;
    Pozadi.setBounds(0, 0, 640, 480);
    Pozadi.onMouseDown = [this](tk::Control&, tk::MouseButton, tk::Point) { CloseHelp(); };
    onKeyPress = [this](tk::Form&, char) { CloseHelp(); };
    Cas.onTimer = [this](tk::Timer&) { CasTimer(); };
}

void TwndHelp::ShowHelpPage(std::int32_t page) {
    const std::string& media = Game().MediaRoot;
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

void ShowHelpPage(std::int32_t page) {
    if (wndHelp) {
        wndHelp->ShowHelpPage(page);
    }
}

} // namespace kvo
