// Our own layouts as installed, and finding layouts in folders.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/board.h"
#include "core/layout_files.h"
#include "core/layout_text.h"

namespace fs = std::filesystem;

namespace {

// Gives nothing both when the file cannot be read and when its text does not parse; the reason is
// dropped.
std::optional<Layout> LoadOurs(const fs::path& file) {
    std::string error;
    const std::optional<std::string> text = ReadLayoutFile(file, error);
    if (!text) return std::nullopt;
    return ParseLayoutText(*text).layout;
}

// Makes missing folders on the way. Binary mode keeps the bytes as given, and the unnamed stream
// closes at the end of the statement, so the file is complete before it is searched for.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Needs both path and name, because one file can hold several layouts, as maps.map does below. The
// pointer leads into found and is good only while that vector stays unchanged; null means no such
// entry.
const FoundLayout* FoundAt(const std::vector<FoundLayout>& found, const fs::path& path, const std::string& name) {
    const auto it = std::find_if(found.begin(), found.end(),
                                 [&](const FoundLayout& f) { return f.path == path && f.name == name; });
    return it == found.end() ? nullptr : &*it;
}

}  // namespace

TEST(OurLayouts, TheTurtleFileHoldsTheBuiltInTurtle) {
    const std::optional<Layout> turtle = LoadOurs(fs::path(LAYOUTS_DIR) / "turtle.txt");
    ASSERT_TRUE(turtle);
    std::set<LayoutPlace> fromFile(turtle->places.begin(), turtle->places.end());
    std::set<LayoutPlace> builtIn;
    for (TileIndex t : TurtleLayout) builtIn.insert({t.x, t.y, t.z});
    // The sets ignore order but also swallow repeats, so a place listed twice in the file shows up
    // only in this count.
    EXPECT_EQ(turtle->places.size(), fromFile.size());
    EXPECT_EQ(fromFile, builtIn);
}

TEST(OurLayouts, EveryOneIsPlayableAndNamedOnce) {
    std::set<std::string> names;
    int of144 = 0;
    int others = 0;
    for (const fs::path& file : fs::directory_iterator(LAYOUTS_DIR)) {
        const std::optional<Layout> layout = LoadOurs(file);
        ASSERT_TRUE(layout) << file;
        EXPECT_EQ(LayoutProblem(*layout), std::nullopt) << file;
        // The insert reports false for a name already in the set, so two files with one name fail
        // here.
        EXPECT_TRUE(names.insert(layout->name).second) << file << " repeats " << layout->name;
        const size_t places = layout->places.size();
        // The turtle has to load, be playable and have its own name, but it is left out of the
        // size limits and the counts.
        if (file.filename() == "turtle.txt") continue;
        EXPECT_GE(places, 72u) << file;
        EXPECT_LE(places, 228u) << file;
        ++(places == 144 ? of144 : others);
    }
    // Besides the turtle, at least six layouts have 144 places and at least twelve exist in all.
    EXPECT_GE(of144, 6);
    EXPECT_GE(of144 + others, 12);
}

