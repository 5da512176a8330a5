#include "tools/assets/tiles/tile_sheet.h"

#include <QPainter>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/pixel_art.h"

QPoint FaceSlot(int kind) {
    const int n = kind - 1;
    return {n % kSheetColumns * (kFaceWidth + 1), n / kSheetColumns * (kFaceHeight + 1)};
}

QImage DrawFaceSheet() {
    QImage sheet(kSheetColumns * (kFaceWidth + 1), kSheetRows * (kFaceHeight + 1), QImage::Format_RGB32);
    sheet.fill(InkRgb(Ink::Separator));
    QPainter painter(&sheet);
    for (int kind = 1; kind <= kKindCount; ++kind) painter.drawImage(FaceSlot(kind), DrawFace(kind));
    return sheet;
}

// The board shears the left strip so that its row 0 becomes the slanted top
// edge and column 0 the far edge; the bottom strip's row 5 becomes the lower
// edge and its last column the slanted right end. Those edges are outlined;
// the edges that meet the face are not, since the face has its own border.
QImage DrawLeftSide() {
    QImage side(kTileDepth, kFaceHeight, QImage::Format_RGB32);
    side.fill(InkRgb(Ink::Cream));
    FillRect(side, 0, 0, kTileDepth, 1, Ink::Black);
    FillRect(side, 0, 0, 1, kFaceHeight, Ink::Black);
    return side;
}

QImage DrawBottomSide() {
    QImage side(kFaceWidth, kTileDepth, QImage::Format_RGB32);
    side.fill(InkRgb(Ink::CreamShade));
    FillRect(side, 0, kTileDepth - 1, kFaceWidth, 1, Ink::Black);
    FillRect(side, kFaceWidth - 1, 0, 1, kTileDepth, Ink::Black);
    return side;
}
