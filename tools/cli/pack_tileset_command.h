// tanzuri-cli pack-tileset: writes a tile-set module from a manifest.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* PACK_TILESET_USAGE = "usage: tanzuri-cli pack-tileset MANIFEST -o OUT.tzt";

// args: what follows "pack-tileset", MANIFEST -o OUT.tzt. Prints
// {"ok":true,...} (0) or {"ok":false,"error":...} (1), writing nothing on a
// refusal; a usage error goes to standard error (2).
int RunPackTilesetCommand(const std::vector<std::string>& args);
