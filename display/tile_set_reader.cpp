/*
 * Reads a tile set into a TileSetReading that holds either whole contents or the reason for
 * refusal. The built-in set has fixed sizes and bitmap resources, while a module goes through two
 * stages: its exports give sizes and picture formats, then its pictures are loaded by name. Both
 * routes end in the same size check, so contents that come out of a full reading have pictures
 * matching their tile sizes.
 */
#include "display/tile_set.h"

#include <span>

#include "display/jpeg_picture.h"
#include "platform/dib/dib.h"

namespace {

// No tile set comes near this; a larger picture is not a tile set's.
constexpr int64_t MAX_TILE_PICTURE_PIXELS = int64_t{16} * 1024 * 1024;

// The order is fixed: ReadTileSetExports picks values by index, and Version must stay first for
// its early check.
const char* const REQUIRED_EXPORTS[] = {"Version",     "TileWidth",   "TileHeight", "TileDepth",
                                        "NeedOutline", "TilesetSize", "BottomSize", "LeftSize"};

// A missing resource and one that will not decode look the same to the caller: no picture.
std::optional<Picture> BitmapResource(const Module& module, const ResourceKey& name) {
    const auto bytes = module.FindResource(RT_BITMAP, name);
    if (!bytes) return std::nullopt;
    return DecodeDib(*bytes, MAX_TILE_PICTURE_PIXELS);
}

PictureLoad ModulePicture(JpegLoader& jpeg, const Module& module, const std::string& name, uint32_t jpegSize) {
    // The exported size doubles as the format flag: 0 selects a bitmap resource, anything else a
    // JPEG resource of that many bytes.
    if (jpegSize == 0) return {BitmapResource(module, name), {}};
    return JpegResourcePicture(jpeg, module, name, jpegSize);
}

TileSetReading Refused(std::string error, std::string decoderMessage = {}) {
    return {std::nullopt, std::move(error), std::move(decoderMessage)};
}

std::string NonPositiveSizes(const TileSetContents& s) {
    if (s.TileWidth > 0 && s.TileHeight > 0 && s.TileDepth > 0) return {};
    return "tile sizes " + std::to_string(s.TileWidth) + " x " + std::to_string(s.TileHeight) + " x " +
           std::to_string(s.TileDepth) + " are not positive";
}

TileSetReading Checked(TileSetContents set) {
    std::string error = CheckTileSetSizes(set);
    if (!error.empty()) return Refused(std::move(error));
    return {std::move(set), {}, {}};
}

}  // namespace

std::string CheckTileSetSizes(const TileSetContents& s) {
    if (std::string error = NonPositiveSizes(s); !error.empty()) return error;
    // Each face carries one separator column and row, so a 36 x 46 tile needs a sheet of 6 * 37 =
    // 222 by 7 * 47 = 329. The 64-bit sums keep a huge exported size from overflowing.
    const int64_t sheetWidth = FACE_COLUMNS * (int64_t(s.TileWidth) + 1);
    const int64_t sheetHeight = FACE_ROWS * (int64_t(s.TileHeight) + 1);
    if (s.faceSheet.width != sheetWidth || s.faceSheet.height != sheetHeight)
        return "picture \"IDB_TILESET\" is " + std::to_string(s.faceSheet.width) + " x " +
               std::to_string(s.faceSheet.height) + ", not " + std::to_string(sheetWidth) + " x " +
               std::to_string(sheetHeight);
    // The left strip runs along the tile's height and is as wide as the sides are deep; for the
    // built-in tile that is 6 x 46, and the bottom strip is 36 x 6.
    if (s.leftStrip.width != s.TileDepth || s.leftStrip.height != s.TileHeight)
        return "picture \"IDB_LEFT\" is " + std::to_string(s.leftStrip.width) + " x " +
               std::to_string(s.leftStrip.height) + ", not " + std::to_string(s.TileDepth) + " x " +
               std::to_string(s.TileHeight);
    if (s.bottomStrip.width != s.TileWidth || s.bottomStrip.height != s.TileDepth)
        return "picture \"IDB_BOTTOM\" is " + std::to_string(s.bottomStrip.width) + " x " +
               std::to_string(s.bottomStrip.height) + ", not " + std::to_string(s.TileWidth) + " x " +
               std::to_string(s.TileDepth);
    return {};
}

