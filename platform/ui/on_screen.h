// A window's restored frame brought onto a screen: a stored placement may
// name a screen that is gone, or lie partly off one (a title bar above the
// top, as a position stored under Wayland puts it).
#pragma once

#include <span>

#include "platform/gdi/rect.h"

// A restored frame rectangle as a start shows it, on screens given by their
// work areas. It stays where it was while it fits the work area its top edge
// lies on, with a title bar's grip of that edge on it. Any other is made no
// larger than the work area it overlaps most (the nearest, when it overlaps
// none), yet no smaller than the minimum, and moved the least that puts it
// wholly on that area, or at its top left when it cannot fit.
Rect BringOntoScreen(const Rect& window, std::span<const Rect> workAreas, Size minimum);
