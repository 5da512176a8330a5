// Putting a tile set in force, and the two commands of the tile-set menu.
#pragma once

#include <string>

#include "display/display.h"
#include "records/error_caption.h"

// "*DEFAULT*" or a module path. True when that set is now in force; on
// false the built-in set is (when its pictures could be loaded) and the
// TileSet setting is "*DEFAULT*". Lays nothing out.
bool LoadTileSet(Display& d, const std::string& name);

// Command 111: the built-in set.
void UseDefaultTileSet(Display& d);
// Command 112: a module picked in the open-file dialog.
void ChooseTileSet(Display& d);

inline const std::string TILESET_ERROR_TEXT = "Ошибка при загрузке фишек!";
