// Tile-set modules for tests, built as DLL files with small pictures whose
// every face has a colour of its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/picture.h"

// The colour of face slot n (0..41) in the fixtures' sheets.
constexpr uint32_t FaceColor(int n) { return Rgb(uint8_t(10 + 5 * n), uint8_t(200 - 4 * n), uint8_t(3 * n)); }
constexpr uint32_t kLeftColor = Rgb(200, 0, 0);
constexpr uint32_t kBottomColor = Rgb(0, 0, 200);
constexpr uint32_t kSeparatorColor = Rgb(128, 128, 128);

// A face sheet of 6 x 7 faces of w x h, separators grey.
Picture FaceSheet(int32_t w, int32_t h);

// A 32-bit top-down packed bitmap, as a bitmap resource holds it.
std::vector<uint8_t> PackedDib(const Picture& picture);
// The picture as a JPEG file, at the best quality.
std::vector<uint8_t> Jpeg(const Picture& picture);

struct TileSetRecipe {
    int32_t version = 200;
    int32_t tileWidth = 4;
    int32_t tileHeight = 5;
    int32_t tileDepth = 2;
    int32_t needOutline = 0;
    std::optional<std::string> names = "Made for the tests";
    std::set<std::string> omitExports;
    std::set<std::string> omitPictures;             // "IDB_TILESET", "IDB_BOTTOM", "IDB_LEFT"
    std::set<std::string> jpegPictures;             // stored as "JPEG" resources with their size exported
    std::map<std::string, uint32_t> sizeOverrides;  // an export value to store instead
    // Picture sizes, when they should not match the exports.
    std::optional<std::pair<int32_t, int32_t>> sheetSize, leftSize, bottomSize;
};

std::vector<uint8_t> BuildTileSetModule(const TileSetRecipe& recipe, bool pe32plus = false);

// A module whose face sheet is a "JPEG" resource that the decoder refuses
// with "Not a JPEG file: starts with 0x42 0x4d".
std::vector<uint8_t> ModuleWithABrokenJpeg();
