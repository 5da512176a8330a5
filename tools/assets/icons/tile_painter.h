// A mahjong tile as the board shows it, in smooth vector drawing for icons:
// an ivory face with rounded corners raised above its sides, which slant
// down to the left.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

// Paints the sides and the face; face is the face's rectangle, depth how far
// the sides reach down and to the left. Returns the face's inner rectangle,
// where a mark goes.
QRectF PaintTile(QPainter& painter, const QRectF& face, double depth);

// One Chinese character filling most of box, in ink with a darker edge.
void PaintCharacter(QPainter& painter, const QString& character, const QRectF& box, QColor ink, QColor edge);
