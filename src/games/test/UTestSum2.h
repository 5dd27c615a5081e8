// The review screen of the long test games (15 and 20 questions): two columns of ten rows.
#pragma once

#include "games/test/UTestSum.h"

namespace kvo {

class TwndTestSum2 : public TTestReview {
public:
    explicit TwndTestSum2(tk::Application& app) : TTestReview(app, true) {}
};

extern TwndTestSum2* wndTestSum2;

} // namespace kvo
