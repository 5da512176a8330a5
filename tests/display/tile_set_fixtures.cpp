/*
 * Builds tile-set modules in memory for tests. Flat-coloured pictures are packed as bitmaps or
 * encoded as JPEG, then added as resources to a PeBuilder together with exported numbers
 * describing them, and Build turns the result into the module's bytes. A recipe can leave out or
 * falsify parts, so the same path yields both well-formed and inconsistent modules.
 */
#include "tile_set_fixtures.h"

#include <algorithm>

#include "platform/bytes/little_endian.h"
#include "platform/module/resource_key.h"
#include "tests/display/jpeg/jpeg_fixtures.h"
#include "tests/platform/module/pe_fields.h"

namespace {

// Sizes from a deliberately absurd recipe still make some picture.
Picture Flat(int32_t w, int32_t h, uint32_t color) { return Picture::MakeColor(std::max(w, 1), std::max(h, 1), color); }

}  // namespace

// Splits each 0xRRGGBB pixel into red, green, blue order and drops the top byte: 0x123456 becomes
// 0x12, 0x34, 0x56.
std::vector<uint8_t> Jpeg(const Picture& p) {
    Samples s;
    s.width = p.width;
    s.height = p.height;
    for (uint32_t c : p.pixels) {
        s.bytes.push_back(uint8_t(c >> 16));
        s.bytes.push_back(uint8_t(c >> 8));
        s.bytes.push_back(uint8_t(c));
    }
    return EncodeJpeg(s);
}

// Lays 42 faces in six columns and seven rows, each cell one pixel wider and taller than its face
// so that a separator line remains. With w = 31 and h = 40, n = 8 lands in column 2, row 1,
// starting at (64, 41).
Picture FaceSheet(int32_t w, int32_t h) {
    Picture sheet = Picture::MakeColor(6 * (w + 1), 7 * (h + 1), kSeparatorColor);
    for (int n = 0; n < 42; ++n)
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) sheet.at(n % 6 * (w + 1) + x, n / 6 * (h + 1) + y) = FaceColor(n);
    return sheet;
}

// Writes a 40-byte header followed directly by the pixels. At 32 bits each row is already a
// multiple of four bytes, so no padding is needed.
std::vector<uint8_t> PackedDib(const Picture& p) {
    std::vector<uint8_t> out;
    AppendLe32(out, 40);
    AppendLe32(out, uint32_t(p.width));
    AppendLe32(out, uint32_t(-p.height));  // top-down
    AppendLe32(out, 1 | 32u << 16);        // planes, bits per pixel
    // The remaining header fields; a zero compression field means plain uncompressed pixels.
    for (int i = 0; i < 6; ++i) AppendLe32(out, 0);
    for (uint32_t c : p.pixels) AppendLe32(out, c);
    return out;
}

std::vector<uint8_t> BuildTileSetModule(const TileSetRecipe& recipe, bool pe32plus) {
    // A size given in the recipe wins over the one derived from the tile. A 4 x 5 tile of depth 2
    // derives a 30 x 42 sheet, a 2 x 5 left strip and a 4 x 2 bottom strip.
    const auto sized = [](std::optional<std::pair<int32_t, int32_t>> size, int32_t w, int32_t h) {
        return size.value_or(std::pair{w, h});
    };
    const auto [sw, sh] = sized(recipe.sheetSize, 6 * (recipe.tileWidth + 1), 7 * (recipe.tileHeight + 1));
    const auto [lw, lh] = sized(recipe.leftSize, recipe.tileDepth, recipe.tileHeight);
    const auto [bw, bh] = sized(recipe.bottomSize, recipe.tileWidth, recipe.tileDepth);
    // FaceSheet needs positive tile sizes and fixes its own dimensions, so any other case falls
    // back to a single colour.
    const bool plain = recipe.sheetSize || recipe.tileWidth <= 0 || recipe.tileHeight <= 0;
    Picture sheet = plain ? Flat(sw, sh, FaceColor(0)) : FaceSheet(recipe.tileWidth, recipe.tileHeight);
    const std::pair<std::string, Picture> pictures[] = {
        {"IDB_TILESET", sheet}, {"IDB_BOTTOM", Flat(bw, bh, kBottomColor)}, {"IDB_LEFT", Flat(lw, lh, kLeftColor)}};

    PeBuilder builder;
    // Only JPEG pictures replace these zeros; a bitmap or an omitted picture keeps 0.
    std::map<std::string, uint32_t> sizes = {{"IDB_TILESET", 0}, {"IDB_BOTTOM", 0}, {"IDB_LEFT", 0}};
    for (const auto& [name, picture] : pictures) {
        if (recipe.omitPictures.count(name)) continue;
        if (recipe.jpegPictures.count(name)) {
            std::vector<uint8_t> bytes = Jpeg(picture);
            sizes[name] = uint32_t(bytes.size());
            builder.AddResource("JPEG", name, std::move(bytes));
        } else {
            builder.AddResource(RT_BITMAP, name, PackedDib(picture));
        }
    }
    std::map<std::string, uint32_t> values = {
        {"Version", uint32_t(recipe.version)},         {"TileWidth", uint32_t(recipe.tileWidth)},
        {"TileHeight", uint32_t(recipe.tileHeight)},   {"TileDepth", uint32_t(recipe.tileDepth)},
        {"NeedOutline", uint32_t(recipe.needOutline)}, {"TilesetSize", sizes["IDB_TILESET"]},
        {"BottomSize", sizes["IDB_BOTTOM"]},           {"LeftSize", sizes["IDB_LEFT"]}};
    // Applied after the computed values so that an override wins, even over a true JPEG length.
    // Omission is tested later still, so an omitted name is not exported even if overridden.
    for (const auto& [name, value] : recipe.sizeOverrides) values[name] = value;
    for (const auto& [name, value] : values)
        if (!recipe.omitExports.count(name)) builder.AddExportValue(name, value);
    if (recipe.names) builder.AddExportText("Names", *recipe.names);
    return builder.Build(pe32plus);
}

// TilesetSize equals the eight bytes of notJpeg, so the length agrees and only the content is
// wrong: a JPEG would start with FF D8.
std::vector<uint8_t> ModuleWithABrokenJpeg() {
    PeBuilder builder;
    const std::vector<uint8_t> notJpeg = {'B', 'M', 1, 2, 3, 4, 5, 6};
    for (auto [name, value] : std::map<std::string, uint32_t>{{"Version", 200},
                                                              {"TileWidth", 4},
                                                              {"TileHeight", 5},
                                                              {"TileDepth", 2},
                                                              {"NeedOutline", 0},
                                                              {"TilesetSize", 8},
                                                              {"BottomSize", 0},
                                                              {"LeftSize", 0}})
        builder.AddExportValue(name, value);
    builder.AddResource("JPEG", "IDB_TILESET", notJpeg);
    return builder.Build(false);
}
