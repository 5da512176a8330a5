// The About box's picture: a small heap of tiles on a hill under an evening
// sky with the rising moon, drawn in a fixed palette of 256 colours.
#pragma once

#include <QImage>
#include <vector>

inline constexpr int ABOUT_WIDTH = 110;
inline constexpr int ABOUT_HEIGHT = 100;

QImage DrawAboutPicture();
std::vector<QRgb> AboutPalette();
