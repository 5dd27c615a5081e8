// The test review screens' controls: one column of ten rows (games of 5 and 10) or two columns (15 and 20), the
// questions running left to right, then down.
#pragma once

#include "ui/GameScreenLayout.h"

namespace kvo::layout::testsum {

inline constexpr Box ibKont = game::ibKont;
inline constexpr Box ibTab = game::ibTab;
inline constexpr Box ibZpet = game::ibZpet;
inline constexpr Box Pokr = game::Pokr;
inline constexpr int kRowPitch = 36;
inline constexpr int kRowsPerColumn = 10;

/// The row label of question k (1-based) on the review of one or two columns.
constexpr Box RowLabel(int k, bool twoColumns) {
    if (!twoColumns) {
        return {85, 106 + kRowPitch * (k - 1), 470, 20};
    }
    const bool left = k % 2 == 1;
    const int row = left ? (k + 1) / 2 : k / 2;
    return {left ? 19 : 346, 106 + kRowPitch * (row - 1), left ? 248 : 250, 20};
}

/// The evaluation mark of question k.
constexpr Box RowMark(int k, bool twoColumns) {
    if (!twoColumns) {
        return {569, 101 + kRowPitch * (k - 1), 32, 32};
    }
    const bool left = k % 2 == 1;
    const int row = left ? (k + 1) / 2 : k / 2;
    return {left ? 278 : 605, 101 + kRowPitch * (row - 1), 32, 32};
}

} // namespace kvo::layout::testsum
