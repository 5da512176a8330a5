// The one-bamboo tile's peacock on a bamboo perch, its tail sweeping down to
// the right, as in the built-in set, drawn in curves at three times the size.
#include <QPainterPath>

#include <cmath>

#include "tools/assets/tiles/hd/hd_faces.h"

namespace {

// Built-in pixels to face pixels, offset by the safe corner the sprite starts at.
QPointF At(qreal x, qreal y) { return QPointF((2 + x) * HD_SCALE, (2 + y) * HD_SCALE); }

void Feather(QPainter& p, QPointF from, QPointF to) {
    p.setPen(QPen(InkColor(Ink::DarkGreen), 1.5));
    p.drawLine(from, to);
    p.setPen(QPen(InkColor(Ink::Black), 1.0));
    p.setBrush(InkColor(Ink::Gold));
    p.drawEllipse(to, 5.0, 6.0);
    p.setBrush(InkColor(Ink::Blue));
    p.drawEllipse(to, 3.2, 4.0);
    p.setPen(Qt::NoPen);
    p.setBrush(InkColor(Ink::SkyBlue));
    p.drawEllipse(to, 1.3, 1.6);
}

}  // namespace

void HdDrawBird(QPainter& p) {
    const QPen outline(InkColor(Ink::Black), HD_LINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    // The tail first, under the body: a green sweep with eye feathers.
    QPainterPath tail;
    tail.moveTo(At(10, 11));
    tail.cubicTo(At(22, 12), At(30, 24), At(29, 40));
    tail.lineTo(At(24, 40));
    tail.cubicTo(At(20, 28), At(14, 22), At(7, 19));
    tail.closeSubpath();
    p.setPen(outline);
    p.setBrush(InkColor(Ink::Green));
    p.drawPath(tail);
    p.setPen(QPen(InkColor(Ink::LightGreen), 1.5));
    for (int i = 0; i < 5; ++i) {
        const qreal t = 0.2 + 0.15 * i;
        p.drawLine(At(12 + 10 * t, 15 + 6 * t), At(14 + 13 * t, 18 + 21 * t));
    }
    Feather(p, At(20, 22), At(23.5, 26.5));
    Feather(p, At(23, 30), At(26.5, 34));
    Feather(p, At(17, 15), At(20.5, 18));

    // The body: a red breast under a blue wing with dark bars.
    QPainterPath body;
    body.moveTo(At(5, 7));
    body.cubicTo(At(1, 10), At(1, 16), At(5, 19));
    body.cubicTo(At(10, 22), At(18, 22), At(21, 18));
    body.cubicTo(At(19, 13), At(13, 11), At(12, 7));
    body.cubicTo(At(11, 4), At(7, 4), At(5, 7));
    p.setPen(outline);
    p.setBrush(InkColor(Ink::Red));
    p.drawPath(body);
    QPainterPath wing;
    wing.moveTo(At(8, 12));
    wing.cubicTo(At(12, 11), At(18, 13), At(20, 18));
    wing.cubicTo(At(15, 20), At(10, 18), At(8, 12));
    p.setBrush(InkColor(Ink::Blue));
    p.drawPath(wing);
    p.setPen(QPen(InkColor(Ink::Navy), 1.5));
    for (int i = 0; i < 4; ++i) p.drawLine(At(10 + 2.5 * i, 13.5 + 0.3 * i), At(11.5 + 2.5 * i, 16 + 0.6 * i));

    // Head: green with an eye, a gold beak and a red crest.
    p.setPen(outline);
    p.setBrush(InkColor(Ink::Green));
    p.drawEllipse(At(8, 6), 4.5 * HD_SCALE, 3.5 * HD_SCALE);
    QPainterPath beak;
    beak.moveTo(At(4, 5.5));
    beak.lineTo(At(0.7, 7));
    beak.lineTo(At(4, 8.5));
    beak.closeSubpath();
    p.setBrush(InkColor(Ink::Gold));
    p.drawPath(beak);
    p.setBrush(InkColor(Ink::White));
    p.drawEllipse(At(6.5, 5.5), 3.0, 3.0);
    p.setPen(Qt::NoPen);
    p.setBrush(InkColor(Ink::Black));
    p.drawEllipse(At(6.3, 5.6), 1.5, 1.5);
    p.setPen(QPen(InkColor(Ink::DarkRed), 1.5));
    p.setBrush(InkColor(Ink::Red));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(At(8 + i, 2.8), At(8.5 + 1.6 * i, 1.2));
        p.drawEllipse(At(8.5 + 1.6 * i, 1.2), 1.8, 1.8);
    }

    // Legs down to the perch, and the perch: a bamboo stem with a joint.
    p.setPen(QPen(InkColor(Ink::Gold), HD_LINE, Qt::SolidLine, Qt::RoundCap));
    for (const qreal x : {11.5, 14.5}) {
        p.drawLine(At(x, 21), At(x, 28));
        p.drawLine(At(x, 28), At(x - 1, 29));
        p.drawLine(At(x, 28), At(x + 1, 29));
    }
    p.setPen(QPen(InkColor(Ink::DarkGreen), HD_LINE));
    p.setBrush(InkColor(Ink::Green));
    p.drawRoundedRect(QRectF(At(0.5, 28.5), At(18, 31.5)), 4, 4);
    p.setPen(QPen(InkColor(Ink::LightGreen), HD_LINE, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(At(1.8, 29.4), At(16.5, 29.4));
    p.setPen(QPen(InkColor(Ink::DarkGreen), HD_LINE));
    for (const qreal x : {6.0, 13.0}) p.drawLine(At(x, 28.5), At(x, 31.5));
}
