// tanzuri-cli tileset: checks a tile-set module as the game would load it.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* TILESET_USAGE = "usage: tanzuri-cli tileset PATH";

// args: what follows "tileset". Prints {"ok":true,...} (0) or
// {"ok":false,"error":...} (1); a usage error goes to standard error (2).
int RunTilesetCommand(const std::vector<std::string>& args);
