/*
 * Paints the four icons with QPainter on a transparent square, except at SMALL_ICON, where each
 * function hands over to its pixel-art counterpart. Three of the icons are built on PaintTile, and
 * the rectangle it returns is where the picture on the tile's face goes. Tile sizes are rounded to
 * whole pixels to keep edges sharp, while the window and the bulb are laid out on a 48-unit grid
 * scaled by u. Later shapes cover earlier ones, so the order of the drawing calls is part of the
 * picture.
 */
#include "tools/assets/icons/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "tools/assets/icons/small_icons.h"
#include "tools/assets/icons/tile_painter.h"

namespace {

QImage Transparent(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the drawings leave much of the square untouched.
    image.fill(Qt::transparent);
    return image;
}

// The tile's face placed in a square icon of the given size, with the depth
// of its sides.
struct TilePlacement {
    QRectF face;
    double depth;
};

// Centres the whole block, face and sides together: the sides take up depth pixels to the left of
// the face and below it. For size 48 and height 40.32 the face is 40 high and 30 wide with depth
// 5; left is 7 + 5 = 12 and top is 2, so the block covers columns 7 to 41 and rows 2 to 46.
TilePlacement CentredTile(int size, double height) {
    const double faceH = std::round(height), faceW = std::round(faceH * 0.76);
    const double depth = std::round(faceH * 0.13);
    const double left = std::round((size - faceW - depth) / 2) + depth;
    const double top = std::round((size - faceH - depth) / 2);
    // Half-pixel coordinates are pixel centres, where a line one pixel wide fills whole pixels
    // instead of blurring over two. Taking 1 off each side keeps such an outline within faceW by
    // faceH pixels.
    return {QRectF(left + 0.5, top + 0.5, faceW - 1, faceH - 1), depth};
}

// The rings are full discs painted from the largest to the smallest, each covering the middle of
// the one before; in another order the big disc would hide the rest. Saving and restoring the
// painter keeps the caller's pen, brush and hints.
void PaintOneDot(QPainter& painter, const QRectF& box) {
    const double r = std::min(box.width(), box.height()) / 2;
    const QPointF c = box.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 70, 210));
    painter.drawEllipse(c, r, r);
    painter.setBrush(QColor(255, 255, 250));
    painter.drawEllipse(c, r * 0.72, r * 0.72);
    painter.setBrush(QColor(0, 140, 60));
    painter.drawEllipse(c, r * 0.56, r * 0.56);
    painter.setBrush(QColor(222, 20, 20));
    painter.drawEllipse(c, r * 0.36, r * 0.36);
    painter.restore();
}

}  // namespace

QImage DrawProgramIcon(int size) {
    if (size == SMALL_ICON) return SmallProgramIcon();
    QImage image = Transparent(size);
    QPainter painter(&image);
    const TilePlacement tile = CentredTile(size, size * 0.84);
    const QRectF inner = PaintTile(painter, tile.face, tile.depth);
    PaintCharacter(
        painter, QStringLiteral("中"),
        inner.adjusted(inner.width() * 0.02, inner.height() * 0.06, -inner.width() * 0.02, -inner.height() * 0.06),
        QColor(214, 18, 18), QColor(130, 0, 0));
    return image;
}

