/*
 * Draws a mahjong tile and a character to set on it as vector paths, so both suit any icon size.
 * The rectangle the tile painter returns can serve as the character's box; the character must then
 * be painted second, or the face would cover it. Line widths follow the size of the face or box,
 * with a lower limit for small icons.
 */
#include "tools/assets/icons/tile_painter.h"

#include <QFont>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

const QColor OUTLINE(84, 66, 48);
const QColor SIDE_LIT(240, 226, 176);
const QColor SIDE_SHADE(190, 160, 100);
const QColor FACE_TOP(255, 255, 250);
const QColor FACE_BOTTOM(236, 232, 218);

double Radius(const QRectF& face) { return std::min(face.width(), face.height()) * 0.12; }

QPainterPath Rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The face swept down-left by depth: both ends and the band between the
// points where the corners' tangents run at 45 degrees.
QPainterPath Body(const QRectF& face, double depth) {
    // The middle of a corner's arc lies k in from both edges: a 100 by 100 face has r = 12 and k
    // of about 3.5. Starting the band there lets its long edges touch both rounded shapes without
    // a notch.
    const double r = Radius(face), k = r * (1 - std::sqrt(0.5));
    const QPointF topLeft = face.topLeft() + QPointF(k, k);
    const QPointF bottomRight = face.bottomRight() - QPointF(k, k);
    const QPointF shift(-depth, depth);
    QPainterPath band;
    band.addPolygon(QPolygonF({topLeft, topLeft + shift, bottomRight + shift, bottomRight, topLeft}));
    return Rounded(face, r).united(Rounded(face.translated(shift), r)).united(band);
}

}  // namespace

QRectF PaintTile(QPainter& painter, const QRectF& face, double depth) {
    const double line = std::max(1.0, face.width() / 36);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient side(face.bottomLeft(), face.bottomLeft() + QPointF(-depth, depth));
    side.setColorAt(0, SIDE_LIT);
    side.setColorAt(1, SIDE_SHADE);
    painter.setPen(QPen(OUTLINE, line));
    painter.setBrush(side);
    painter.drawPath(Body(face, depth));

    QLinearGradient ivory(face.topLeft(), face.bottomLeft());
    ivory.setColorAt(0, FACE_TOP);
    ivory.setColorAt(1, FACE_BOTTOM);
    painter.setBrush(ivory);
    painter.drawPath(Rounded(face, Radius(face)));
    painter.restore();
    // A face 72 wide has a line of 2, so the inset is 2 + 5.76 = 7.76 on every side.
    const double inset = line + face.width() * 0.08;
    return face.adjusted(inset, inset, -inset, -inset);
}

void PaintCharacter(QPainter& painter, const QString& character, const QRectF& box, QColor ink, QColor edge) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setBold(true);
    font.setPixelSize(100);
    // Qt silently substitutes another font for a missing one; QFontInfo tells which family was
    // really matched.
    if (QFontInfo(font).family() != font.family()) throw std::logic_error("font missing: Noto Sans CJK SC");
    QPainterPath glyph;
    glyph.addText(0, 0, font, character);
    const QRectF bounds = glyph.boundingRect();
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    // Points pass through these calls in reverse: the glyph's centre moves to the origin, is
    // scaled there, then lands on the box's centre.
    QTransform fit;
    fit.translate(box.center().x(), box.center().y());
    fit.scale(scale, scale);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, std::max(0.5, box.width() / 40)));
    painter.setBrush(ink);
    painter.drawPath(fit.map(glyph));
    painter.restore();
}
