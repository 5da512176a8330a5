/*
 * Replaces the display's current tile set with a module's or the built-in one. The old pictures
 * and module go first, then a candidate is read apart from the live set and moved in only once it
 * has passed its checks. Failures on the module path fall back to the built-in set but still
 * report that the requested set is not in force.
 */
#include "display/tile_set_loading.h"

#include <utility>

#include "platform/module/pe_module.h"

namespace {

void PutInForce(CurrentTileSet& set, TileSetContents&& contents) {
    set.TileWidth = contents.TileWidth;
    set.TileHeight = contents.TileHeight;
    set.TileDepth = contents.TileDepth;
    set.faceSheet = std::move(contents.faceSheet);
    set.leftStrip = std::move(contents.leftStrip);
    set.bottomStrip = std::move(contents.bottomStrip);
}

bool LoadBuiltInSet(Display& d) {
    CurrentTileSet& set = d.tileSet;
    // Sizes are set before the pictures are read, so a failed read still leaves positive built-in
    // sizes, with the picture slots empty.
    set.TileWidth = BUILT_IN_TILE_WIDTH;
    set.TileHeight = BUILT_IN_TILE_HEIGHT;
    set.TileDepth = BUILT_IN_TILE_DEPTH;
    set.outlineInEffect = d.settings.OutlineTiles;
    TileSetReading reading = ReadBuiltInTileSet(d.program);
    if (!reading.contents) return false;
    PutInForce(set, std::move(*reading.contents));
    return true;
}

}  // namespace

TileSetLoad LoadTileSet(Display& d, const std::string& name, const AroundDecoding& decoding) {
    CurrentTileSet& set = d.tileSet;
    set.faceSheet.reset();
    set.leftStrip.reset();
    set.bottomStrip.reset();
    set.module.reset();
    if (name == DEFAULT_PATH) return {LoadBuiltInSet(d), {}};

    std::unique_ptr<PeModule> module = PeModule::Open(name);
    if (!module) {
        LoadBuiltInSet(d);
        return {};
    }
    TileSetLoad load;
    TileSetReading reading = ReadTileSetExports(*module);
    if (reading.contents) {
        // Only the picture step runs inside the caller's wrapper; a module refused for its exports
        // never enters it.
        Decode(decoding, [&] { ReadTileSetPictures(d.jpeg, *module, reading); });
        load.decoderMessage = std::move(reading.decoderMessage);
    }
    // A refused module is not kept: nothing of it may show, not even its names.
    if (!reading.contents) {
        LoadBuiltInSet(d);
        return load;
    }
    // Either side can turn outlines on: a set that needs them gets them even with the setting off.
    set.outlineInEffect = reading.contents->needOutline != 0 || d.settings.OutlineTiles;
    PutInForce(set, std::move(*reading.contents));
    set.module = std::move(module);
    load.inForce = true;
    return load;
}

void ApplyOutlineSetting(Display& d) { d.tileSet.outlineInEffect = d.settings.OutlineTiles; }
