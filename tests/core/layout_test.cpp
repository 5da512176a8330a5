// What makes a layout playable, and our own text format.
#include <gtest/gtest.h>

#include <string>

#include "core/layout.h"
#include "core/layout_text.h"

namespace {

// Tests the rules a layout must meet to be playable, the size worked out from its places, and the
// reader of the program's own text format. Named and Row build layouts directly, so LayoutProblem
// and SizeOf are tested without the parser. The text tests go through ParseLayoutText and compare
// places, or the start of an error with its line number. A tile covers two by two cells, which
// explains most of the limits used here.
Layout Named(std::vector<LayoutPlace> places) { return Layout{"Проба", std::move(places)}; }

// Rows of tiles side by side on the table, count of them.
Layout Row(int count) {
    Layout layout = Named({});
    // Thirty-one tiles fill a row, the last at x 60. For 290 tiles the last has i 289 and lands at
    // 20,18, inside the grid and touching no other, so the count is the only thing wrong.
    for (int i = 0; i < count; ++i) layout.places.push_back({(i % 31) * 2, (i / 31) * 2, 0});
    return layout;
}

// The letter takes two bytes in UTF-8, so the text is twice count bytes long.
std::string RepeatedYa(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "я";
    return text;
}

}  // namespace

TEST(LayoutProblem, NamesWhatAPlayerCouldNotPlay) {
    // A place is a tile's top left cell, so on a grid of 64 × 32 the furthest is 62,30: at x 63
    // the tile would need cell 64. Tiles at 4,4 and 5,5 on one layer share the cell 5,5 and so
    // overlap, while on different layers that is allowed.
    const struct {
        const char* what;
        Layout layout;
        const char* problem;  // a piece of the reason, or null when playable
    } cases[] = {
        {"a pair", Named({{0, 0, 0}, {2, 0, 0}}), nullptr},
        {"the largest grid's far corner",
         Named(
             {{62, 30, 7}, {62, 30, 6}, {62, 30, 5}, {62, 30, 4}, {62, 30, 3}, {62, 30, 2}, {62, 30, 1}, {62, 30, 0}}),
         nullptr},
        {"a tile on half of one below", Named({{0, 0, 0}, {1, 1, 1}}), nullptr},
        {"no name", Layout{"", {{0, 0, 0}, {2, 0, 0}}}, "no name"},
        {"a name in Windows-1251", Layout{"\xcf\xe0\xf0\xe0", {{0, 0, 0}, {2, 0, 0}}}, "not UTF-8 text"},
        {"a name cut inside a letter", Layout{"\xd0\x9f\xd0", {{0, 0, 0}, {2, 0, 0}}}, "not UTF-8 text"},
        {"an overlong slash", Layout{"\xc0\xaf", {{0, 0, 0}, {2, 0, 0}}}, "not UTF-8 text"},
        {"a surrogate", Layout{"\xed\xa0\x80", {{0, 0, 0}, {2, 0, 0}}}, "not UTF-8 text"},
        {"a name with four-byte letters", Layout{"\xf0\x9f\x80\x84 Маджонг", {{0, 0, 0}, {2, 0, 0}}}, nullptr},
        {"no places", Named({}), "no places"},
        {"an odd count", Named({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}}), "odd number of places (3)"},
        {"too many", Row(LAYOUT_MAX_PLACES + 2), "290 places, more than 288"},
        {"past the right edge", Named({{0, 0, 0}, {63, 0, 0}}), "63,0,0 lies outside"},
        {"past the bottom", Named({{0, 0, 0}, {0, 31, 0}}), "0,31,0 lies outside"},
        {"above the top layer", Named({{0, 0, 0}, {0, 0, 8}}), "0,0,8 lies outside"},
        {"left of the grid", Named({{-1, 0, 0}, {2, 0, 0}}), "-1,0,0 lies outside"},
        {"twice the same place", Named({{4, 4, 0}, {4, 4, 0}}), "4,4,0 and 4,4,0 overlap"},
        {"half over another", Named({{4, 4, 0}, {5, 5, 0}}), "4,4,0 and 5,5,0 overlap"},
        // A tile over a gap is a bridge, as GNOME Mahjongg's "Overpass" has.
        {"a tile over a gap", Named({{0, 0, 0}, {2, 0, 1}}), nullptr},
        {"over a gap in the layer below", Named({{0, 0, 0}, {0, 0, 1}, {4, 0, 2}, {8, 0, 0}}), nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> problem = LayoutProblem(c.layout);
        if (!c.problem) {
            EXPECT_FALSE(problem) << c.what << ": " << problem.value_or("");
        } else {
            // The next line dereferences the problem, so a missing one has to end the test here.
            ASSERT_TRUE(problem) << c.what;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << c.what << ": " << *problem;
        }
    }
}

