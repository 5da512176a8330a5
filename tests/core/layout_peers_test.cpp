// KMahjongg's and GNOME Mahjongg's layout files, from small ones written here.
#include <gtest/gtest.h>

#include <string>

#include "core/layout_gnome.h"
#include "core/layout_kmahjongg.h"

namespace {

// Feeds short texts to the readers of the two foreign layout formats and compares the places found
// or the error given. A reading holds either a layout or an error, so its places are read only
// behind an ASSERT on the layout. Places are x, y and layer in half-tile cells, and lists are
// compared whole, so their order counts too. The refusal tests walk tables of bad texts.
std::string Rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

}  // namespace

TEST(KMahjonggLayout, ReadsBothVersions) {
    // 1.0 is always 16 rows a layer: the 17th row is the second layer's first.
    const std::string first = "12..12\n43..43\n" + Rows(14, "......");
    // The comment line takes up no row. A tile is drawn as 1 to 4 clockwise from its top left
    // corner, and its place is the cell of the 1: "12..12" over "43..43" gives x 0 and 4.
    const LayoutReading old = ParseKMahjonggLayout("kmahjongg-layout-v1.0\n# comment\n" + first + ".12\n.43\n");
    ASSERT_TRUE(old.layout) << old.error;
    const std::vector<LayoutPlace> oldPlaces = {{0, 0, 0}, {4, 0, 0}, {1, 0, 1}};
    EXPECT_EQ(old.layout->places, oldPlaces);

    // With h3 the fourth row, "12", opens layer 1; it may be shorter than the four cells of w4.
    // The carriage returns must not count as cells.
    const LayoutReading sized =
        ParseKMahjonggLayout("kmahjongg-layout-v1.1\r\nw4\r\nh3\r\nd2\r\n.12.\r\n.43.\r\n....\r\n12\r\n43\r\n\r\n");
    ASSERT_TRUE(sized.layout) << sized.error;
    const std::vector<LayoutPlace> sizedPlaces = {{1, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(sized.layout->places, sizedPlaces);
}

TEST(KMahjonggLayout, RefusesWhatItCannotRead) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"# only a comment\n", "the file is empty"},
        {"kmahjongg-layout-v2.0\n", "line 1: not a KMahjongg layout"},
        {"kmahjongg-layout-v1.1\nw0\nh16\nd5\n", "line 2: expected the width"},
        {"kmahjongg-layout-v1.1\nw32\nh\nd5\n", "line 3: expected the height"},
        {"kmahjongg-layout-v1.1\nw32\nh16\nd99999999999\n", "line 4: expected the depth"},
        {"kmahjongg-layout-v1.1\nw2\nh2\nd1\n12\n43\n..\n", "line 7: more rows than 1 layers hold"},
        {"kmahjongg-layout-v1.1\nw2\nh2\nd1\n123\n", "line 5: a row wider than 2 cells"},
        {"kmahjongg-layout-v1.0\n1x\n", "line 2: unexpected character 'x'"},
        {"kmahjongg-layout-v1.1\nw1000\nh16\nd1\n" + Rows(16, std::string(1000, '1')), "line 5: more than 288 places"},
    };
    for (const auto& c : cases) {
        const LayoutReading reading = ParseKMahjonggLayout(c.text);
        EXPECT_FALSE(reading.layout) << c.error;
        // Only the start of the message is compared, so a case may leave out its tail.
        EXPECT_EQ(reading.error.substr(0, std::string(c.error).size()), c.error);
    }
}

TEST(KMahjonggDesktop, TakesTheRussianNameWhenThereIsOne) {
    // Keys under [Other] must not leak into the result, and the blanks around the Russian name are
    // dropped.
    const std::optional<KMahjonggDescription> both = ParseKMahjonggDesktop(
        "[Other]\nName=Wrong\nFileName=wrong.layout\n"
        "[KMahjonggLayout]\nName=Castle\nName[de]=Burg\nName[ru] = Замок \nFileName=castle.layout\n"
        "VersionFormat=1\n");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->name, "Замок");
    EXPECT_EQ(both->fileName, "castle.layout");

    const std::optional<KMahjonggDescription> english =
        ParseKMahjonggDesktop("[KMahjonggLayout]\r\nName=Castle\r\nFileName=castle.layout\r\n");
    ASSERT_TRUE(english);
    EXPECT_EQ(english->name, "Castle");

    EXPECT_FALSE(ParseKMahjonggDesktop("[Other]\nFileName=castle.layout\n"));
    // A description without a FileName is refused even when it has a name.
    EXPECT_FALSE(ParseKMahjonggDesktop("[KMahjonggLayout]\nName=Castle\n"));
}

