// Circles: coins of a dark rim, a coloured ring, a white ring and a coloured
// centre, in the classic arrangements; the one-circle tile is a large
// ornamented disc.
#include <cmath>

#include "tools/assets/tiles/arrangements.h"
#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/pixel_art.h"

namespace {

// The rows and their length must match the size in the name, because CoinArrangement spaces coins
// by that number. O is the rim, X the coloured ring and centre, w the white ring and h the glint.
constexpr std::string_view COIN_9[] = {
    "...OOO...", ".OOXXXOO.", ".OXwwwXO.", "OXwwXwwXO", "OXwXhXwXO", "OXwwXwwXO", ".OXwwwXO.", ".OOXXXOO.", "...OOO...",
};

constexpr std::string_view COIN_12[] = {
    "....OOOO....", "..OOXXXXOO..", ".OXXXXXXXXO.", ".OXXwwwwXXO.", "OXXwwXXwwXXO", "OXXwXhXXwXXO",
    "OXXwXXXXwXXO", "OXXwwXXwwXXO", ".OXXwwwwXXO.", ".OXXXXXXXXO.", "..OOXXXXOO..", "....OOOO....",
};

constexpr std::string_view COIN_14[] = {
    ".....OOOO.....", "...OOXXXXOO...", "..OXXXXXXXXO..", ".OXXXwwwwXXXO.", ".OXXwwwwwwXXO.",
    "OXXwwwXXwwwXXO", "OXXwwXhXXwwXXO", "OXXwwXXXXwwXXO", "OXXwwwXXwwwXXO", ".OXXwwwwwwXXO.",
    ".OXXXwwwwXXXO.", "..OXXXXXXXXO..", "...OOXXXXOO...", ".....OOOO.....",
};

constexpr std::string_view COIN_16[] = {
    "......OOOO......", "....OOXXXXOO....", "..OOXXXXXXXXOO..", "..OXXXXXXXXXXO..",
    ".OXXXXwwwwXXXXO.", ".OXXXwwwwwwXXXO.", "OXXXwwwXXwwwXXXO", "OXXXwwXhXXwwXXXO",
    "OXXXwwXXXXwwXXXO", "OXXXwwwXXwwwXXXO", ".OXXXwwwwwwXXXO.", ".OXXXXwwwwXXXXO.",
    "..OXXXXXXXXXXO..", "..OOXXXXXXXXOO..", "....OOXXXXOO....", "......OOOO......",
};

// Any size other than 9, 12 or 14 gets the 16 sprite, so a new size needs its own case as well as
// its own drawing.
Sprite CoinSprite(int size) {
    switch (size) {
        case 9: return COIN_9;
        case 12: return COIN_12;
        case 14: return COIN_14;
        default: return COIN_16;
    }
}

// The legend is built from the coin's tint, so one drawing for each size serves all three colours.
void Coin(QImage& face, const CoinPlace& coin) {
    const Legend legend[] = {{'O', coin.tint.edge}, {'X', coin.tint.body}, {'h', coin.tint.shine}, {'w', Ink::White}};
    Stamp(face, coin.left, coin.top, CoinSprite(coin.size), legend);
}

// Bands of the large disc, from the rim inwards; the green band is cut by
// white notches into petals.
void GrandCircle(QImage& face) {
    // Pixel centres lie at half values, so this point is the centre of pixel (17, 22), which is
    // also the middle of the safe area.
    const double cx = 17.5, cy = 22.5;
    for (int y = 0; y < FACE_HEIGHT; ++y) {
        for (int x = 0; x < FACE_WIDTH; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            // Goes through eight full waves around the disc, so the 0.45 threshold below cuts
            // eight white notches.
            const double petal = std::cos(8 * std::atan2(dy, dx));
            if (r > 14.2) continue;
            Ink ink = Ink::White;
            // The tests run from the rim inwards, and each relies on the earlier ones having
            // failed, so their order matters. Pixel (25, 22) has r = 8 and petal = 1 and becomes
            // part of a white notch.
            if (r > 13.1)
                ink = Ink::Navy;
            else if (r > 11.0)
                ink = Ink::Blue;
            else if (r > 10.0)
                ink = Ink::White;
            else if (r > 6.0)
                ink = petal > 0.45 ? Ink::White : Ink::Green;
            else if (r > 5.0)
                ink = Ink::White;
            else if (r > 4.0)
                ink = Ink::DarkRed;
            else if (r > 1.6)
                ink = Ink::Red;
            else
                ink = Ink::Gold;
            Plot(face, x, y, ink);
        }
    }
}

}  // namespace

// For 1 the arrangement is empty, so the loop adds no coins over the disc.
void DrawDots(QImage& face, int count) {
    if (count == 1) GrandCircle(face);
    for (const CoinPlace& coin : CoinArrangement(count)) Coin(face, coin);
}
