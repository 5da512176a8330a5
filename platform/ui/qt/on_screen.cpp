#include "platform/ui/qt/on_screen.h"

#include <algorithm>
#include <cstdint>

namespace {

int64_t Area(const Rect& r) { return IsEmpty(r) ? 0 : int64_t(r.right - r.left) * (r.bottom - r.top); }

// The start of a span of `length` inside [low, high), as near `start` as it can be.
int32_t Within(int32_t start, int32_t length, int32_t low, int32_t high) {
    return std::max(low, std::min(start, high - length));
}

}  // namespace

Rect BroughtOnScreen(const Rect& frame, std::span<const Rect> workAreas, Size minimum) {
    if (workAreas.empty()) return frame;
    const Rect* best = &workAreas.front();
    for (const Rect& area : workAreas)
        if (Area(Intersection(frame, area)) > Area(Intersection(frame, *best))) best = &area;
    const Rect& area = *best;
    // In 64 bits: a stored rectangle may hold anything.
    const int64_t wantedWidth = frame.right > frame.left ? int64_t(frame.right) - frame.left : minimum.cx;
    const int64_t wantedHeight = frame.bottom > frame.top ? int64_t(frame.bottom) - frame.top : minimum.cy;
    const int32_t width = int32_t(std::max<int64_t>(1, std::min<int64_t>(wantedWidth, area.right - area.left)));
    const int32_t height = int32_t(std::max<int64_t>(1, std::min<int64_t>(wantedHeight, area.bottom - area.top)));
    const int32_t left = Within(frame.left, width, area.left, area.right);
    const int32_t top = Within(frame.top, height, area.top, area.bottom);
    return {left, top, left + width, top + height};
}