TEST(LayoutProblem, SizeCountsFromTheGridsOrigin) {
    // The furthest tile sets the size: 10 + 2 is 12 wide and 6 + 2 is 8 high. The empty cells
    // before x 4 and y 2 are not taken off, and top layer 1 means two layers.
    const LayoutSize size = SizeOf(Named({{4, 2, 0}, {10, 6, 0}, {5, 3, 1}}));
    EXPECT_EQ(size.width, 12);
    EXPECT_EQ(size.height, 8);
    EXPECT_EQ(size.layers, 2);
}

TEST(LayoutText, ReadsLayersRowsAndColumns) {
    // The blank line is a row of its own but the comment is not, so the indented X stands at 2,2.
    // Spaces count as empty cells like dots, and each "layer" starts again at row 0. Both line
    // endings may be mixed in one file.
    const LayoutReading reading = ParseLayoutText(
        "# before the format line\r\n"
        "Velmora Tanzuri layout 1\r\n"
        "name:  Две башни  \r\n"
        "layer\r\n"
        "X.X\r\n"
        "\r\n"
        "# a comment between rows\r\n"
        "  X   \r\n"
        "layer\n"
        ".X\n");
    ASSERT_TRUE(reading.layout) << reading.error;
    EXPECT_EQ(reading.layout->name, "Две башни");
    const std::vector<LayoutPlace> expected = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {1, 0, 1}};
    EXPECT_EQ(reading.layout->places, expected);
}

TEST(LayoutText, RefusesWhatIsNotALayoutWithTheLine) {
    const std::string start = "Velmora Tanzuri layout 1\nname: x\n";
    std::string nineLayers = start;
    for (int z = 0; z < 9; ++z) nineLayers += "layer\nX\n";
    std::string manyPlaces = start + "layer\n";
    for (int y = 0; y < 30; ++y) manyPlaces += "X.X.X.X.X.X.X.X.X.X\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"# only a comment\n", "not a layout file (it is empty)"},
        {"Velmora Tanzuri layout 2\n", "line 1: not a layout file"},
        {start + "title: y\n", "line 3: expected \"name:\" or \"layer\""},
        {start + "layer\nX.O\n", "line 4: unexpected character 'O'"},
        {nineLayers, "line 19: more than 8 layers"},
        {start + "layer\n" + std::string(64, '.') + "X\n", "line 4: a tile beyond 64 × 32 cells"},
        {start + "layer\n" + std::string(32, '\n') + "X\n", "line 36: a tile beyond 64 × 32 cells"},
        {manyPlaces, "line 32: more than 288 places"},
    };
    for (const auto& c : cases) {
        const LayoutReading reading = ParseLayoutText(c.text);
        EXPECT_FALSE(reading.layout) << c.error;
        EXPECT_EQ(reading.error.substr(0, std::string(c.error).size()), c.error);
    }
}

TEST(LayoutText, KeepsALongNameWholeCharacters) {
    // The name is 601 bytes long. One byte for "x" and 99 letters of two bytes make 199; the next
    // letter would end at byte 201.
    const LayoutReading reading = ParseLayoutText("Velmora Tanzuri layout 1\nname: x" + RepeatedYa(300) + "\n");
    ASSERT_TRUE(reading.layout);
    // "x" and then two-byte letters: a cut at 200 bytes would split one.
    EXPECT_EQ(reading.layout->name.size(), 199u);
}
