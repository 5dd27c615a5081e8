// The pages of the paged games (matching, true/false, picture tasks) and of their worksheets: a page takes 10
// examples when at least 10 remain, and the rest otherwise (5 in a game, whose lengths are 5, 10, 15 and 20).
#pragma once

#include <cstdint>
#include <vector>

namespace kvo {

inline constexpr int kFullPage = 10;
inline constexpr int kShortPage = 5;

/// The number of examples of the next page when `remaining` are still to come (0 when none are).
int PageSize(int remaining);

/// Takes the next page off the examples still to come: returns its size and counts `remaining` down by it, so
/// that 0 means the last page is on screen.
int TakePage(std::uint8_t& remaining);

/// The sizes of the pages of a game or worksheet of `count` examples, in order.
std::vector<int> PageSizes(int count);

} // namespace kvo
