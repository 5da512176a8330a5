// A window's frame brought onto a screen: a stored placement may name a
// screen that is gone, or lie partly off one (a title bar above the top).
#pragma once

#include <span>

#include "platform/gdi/rect.h"
#include "platform/ui/win_types.h"

// The frame moved, and cut to the work area where it is larger, onto the
// work area it overlaps most (the first when it overlaps none); an empty
// frame takes the minimum size. No work areas: the frame as it is.
Rect BroughtOnScreen(const Rect& frame, std::span<const Rect> workAreas, Size minimum);
