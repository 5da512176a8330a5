/*
 * Draws the face sheet and the two tile sides in memory, then writes them as bitmaps beside a
 * manifest that names them. Drawing and writing are separate steps joined by HdTileSetPictures, so
 * the pictures can be examined without touching the disk. Write failures come back as a path,
 * while an exception thrown in drawing a face passes through to the caller.
 */
#include "tools/assets/tiles/hd/hd_tile_set.h"

#include "tools/assets/common/output_file.h"
#include "tools/assets/tiles/hd/hd_faces.h"
#include "tools/assets/tiles/tile_sheet.h"

namespace {

QImage DrawHdFaceSheet() {
    QImage sheet(SHEET_COLUMNS * (HD_FACE_WIDTH + 1), SHEET_ROWS * (HD_FACE_HEIGHT + 1), QImage::Format_RGB32);
    sheet.fill(InkColor(Ink::Separator));
    QPainter painter(&sheet);
    // Each cell is one pixel wider and taller than a face, leaving the separator fill visible on
    // its right and below. Kind 8 has n = 7, so column 1, row 1, at (109, 139).
    for (int kind = 1; kind <= 42; ++kind) {
        const int n = kind - 1;
        painter.drawImage(QPoint(n % SHEET_COLUMNS * (HD_FACE_WIDTH + 1), n / SHEET_COLUMNS * (HD_FACE_HEIGHT + 1)),
                          HdDrawFace(kind));
    }
    return sheet;
}

// As the built-in sides: the edges away from the face are outlined, here in
// two-pixel lines, and the body is shaded towards the far edge.
QImage DrawHdLeftSide() {
    QImage side(HD_TILE_DEPTH, HD_FACE_HEIGHT, QImage::Format_RGB32);
    QPainter p(&side);
    QLinearGradient shade(0, 0, HD_TILE_DEPTH, 0);
    shade.setColorAt(0, InkColor(Ink::CreamShade));
    shade.setColorAt(1, InkColor(Ink::Cream));
    p.fillRect(side.rect(), shade);
    // The lines go over the gradient, which fills the whole side and would otherwise hide them.
    p.fillRect(0, 0, HD_TILE_DEPTH, int(HD_LINE), InkColor(Ink::Black));
    p.fillRect(0, 0, int(HD_LINE), HD_FACE_HEIGHT, InkColor(Ink::Black));
    return side;
}

QImage DrawHdBottomSide() {
    QImage side(HD_FACE_WIDTH, HD_TILE_DEPTH, QImage::Format_RGB32);
    QPainter p(&side);
    QLinearGradient shade(0, 0, 0, HD_TILE_DEPTH);
    shade.setColorAt(0, InkColor(Ink::CreamShade));
    shade.setColorAt(1, InkColor(Ink::Brown).lighter(170));
    p.fillRect(side.rect(), shade);
    p.fillRect(0, HD_TILE_DEPTH - int(HD_LINE), HD_FACE_WIDTH, int(HD_LINE), InkColor(Ink::Black));
    p.fillRect(HD_FACE_WIDTH - int(HD_LINE), 0, int(HD_LINE), HD_TILE_DEPTH, InkColor(Ink::Black));
    return side;
}

// The sizes and file names are plain text here: keep them in step with the HD constants and with
// the names in WriteHdTileSet.
constexpr const char MANIFEST[] =
    "# Velmora HD: the built-in faces drawn again at three times the size.\n"
    "# Written by tile-hd-gen; packed by tanzuri-cli pack-tileset.\n"
    "Version = 200\n"
    "TileWidth = 108\n"
    "TileHeight = 138\n"
    "TileDepth = 18\n"
    "NeedOutline = 0\n"
    "IDB_TILESET = velmora-hd-faces.bmp\n"
    "IDB_BOTTOM = velmora-hd-bottom.bmp\n"
    "IDB_LEFT = velmora-hd-left.bmp\n"
    "Names = Velmora HD\n"
    "Names = Фишки Velmora, нарисованные заново в тройном размере\n";

}  // namespace

HdTileSetPictures DrawHdTileSet() { return {DrawHdFaceSheet(), DrawHdLeftSide(), DrawHdBottomSide()}; }

// Returns an empty string on success, otherwise the path of the first file that failed. Files
// already written stay in place, and the manifest comes last, so a failed picture means no new
// manifest.
QString WriteHdTileSet(const HdTileSetPictures& pictures, const QString& dir) {
    const std::pair<const QImage*, const char*> files[] = {
        {&pictures.faces, "velmora-hd-faces.bmp"},
        {&pictures.left, "velmora-hd-left.bmp"},
        {&pictures.bottom, "velmora-hd-bottom.bmp"},
    };
    for (const auto& [image, name] : files) {
        const QString path = dir + "/" + name;
        if (!WriteImageFile(path, image->convertToFormat(QImage::Format_RGB888), "BMP")) return path;
    }
    const QString manifest = dir + "/velmora-hd.manifest";
    if (!WriteOutputFile(manifest, QByteArray(MANIFEST))) return manifest;
    return {};
}
