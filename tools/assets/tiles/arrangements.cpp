/*
 * Turns a tile's number into a list of positions, sizes and tints, from fixed tables or small
 * loops, without drawing anything. DrawDots and DrawBamboo fetch the whole list and stamp its
 * items in order. Coordinates are chosen so that the items stay within columns 2..32 and rows
 * 2..42, where an item's last pixel is its start plus its size minus one. A count without a case
 * gives an empty list.
 */
#include "tools/assets/tiles/arrangements.h"

#include <array>

// Coin fields run size, left, top, tint. A count of 1 reaches the default, so DrawDots can ask for
// it and gets nothing to put over its large disc.
std::vector<CoinPlace> CoinArrangement(int count) {
    std::vector<CoinPlace> coins;
    switch (count) {
        case 2: coins = {{16, 10, 4, GREEN_TINT}, {16, 10, 26, BLUE_TINT}}; break;
        case 3: coins = {{12, 3, 3, BLUE_TINT}, {12, 12, 17, RED_TINT}, {12, 21, 31, GREEN_TINT}}; break;
        case 4:
            coins = {{14, 3, 5, BLUE_TINT}, {14, 19, 5, GREEN_TINT}, {14, 3, 27, GREEN_TINT}, {14, 19, 27, BLUE_TINT}};
            break;
        case 5:
            coins = {{12, 3, 3, BLUE_TINT},
                     {12, 21, 3, GREEN_TINT},
                     {12, 12, 17, RED_TINT},
                     {12, 3, 31, GREEN_TINT},
                     {12, 21, 31, BLUE_TINT}};
            break;
        case 6:
            // Columns start at 4 and 20. Tops 3, 18 and 31 leave three blank rows under the green
            // pair but only one between the red pairs, which groups the coins as two and four.
            for (int column = 0; column < 2; ++column)
                for (const auto& [top, tint] : {std::pair{3, GREEN_TINT}, {18, RED_TINT}, {31, RED_TINT}})
                    coins.push_back({12, 4 + column * 16, top, tint});
            break;
        case 7:
            // The greens step down from (3, 3) to (23, 11) and end on row 19, which leaves two
            // blank rows before the reds start on 22.
            for (int i = 0; i < 3; ++i) coins.push_back({9, 3 + i * 10, 3 + i * 4, GREEN_TINT});
            for (int column = 0; column < 2; ++column)
                for (int top : {22, 33}) coins.push_back({9, 7 + column * 13, top, RED_TINT});
            break;
        case 8:
            for (int row = 0; row < 4; ++row)
                for (int column = 0; column < 2; ++column)
                    coins.push_back({9, 6 + column * 15, 3 + row * 10, BLUE_TINT});
            break;
        case 9: {
            constexpr std::array<Tint, 3> rows = {BLUE_TINT, RED_TINT, GREEN_TINT};
            // Left edges 2, 13 and 24 use the full width: the last coin covers columns 24 to 32.
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    coins.push_back({9, 2 + column * 11, 4 + row * 14, rows[size_t(row)]});
            break;
        }
        default: break;
    }
    return coins;
}

// Stick fields run left, top, height, width, tint, slant, with height before width. Upright sticks
// leave the slant out and get 0.
std::vector<StickPlace> StickArrangement(int count) {
    constexpr int wide = 8, narrow = 6;
    std::vector<StickPlace> sticks;
    switch (count) {
        case 2: sticks = {{14, 4, 18, wide, GREEN_TINT}, {14, 24, 18, wide, GREEN_TINT}}; break;
        case 3:
            sticks = {{14, 4, 18, wide, BLUE_TINT}, {8, 24, 18, wide, GREEN_TINT}, {20, 24, 18, wide, GREEN_TINT}};
            break;
        case 4:
            sticks = {{8, 4, 18, wide, GREEN_TINT},
                      {20, 4, 18, wide, BLUE_TINT},
                      {8, 24, 18, wide, BLUE_TINT},
                      {20, 24, 18, wide, GREEN_TINT}};
            break;
        case 5:
            sticks = {{4, 4, 18, wide, GREEN_TINT},
                      {24, 4, 18, wide, BLUE_TINT},
                      {14, 14, 18, wide, RED_TINT},
                      {4, 24, 18, wide, BLUE_TINT},
                      {24, 24, 18, wide, GREEN_TINT}};
            break;
        case 6:
            for (int column = 0; column < 3; ++column)
                for (int top : {4, 24}) sticks.push_back({4 + column * 10, top, 18, wide, GREEN_TINT});
            break;
        case 7:
            // Three layers of 13 rows, at 2, 16 and 30, leave one blank row between them and end
            // exactly on row 42.
            sticks.push_back({14, 2, 13, wide, RED_TINT});
            for (int column = 0; column < 3; ++column)
                for (int top : {16, 30}) sticks.push_back({4 + column * 10, top, 13, wide, GREEN_TINT});
            break;
        // The upper inner pair starts at left edges 9 and 20 and ends at 13 and 16. Being 6 wide,
        // the two then cover columns 13..18 and 16..21 and so meet; the lower pair runs the other
        // way.
        case 8:
            // An M over a W: upright outer sticks, the inner ones leaning from
            // the outer sticks' far ends towards the middle of the tile.
            sticks = {{9, 3, 19, narrow, GREEN_TINT, 4},
                      {20, 3, 19, narrow, GREEN_TINT, -4},
                      {13, 24, 19, narrow, GREEN_TINT, -4},
                      {16, 24, 19, narrow, GREEN_TINT, 4}};
            for (int top : {3, 24}) {
                sticks.push_back({2, top, 19, narrow, GREEN_TINT});
                sticks.push_back({27, top, 19, narrow, GREEN_TINT});
            }
            break;
        case 9:
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    sticks.push_back({4 + column * 10, 2 + row * 14, 13, wide, column == 1 ? RED_TINT : GREEN_TINT});
            break;
        default: break;
    }
    return sticks;
}
