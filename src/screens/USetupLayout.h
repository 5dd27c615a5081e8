// The game setup screen's controls.
#pragma once

#include "ui/GameScreenLayout.h"

#include <array>

namespace kvo::layout::setup {

inline constexpr Box ibZpet = game::ibZpet;
/// The header: a click opens the setup help page.
inline constexpr Box imgZahlavi{5, 5, 539, 75};
/// The kind buttons of kinds 1..4 (test, matching, true/false, picture tasks).
inline constexpr std::array<Box, 4> imgHra{
    {{311, 248, 152, 72}, {464, 248, 152, 72}, {464, 321, 152, 72}, {311, 321, 152, 72}}};
/// The count buttons of 5, 10, 15 and 20 examples.
inline constexpr std::array<int, 4> kCounts{5, 10, 15, 20};
inline constexpr std::array<Box, 4> imgPocet{
    {{134, 259, 43, 29}, {210, 299, 43, 29}, {209, 376, 43, 29}, {134, 415, 43, 29}}};
/// The dial whose arrow points at the chosen count.
inline constexpr Box imgPriklady{107, 299, 95, 100};
inline constexpr Box Tisk{24, 457, 96, 23};
inline constexpr Box Pokr = game::Pokr;
inline constexpr Box edJmeno{399, 419, 193, 20};
/// Where the preview of kinds 1..4 stands (its size is its picture's).
inline constexpr std::array<Box, 4> Nahled{
    {{240, 82, 380, 134}, {14, 153, 280, 82}, {14, 163, 280, 72}, {240, 82, 380, 134}}};

} // namespace kvo::layout::setup
