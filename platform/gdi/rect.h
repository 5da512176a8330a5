// Points, sizes and rectangles in pixels; a rectangle's right and bottom
// lie just outside it, as on Windows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr bool IsEmpty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

// The smallest rectangle holding both; an empty one adds nothing.
constexpr Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

constexpr Rect Intersection(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return IsEmpty(r) ? Rect{} : r;
}

// Adds a rectangle to a union that may not have begun.
inline void AddToUnion(std::optional<Rect>& total, const Rect& r) {
    if (IsEmpty(r)) return;
    total = total ? Union(*total, r) : r;
}
