// Freeness and matching, on boards dealt or laid by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/board_rules.h"
#include "tests/core/boards.h"

namespace {

// Checks which tiles may be taken, which tiles are covered and which kinds go together. A tile is
// named by its upper left cell and fills two by two cells, so neighbours can overlap by half.
// Covering looks at the next layer up, and freeness also needs an open left or right side.
// Positions become strings here, both for comparing whole lists and for readable failures.
std::string Pos(TileIndex t) { return std::to_string(t.x) + "," + std::to_string(t.y) + "," + std::to_string(t.z); }

std::vector<std::string> FreeTiles(const Board& board) {
    std::vector<std::string> out;
    ForEachCell([&](int x, int y, int z) {
        if (board.at(x, y, z) && IsTileFree(board, {x, y, z})) out.push_back(Pos({x, y, z}));
    });
    return out;
}

}  // namespace

TEST(IsTileFree, FullTurtleHas35FreeTiles) {
    // The list adds up as 3 single tiles, 4 + 4 + 4 at the row ends of the bottom layer, 12 on
    // layer 1 and 8 on layer 2, 35 in all. Rows 6 and 8 are missing because the end pieces at y =
    // 7 block them, and layer 3 because the top tile covers all four.
    std::vector<std::string> expected = {"13,7,4", "0,7,0", "28,7,0"};
    for (int y : {0, 14}) expected.insert(expected.end(), {Pos({2, y, 0}), Pos({24, y, 0})});
    for (int y : {2, 12}) expected.insert(expected.end(), {Pos({6, y, 0}), Pos({20, y, 0})});
    for (int y : {4, 10}) expected.insert(expected.end(), {Pos({4, y, 0}), Pos({22, y, 0})});
    for (int y = 2; y <= 12; y += 2) expected.insert(expected.end(), {Pos({8, y, 1}), Pos({18, y, 1})});
    for (int y = 4; y <= 10; y += 2) expected.insert(expected.end(), {Pos({10, y, 2}), Pos({16, y, 2})});
    std::vector<std::string> free = FreeTiles(Dealt(1));
    std::sort(free.begin(), free.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(free, expected);
}

TEST(IsTileFree, EndPiecesOpenTheirNeighbours) {
    Board b = Dealt(1);
    EXPECT_FALSE(IsTileFree(b, {2, 6, 0}));
    EXPECT_FALSE(IsTileFree(b, {2, 8, 0}));
    // The end piece spans y = 7 and 8, so it touches the tiles at y = 6 and at y = 8. Their right
    // sides stay blocked, so the open left side alone frees them.
    b.at(0, 7, 0) = CELL_EMPTY;
    EXPECT_TRUE(IsTileFree(b, {2, 6, 0}));
    EXPECT_TRUE(IsTileFree(b, {2, 8, 0}));

    EXPECT_FALSE(IsTileFree(b, {26, 7, 0}));  // (24,6,0) and (24,8,0) left, (28,7,0) right
    b.at(28, 7, 0) = CELL_EMPTY;
    EXPECT_TRUE(IsTileFree(b, {26, 7, 0}));
}

TEST(IsTileFree, OnlyTheNextLayerUpCovers) {
    Board b;
    b.at(10, 6, 0) = 1;
    EXPECT_TRUE(IsTileFree(b, {10, 6, 0}));
    // The tile fills x 10 to 11 and y 6 to 7. (11,7,1) and (9,5,1) each overlap it in a single
    // cell, and that is enough to cover it.
    for (TileIndex above : {TileIndex{11, 7, 1}, TileIndex{9, 5, 1}, TileIndex{10, 6, 1}}) {
        b[above] = 2;
        EXPECT_FALSE(IsTileFree(b, {10, 6, 0})) << Pos(above);
        b[above] = 0;
    }
    b.at(10, 6, 2) = 2;  // two layers up: not examined
    EXPECT_TRUE(IsTileFree(b, {10, 6, 0}));
    b.at(12, 6, 1) = 2;  // a quarter away on the next layer is beside, not above
    EXPECT_TRUE(IsTileFree(b, {10, 6, 0}));
    EXPECT_FALSE(IsTileFree(b, {11, 6, 0}));  // empty cell
}

TEST(TilesMatch, GroupsDecide) {
    const struct {
        int32_t a, b;
        bool match;
    } cases[] = {{36, 38, true},  {39, 42, true}, {38, 39, false}, {1, 1, true},   {1, 2, false},
                 {34, 35, false}, {35, 35, true}, {40, 41, true},  {42, 36, false}};
    for (auto c : cases) EXPECT_EQ(TilesMatch(c.a, c.b), c.match) << c.a << "," << c.b;
}

TEST(IsTileCovered, OnlyATileOverlappingFromTheNextLayerCovers) {
    Board b = Dealt(1);
    // The top tile fills x 13 to 14 and y 7 to 8, so it shares cell (13,7) with (12,6,3) and cell
    // (14,8) with (14,8,3).
    const struct {
        TileIndex tile;
        bool covered;
    } cases[] = {
        {{13, 7, 4}, false}, {{12, 6, 3}, true},  {{14, 8, 3}, true}, {{12, 6, 0}, true},
        {{0, 7, 0}, false},  {{10, 4, 2}, false}, {{8, 2, 1}, false}, {{6, 2, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTileCovered(b, c.tile), c.covered) << Pos(c.tile);
    b.at(13, 7, 4) = CELL_EMPTY;
    EXPECT_FALSE(IsTileCovered(b, {12, 6, 3}));
    EXPECT_TRUE(IsTileCovered(b, {12, 6, 2}));  // still under the block of four
}