QImage DrawGameIcon(int size) {
    if (size == SMALL_ICON) return SmallGameIcon();
    QImage image = Transparent(size);
    QPainter painter(&image);
    // The back tile goes to the top right and the front one to the bottom left, with depth pixels
    // kept free at the left and below for its sides. At size 32 a face is 19 by 14 with depth 2,
    // which puts the back face at (17.5, 1.5) and the front face at (3.5, 10.5).
    const double faceH = std::round(size * 0.6), faceW = std::round(faceH * 0.76), depth = std::round(faceH * 0.13);
    const QRectF back(size - faceW - 0.5, 0.5 + std::round(size * 0.02), faceW - 1, faceH - 1);
    const QRectF front(depth + 0.5 + std::round(size * 0.02), size - faceH - depth - 0.5, faceW - 1, faceH - 1);
    // Back before front, so that the front tile covers the other where they overlap.
    for (const QRectF& face : {back, front}) {
        const QRectF inner = PaintTile(painter, face, depth);
        const double d = std::min(inner.width(), inner.height());
        PaintOneDot(painter, QRectF(inner.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
    }
    return image;
}

QImage DrawViewIcon(int size) {
    if (size == SMALL_ICON) return SmallViewIcon();
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One unit is a pixel at size 48 and two thirds of a pixel at 32, which is why outlines below
    // are held to at least 1.0.
    const double u = size / 48.0;
    const QRectF frame(2.5 * u, 5.5 * u, 43 * u, 37 * u);
    painter.setPen(QPen(QColor(50, 50, 60), std::max(1.0, u)));
    painter.setBrush(QColor(200, 200, 206));
    painter.drawRoundedRect(frame, 3 * u, 3 * u);
    const QRectF title(frame.left() + 2 * u, frame.top() + 2 * u, frame.width() - 4 * u, 6 * u);
    QLinearGradient bar(title.topLeft(), title.topRight());
    bar.setColorAt(0, QColor(14, 30, 120));
    bar.setColorAt(1, QColor(60, 120, 230));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    painter.drawRect(title);
    painter.setBrush(QColor(230, 230, 236));
    painter.drawRect(QRectF(title.right() - 5 * u, title.top() + 1 * u, 4 * u, 4 * u));
    // Leaves two units on every side: at size 48 the title ends at 13.5, and the view runs from
    // 15.5 to 40.5 inside a frame that ends at 42.5.
    const QRectF view(frame.left() + 2 * u, title.bottom() + 2 * u, frame.width() - 4 * u,
                      frame.bottom() - title.bottom() - 4 * u);
    QLinearGradient sky(view.topLeft(), view.bottomLeft());
    sky.setColorAt(0, QColor(56, 42, 110));
    sky.setColorAt(0.6, QColor(200, 96, 110));
    sky.setColorAt(1, QColor(250, 170, 96));
    painter.setBrush(sky);
    painter.drawRect(view);
    const double faceH = std::round(view.height() * 0.62), faceW = std::round(faceH * 0.76);
    const double depth = std::max(1.0, std::round(faceH * 0.14));
    const double top = std::round(view.bottom() - faceH - depth - 1 * u);
    // The side of the right tile falls on the left tile's place, so the left tile has to be
    // painted last to end up on top.
    for (int i = 1; i >= 0; --i) {  // right to left, as the board paints
        const QRectF face(std::round(view.center().x() - faceW - depth / 2 + i * faceW) + 0.5, top + 0.5, faceW - 1,
                          faceH - 1);
        const QRectF inner = PaintTile(painter, face, depth);
        PaintCharacter(painter, QStringLiteral("中"), inner, QColor(214, 18, 18), QColor(130, 0, 0));
    }
    return image;
}

QImage DrawHintsIcon(int size) {
    if (size == SMALL_ICON) return SmallHintsIcon();
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = size / 48.0;
    const QPointF centre(24 * u, 19 * u);
    const double r = 13 * u;
    // Rays first, so that the glass covers their inner ends.
    painter.setPen(QPen(QColor(255, 196, 0), 2.4 * u, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 7; ++i) {
        // Seven rays 30 degrees apart, from pi to 2 pi. As y grows downwards, these angles lie
        // above the centre: i = 0 points left, 3 straight up and 6 right.
        const double a = std::numbers::pi * (1.0 + i / 6.0);
        const QPointF dir(std::cos(a), std::sin(a));
        painter.drawLine(centre + dir * (r + 3 * u), centre + dir * (r + 8 * u));
    }
    // The gradient starts up and to the left of the bulb's centre, which makes the glass look lit
    // from there.
    QRadialGradient glass(centre - QPointF(4 * u, 4 * u), r * 1.4);
    glass.setColorAt(0, QColor(255, 255, 220));
    glass.setColorAt(0.45, QColor(255, 230, 90));
    glass.setColorAt(1, QColor(230, 160, 0));
    QPainterPath bulb;
    bulb.addEllipse(centre, r, r);
    QPainterPath neck;
    neck.addPolygon(QPolygonF({centre + QPointF(-9 * u, 9 * u), centre + QPointF(9 * u, 9 * u),
                               centre + QPointF(6 * u, 17 * u), centre + QPointF(-6 * u, 17 * u)}));
    painter.setPen(QPen(QColor(120, 80, 0), std::max(1.0, 1.2 * u)));
    painter.setBrush(glass);
    // United into one path, so that a single outline runs round glass and neck; drawn apart, their
    // outlines would cross inside the bulb.
    painter.drawPath(bulb.united(neck).simplified());
    painter.setPen(QPen(QColor(170, 90, 0), 1.4 * u));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(
        QPolygonF({centre + QPointF(-3 * u, 16 * u), centre + QPointF(-3 * u, 4 * u), centre + QPointF(-1 * u, 1 * u),
                   centre + QPointF(1 * u, 4 * u), centre + QPointF(3 * u, 1 * u), centre + QPointF(3 * u, 16 * u)}));
    // The gradient is set in image coordinates and spans 17 to 31 units, just past both edges of
    // the cap drawn from 17.5 to 30.5.
    QLinearGradient metal(QPointF(17 * u, 0), QPointF(31 * u, 0));
    metal.setColorAt(0, QColor(120, 120, 130));
    metal.setColorAt(0.4, QColor(235, 235, 240));
    metal.setColorAt(1, QColor(110, 110, 120));
    painter.setPen(QPen(QColor(50, 50, 60), std::max(1.0, u)));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(17.5 * u, 36 * u, 13 * u, 8 * u), 1.5 * u, 1.5 * u);
    painter.drawLine(QPointF(18 * u, 39 * u), QPointF(30 * u, 39 * u));
    painter.drawLine(QPointF(18 * u, 42 * u), QPointF(30 * u, 42 * u));
    painter.setBrush(QColor(50, 50, 60));
    painter.drawRoundedRect(QRectF(20.5 * u, 44 * u, 7 * u, 2.5 * u), u, u);
    return image;
}
