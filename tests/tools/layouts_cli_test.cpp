// tanzuri-cli layouts: what it finds in the game's, the player's and the peers' folders.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/registry/temp_folder.h"
#include "tests/tools/cli_run.h"

namespace fs = std::filesystem;

namespace {

// Runs the `layouts` command over a made-up home and system folder and compares what it prints
// with hand-worked results. `Write` puts files in place for the player, KMahjongg and GNOME
// Mahjongg, and the environment handed to `RunCli` points the command at them. `Lines` then splits
// both output streams, so that a test can compare one JSON object or message at a time. The files
// must be on disk before the run.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(LayoutsCli, ListsEveryFolderAndWhyAFileIsLeftOut) {
    const TempFolder folder;
    const fs::path home = folder.path() / "home";
    const fs::path system = folder.path() / "system";
    // A place is two cells wide and two high. The first layer has places at x 0 and 2 in rows 0
    // and 2, the second at x 1 and 3 in row 0: six places, 3 + 2 = 5 wide and 2 + 2 = 4 high.
    Write(home / "velmora-tanzuri/layouts/mine.txt",
          "Velmora Tanzuri layout 1\nname: Моя\nlayer\nX.X\n\nX.X\nlayer\n.X.X\n");
    // Neighbouring marks are one cell apart, so these two places share a column of cells.
    Write(home / "velmora-tanzuri/layouts/broken.txt", "Velmora Tanzuri layout 1\nname: Сломанная\nlayer\nXX\n");
    Write(home / "kmahjongg/layouts/own.layout", "kmahjongg-layout-v1.0\n1212\n4343\n");
    // The shown name comes from this entry; own.layout has none beside it and is listed under its
    // file name.
    Write(system / "kmahjongg/layouts/castle.desktop", "[KMahjonggLayout]\nName=Castle\nFileName=castle.layout\n");
    Write(system / "kmahjongg/layouts/castle.layout", "kmahjongg-layout-v1.1\nw2\nh2\nd2\n12\n43\n12\n43\n");
    // Left 0 to right 3 gives four tiles, 8 half-tiles wide; y 1.5 is 3 half-tiles down, plus 2
    // for the tile, hence the size 8 by 5.
    Write(
        system / "gnome-mahjongg/mahjongg.map",
        "<mahjongg><map name=\"Easy\"><layer z=\"0\"><row left=\"0\" right=\"3\" y=\"1.5\"/></layer></map></mahjongg>");

    const std::string environment =
        "HOME='" + home.string() + "' XDG_DATA_HOME='" + home.string() + "' XDG_DATA_DIRS='" + system.string() + "'";
    const CliRun run = RunCli("layouts", (folder.path() / "stderr.txt").string(), environment);
    EXPECT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> lines = Lines(run.out);
    // The game's own layouts lie outside the temporary folder, so they are counted by origin.
    const auto installed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"origin\":\"velmora-tanzuri\",\"name\":") != std::string::npos &&
               line.find("\"error\"") == std::string::npos;
    });
    EXPECT_EQ(installed, 13) << run.out;

    // `copy_if` keeps the printed order, so the comparison below checks the order as well as the
    // contents.
    const std::string root = folder.path().string();
    std::vector<std::string> ours;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(ours),
                 [&](const std::string& line) { return line.find(root) != std::string::npos; });
    const std::vector<std::string> expected = {
        "{\"path\":\"" + root +
            "/home/velmora-tanzuri/layouts/broken.txt\",\"origin\":\"player\",\"name\":"
            "\"Сломанная\",\"error\":\"the places at 0,0,0 and 1,0,0 overlap\"}",
        "{\"path\":\"" + root +
            "/home/velmora-tanzuri/layouts/mine.txt\",\"origin\":\"player\",\"name\":\"Моя\","
            "\"places\":6,\"size\":[5,4],\"layers\":2}",
        "{\"path\":\"" + root +
            "/system/kmahjongg/layouts/castle.layout\",\"origin\":\"kmahjongg\",\"name\":"
            "\"Castle\",\"places\":2,\"size\":[2,2],\"layers\":2}",
        "{\"path\":\"" + root +
            "/home/kmahjongg/layouts/own.layout\",\"origin\":\"kmahjongg\",\"name\":\"own\","
            "\"places\":2,\"size\":[4,2],\"layers\":1}",
        "{\"path\":\"" + root +
            "/system/gnome-mahjongg/mahjongg.map\",\"origin\":\"gnome-mahjongg\",\"name\":"
            "\"Easy\",\"places\":4,\"size\":[8,5],\"layers\":1}",
    };
    EXPECT_EQ(ours, expected) << run.out;
    // One broken layout costs one message, and the run still ends with status 0.
    EXPECT_EQ(Lines(run.err), std::vector<std::string>{
                                  "tanzuri-cli: left out " + root +
                                  "/home/velmora-tanzuri/layouts/broken.txt: the places at 0,0,0 and 1,0,0 overlap"});
}

TEST(LayoutsCli, TakesNoArguments) {
    const TempFolder folder;
    const CliRun run = RunCli("layouts extra", (folder.path() / "stderr.txt").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "tanzuri-cli: usage: tanzuri-cli layouts\n");
}
