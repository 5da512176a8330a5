/*
 * Tests loading tile sets from module files and falling back to the built-in set. A TileSetRecipe
 * describes a module; its bytes go into a temporary file, LoadTileSet reads that file, and the
 * tests examine what ends up in display.tileSet. Whenever a module is refused, the same check
 * confirms that the complete built-in set is in force, with nothing left over from the module. The
 * reason for a refusal comes from a second route, which parses the same recipe in memory and
 * returns the error text.
 */
#include <gtest/gtest.h>

#include "display/tile_set_loading.h"
#include "display_fixture.h"
#include "platform/module/pe_module.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/platform/module/mingw_modules.h"
#include "tests/platform/module/pe_fields.h"
#include "tile_set_fixtures.h"

namespace {

class TileSetTest : public DisplayTest {
protected:
    // Loads a module built from its recipe; the file is kept for the test.
    bool LoadModule(const TileSetRecipe& recipe, bool pe32plus = false) {
        // Held by pointer, so a growing vector never moves the TempFile itself, and the files of
        // earlier loads last until the fixture is destroyed.
        files.push_back(std::make_unique<TempFile>(BuildTileSetModule(recipe, pe32plus)));
        path = files.back()->path();
        settings.TileSet = path;
        return LoadTileSet(display, path).inForce;
    }

    // Checks sizes and pictures together, so a mix of two sets fails. The sheet has 6 x 7 faces,
    // each followed by one separator pixel: 6 * (36 + 1) = 222 wide and 7 * (46 + 1) = 329 high.
    // The null module pointer is what marks the set as built in, and the outline then follows the
    // player's setting alone.
    void ExpectBuiltInInForce() {
        const CurrentTileSet& set = display.tileSet;
        EXPECT_EQ(set.TileWidth, 36);
        EXPECT_EQ(set.TileHeight, 46);
        EXPECT_EQ(set.TileDepth, 6);
        EXPECT_EQ(set.outlineInEffect, settings.OutlineTiles);
        EXPECT_EQ(set.module, nullptr);
        ASSERT_TRUE(set.faceSheet && set.leftStrip && set.bottomStrip);
        EXPECT_EQ(set.faceSheet->width, 222);
        EXPECT_EQ(set.faceSheet->height, 329);
        EXPECT_EQ(set.leftStrip->width, 6);
        EXPECT_EQ(set.bottomStrip->height, 6);
    }

    // Parses the recipe's bytes without a file and without LoadTileSet, so the error text can be
    // compared exactly. The module is always the PE32 form, as BuildTileSetModule defaults to it.
    std::string Refusal(const TileSetRecipe& recipe) {
        const auto module = PeModule::FromBytes(BuildTileSetModule(recipe));
        if (!module) return "not a PE file";
        return ReadTileSetModule(display.jpeg, *module).error;
    }

    std::vector<std::unique_ptr<TempFile>> files;
    std::string path;
};

}  // namespace

TEST_F(TileSetTest, BuiltInSetHasItsSizesAndTheOutlineSetting) {
    settings.OutlineTiles = 1;
    EXPECT_TRUE(LoadTileSet(display, DEFAULT_PATH));
    ExpectBuiltInInForce();
    EXPECT_EQ(display.tileSet.outlineInEffect, 1);
    // The comparison is exact: another spelling is a path.
    EXPECT_FALSE(LoadTileSet(display, "*default*"));
    // The result says whether the requested set is in force, so it is false here although the
    // built-in set was loaded just as it was for DEFAULT_PATH.
    ExpectBuiltInInForce();
}

