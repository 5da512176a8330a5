// The two commands of the tile-set menu.
#pragma once

#include <string>

#include "shell/shell.h"

// The set of that name ("*DEFAULT*" or a module path) in force, or else the
// built-in one and the TileSet setting "*DEFAULT*"; a decoder's message is
// told. True when the set of that name is in force. Lays nothing out.
bool PutTileSetInForce(Shell& shell, const std::string& name);

// For a player who never chose a set, before the display starts: the TileSet
// setting names the installed HD set when the screen is dense or the
// built-in tiles would be stretched wider than 54 pixels.
void PreferSharpTileSet(Shell& shell);

// Command 111: the built-in set.
void UseDefaultTileSet(Shell& shell);
// Command 112: a module picked in the open-file dialog.
void ChooseTileSet(Shell& shell);
