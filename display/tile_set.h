// Tile sets: the built-in one and tile-set modules read as data. A set is
// checked whole before any of it is used; a broken module is refused and
// the built-in set takes its place in full.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/jpeg/jpeg_loader.h"
#include "platform/gdi/picture.h"
#include "platform/module/module.h"

struct CurrentTileSet {
    std::optional<Picture> faceSheet;    // 6 x 7 faces, each followed by a separator column and row
    std::optional<Picture> leftStrip;    // TileDepth x TileHeight
    std::optional<Picture> bottomStrip;  // TileWidth x TileDepth
    int32_t TileWidth = 1;               // 1 until a set is loaded, so the first layout can run
    int32_t TileHeight = 1;
    int32_t TileDepth = 1;
    bool outlineInEffect = false;
    std::unique_ptr<Module> module;  // the loaded tile-set module, if any
};

constexpr int32_t FACE_COLUMNS = 6;
constexpr int32_t FACE_ROWS = 7;
constexpr int32_t MIN_TILESET_VERSION = 200;

// The built-in set's tile: face width and height, and the depth of its sides.
constexpr int32_t BUILT_IN_TILE_WIDTH = 36;
constexpr int32_t BUILT_IN_TILE_HEIGHT = 46;
constexpr int32_t BUILT_IN_TILE_DEPTH = 6;

inline constexpr uint16_t IDB_TILESET_BUILTIN = 173;
inline constexpr uint16_t IDB_LEFT_BUILTIN = 175;
inline constexpr uint16_t IDB_BOTTOM_BUILTIN = 176;

// A tile set as read, before it is put in force.
struct TileSetContents {
    int32_t version = 0;
    int32_t TileWidth = 0;
    int32_t TileHeight = 0;
    int32_t TileDepth = 0;
    int32_t needOutline = 0;
    std::string names;  // "Names", empty when absent
    // Byte lengths of the pictures that are JPEG resources; 0 for a bitmap.
    uint32_t tilesetSize = 0;
    uint32_t bottomSize = 0;
    uint32_t leftSize = 0;
    Picture faceSheet;
    Picture leftStrip;
    Picture bottomStrip;
};

struct TileSetReading {
    std::optional<TileSetContents> contents;
    std::string error;           // what is wrong, when contents is empty
    std::string decoderMessage;  // what the JPEG decoder said of a picture it refused
};

// Sides of zero or less, or pictures that do not match the sizes: an
// empty text when the set is sound, else what is wrong.
std::string CheckTileSetSizes(const TileSetContents& set);

// The three bitmaps 173, 175, 176 of the program.
TileSetReading ReadBuiltInTileSet(const Module& program);
// A module's exports, checked but without the pictures.
TileSetReading ReadTileSetExports(const Module& module);
// The three pictures the exports of the reading name, bitmaps or JPEG
// resources, into its contents; then the whole set is checked. A refusal
// empties the contents and tells why.
void ReadTileSetPictures(JpegLoader& jpeg, const Module& module, TileSetReading& reading);
// Both of the above.
TileSetReading ReadTileSetModule(JpegLoader& jpeg, const Module& module);
