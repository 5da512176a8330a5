// The board as a screen reader hears it: one part per tile, named by its
// face, with its state and layer; the focused tile is the focused part.
#pragma once

#include "platform/ui/accessible.h"
#include "shell/shell.h"

AccessibleParts DescribeBoard(const Shell& shell);

// Tells the main window's screen reader of the board as it is now.
void UpdateAccessibleBoard(Shell& shell);
