// The main window's placement in the settings, its full-screen mode, and the
// board fitted to the size the window really has.
#pragma once

#include <span>

#include "platform/gdi/rect.h"
#include "platform/ui/win_types.h"
#include "shell/shell.h"

// The board for the client area less the bars that are on.
void FitBoardToWindow(Shell& shell);
// The show command and the restored rectangle into the settings; in full
// screen the settings keep the placement that leaving it comes back to.
void SavePlacement(Shell& shell);
// The main window's size handler, with the size message's arguments.
void ResizeBoard(Shell& shell, WPARAM sizeType, LPARAM size);
// Full-screen or windowed, as the FullScreen setting says.
void ApplyWindowMode(Shell& shell);

// A restored frame rectangle as a start shows it, on screens given by their
// work areas. It stays where it was while it fits the work area its top edge
// lies on, with a title bar's grip of that edge on it. Any other is made no
// larger than the work area it overlaps most (the nearest, when it overlaps
// none), yet no smaller than the minimum, and moved the least that puts it
// wholly on that area, or at its top left when it cannot fit.
Rect BringOntoScreen(const Rect& window, std::span<const Rect> workAreas, Size minimum);
