/*
 * Draws the three tile pictures and stores them as 4-bit bitmaps, each reduced to the shared tile
 * palette just before it is written.
 */
#include "tools/assets/tiles/tile_files.h"

#include "tools/assets/common/indexed_bitmap.h"
#include "tools/assets/tiles/palette.h"
#include "tools/assets/tiles/tile_sheet.h"

TileSetPictures DrawTileSet() { return {DrawFaceSheet(), DrawLeftSide(), DrawBottomSide()}; }

QString WriteTileSet(const TileSetPictures& pictures, const QString& dir) {
    const std::pair<const QImage*, const char*> files[] = {
        {&pictures.faces, "tileset-faces.bmp"},
        {&pictures.left, "tileset-left.bmp"},
        {&pictures.bottom, "tileset-bottom.bmp"},
    };
    for (const auto& [image, name] : files) {
        const QString path = dir + "/" + name;
        // Stops at the first failure; bitmaps written earlier in the loop stay in dir.
        if (!WriteIndexedBmp(path, Quantize(*image, TilePalette()), 4)) return path;
    }
    return {};
}
