// The symbols of the hand-drawn figures (the bird, flowers and seasons).
#pragma once

#include "tools/assets/tiles/pixel_art.h"

inline constexpr Legend FIGURE_LEGEND[] = {
    {'K', Ink::Black},     {'W', Ink::White},      {'R', Ink::Red},   {'r', Ink::DarkRed}, {'G', Ink::Green},
    {'g', Ink::DarkGreen}, {'L', Ink::LightGreen}, {'B', Ink::Blue},  {'N', Ink::Navy},    {'S', Ink::SkyBlue},
    {'Y', Ink::Gold},      {'P', Ink::Pink},       {'n', Ink::Brown},
};