TEST(FindLayouts, ReadsEachFormatAndSaysWhyAFileIsLeftOut) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::path(testing::TempDir()) / ("layout-folders-" + std::to_string(getpid()));
    fs::remove_all(root);
    // Each X is one place, so X.X makes a pair, while the three in odd.txt cannot be paired off.
    const std::string pair = "Velmora Tanzuri layout 1\nname: Пара\nlayer\nX.X\n";
    Write(root / "ours/pair.txt", pair);
    Write(root / "ours/odd.txt", "Velmora Tanzuri layout 1\nname: Три\nlayer\nX.X.X\n");
    Write(root / "ours/garbage.txt", "\x01\x02");
    // Begins as a valid layout and exceeds the limit by the length of that beginning, so size
    // alone rules it out. Its name is then expected to be empty.
    Write(root / "ours/huge.txt", pair + std::string(LAYOUT_MAX_FILE_BYTES, '#'));
    Write(root / "ours/notes.md", "not a layout");
    // The description supplies the name for castle.layout, the Russian one before the plain one. A
    // layout with no description, such as loose.layout, goes by its file name.
    Write(root / "kde/castle.desktop", "[KMahjonggLayout]\nName=Castle\nName[ru]=Замок\nFileName=castle.layout\n");
    Write(root / "kde/castle.layout", "kmahjongg-layout-v1.1\nw4\nh2\nd1\n1212\n4343\n");
    Write(root / "kde/loose.layout", "kmahjongg-layout-v1.1\nw4\nh2\nd1\n1212\n4343\n");
    // The entry appears under the path of the absent layout, whereas the next one, which points
    // out of its folder, appears under the description itself.
    Write(root / "kde/lost.desktop", "[KMahjonggLayout]\nName=Lost\nFileName=missing.layout\n");
    Write(root / "kde/escape.desktop", "[KMahjonggLayout]\nName=Escape\nFileName=../ours/pair.txt\n");
    // One file with two maps: the faulty one, with two tiles in the same place, must not take the
    // good one with it.
    Write(root / "gnome/maps.map",
          "<mahjongg><map name=\"Ok\"><layer z=\"0\"><row left=\"0\" right=\"1\" y=\"0\"/></layer></map>"
          "<map name=\"Stacked\"><layer z=\"0\"><tile x=\"0\" y=\"0\"/><tile x=\"0\" y=\"0\"/></layer></map>"
          "</mahjongg>");

    // The second folder is the first one spelled differently and must add no repeats; the absent
    // one adds nothing and is no error.
    const std::vector<FoundLayout> found = FindLayouts({
        {root / "ours", "player", LayoutFormat::Ours},
        {root / "ours/../ours", "again", LayoutFormat::Ours},
        {root / "absent", "player", LayoutFormat::Ours},
        {root / "kde", "kmahjongg", LayoutFormat::KMahjongg},
        {root / "gnome", "gnome-mahjongg", LayoutFormat::Gnome},
    });
    const struct {
        fs::path path;
        const char* name;
        const char* error;  // a piece of it, or empty when the layout is kept
        size_t places;
    } expected[] = {
        {root / "ours/pair.txt", "Пара", "", 2},
        {root / "ours/odd.txt", "Три", "odd number of places", 0},
        {root / "ours/garbage.txt", "", "not a layout file", 0},
        {root / "ours/huge.txt", "", "larger than 1024 KiB", 0},
        {root / "kde/castle.layout", "Замок", "", 2},
        {root / "kde/loose.layout", "loose", "", 2},
        {root / "kde/missing.layout", "Lost", "not a readable file", 0},
        {root / "kde/escape.desktop", "Escape", "outside its folder", 0},
        {root / "gnome/maps.map", "Ok", "", 2},
        {root / "gnome/maps.map", "Stacked", "overlap", 0},
    };
    // The exact count catches what the loop cannot: an entry for notes.md, a layout listed twice
    // or one found under the second spelling.
    EXPECT_EQ(found.size(), std::size(expected));
    for (const auto& e : expected) {
        const FoundLayout* f = FoundAt(found, e.path, e.name);
        ASSERT_TRUE(f) << e.path << " " << e.name;
        const std::string folder = e.path.parent_path().filename().string();
        EXPECT_EQ(f->origin, folder == "ours" ? "player" : folder == "kde" ? "kmahjongg" : "gnome-mahjongg");
        // An entry has either a layout or a reason. The reason is matched by a piece, so its full
        // wording stays free.
        if (*e.error) {
            EXPECT_FALSE(f->layout) << e.path;
            EXPECT_NE(f->error.find(e.error), std::string::npos) << e.path << ": " << f->error;
        } else {
            ASSERT_TRUE(f->layout) << e.path << ": " << f->error;
            EXPECT_EQ(f->layout->places.size(), e.places);
            EXPECT_EQ(f->layout->name, e.name);
        }
    }
    fs::remove_all(root);
}
