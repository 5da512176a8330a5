// The player's settings that the board display reads, named like their
// registry values. The shell's Settings holds them with the rest.
#pragma once

#include <cstdint>
#include <string>

// Stands for the program's own tile set or background picture where a
// setting would name a file.
inline const std::string DEFAULT_PATH = "*DEFAULT*";

struct DisplaySettings {
    bool BitmapBackground = false;
    bool OutlineTiles = false;
    bool SmoothTiles = true;             // faces shrunk below their native size are averaged, not thinned
    int32_t BackgroundColor = 0x808080;  // COLORREF: red in the low byte
    std::string BackgroundFile = DEFAULT_PATH;
    std::string TileSet = DEFAULT_PATH;
};
