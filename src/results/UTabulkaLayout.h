// The results screen's controls: the back button and ten rows of five columns.
#pragma once

#include "ui/GameScreenLayout.h"

namespace kvo::layout::tabulka {

inline constexpr Box ibZpet = game::ibZpet;
inline constexpr int kFirstRowTop = 165;
inline constexpr int kRowPitch = 30;
inline constexpr int kRowHeight = 20;

enum class ColumnAlign { Left, Center, Right };
struct Column {
    int left;
    int width;
    ColumnAlign align;
};
/// Place, name, correct, wrong, grade.
inline constexpr Column kPor{32, 30, ColumnAlign::Right};
inline constexpr Column kJmeno{110, 250, ColumnAlign::Left};
inline constexpr Column kOK{390, 40, ColumnAlign::Center};
inline constexpr Column kKO{478, 40, ColumnAlign::Center};
inline constexpr Column kZnamka{558, 40, ColumnAlign::Center};

constexpr Box Cell(const Column& c, int row) {
    return {c.left, kFirstRowTop + kRowPitch * row, c.width, kRowHeight};
}

/// The medal of the first three places (rows 0..2): a dot left of the place number, in the row's middle.
constexpr Box Medal(int row) {
    return {34, kFirstRowTop + kRowPitch * row + 4, 12, 12};
}

} // namespace kvo::layout::tabulka
