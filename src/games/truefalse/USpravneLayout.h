// The true/false screen's controls: ten rows of a statement, an answer button and a mark, and the cover that hides
// rows 6 to 10 on a page of five.
#pragma once

#include "ui/GameScreenLayout.h"

#include <array>

namespace kvo::layout::spravne {

inline constexpr int kRowPitch = 36;

/// The statements answered of the game ("7 / 15"), above the answer buttons.
inline constexpr Box lbPostup{465, 81, 140, 20};
/// The statement of row i (1-based).
constexpr Box lbOt(int i) {
    return {19, 106 + kRowPitch * (i - 1), 517, 20};
}
/// The answer button of row i.
constexpr Box Odp(int i) {
    return {547, 101 + kRowPitch * (i - 1), 58, 32};
}
/// The mark of row i.
constexpr Box Vyhodn(int i) {
    return {605, 101 + kRowPitch * (i - 1), 32, 32};
}
constexpr std::array<Box, 10> Marks() {
    return game::Column(Vyhodn(1), kRowPitch);
}
inline constexpr Box zakryti = game::zakryti;

} // namespace kvo::layout::spravne
