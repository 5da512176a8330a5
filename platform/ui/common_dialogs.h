// What the program asks of the open, save and colour dialogs, and what it
// gets back. Paths are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct FileDialogRequest {
    std::string title;
    std::string filterName;        // "Saved games (*.tzs)"
    std::string filterPattern;     // "*.tzs"
    std::string defaultExtension;  // "tzs", added when the name typed has none
    std::string initialPath;
    uint32_t flags = 0;  // OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST, OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY
};

struct ColorDialogRequest {
    uint32_t initialColor = 0;                // COLORREF, red in the low byte
    std::array<uint32_t, 16> customColors{};  // COLORREFs
    uint32_t flags = 0;                       // CC_RGBINIT, CC_FULLOPEN
};

struct ColorDialogResult {
    uint32_t color = 0;  // COLORREF
    std::array<uint32_t, 16> customColors{};
};
