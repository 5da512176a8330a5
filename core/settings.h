// The player's settings, named like their registry values. Loading and saving
// belong to the shell; the game core reads Hints, RightButtonHints and Cheat.
#pragma once

#include <cstdint>
#include <string>

inline const std::string DEFAULT_PATH = "*DEFAULT*";

// The smallest window height, which is also the first start's stored height.
constexpr int32_t MinimumWindowHeight(int32_t captionHeight, int32_t menuHeight) {
    return captionHeight + 6 * menuHeight + 345;
}
constexpr int32_t MINIMUM_WINDOW_WIDTH = 601;

struct Settings {
    // On/off fields hold 0 or 1.
    int32_t Sound = 1;
    int32_t Hints = 1;
    int32_t RightButtonHints = 0;
    int32_t Cheat = 0;  // the game core's cheat mode
    int32_t BitmapBackground = 0;
    int32_t DemoAtStart = 0;
    int32_t FullScreen = 0;
    int32_t ToolBar = 1;
    int32_t StatusBar = 1;
    int32_t OutlineTiles = 0;
    int32_t WinnableOnly = 0;  // a new random game is one the verdicts know winnable
    int32_t SmoothTiles = 1;   // faces shrunk below their native size are averaged, not thinned

    int32_t BackgroundColor = 0x808080;  // COLORREF: red in the low byte
    int32_t Size = 9;                    // SW_RESTORE
    int32_t PosX = 10;
    int32_t PosY = 10;
    int32_t PosW = MINIMUM_WINDOW_WIDTH;
    int32_t PosH = 0;  // program initialisation sets MinimumWindowHeight from the metrics

    std::string BackgroundFile = DEFAULT_PATH;
    std::string TileSet = DEFAULT_PATH;
};
