// The review screen of the long test games (15 and 20 questions): two columns of ten rows.
#pragma once

#include "games/test/UTestSum.h"

namespace kvo {

class TwndTestSum2 : public TTestReview {
public:
    TwndTestSum2(tk::Application& app, GameState& state, TwndHelp& help, TwndTabulka& table, TwndTest& test,
                 tk::Form& setup)
        : TTestReview(app, state, help, table, test, setup, true) {}
};

} // namespace kvo
