// Flowers and seasons: a small figure each, with its number in the top-left
// corner, red for the flowers and blue for the seasons, so the two families
// that match among themselves are told apart at a glance.
#include <array>
#include <string_view>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/figure_legend.h"
#include "tools/assets/tiles/pixel_art.h"

namespace {

// Figures are rows of symbols from FIGURE_LEGEND, and all rows of one figure must be equally long.
// DrawNumbered works out the position from the width and the row count, so adding a row or column
// can shift the whole figure. This one is 26 by 25 and lands at column 4, row 15.
constexpr std::string_view PLUM[] = {
    "..............rrr.........", ".............rPPPr........", "...........rrrPPPrrr......",
    "..........rPPPrPrPPPr.....", "..........rPPPPYPPPPr.....", "...........rPPYYYPPr......",
    "............rPPYPPr.......", "...........rPPPrPPPr......", "...........rPPrnrPPr......",
    "............rrnn.rr.......", ".............nn...........", "....rrr.....nn......rr....",
    "...rPPPr...nn......rPPr...", ".rrrPPPrrrnn.......rPPr...", "rPPPrPrPPPr.....nnnnrr....",
    "rPPPPYPPPPr...nnn.........", ".rPPYYYPPr..nnn...........", "..rPPYPPr.nnn.............",
    ".rPPPrPPPnn...............", ".rPPr.rPPr................", "..rr..nnrr................",
    ".....nn...................", "....nn....................", "...nn.....................",
    "..nn......................",
};

// Case matters in the symbols: g is the dark green that edges the leaves and G the plain green
// inside them. The 26 rows leave 5 spare, halved to 2, so the figure covers rows 14 to 39.
constexpr std::string_view ORCHID[] = {
    ".........NNN..............", "........NSSSN.............", "...NNN.NSSSSN.NNN.........",
    "..NSSSNNSSSSNNSSSN........", "..NSSSSBNSSNBSSSSN........", "...NSSSSBYYBSSSSN.........",
    "....NNSSBYrYBSSNN.........", "......NNBBYBBNN...........", ".....NSSNBBBNSSN....NNN...",
    "....NSSN.gGg.NSSN..NSSSN..", "....NNN..gGg..NNN.NSSSSSN.", "..........gGg....NNBSYSBNN",
    "g.........gGg...NSSBYrYBSN", "gg.........gG....NNBBBBNN.", ".gg........gG......NBBBN..",
    ".gGg.......gG.......gGg...", "..gGg......gG......gGg....", "..gGGg.....gG.....gGg.....",
    "...gGGg....gG....gGg......", "....gGGg...gG...gGg.......", ".....gGGg..gG..gGg......gg",
    "......gGGg.gG.gGg.....ggGg", ".......gGGggGgGg....ggGGg.", "........gGGgGGGg..ggGGg...",
    ".........gGGGGGgggGGgg....", "..........gggggggggg......",
};

// The two reds have separate jobs: r, the dark one, outlines the yellow petals, while R appears
// only in the heart of the flower. Its 27 rows cover rows 14 to 40 of the face.
constexpr std::string_view CHRYSANTHEMUM[] = {
    "..........r.r.r...........", ".......r.rYrYrYr.r........", "......rYrYYrYrYYrYr.......",
    ".....rYYrYYYrYYYrYYr......", "....rrYYYrYYrYYrYYYrr.....", "...rYYrrYYrYYYrYYrrYYr....",
    "...rYYYYrrYYYYYrrYYYYr....", "..rrrYYYYYrrrrrYYYYYrrr...", "..rYYrrrYYrRRRrYYrrrYYr...",
    "...rYYYYrrRrRrRrrYYYYr....", "..rrrYYYYrRRrRRrYYYYrrr...", "..rYYrrrYYrRRRrYYrrrYYr...",
    "...rYYYYrrrrrrrrrYYYYr....", "....rrYYYYrrYrrYYYYrr.....", ".....rYYrrYYrYYrrYYr......",
    "......rYYYYrYrYYYYr.......", ".......rrrrYrYrrrr........", "..........rrgrr...........",
    "...gggg.....gG............", "..gGGGGgg...gG.....gggg...", ".gGLLGGGGg..gG...ggGGGGg..",
    "..gggGGGGGggGG.ggGGGGLLGg.", ".....ggGGGGgGGgGGGGGggg...", "........gggGGGGgggg.......",
    "...........gGG............", "...........gGG............", "...........gGG............",
};

// The tallest figure, with 28 rows, covers rows 13 to 40. A figure may grow to 31 rows; beyond
// that it no longer fits between the number and the last safe row.
constexpr std::string_view BAMBOO_SPRIG[] = {
    "..............gg..........", ".............gGg..........", "............gGLg..........",
    "....gggg....gGLg..........", "..ggGGGGgg..gGLg..........", ".gLLLGGGGGggggggg.........",
    "..gggggGGGGgGGLgGgg.......", ".......ggggggGLg.GGGgg....", "............gGLg..ggGGGg..",
    "............gGLg....gggLg.", "............gGLg.......gg.", "...........ggggggg........",
    "...........gGGLgGGgg......", "..ggg......gGGLg.gGGGgg...", ".gGGGgg....gGGLg..ggGGLg..",
    "..gLLGGgg..gGGLg....gggg..", "...ggGGGGggGGGLg..........", ".....gggggggggggg.........",
    "...........gGGLg..........", "...........gGGLg..........", "...........gGGLg..........",
    "...........gGGLg..........", "..........ggggggg.........", "..........gGGGLgg.........",
    "..........gGGGLg..........", "..........gGGGLg..........", "..........gGGGLg..........",
    "..........gggggg..........",
};

// L lights the upper edges of the leaves, and the brown n block edged in dark red is what the stem
// stands in. The 23 rows start at row 16 of the face.
constexpr std::string_view SPROUT[] = {
    "...........gggg...........", "..........gLLLLg..........", ".........gLLGGLg..........",
    ".........gLGGGg...........", "..........gGGg............", "...ggggg...gGg...ggggg....",
    "..gLLLLLgg.gGg.ggLLLLLg...", ".gLLGGGGLLggGggLLGGGGLLg..", ".gLGGGGGGGLgGgLGGGGGGGLg..",
    "..gGGGGGGGGgGgGGGGGGGGg...", "...ggGGGGGGgGgGGGGGGgg....", ".....gggggGgGgGgggg.......",
    "..........ggGgg...........", "............Gg............", "...........gGg............",
    "...........gGg............", "...........gGg............", "...........gGg............",
    "......rrrrrrrrrrrrrr......", "....rrnnnnnnnnnnnnnnrr....", "...rnnnnnnnnnnnnnnnnnnr...",
    "..rnnnnnnnnnnnnnnnnnnnnr..", "..rrrrrrrrrrrrrrrrrrrrrr..",
};

// Both sides are 27, an odd number, so there is a true centre at column 13, row 13, and the rays
// mirror each other around it. Only the small W highlight breaks the symmetry. On the face the
// centre falls on pixel (17, 27).
constexpr std::string_view SUN[] = {
    ".............r.............", "............rYr............", "............rYr............",
    "...rr.......rYr.......rr...", "...rYr.......r.......rYr...", "....rYr.............rYr....",
    ".....rr...rrrrrrr...rr.....", ".........rYYYYYYYr.........", "........rYYYYYYYYYr........",
    ".......rYYWWYYYYYYYr.......", ".......rYWYYYYYYYYYr.......", ".......rYYYYYYYYYYYr.......",
    ".rrr..rYYYYYYYYYYYYYr..rrr.", "rYYYr.rYYYYYYYYYYYYYr.rYYYr", ".rrr..rYYYYYYYYYYYYYr..rrr.",
    ".......rYYYYYYYYYYYr.......", ".......rYYYYYYYYYYYr.......", ".......rYYYYYYYYYYYr.......",
    "........rYYYYYYYYYr........", ".........rYYYYYYYr.........", ".....rr...rrrrrrr...rr.....",
    "....rYr.............rYr....", "...rYr.......r.......rYr...", "...rr.......rYr.......rr...",
    "............rYr............", "............rYr............", ".............r.............",
};

// The shortest figure: 19 rows leave 12 spare, split evenly, so it covers rows 18 to 36. Y draws
// the veins and runs on below the leaf as the stem, joined at column 12.
constexpr std::string_view MAPLE_LEAF[] = {
    "............r.............", "...........rRr............", "...........rRr............",
    "......r...rRRRr...r.......", "......rr..rRYRr..rr.......", "......rRrrRRYRRrrRr.......",
    ".r....rRRRRRYRRRRRr....r..", ".rrr..rRRRRRYRRRRRr..rrr..", "..rRrrrRRYRRYRRYRRrrrRr...",
    "..rRRRRRRRYRYRYRRRRRRRr...", "...rRRRRRRRYYYRRRRRRRr....", "....rRRRYYYYYYYYYRRRr.....",
    "...rRRRRRRRRYRRRRRRRRr....", "..rrrrrRRRRRYRRRRRrrrrr...", ".......rrRRRYRRRrr........",
    ".........rrrYrrr..........", "............Y.............", "...........Y..............",
    "..........Y...............",
};

// Mirrored left to right and top to bottom about the single S at column 13, row 12, so a changed
// pixel needs its mirror partners changed too, up to three of them.
constexpr std::string_view SNOWFLAKE[] = {
    ".............N.............", "..........BB.N.BB..........", "...........BBNBB...........",
    ".............N.............", ".....B....B..N..B....B.....", ".....B..B.BB.N.BB.B..B.....",
    "..NN.B..B...BNB...B..B.NN..", "....NN..B....N....B..NN....", "...BBBNNB....N....BNNBBB...",
    "..B....NN....N....NN....B..", "......BBBNN..N..NNBBB......", ".....B.....NNNNN.....B.....",
    "............NSN............", ".....B.....NNNNN.....B.....", "......BBBNN..N..NNBBB......",
    "..B....NN....N....NN....B..", "...BBBNNB....N....BNNBBB...", "....NN..B....N....B..NN....",
    "..NN.B..B...BNB...B..B.NN..", ".....B..B.BB.N.BB.B..B.....", ".....B....B..N..B....B.....",
    ".............N.............", "...........BBNBB...........", "..........BB.N.BB..........",
    ".............N.............",
};

// Drawn with X, which FIGURE_LEGEND does not have, so that the ink can be chosen for each family.
// Each digit is 6 wide and 9 rows tall, and the number less one picks it. A digit with a row too
// few would still compile, so count the rows after an edit.
constexpr std::string_view DIGITS[4][9] = {
    {"..XX..", ".XXX..", "XXXX..", "..XX..", "..XX..", "..XX..", "..XX..", "..XX..", "XXXXXX"},
    {".XXXX.", "XX..XX", "....XX", "....XX", "...XX.", "..XX..", ".XX...", "XX....", "XXXXXX"},
    {".XXXX.", "XX..XX", "....XX", "....XX", "..XXX.", "....XX", "....XX", "XX..XX", ".XXXX."},
    {"...XX.", "..XXX.", ".XXXX.", "XX.XX.", "XX.XX.", "XXXXXX", "...XX.", "...XX.", "...XX."},
};

// The order is the meaning here: index 0 belongs to number 1, so swapping two entries changes
// which figure a tile shows.
constexpr std::array<Sprite, 4> FLOWERS = {PLUM, ORCHID, CHRYSANTHEMUM, BAMBOO_SPRIG};
constexpr std::array<Sprite, 4> SEASONS = {SPROUT, SUN, MAPLE_LEAF, SNOWFLAKE};

// Below the number, the figure is centred in what is left of the face.
constexpr int FIGURE_TOP = 12;

// The digit and the figure are stamped with separate legends, so numberInk colours the digit
// alone. The number is used as an index without a check, so callers must keep it within 1..4.
void DrawNumbered(QImage& face, Sprite figure, int number, Ink numberInk) {
    const Legend digitInk[] = {{'X', numberInk}};
    // Covers columns 3 to 8 and rows 3 to 11. It ends right above FIGURE_TOP, so a figure that
    // fits its area shares no row with the digit.
    Stamp(face, SAFE_LEFT + 1, SAFE_TOP + 1, DIGITS[number - 1], digitInk);
    // The safe area is 31 columns wide. A figure of 26 leaves 5, halved to 2, and so covers
    // columns 4 to 29, with the odd spare column on the right.
    const int left = SAFE_LEFT + (SAFE_AREA.width() - SpriteWidth(figure)) / 2;
    // Rows 12 to 42 are 31 rows; the + 1 counts both ends. MAPLE_LEAF with 19 rows gives 12 + 12 /
    // 2 = 18.
    const int top = FIGURE_TOP + (SAFE_BOTTOM - FIGURE_TOP + 1 - int(figure.size())) / 2;
    Stamp(face, left, top, figure, FIGURE_LEGEND);
}

}  // namespace

// A number outside 1..4 leaves the face as it was. The check has to come before the lookup,
// because 0 less one turns into a huge index once cast to size_t.
void DrawFlower(QImage& face, int number) {
    if (number < 1 || number > 4) return;
    DrawNumbered(face, FLOWERS[size_t(number - 1)], number, Ink::Red);
}

// Keeps the same range rule as DrawFlower; only the table and the ink differ, so 4 draws the
// snowflake below a blue 4.
void DrawSeason(QImage& face, int number) {
    if (number < 1 || number > 4) return;
    DrawNumbered(face, SEASONS[size_t(number - 1)], number, Ink::Blue);
}