TEST(GnomeMaps, ReadsEveryKindOfElementInHalfTiles) {
    // Whole-tile coordinates are doubled: left 0 to right 2 gives x 0, 2 and 4, and y 2.5 gives 5.
    // A tile's own z wins over its layer's, so the last tile of "Small" lands on layer 2. The map
    // inside the XML comment must not be read.
    const std::vector<LayoutReading> readings = ParseGnomeMaps(R"(<?xml version="1.0"?>
<!-- <map name="in a comment"> -->
<mahjongg>
  <map name="Small" scorename="small">
    <layer z="0">
      <row left="0" right="2" y="0"/>
      <column x='4' top="0" bottom="1" />
      <block left="0" right="1" top="2" bottom="3"/>
    </layer>
    <layer z="1">
      <tile x="0.5" y="0"/>
      <tile x="1" y="2.5" z="2"/>
    </layer>
  </map>
  <map name="Second"><layer z="0"><tile x="0" y="0"/><tile x="1" y="0"/></layer></map>
</mahjongg>
)");
    ASSERT_EQ(readings.size(), 2u);
    ASSERT_TRUE(readings[0].layout) << readings[0].error;
    EXPECT_EQ(readings[0].layout->name, "Small");
    const std::vector<LayoutPlace> small = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {8, 0, 0}, {8, 2, 0}, {0, 4, 0},
                                            {2, 4, 0}, {0, 6, 0}, {2, 6, 0}, {1, 0, 1}, {2, 5, 2}};
    // Eleven places is an odd count, yet the reader accepts it: whether a layout can be played is
    // LayoutProblem's question.
    EXPECT_EQ(readings[0].layout->places, small);
    ASSERT_TRUE(readings[1].layout) << readings[1].error;
    EXPECT_EQ(readings[1].layout->name, "Second");
    EXPECT_EQ(readings[1].layout->places.size(), 2u);
}

TEST(GnomeMaps, RefusesWhatItCannotRead) {
    const auto map = [](const std::string& body) {
        return "<mahjongg><map name=\"m\"><layer z=\"0\">" + body + "</layer></map></mahjongg>";
    };
    // A coordinate must come out whole once doubled, and 0.25 gives 0.5. The last two texts are
    // written out in full because the helper would close the tags they leave open.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"plain text", "not a GNOME Mahjongg map file"},
        {"<mahjongg></mahjongg>", "no <map> in the file"},
        {map("<tile x=\"0.25\" y=\"0\"/>"), "map \"m\": <tile> without a usable \"x\""},
        {map("<tile x=\"1\"/>"), "map \"m\": <tile> without a usable \"y\""},
        {map("<tile x=\"1e300\" y=\"0\"/>"), "map \"m\": <tile> without a usable \"x\""},
        {map("<row left=\"3\" right=\"1\" y=\"0\"/>"), "map \"m\": a row or column that ends before it starts"},
        {map("<row left=\"0\" right=\"2000\" y=\"0\"/>"), "map \"m\": more than 288 places"},
        {map("<tile x=\"0\" y=\"0\" z=\"0.5\"/>"), "map \"m\": a layer that is not a whole number"},
        {"<mahjongg><map name=\"m\"><layer z=\"x\"></layer></map>", "map \"m\": a layer without a whole number"},
        {"<mahjongg><map name=\"m\"><layer z=\"0\"><tile x=\"0\" y=\"0\"/>", "map \"m\": the file ends inside"},
    };
    for (const auto& c : cases) {
        const std::vector<LayoutReading> readings = ParseGnomeMaps(c.text);
        // A text without a single map still yields one reading, which carries the error.
        ASSERT_EQ(readings.size(), 1u) << c.error;
        EXPECT_FALSE(readings[0].layout) << c.error;
        EXPECT_EQ(readings[0].error.substr(0, std::string(c.error).size()), c.error);
    }
}
