// Play without a mouse: the board keys move a focused tile and press it.
// The frame round the focused tile shows from the first board key until the
// next mouse click, so a mouse player sees nothing of it.
#pragma once

#include <cstdint>
#include <optional>

#include "core/board_focus.h"
#include "platform/ui/desktop.h"
#include "shell/shell.h"

struct BoardKeyAction {
    enum Action { Move, Press, Drop } action;
    FocusMove move = FocusMove::Left;  // for Move
};

// Arrows, Page Up/Down, Home/End and Tab move; Space and Enter press;
// Escape drops the selection. Keys with Ctrl or Alt are not board keys.
std::optional<BoardKeyAction> BoardKeyFor(const BoardKey& key);

// True when the key was a board key, done or swallowed.
bool OnBoardKey(Shell& shell, const BoardKey& key);

// A left button press on the tile hit (NO_TILE for none): in play the focus
// goes there, and the frame hides. Called before the click is played.
void FocusClickedTile(Shell& shell, TileIndex hit);

// The tile the frame shows on, or NO_TILE while it is hidden: the focused
// tile, or the nearest one when it has left the board.
TileIndex ShownFocus(const Shell& shell);
