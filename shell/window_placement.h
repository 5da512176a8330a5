// The main window's placement in the settings, its full-screen mode, and the
// board fitted to the size the window really has.
#pragma once

#include "platform/ui/win_types.h"
#include "shell/shell.h"

// The screen the main window is on, in screen pixels, and its density there.
DisplayScreen ScreenOf(const Shell& shell);
// The main window's client area and the bars that are on, as the layout reads them.
LayoutInput BoardLayout(const Shell& shell);
// The board for the client area less the bars that are on.
void FitBoardToWindow(Shell& shell);
// The show command and the restored rectangle into the settings; in full
// screen the settings keep the placement that leaving it comes back to.
void SavePlacement(Shell& shell);
// The main window's size handler, with the size message's arguments.
void ResizeBoard(Shell& shell, WPARAM sizeType, LPARAM size);
// Full-screen or windowed, as the FullScreen setting says.
void ApplyWindowMode(Shell& shell);