TEST_F(TileSetTest, VersionBelow200IsRefusedIn32And64BitModules) {
    for (bool pe32plus : {false, true}) {
        SCOPED_TRACE(pe32plus ? "PE32+" : "PE32");
        TileSetRecipe recipe;
        recipe.version = 199;
        // On the second pass the PE32 module of the first is still in force, so this refusal must
        // also replace a loaded module with the built-in set.
        EXPECT_FALSE(LoadModule(recipe, pe32plus));
        ExpectBuiltInInForce();

        recipe.version = 200;
        ASSERT_TRUE(LoadModule(recipe, pe32plus));
        EXPECT_EQ(settings.TileSet, path);
        EXPECT_EQ(display.tileSet.TileWidth, 4);
        EXPECT_EQ(display.tileSet.TileHeight, 5);
        EXPECT_EQ(display.tileSet.TileDepth, 2);
        ASSERT_NE(display.tileSet.module, nullptr);
        EXPECT_EQ(display.tileSet.module->ExportText("Names"), "Made for the tests");
        ASSERT_TRUE(display.tileSet.faceSheet);
        // Cells are 4 + 1 = 5 wide and 5 + 1 = 6 high, so this is one pixel inside column 5, row
        // 6, at (26, 37). Its slot is 6 * 6 + 5 = 41, the last one; a wrong separator step would
        // show most here.
        EXPECT_EQ(display.tileSet.faceSheet->at(5 * 5 + 1, 6 * 6 + 1), FaceColor(41));  // kind 42
    }
    // The version is signed: read as unsigned, -5 would be a huge number and pass the check.
    TileSetRecipe negative;
    negative.version = -5;
    EXPECT_EQ(Refusal(negative), "version -5 is below 200");
}

TEST_F(TileSetTest, OutlineIsOnWhenTheModuleNeedsItOrThePlayerWantsIt) {
    struct Case {
        int32_t needOutline, outlineSetting, expected;
    };
    // Any non-zero need counts, and the result is normalised: a need of 7 gives 1, not 7.
    for (const Case c : {Case{1, 0, 1}, Case{7, 0, 1}, Case{0, 0, 0}, Case{0, 1, 1}}) {
        settings.OutlineTiles = c.outlineSetting;
        TileSetRecipe recipe;
        recipe.needOutline = c.needOutline;
        ASSERT_TRUE(LoadModule(recipe));
        EXPECT_EQ(display.tileSet.outlineInEffect, c.expected) << c.needOutline << " " << c.outlineSetting;
    }
}

TEST_F(TileSetTest, PicturesComeFromBitmapsOrFromJpegResourcesByTheirSizeExports) {
    TileSetRecipe recipe;
    recipe.tileWidth = 9;
    recipe.tileHeight = 11;
    recipe.tileDepth = 3;
    // IDB_BOTTOM stays a bitmap, so one module mixes both kinds and each picture's kind is decided
    // separately.
    recipe.jpegPictures = {"IDB_TILESET", "IDB_LEFT"};
    ASSERT_TRUE(LoadModule(recipe));
    const CurrentTileSet& set = display.tileSet;
    ASSERT_TRUE(set.faceSheet && set.leftStrip && set.bottomStrip);
    // 6 * (9 + 1) = 60 and 7 * (11 + 1) = 84. Only dimensions are checked for the JPEG pictures,
    // since lossy coding may shift their colours.
    EXPECT_EQ(set.faceSheet->width, 60);
    EXPECT_EQ(set.faceSheet->height, 84);
    EXPECT_EQ(set.leftStrip->width, 3);
    EXPECT_EQ(set.bottomStrip->at(0, 0), kBottomColor);  // the bitmap, exact

    // A size export of 0 asks for the bitmap, which a JPEG-only module lacks.
    TileSetRecipe zeroSize = recipe;
    zeroSize.sizeOverrides = {{"TilesetSize", 0}};
    EXPECT_EQ(Refusal(zeroSize), "picture \"IDB_TILESET\" missing or undecodable");
    // A size beyond the resource would read past it.
    TileSetRecipe tooLong = recipe;
    tooLong.sizeOverrides = {{"LeftSize", 1u << 20}};
    EXPECT_EQ(Refusal(tooLong), "picture \"IDB_LEFT\" missing or undecodable");
}

