// Packs the pictures and sizes a manifest names into a tile-set module: a
// PE32 DLL without code whose data exports and resources the game reads.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tools/packer/manifest.h"

// The module's bytes, or why the set cannot be packed.
std::variant<std::vector<uint8_t>, std::string> PackTileSet(const TileSetManifest& manifest);
