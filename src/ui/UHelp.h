// The help window: one full-screen help picture above everything (the title page at start-up, the authors
// page, the setup page, the help of a game kind). Any key or click closes it; the title page also closes by
// itself after eleven ticks of its one-second timer.
#pragma once

#include "core/GameState.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/Timer.h"

#include <cstdint>

namespace kvo {

class TwndHelp : public tk::Form {
public:
    TwndHelp(tk::Application& app, const GameState& state);

    /// Loads the page's picture (-2 setup, -1 authors, 0 title, 1..4 the game kinds; any other number keeps
    /// the picture shown last), counts the title's ticks from 0, starts the timer for page 0 and shows the window.
    void ShowHelpPage(std::int32_t page);
    /// Stops the timer and hides the window.
    void CloseHelp();

    tk::Image Pozadi;
    tk::Timer Cas;
    std::uint8_t TitleTicks = 0;

private:
    void CasTimer();
    const GameState& state_;
};

} // namespace kvo
