/*
 * Looks up toolbar buttons by command, reads and changes their state bits, and cuts one button's
 * picture out of an image strip. Lookups go through Find, and its result, null included, is handed
 * straight to SetBit or HasBit, so an unknown command ends as false. Nothing here redraws or sends
 * a message: the caller passes on the command that a click returns.
 */
#include "platform/ui/toolbar.h"

namespace {

const ToolbarButton* Find(const Toolbar& toolbar, uint16_t command) {
    for (const ToolbarButton& button : toolbar.buttons)
        if (!(button.style & TBSTYLE_SEP) && button.command == command) return &button;
    return nullptr;
}

bool SetBit(ToolbarButton* button, uint8_t bit, bool on) {
    if (!button) return false;
    button->state = uint8_t(on ? button->state | bit : button->state & ~bit);
    return true;
}

bool HasBit(const ToolbarButton* button, uint8_t bit) { return button && (button->state & bit); }

}  // namespace

ToolbarButton* FindToolbarButton(Toolbar& toolbar, uint16_t command) {
    return const_cast<ToolbarButton*>(Find(toolbar, command));
}
const ToolbarButton* FindToolbarButton(const Toolbar& toolbar, uint16_t command) { return Find(toolbar, command); }

bool EnableToolbarButton(Toolbar& toolbar, uint16_t command, bool enable) {
    return SetBit(FindToolbarButton(toolbar, command), TBSTATE_ENABLED, enable);
}
bool CheckToolbarButton(Toolbar& toolbar, uint16_t command, bool check) {
    return SetBit(FindToolbarButton(toolbar, command), TBSTATE_CHECKED, check);
}
bool IsToolbarButtonEnabled(const Toolbar& toolbar, uint16_t command) {
    return HasBit(Find(toolbar, command), TBSTATE_ENABLED);
}
bool IsToolbarButtonChecked(const Toolbar& toolbar, uint16_t command) {
    return HasBit(Find(toolbar, command), TBSTATE_CHECKED);
}

std::optional<uint16_t> ClickToolbarButton(Toolbar& toolbar, uint16_t command) {
    ToolbarButton* button = FindToolbarButton(toolbar, command);
    // HasBit is false for null too, so button can be dereferenced below.
    if (!HasBit(button, TBSTATE_ENABLED)) return std::nullopt;
    if (button->style & TBSTYLE_CHECK) button->state ^= TBSTATE_CHECKED;
    return button->command;
}

namespace {

std::optional<Picture> CutImage(const Toolbar& toolbar, const Picture& strip, int32_t index, int32_t scale) {
    const int32_t w = toolbar.imageWidth, h = toolbar.imageHeight;
    // The 256 limit bounds the picture and the products below: at scale 2 it is at most 512 by
    // 512.
    if (index < 0 || index >= toolbar.imageCount || w <= 0 || h <= 0 || w > 256 || h > 256) return std::nullopt;
    Picture image = Picture::MakeColor(w * scale, h * scale, kButtonFaceColor);
    if (!strip.IsWellFormed()) return image;
    // Image 3 of 16-pixel images at scale 2 starts at column 96. The product is 64-bit because the
    // index is bounded only by the declared count.
    const int64_t left = int64_t(index) * w * scale;
    for (int32_t y = 0; y < image.height && y < strip.height; ++y)
        for (int32_t x = 0; x < image.width && left + x < strip.width; ++x)
            image.at(x, y) = strip.at(int32_t(left + x), y);
    return image;
}

}  // namespace

std::optional<Picture> ToolbarImage(const Toolbar& toolbar, int32_t index) {
    return CutImage(toolbar, toolbar.strip, index, 1);
}

std::optional<Picture> DenseToolbarImage(const Toolbar& toolbar, int32_t index) {
    // An empty strip is refused here, or CutImage would return a picture of plain face colour.
    if (!toolbar.denseStrip.IsWellFormed() || toolbar.denseStrip.width == 0) return std::nullopt;
    return CutImage(toolbar, toolbar.denseStrip, index, 2);
}