TEST_F(TileSetTest, LoadsModulesThatMingwBuilt) {
    // Their zero exports lie in .bss, which has no bytes in the file.
    const auto channelsNear = [](uint32_t a, uint32_t b) {
        // The shift binds tighter than the mask, so each channel is isolated before the two are
        // subtracted as signed numbers. A difference of up to 8 is accepted for JPEG loss.
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8) return false;
        return true;
    };
    for (const MingwModule& m : MingwModules()) {
        SCOPED_TRACE(m.path);
        settings.TileSet = m.path;
        ASSERT_TRUE(LoadTileSet(display, m.path));
        const CurrentTileSet& set = display.tileSet;
        EXPECT_EQ(settings.TileSet, m.path);
        EXPECT_EQ(set.TileWidth, kMingwTileWidth);
        EXPECT_EQ(set.TileHeight, kMingwTileHeight);
        EXPECT_EQ(set.TileDepth, kMingwTileDepth);
        EXPECT_EQ(set.outlineInEffect, settings.OutlineTiles);
        ASSERT_NE(set.module, nullptr);
        EXPECT_EQ(set.module->ExportText("Names"), kMingwNames);
        ASSERT_TRUE(set.faceSheet && set.leftStrip && set.bottomStrip);
        EXPECT_EQ(set.faceSheet->width, FACE_COLUMNS * (kMingwTileWidth + 1));
        EXPECT_EQ(set.faceSheet->height, FACE_ROWS * (kMingwTileHeight + 1));
        for (int n = 0; n < FACE_COLUMNS * FACE_ROWS; ++n) {
            // Slot n lies in column n % FACE_COLUMNS and row n / FACE_COLUMNS. The centre is
            // sampled because JPEG loss near the edges mixes in the separator colour.
            const uint32_t centre = set.faceSheet->at(n % FACE_COLUMNS * (kMingwTileWidth + 1) + kMingwTileWidth / 2,
                                                      n / FACE_COLUMNS * (kMingwTileHeight + 1) + kMingwTileHeight / 2);
            if (m.jpegFaces)
                EXPECT_TRUE(channelsNear(centre, FaceColor(n))) << n;
            else
                EXPECT_EQ(centre, FaceColor(n)) << n;
        }
        // Comparing whole vectors checks the pixel count as well as each colour. The left side is
        // depth x height, the bottom side width x depth, and both must be exact even when the
        // faces are JPEG.
        EXPECT_EQ(set.leftStrip->pixels, std::vector<uint32_t>(kMingwTileDepth * kMingwTileHeight, kLeftColor));
        EXPECT_EQ(set.bottomStrip->pixels, std::vector<uint32_t>(kMingwTileWidth * kMingwTileDepth, kBottomColor));
    }
}

TEST_F(TileSetTest, AnUndecodableJpegIsRefusedWithTheDecodersMessage) {
    TempFile file(ModuleWithABrokenJpeg());
    // Loaded directly, since LoadModule takes a recipe and returns only inForce, while this test
    // also needs decoderMessage.
    const TileSetLoad load = LoadTileSet(display, file.path());
    EXPECT_FALSE(load);
    EXPECT_EQ(load.decoderMessage, "Not a JPEG file: starts with 0x42 0x4d\n");
    ExpectBuiltInInForce();
}

TEST_F(TileSetTest, EveryRequiredExportIsNeededButNamesIsNot) {
    // The three picture size exports must exist even for bitmaps: a value of 0 selects the bitmap,
    // but a missing export refuses the module.
    for (const char* name :
         {"Version", "TileWidth", "TileHeight", "TileDepth", "NeedOutline", "TilesetSize", "BottomSize", "LeftSize"}) {
        TileSetRecipe recipe;
        recipe.omitExports = {name};
        EXPECT_FALSE(LoadModule(recipe)) << name;
        ExpectBuiltInInForce();
        EXPECT_EQ(Refusal(recipe), std::string("missing export \"") + name + "\"");
    }
    TileSetRecipe noNames;
    noNames.names.reset();
    EXPECT_TRUE(LoadModule(noNames));
    // A module without the export yields no value, which differs from an empty text.
    EXPECT_EQ(display.tileSet.module->ExportText("Names"), std::nullopt);
}

