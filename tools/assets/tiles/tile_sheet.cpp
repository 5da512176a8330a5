#include "tools/assets/tiles/tile_sheet.h"

#include <QPainter>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/pixel_art.h"

QPoint FaceSlot(int kind) {
    const int n = kind - 1;
    return {n % SHEET_COLUMNS * (FACE_WIDTH + 1), n / SHEET_COLUMNS * (FACE_HEIGHT + 1)};
}

QImage DrawFaceSheet() {
    QImage sheet(SHEET_COLUMNS * (FACE_WIDTH + 1), SHEET_ROWS * (FACE_HEIGHT + 1), QImage::Format_RGB32);
    sheet.fill(InkRgb(Ink::Separator));
    QPainter painter(&sheet);
    for (int kind = 1; kind <= KIND_COUNT; ++kind) painter.drawImage(FaceSlot(kind), DrawFace(kind));
    return sheet;
}

// The board shears the left strip so that its row 0 becomes the slanted top
// edge and column 0 the far edge; the bottom strip's row 5 becomes the lower
// edge and its last column the slanted right end. Those edges are outlined;
// the edges that meet the face are not, since the face has its own border.
QImage DrawLeftSide() {
    QImage side(TILE_DEPTH, FACE_HEIGHT, QImage::Format_RGB32);
    side.fill(InkRgb(Ink::Cream));
    FillRect(side, 0, 0, TILE_DEPTH, 1, Ink::Black);
    FillRect(side, 0, 0, 1, FACE_HEIGHT, Ink::Black);
    return side;
}

QImage DrawBottomSide() {
    QImage side(FACE_WIDTH, TILE_DEPTH, QImage::Format_RGB32);
    side.fill(InkRgb(Ink::CreamShade));
    FillRect(side, 0, TILE_DEPTH - 1, FACE_WIDTH, 1, Ink::Black);
    FillRect(side, FACE_WIDTH - 1, 0, 1, TILE_DEPTH, Ink::Black);
    return side;
}
