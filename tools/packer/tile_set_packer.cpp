/*
 * Builds a tile-set module from a manifest, or returns the first problem found as text. The
 * version and names are checked before any file is opened; then each picture is read, its resource
 * and size export are added, and its decoded form is kept in a TileSetContents. Only when all
 * three are there can the sizes be checked against them, after which the remaining exports are
 * added and the module is built.
 */
#include "tools/packer/tile_set_packer.h"

#include "display/tile_set.h"
#include "platform/text/cp1251.h"
#include "tools/packer/pe_writer.h"
#include "tools/packer/picture_file.h"

std::variant<std::vector<uint8_t>, std::string> PackTileSet(const TileSetManifest& manifest) {
    if (manifest.version < MIN_TILESET_VERSION)
        return "Version " + std::to_string(manifest.version) + " is below " + std::to_string(MIN_TILESET_VERSION) +
               ": the game would refuse the set";
    // The About box reads the author's text as Windows-1251.
    const std::string names = Utf8ToCp1251(manifest.names);
    // A character that Windows-1251 lacks does not survive the round trip, so the two texts
    // differ.
    if (Cp1251ToUtf8(names) != manifest.names) return std::string("Names holds a character Windows-1251 cannot");

    TileSetContents set;
    set.version = manifest.version;
    set.TileWidth = manifest.tileWidth;
    set.TileHeight = manifest.tileHeight;
    set.TileDepth = manifest.tileDepth;
    set.needOutline = manifest.needOutline;
    struct Slot {
        const char* name;
        const char* sizeExport;
        const std::filesystem::path* file;
        Picture* picture;
    };
    // Each row ties a resource name and its size export to the manifest's path and the place in
    // the set that receives the picture.
    const Slot slots[] = {{"IDB_TILESET", "TilesetSize", &manifest.faces, &set.faceSheet},
                          {"IDB_BOTTOM", "BottomSize", &manifest.bottom, &set.bottomStrip},
                          {"IDB_LEFT", "LeftSize", &manifest.left, &set.leftStrip}};
    PeBuilder module;
    for (const Slot& slot : slots) {
        std::variant<PictureResource, std::string> read = ReadPictureFile(*slot.file);
        if (const std::string* error = std::get_if<std::string>(&read))
            return std::string(slot.name) + " " + slot.file->string() + ": " + *error;
        // The picture is moved out for the size check below. The bytes are moved last, since the
        // size export still needs their length.
        PictureResource& resource = std::get<PictureResource>(read);
        *slot.picture = std::move(resource.picture);
        // A JPEG's size export is its byte length; 0 says "a bitmap".
        module.AddExportValue(slot.sizeExport, resource.jpeg ? uint32_t(resource.bytes.size()) : 0);
        module.AddResource(resource.jpeg ? ResourceKey("JPEG") : ResourceKey(RT_BITMAP), slot.name,
                           std::move(resource.bytes));
    }
    if (const std::string error = CheckTileSetSizes(set); !error.empty())
        return "the sizes do not match the pictures: " + error;

    module.AddExportValue("Version", uint32_t(set.version))
        .AddExportValue("TileWidth", uint32_t(set.TileWidth))
        .AddExportValue("TileHeight", uint32_t(set.TileHeight))
        .AddExportValue("TileDepth", uint32_t(set.TileDepth))
        .AddExportValue("NeedOutline", uint32_t(set.needOutline));
    // Empty names leave the export out altogether rather than storing a lone zero byte.
    if (!manifest.names.empty()) module.AddExportText("Names", names);
    return module.Build(false);
}
