// The picture task list's controls: ten rows of a task text, the mark of an opened task and the evaluation mark,
// and the cover of rows 6 to 10 on a page of five.
#pragma once

#include "ui/GameScreenLayout.h"

#include <array>

namespace kvo::layout::obrazky {

inline constexpr int kRowPitch = 36;

/// The tasks answered of the game ("7 / 15"), above the marks of opened tasks.
inline constexpr Box lbPostup{462, 81, 140, 20};
/// The task text of row i (1-based).
constexpr Box lbOt(int i) {
    return {18, 106 + kRowPitch * (i - 1), 561, 20};
}
/// The mark that row i's task has been opened.
constexpr Box Odp(int i) {
    return {577, 105 + kRowPitch * (i - 1), 25, 25};
}
/// The evaluation mark of row i.
constexpr Box Vyhodn(int i) {
    return {605, 101 + kRowPitch * (i - 1), 32, 32};
}
constexpr std::array<Box, 10> Marks() {
    return game::Column(Vyhodn(1), kRowPitch);
}

} // namespace kvo::layout::obrazky
