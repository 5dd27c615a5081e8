// The map task screens' controls: the question above the map, the two flags and the continue button; the map
// point screen's click areas are centred on the places' points.
#pragma once

#include "ui/GameScreenLayout.h"

#include <array>

namespace kvo::layout::mapa {

inline constexpr Box Otazka{8, 6, 625, 49};
inline constexpr Box Flag1{16, 16, 49, 49};
inline constexpr Box Flag2{72, 16, 49, 49};
inline constexpr Box Pokr = game::Pokr;
/// The click areas of the map point screen: squares around the places' points.
inline constexpr int kPointSize = 15;
inline constexpr int kPointCount = 20;
/// Pixels under the continue button: all white means the map is light there and the white strip is used.
inline constexpr std::array<std::array<int, 2>, 4> kWhiteTest{{{528, 459}, {555, 459}, {592, 459}, {617, 459}}};

} // namespace kvo::layout::mapa
