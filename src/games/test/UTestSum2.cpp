#include "games/test/UTestSum2.h"

namespace kvo {

TwndTestSum2* wndTestSum2 = nullptr;

} // namespace kvo
