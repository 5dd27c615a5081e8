// The places that every game screen shares: the title area that opens the help page, the buttons of the top bar
// and the continue button at the bottom right.
#pragma once

#include "ui/Layout.h"

#include <array>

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

/// The ten places of a column of rows: the first one's, then `pitch` pixels lower each.
constexpr std::array<Box, 10> Column(Box first, int pitch) {
    std::array<Box, 10> rows{};
    for (int i = 0; i < 10; ++i) {
        rows[static_cast<std::size_t>(i)] = {first.left, first.top + pitch * i, first.width, first.height};
    }
    return rows;
}

/// The cover of rows 6 to 10 on a page of five rows (true/false, picture tasks), and the pixel beside it whose
/// colour it takes.
inline constexpr Box zakryti{7, 280, 630, 177};
inline constexpr int kCoverColourX = zakryti.left - 1;
inline constexpr int kCoverColourY = zakryti.top;

} // namespace kvo::layout::game
