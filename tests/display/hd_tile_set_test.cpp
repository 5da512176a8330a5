// Velmora HD as the build lays it out beside the programs: it loads, and at
// full-HD and 4K board sizes its faces are sharper than the built-in set's.
#include <gtest/gtest.h>

#include <cmath>

#include "display/tile_set_loading.h"
#include "display_fixture.h"
#include "platform/files/installed_folders.h"

namespace {

const std::filesystem::path kHdSet =
    TileSetsFolderBeside(std::string(BUILD_DIR) + "/shell/velmora-tanzuri") / "velmora-hd.tzt";

double Luma(uint32_t c) { return 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF); }

// Mean gradient magnitude alone cannot tell sharp from blocky: an enlarged
// pixel's edge is a perfect step, the steepest there is. What blockiness
// costs is resolution, so the faces are measured by
// - detail: the share of neighbouring pixels that differ visibly (a face
//   stretched k times can change at most once in k pixels), and
// - smoothness: the share of the gradient's energy that runs off the axes
//   (2 |gx gy| / (gx² + gy²)); the staircase of an enlarged curve keeps its
//   gradient on the axes.
struct Sharpness {
    double meanGradient;
    double detail;
    double smoothness;
};

Sharpness Measure(const Display& d) {
    const Picture& sheet = *d.faces.preparedSheet;
    const int32_t w = d.geometry.tileWidth, h = d.geometry.tileHeight;
    double gradient = 0, cross = 0, energy = 0;
    int64_t pixels = 0, differ = 0;
    for (int n = 0; n < 42; ++n) {
        const int32_t left = n % 6 * (w + 1), top = n / 6 * (h + 1);
        for (int32_t y = top + 1; y < top + h - 1; ++y)
            for (int32_t x = left + 1; x < left + w - 1; ++x) {
                const double here = Luma(sheet.at(x, y));
                const double gx = (Luma(sheet.at(x + 1, y)) - Luma(sheet.at(x - 1, y))) / 2;
                const double gy = (Luma(sheet.at(x, y + 1)) - Luma(sheet.at(x, y - 1))) / 2;
                gradient += std::hypot(gx, gy);
                cross += 2 * std::abs(gx * gy);
                energy += gx * gx + gy * gy;
                differ +=
                    (std::abs(Luma(sheet.at(x + 1, y)) - here) > 8) + (std::abs(Luma(sheet.at(x, y + 1)) - here) > 8);
                ++pixels;
            }
    }
    return {gradient / double(pixels), double(differ) / double(2 * pixels), cross / energy};
}

}  // namespace

TEST_F(DisplayTest, TheHdSetLiesBesideTheProgramAndLoads) {
    OpenWindow(800, 500);
    ASSERT_TRUE(LoadTileSet(display, kHdSet.string())) << kHdSet;
    EXPECT_EQ(display.tileSet.TileWidth, 108);
    EXPECT_EQ(display.tileSet.TileHeight, 138);
    EXPECT_EQ(display.tileSet.TileDepth, 18);
    EXPECT_EQ(display.tileSet.outlineInEffect, 0);
}

TEST_F(DisplayTest, TheHdSetIsSharperThanTheBuiltInAtFullHdAnd4K) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        OpenWindow(w, h);
        Sharpness measured[2];
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(LoadTileSet(display, i == 0 ? DEFAULT_PATH : kHdSet.string()));
            LayoutBoard(display, Client());
            PrepareFaces(display);
            ASSERT_TRUE(display.faces.preparedSheet);
            measured[i] = Measure(display);
        }
        const Sharpness& builtIn = measured[0];
        const Sharpness& hd = measured[1];
        EXPECT_GT(hd.detail, 1.8 * builtIn.detail) << builtIn.detail << " against " << hd.detail;
        EXPECT_GT(hd.smoothness, 1.8 * builtIn.smoothness) << builtIn.smoothness << " against " << hd.smoothness;
        std::printf(
            "%d x %d, tiles %d x %d: built-in / HD: detail %.3f / %.3f, smoothness %.3f / %.3f, "
            "mean gradient %.1f / %.1f\n",
            w, h, display.geometry.tileWidth, display.geometry.tileHeight, builtIn.detail, hd.detail,
            builtIn.smoothness, hd.smoothness, builtIn.meanGradient, hd.meanGradient);
    }
}
