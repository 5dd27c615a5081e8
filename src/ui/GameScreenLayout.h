// The places that every game screen shares: the title area that opens the help page, the buttons of the top bar
// and the continue button at the bottom right.
#pragma once

#include "ui/Layout.h"

namespace kvo::layout::game {

/// The title area at the top left: the topic's picture, a click opens the help page of the kind.
inline constexpr Box Titul{0, 0, 238, 80};
/// The top-bar buttons, 91x75 at y 5: check, new, table, back (quit on the topic selection).
inline constexpr Box ibKont{273, 5, 91, 75};
inline constexpr Box ibNove{364, 5, 91, 75};
inline constexpr Box ibTab{455, 5, 91, 75};
inline constexpr Box ibZpet{546, 5, 91, 75};
/// The continue button that rolls in at the bottom right.
inline constexpr Box Pokr{526, 457, 94, 23};

} // namespace kvo::layout::game
