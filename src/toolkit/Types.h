// Small value types shared by the whole toolkit.
#pragma once

#include "base/Geometry.h" // Point

#include <cstdint>

namespace tk {

/// Milliseconds of the program's clock; unsigned 32-bit like the tick count it stands in for.
using Millis = std::uint32_t;

/// A colour as 0x00RRGGBB.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>(((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF));
}
constexpr int red(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int green(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue(Color c) {
    return static_cast<int>(c & 0xFF);
}

/// A colour given the Windows way, 0x00BBGGRR (the designs' "colour 9197857").
constexpr Color fromColorRef(std::uint32_t ref) {
    return rgb(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF), static_cast<int>((ref >> 16) & 0xFF));
}

inline constexpr Color kBlack = rgb(0, 0, 0);
inline constexpr Color kWhite = rgb(255, 255, 255);
/// The background colour of every screen.
inline constexpr Color kScreenBlue = rgb(33, 89, 140);

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool contains(Point p) const { return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    Rect intersected(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::intersected(const Rect& o) const {
    const int l = left > o.left ? left : o.left;
    const int t = top > o.top ? top : o.top;
    const int r = right() < o.right() ? right() : o.right();
    const int b = bottom() < o.bottom() ? bottom() : o.bottom();
    return Rect{l, t, r > l ? r - l : 0, b > t ? b - t : 0};
}

enum class MouseButton { Left, Right, Middle };

/// Cursor slots of the screen object, referred to by number in every screen.
enum CursorId : int {
    CursorDefault = 0, ///< the parent's cursor
    CursorArrow = 1,
    CursorHand = 2,
    CursorHelp = 3,
    CursorSystemHand = -21, ///< the system's own hand pointer, not the slot
    CursorNone = -1,
};

} // namespace tk
