// Where a control stands on the 640x480 screen. Each screen keeps its controls' places in one table (a header
// beside the screen); the screen, the demo painter that draws the screen's pictures and the tests that click on
// the screen all read that table, so a picture and its clickable area cannot drift apart. No toolkit include:
// the demo painter uses these tables too.
#pragma once

namespace kvo::layout {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr int centreX() const { return left + width / 2; }
    constexpr int centreY() const { return top + height / 2; }
};

/// The full screen, where the background picture lies.
inline constexpr Box kScreen{0, 0, 640, 480};

} // namespace kvo::layout
