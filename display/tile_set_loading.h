// Putting a tile set in force.
#pragma once

#include <string>

#include "display/display.h"

// "*DEFAULT*" or a module path. True when that set is now in force; on
// false the built-in set is (when its pictures could be loaded) and the
// TileSet setting is "*DEFAULT*". Lays nothing out.
bool LoadTileSet(Display& d, const std::string& name);

inline const std::string TILESET_ERROR_TEXT = "Ошибка при загрузке фишек!";
