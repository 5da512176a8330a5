// Where the coins of the circles and the sticks of the bamboo lie on a face,
// in built-in pixels (36 × 46 a face), and in which colours: both the
// built-in set and the HD set draw these same arrangements.
#pragma once

#include <vector>

#include "tools/assets/tiles/palette.h"

// Each colour family is drawn with a dark edge, a body and a light shine.
struct Tint {
    Ink edge, body, shine;
};

inline constexpr Tint BLUE_TINT{Ink::Navy, Ink::Blue, Ink::SkyBlue};
inline constexpr Tint GREEN_TINT{Ink::DarkGreen, Ink::Green, Ink::LightGreen};
inline constexpr Tint RED_TINT{Ink::DarkRed, Ink::Red, Ink::Pink};

struct CoinPlace {
    int size;  // the coin's diameter: 9, 12, 14 or 16
    int left, top;
    Tint tint;
};

struct StickPlace {
    int left, top, height, width;
    Tint tint;
    int slant = 0;  // how far the bottom lies right of the top
};

// count 2..9; the one-circle and one-bamboo tiles are figures of their own.
std::vector<CoinPlace> CoinArrangement(int count);
std::vector<StickPlace> StickArrangement(int count);
