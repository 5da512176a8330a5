/*
 * Paints the blank bordered face and hands it, with the drawing functions for the suits, winds,
 * dragons, flowers and seasons, to DrawFaceWith as one table.
 */
#include "tools/assets/tiles/hd/hd_faces.h"

#include <QPainterPath>

#include "tools/assets/tiles/faces.h"

// White, a black border and corners cut diagonally, as the built-in face;
// the corners outside the cut are the tile's cream.
QImage HdBlankFace() {
    QImage face(HD_FACE_WIDTH, HD_FACE_HEIGHT, QImage::Format_RGB32);
    face.fill(InkColor(Ink::Cream));
    QPainter p(&face);
    Smooth(p);
    constexpr qreal bevel = 2.5 * HD_SCALE;
    // A pen is centred on its path, so the path is inset by half the line, 1 pixel: it runs from 1
    // to 107 across, and the border covers columns 0 and 1.
    const qreal h = HD_LINE / 2, r = HD_FACE_WIDTH - h, b = HD_FACE_HEIGHT - h;
    QPainterPath outline;
    outline.moveTo(h + bevel, h);
    outline.lineTo(r - bevel, h);
    outline.lineTo(r, h + bevel);
    outline.lineTo(r, b - bevel);
    outline.lineTo(r - bevel, b);
    outline.lineTo(h + bevel, b);
    outline.lineTo(h, b - bevel);
    outline.lineTo(h, h + bevel);
    outline.closeSubpath();
    p.setPen(QPen(InkColor(Ink::Black), HD_LINE, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(InkColor(Ink::White));
    p.drawPath(outline);
    return face;
}

QImage HdDrawFace(int kind) {
    // Entries go by position, and several share a signature, so two swapped ones would still
    // compile.
    constexpr FaceArt art{HdBlankFace,     HdDrawDots,        HdDrawBamboo, HdDrawCharacters, HdDrawWind,
                          HdDrawRedDragon, HdDrawGreenDragon, HdDrawFlower, HdDrawSeason};
    return DrawFaceWith(art, kind);
}
