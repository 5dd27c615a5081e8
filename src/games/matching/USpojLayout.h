// The matching screen's controls: ten rows of a question, an item carrying an answer, and a mark.
#pragma once

#include "ui/GameScreenLayout.h"

#include <array>

namespace kvo::layout::spoj {

inline constexpr int kRowPitch = 32;

/// The page of a game of two pages ("strana 1 / 2"), right of the answers' heading.
inline constexpr Box lbPostup{497, 95, 120, 22};
/// The question of row i (1-based).
constexpr Box lbOt(int i) {
    return {86, 126 + kRowPitch * (i - 1), 230, 20};
}
/// The home of item i: a white plate with rounded ends.
constexpr Box Item(int i) {
    return {325, 126 + kRowPitch * (i - 1), 230, 20};
}
/// The mark of row i.
constexpr Box Vyhodn(int i) {
    return {569, 120 + kRowPitch * (i - 1), 32, 32};
}
constexpr std::array<Box, 10> Marks() {
    return game::Column(Vyhodn(1), kRowPitch);
}
/// An answer must leave this many pixels of its item free to fit.
inline constexpr int kItemTextMargin = 5;
/// The corner ellipses of an item's rounded ends.
inline constexpr int kItemRounding = 20;

} // namespace kvo::layout::spoj
