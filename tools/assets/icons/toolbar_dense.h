// The toolbar strip for dense screens: the same eight pictures at twice the
// size (32 x 30 each), drawn smooth instead of pixel by pixel.
#pragma once

#include <QImage>
#include <vector>

inline constexpr int DENSE_TOOLBAR_SCALE = 2;

QImage DrawDenseToolbarStrip();
// The 256 colours it is stored in: the small strip's sixteen and the blends
// a smooth edge makes of each with the button face and with black.
std::vector<QRgb> DenseToolbarPalette();
