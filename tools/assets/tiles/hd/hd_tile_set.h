// The three pictures of "Velmora HD" and the manifest the packer makes the
// tile-set module from.
#pragma once

#include <QImage>
#include <QString>

struct HdTileSetPictures {
    QImage faces;   // 6 · 109 × 7 · 139, separators grey
    QImage left;    // 18 × 138; column 0 is the outer edge
    QImage bottom;  // 108 × 18; row 0 touches the face
};

HdTileSetPictures DrawHdTileSet();

// Writes velmora-hd-faces.bmp, velmora-hd-left.bmp, velmora-hd-bottom.bmp
// and velmora-hd.manifest into dir, which must exist. Returns the path of
// the first file that could not be written, or an empty string.
QString WriteHdTileSet(const HdTileSetPictures& pictures, const QString& dir);
