// The two commands of the tile-set menu.
#pragma once

#include "shell/shell.h"

// Command 111: the built-in set.
void UseDefaultTileSet(Shell& shell);
// Command 112: a module picked in the open-file dialog.
void ChooseTileSet(Shell& shell);
