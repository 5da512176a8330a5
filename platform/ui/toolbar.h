// A toolbar as data: buttons in order with their images, commands, styles
// and states, and the strip their images are cut from.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/picture.h"
#include "platform/templates/styles.h"

struct ToolbarButton {
    int32_t image = 0;  // index into the strip; ignored for separators
    uint16_t command = 0;
    uint8_t state = TBSTATE_ENABLED;  // TBSTATE_* bits
    uint8_t style = 0;                // TBSTYLE_BUTTON, TBSTYLE_CHECK or TBSTYLE_SEP
};

struct Toolbar {
    std::vector<ToolbarButton> buttons;
    Picture strip;       // images side by side, each imageWidth wide
    Picture denseStrip;  // the same at twice the size, for dense screens; empty: none
    int32_t imageWidth = 16;
    int32_t imageHeight = 16;
    int32_t imageCount = 0;  // as the creator declares; may exceed the strip
};

// The first button with the command; null if none (separators never match).
ToolbarButton* FindToolbarButton(Toolbar& toolbar, uint16_t command);
const ToolbarButton* FindToolbarButton(const Toolbar& toolbar, uint16_t command);

// TB_ENABLEBUTTON and TB_CHECKBUTTON: false when no button has the command.
bool EnableToolbarButton(Toolbar& toolbar, uint16_t command, bool enable);
bool CheckToolbarButton(Toolbar& toolbar, uint16_t command, bool check);
bool IsToolbarButtonEnabled(const Toolbar& toolbar, uint16_t command);
bool IsToolbarButtonChecked(const Toolbar& toolbar, uint16_t command);

// A click on the button: nothing for a disabled or missing button; a check
// button flips its pressed look first. Returns the command to send.
std::optional<uint16_t> ClickToolbarButton(Toolbar& toolbar, uint16_t command);

// The image of one button, imageWidth x imageHeight; rows or columns the
// strip does not hold (bitmap 162 is 15 rows high) are the button face
// colour. Nothing for an index outside the declared count.
constexpr uint32_t kButtonFaceColor = 0xC0C0C0;
std::optional<Picture> ToolbarImage(const Toolbar& toolbar, int32_t index);
// The same from the dense strip, twice as wide and high; nothing without one.
std::optional<Picture> DenseToolbarImage(const Toolbar& toolbar, int32_t index);
