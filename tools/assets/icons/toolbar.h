// The toolbar strip: eight 16 x 15 pictures side by side on the classic
// light grey of toolbar buttons, drawn in sixteen colours.
#pragma once

#include <QImage>
#include <vector>

inline constexpr int TOOLBAR_IMAGE_WIDTH = 16;
inline constexpr int TOOLBAR_IMAGE_COUNT = 8;
inline constexpr int TOOLBAR_HEIGHT = 15;

// New game, replay, load, save, hint, undo, sound, no sound.
QImage DrawToolbarStrip();
std::vector<QRgb> ToolbarPalette();
