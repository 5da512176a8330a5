// The board display started for the main window, with what went wrong told.
#pragma once

#include <string>

#include "shell/shell.h"

inline const std::string TILESET_ERROR_TEXT = "Ошибка при загрузке фишек!";

// The display's start, the TileSet setting following the set in force and
// the board fitted to the window. False when no tile set at all could be
// loaded, after telling the player.
bool StartDisplay(Shell& shell);
