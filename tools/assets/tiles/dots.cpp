// Circles: coins of a dark rim, a coloured ring, a white ring and a coloured
// centre, in the classic arrangements; the one-circle tile is a large
// ornamented disc.
#include <array>
#include <cmath>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/pixel_art.h"

namespace {

struct CoinInks {
    Ink rim, ring, shine;
};

constexpr CoinInks kBlue{Ink::Navy, Ink::Blue, Ink::SkyBlue};
constexpr CoinInks kGreen{Ink::DarkGreen, Ink::Green, Ink::LightGreen};
constexpr CoinInks kRed{Ink::DarkRed, Ink::Red, Ink::Pink};

constexpr std::string_view kCoin9[] = {
    "...OOO...", ".OOXXXOO.", ".OXwwwXO.", "OXwwXwwXO", "OXwXhXwXO", "OXwwXwwXO", ".OXwwwXO.", ".OOXXXOO.", "...OOO...",
};

constexpr std::string_view kCoin12[] = {
    "....OOOO....", "..OOXXXXOO..", ".OXXXXXXXXO.", ".OXXwwwwXXO.", "OXXwwXXwwXXO", "OXXwXhXXwXXO",
    "OXXwXXXXwXXO", "OXXwwXXwwXXO", ".OXXwwwwXXO.", ".OXXXXXXXXO.", "..OOXXXXOO..", "....OOOO....",
};

constexpr std::string_view kCoin14[] = {
    ".....OOOO.....", "...OOXXXXOO...", "..OXXXXXXXXO..", ".OXXXwwwwXXXO.", ".OXXwwwwwwXXO.",
    "OXXwwwXXwwwXXO", "OXXwwXhXXwwXXO", "OXXwwXXXXwwXXO", "OXXwwwXXwwwXXO", ".OXXwwwwwwXXO.",
    ".OXXXwwwwXXXO.", "..OXXXXXXXXO..", "...OOXXXXOO...", ".....OOOO.....",
};

constexpr std::string_view kCoin16[] = {
    "......OOOO......", "....OOXXXXOO....", "..OOXXXXXXXXOO..", "..OXXXXXXXXXXO..",
    ".OXXXXwwwwXXXXO.", ".OXXXwwwwwwXXXO.", "OXXXwwwXXwwwXXXO", "OXXXwwXhXXwwXXXO",
    "OXXXwwXXXXwwXXXO", "OXXXwwwXXwwwXXXO", ".OXXXwwwwwwXXXO.", ".OXXXXwwwwXXXXO.",
    "..OXXXXXXXXXXO..", "..OOXXXXXXXXOO..", "....OOXXXXOO....", "......OOOO......",
};

void Coin(QImage& face, Sprite coin, int left, int top, CoinInks inks) {
    const Legend legend[] = {{'O', inks.rim}, {'X', inks.ring}, {'h', inks.shine}, {'w', Ink::White}};
    Stamp(face, left, top, coin, legend);
}

// Bands of the large disc, from the rim inwards; the green band is cut by
// white notches into petals.
void GrandCircle(QImage& face) {
    const double cx = 17.5, cy = 22.5;
    for (int y = 0; y < kFaceHeight; ++y) {
        for (int x = 0; x < kFaceWidth; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double petal = std::cos(8 * std::atan2(dy, dx));
            if (r > 14.2) continue;
            Ink ink = Ink::White;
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

void DrawDots(QImage& face, int count) {
    switch (count) {
        case 1: GrandCircle(face); break;
        case 2:
            Coin(face, kCoin16, 10, 4, kGreen);
            Coin(face, kCoin16, 10, 26, kBlue);
            break;
        case 3:
            Coin(face, kCoin12, 3, 3, kBlue);
            Coin(face, kCoin12, 12, 17, kRed);
            Coin(face, kCoin12, 21, 31, kGreen);
            break;
        case 4:
            Coin(face, kCoin14, 3, 5, kBlue);
            Coin(face, kCoin14, 19, 5, kGreen);
            Coin(face, kCoin14, 3, 27, kGreen);
            Coin(face, kCoin14, 19, 27, kBlue);
            break;
        case 5:
            Coin(face, kCoin12, 3, 3, kBlue);
            Coin(face, kCoin12, 21, 3, kGreen);
            Coin(face, kCoin12, 12, 17, kRed);
            Coin(face, kCoin12, 3, 31, kGreen);
            Coin(face, kCoin12, 21, 31, kBlue);
            break;
        case 6:
            for (int column = 0; column < 2; ++column) {
                Coin(face, kCoin12, 4 + column * 16, 3, kGreen);
                Coin(face, kCoin12, 4 + column * 16, 18, kRed);
                Coin(face, kCoin12, 4 + column * 16, 31, kRed);
            }
            break;
        case 7:
            for (int i = 0; i < 3; ++i) Coin(face, kCoin9, 3 + i * 10, 3 + i * 4, kGreen);
            for (int column = 0; column < 2; ++column) {
                Coin(face, kCoin9, 7 + column * 13, 22, kRed);
                Coin(face, kCoin9, 7 + column * 13, 33, kRed);
            }
            break;
        case 8:
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 2; ++column) Coin(face, kCoin9, 6 + column * 15, 3 + row * 10, kBlue);
            break;
        case 9: {
            constexpr std::array<CoinInks, 3> rows = {kBlue, kRed, kGreen};
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    Coin(face, kCoin9, 2 + column * 11, 4 + row * 14, rows[size_t(row)]);
            break;
        }
        default: break;
    }
}