TileSetReading ReadBuiltInTileSet(const Module& program) {
    TileSetContents set;
    set.version = MIN_TILESET_VERSION;
    set.TileWidth = BUILT_IN_TILE_WIDTH;
    set.TileHeight = BUILT_IN_TILE_HEIGHT;
    set.TileDepth = BUILT_IN_TILE_DEPTH;
    auto faces = BitmapResource(program, IDB_TILESET_BUILTIN);
    auto left = BitmapResource(program, IDB_LEFT_BUILTIN);
    auto bottom = BitmapResource(program, IDB_BOTTOM_BUILTIN);
    if (!faces || !left || !bottom) return Refused("the built-in tile pictures are missing or undecodable");
    set.faceSheet = std::move(*faces);
    set.leftStrip = std::move(*left);
    set.bottomStrip = std::move(*bottom);
    return Checked(std::move(set));
}

TileSetReading ReadTileSetExports(const Module& module) {
    uint32_t values[std::size(REQUIRED_EXPORTS)] = {};
    for (size_t i = 0; i < std::size(REQUIRED_EXPORTS); ++i) {
        const std::string name = REQUIRED_EXPORTS[i];
        const auto value = module.ExportValue(name);
        // An export that is present but has no readable value gets its own message, apart from one
        // that is absent.
        if (!value && module.IsExported(name)) return Refused("export \"" + name + "\" cannot be read");
        if (!value) return Refused("missing export \"" + name + "\"");
        values[i] = *value;
        // Tested before the other exports are looked up, so a module that is too old is refused
        // for its version and not for an export it lacks. The comparison is signed: 0xFFFFFFFF
        // counts as -1 and is refused.
        if (i == 0 && int32_t(values[0]) < MIN_TILESET_VERSION)
            return Refused("version " + std::to_string(int32_t(values[0])) + " is below " +
                           std::to_string(MIN_TILESET_VERSION));
    }
    TileSetContents set;
    set.version = int32_t(values[0]);
    // Read as signed, so a value of 0x80000000 or more turns negative and fails the size check
    // below.
    set.TileWidth = int32_t(values[1]);
    set.TileHeight = int32_t(values[2]);
    set.TileDepth = int32_t(values[3]);
    set.needOutline = int32_t(values[4]);
    set.tilesetSize = values[5];
    set.bottomSize = values[6];
    set.leftSize = values[7];
    set.names = module.ExportText("Names").value_or("");
    // Nothing is read for sizes that no picture can have.
    if (std::string error = NonPositiveSizes(set); !error.empty()) return Refused(std::move(error));
    return {std::move(set), {}, {}};
}

void ReadTileSetPictures(JpegLoader& jpeg, const Module& module, TileSetReading& reading) {
    if (!reading.contents) return;
    TileSetContents& set = *reading.contents;
    struct Wanted {
        const char* name;
        uint32_t size;
        Picture* into;
    };
    // The pointers lead into the contents of the reading, so they hold only as long as those
    // contents do.
    const Wanted wanted[] = {{"IDB_TILESET", set.tilesetSize, &set.faceSheet},
                             {"IDB_BOTTOM", set.bottomSize, &set.bottomStrip},
                             {"IDB_LEFT", set.leftSize, &set.leftStrip}};
    for (const Wanted& w : wanted) {
        PictureLoad load = ModulePicture(jpeg, module, w.name, w.size);
        if (!load.picture) {
            // Assigning the refusal destroys the contents that set and the table point into, so
            // the loop must return at once. Pictures already loaded go with them.
            reading = Refused(std::string("picture \"") + w.name + "\" missing or undecodable",
                              std::move(load.decoderMessage));
            return;
        }
        *w.into = std::move(*load.picture);
    }
    // The sizes can be compared only now, when all three pictures are in place.
    if (std::string error = CheckTileSetSizes(set); !error.empty()) reading = Refused(std::move(error));
}

TileSetReading ReadTileSetModule(JpegLoader& jpeg, const Module& module) {
    TileSetReading reading = ReadTileSetExports(module);
    // Does nothing when the exports were refused, so their error reaches the caller unchanged.
    ReadTileSetPictures(jpeg, module, reading);
    return reading;
}
