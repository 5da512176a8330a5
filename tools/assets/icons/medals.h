// The place images of the score table: gold, silver and bronze medals with
// their numbers, and an empty fourth, on the transparent magenta.
#pragma once

#include <QImage>
#include <vector>

inline constexpr int kMedalWidth = 16;
inline constexpr int kMedalCount = 4;
inline constexpr int kMedalHeight = 15;
inline constexpr QRgb kTransparentMagenta = 0xFFFF00FF;

QImage DrawMedals();
// Magenta first; every medal colour after it.
std::vector<QRgb> MedalPalette();