TEST_F(TileSetTest, MissingPicturesAreRefused) {
    for (const char* name : {"IDB_TILESET", "IDB_BOTTOM", "IDB_LEFT"}) {
        TileSetRecipe recipe;
        recipe.omitPictures = {name};
        EXPECT_FALSE(LoadModule(recipe)) << name;
        ExpectBuiltInInForce();
        // A missing picture gives the same message as one that cannot be decoded.
        EXPECT_EQ(Refusal(recipe), std::string("picture \"") + name + "\" missing or undecodable");
    }
}

TEST_F(TileSetTest, AbsurdSizesAreRefusedWholeNeverHalfUsed) {
    const auto withSizes = [](int32_t w, int32_t h, int32_t d) {
        TileSetRecipe s;
        s.tileWidth = w;
        s.tileHeight = h;
        s.tileDepth = d;
        return s;
    };
    // For tiles of 4 x 5 x 2 the sheet must be 6 * 5 = 30 by 7 * 6 = 42, the left side 2 x 5 and
    // the bottom side 4 x 2. The match is exact, so a picture that is too large is refused like
    // one that is too small.
    TileSetRecipe wrongSheet = withSizes(4, 5, 2);
    wrongSheet.sheetSize = std::pair{30, 41};
    TileSetRecipe wrongLeft = withSizes(4, 5, 2);
    wrongLeft.leftSize = std::pair{2, 4};
    TileSetRecipe wrongBottom = withSizes(4, 5, 2);
    wrongBottom.bottomSize = std::pair{5, 2};
    TileSetRecipe claimsWider = withSizes(4, 5, 2);
    // A width of 5 calls for a sheet 6 * 6 = 36 wide, but the picture is 30.
    claimsWider.sizeOverrides = {{"TileWidth", 5}};  // the pictures are made for 4
    TileSetRecipe huge = withSizes(4, 5, 2);
    // In 32-bit arithmetic 6 * (0x7FFFFFFF + 1) would wrap to 0, so the size check must not rely
    // on a product of that width.
    huge.sizeOverrides = {{"TileWidth", 0x7FFFFFFF}};

    const std::pair<const char*, TileSetRecipe> cases[] = {
        {"zero width", withSizes(0, 5, 2)},       {"negative height", withSizes(4, -5, 2)},
        {"zero depth", withSizes(4, 5, 0)},       {"sheet one row short", wrongSheet},
        {"left side short", wrongLeft},           {"bottom side wide", wrongBottom},
        {"width the pictures lack", claimsWider}, {"width near the limit", huge},
    };
    for (const auto& [what, recipe] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(LoadModule(recipe));
        ExpectBuiltInInForce();
        EXPECT_FALSE(Refusal(recipe).empty());
    }
    EXPECT_EQ(Refusal(wrongSheet), "picture \"IDB_TILESET\" is 30 x 41, not 30 x 42");
    EXPECT_EQ(Refusal(withSizes(0, 5, 2)), "tile sizes 0 x 5 x 2 are not positive");
}

TEST_F(TileSetTest, FilesThatAreNotModulesFallBackSilently) {
    TempFile text(std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(LoadTileSet(display, text.path()));
    ExpectBuiltInInForce();
    // No file exists under this longer name, so this covers a path that cannot be opened, while
    // the first case covers readable bytes that are no module.
    EXPECT_FALSE(LoadTileSet(display, text.path() + ".gone"));
    ExpectBuiltInInForce();
}
