// Putting a tile set in force.
#pragma once

#include <string>

#include "display/display.h"

struct TileSetLoad {
    bool inForce = false;        // the set asked for; else the built-in one, when its pictures could be loaded
    std::string decoderMessage;  // what the JPEG decoder said of the module's pictures, if anything
    explicit operator bool() const { return inForce; }
};

// "*DEFAULT*" or a module path. A module's pictures are decoded within
// `decoding`. Lays nothing out.
TileSetLoad LoadTileSet(Display& d, const std::string& name, const AroundDecoding& decoding = {});
// The OutlineTiles setting in force, whatever the set asks for.
void ApplyOutlineSetting(Display& d);
