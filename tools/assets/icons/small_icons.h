// The four icons at 16 pixels, placed pixel by pixel: at that size a smooth
// drawing turns to mush.
#pragma once

#include <QImage>

inline constexpr int SMALL_ICON = 16;

QImage SmallProgramIcon();
QImage SmallGameIcon();
QImage SmallViewIcon();
QImage SmallHintsIcon();
