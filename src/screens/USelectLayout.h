// The topic selection screen's controls.
#pragma once

#include "ui/GameScreenLayout.h"

#include <array>

namespace kvo::layout::select {

inline constexpr Box ibKonec = game::ibZpet;
/// The header: a click opens the authors page.
inline constexpr Box imgZahlavi{5, 5, 539, 75};
/// The five group buttons, 300x53 at x 8.
inline constexpr std::array<Box, 5> Typ{
    {{8, 140, 300, 53}, {8, 201, 300, 53}, {8, 262, 300, 53}, {8, 323, 300, 53}, {8, 384, 300, 53}}};
/// The topic buttons' column: x and width; each takes its picture's height.
inline constexpr int kTopicLeft = 333;
inline constexpr int kTopicWidth = 300;
/// The tops of the six topic buttons when the screen is made, before a group is chosen.
inline constexpr std::array<int, 6> kTopicTopsAtCreation{113, 168, 224, 280, 336, 392};

/// The tops of the topic buttons of a group 1..5; 0 marks a button the group does not use.
constexpr std::array<int, 6> TopicTops(int group) {
    switch (group) {
    case 3:
        return {140, 205, 260, 315, 370, 425};
    case 4:
        return {140, 219, 287, 355, 0, 0};
    default:
        return {140, 241, 333, 0, 0, 0};
    }
}

} // namespace kvo::layout::select
