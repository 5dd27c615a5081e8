// The test screen's controls.
#pragma once

#include "ui/GameScreenLayout.h"

#include <array>

namespace kvo::layout::test {

inline constexpr Box ibNove = game::ibNove;
inline constexpr Box ibTab = game::ibTab;
inline constexpr Box ibZpet = game::ibZpet;
/// How far the test is ("3 / 10"), right of the caption above the question.
inline constexpr Box lbPostup{497, 96, 120, 22};
/// The question, wrapped and centred.
inline constexpr Box lbOtazka{24, 128, 593, 49};
/// The three answers and the marks beside them.
inline constexpr std::array<Box, 3> lbOdp{{{64, 224, 500, 20}, {64, 296, 500, 20}, {64, 368, 500, 20}}};
inline constexpr std::array<Box, 3> Vyhodn{{{563, 223, 25, 25}, {563, 295, 25, 25}, {563, 367, 25, 25}}};

} // namespace kvo::layout::test
