#include "platform/ui/on_screen.h"

#include <algorithm>
#include <utility>

namespace {

// How much of the window's top edge must lie on a work area to be grabbed and dragged.
constexpr int64_t kGripWidth = 128;
constexpr int64_t kGripHeight = 48;  // a title bar on any theme, and the menu's top

int64_t Width(const Rect& r) { return int64_t(r.right) - r.left; }
int64_t Height(const Rect& r) { return int64_t(r.bottom) - r.top; }

int64_t OverlapArea(const Rect& a, const Rect& b) {
    const int64_t w = std::min<int64_t>(a.right, b.right) - std::max<int64_t>(a.left, b.left);
    const int64_t h = std::min<int64_t>(a.bottom, b.bottom) - std::max<int64_t>(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared, as far as the rectangles lie apart; 0 when they touch or overlap.
int64_t GapSquared(const Rect& a, const Rect& b) {
    const int64_t dx = std::max<int64_t>({0, int64_t(b.left) - a.right, int64_t(a.left) - b.right});
    const int64_t dy = std::max<int64_t>({0, int64_t(b.top) - a.bottom, int64_t(a.top) - b.bottom});
    return dx * dx + dy * dy;
}

bool StaysOn(const Rect& window, const Rect& area) {
    const int64_t edgeOnArea = std::min<int64_t>(window.right, area.right) - std::max<int64_t>(window.left, area.left);
    return window.top >= area.top && window.top + kGripHeight <= area.bottom &&
           edgeOnArea >= std::min(kGripWidth, Width(window)) && Width(window) <= Width(area) &&
           Height(window) <= Height(area);
}

// The side's length and its start, the least moved from `start` onto [low, high).
std::pair<int32_t, int32_t> FitSide(int64_t start, int64_t length, int64_t minimum, int64_t low, int64_t high) {
    const int64_t fitted = std::clamp(length, minimum, std::max(minimum, high - low));
    return {int32_t(std::clamp(start, low, std::max(low, high - fitted))), int32_t(fitted)};
}

}  // namespace

Rect BringOntoScreen(const Rect& window, std::span<const Rect> workAreas, Size minimum) {
    const Rect* best = nullptr;
    for (const Rect& area : workAreas) {
        if (IsEmpty(area)) continue;
        if (StaysOn(window, area)) return window;
        if (!best) {
            best = &area;
            continue;
        }
        const int64_t overlap = OverlapArea(window, area), bestOverlap = OverlapArea(window, *best);
        if (overlap > bestOverlap || (overlap == bestOverlap && GapSquared(window, area) < GapSquared(window, *best)))
            best = &area;
    }
    if (!best) return window;
    const auto [left, width] = FitSide(window.left, Width(window), minimum.cx, best->left, best->right);
    const auto [top, height] = FitSide(window.top, Height(window), minimum.cy, best->top, best->bottom);
    return {left, top, left + width, top + height};
}
