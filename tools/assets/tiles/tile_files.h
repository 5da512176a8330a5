// The built-in set as the program embeds it: three 4-bit palette bitmaps.
#pragma once

#include <QImage>
#include <QString>

struct TileSetPictures {
    QImage faces, left, bottom;
};

TileSetPictures DrawTileSet();

// Writes tileset-faces.bmp (173), tileset-left.bmp (175) and
// tileset-bottom.bmp (176) into dir, which must exist. Returns the path of
// the first file that could not be written, or an empty string.
QString WriteTileSet(const TileSetPictures& pictures, const QString& dir);
