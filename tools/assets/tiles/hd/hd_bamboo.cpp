// Bamboo: sticks with knobbed ends and a joint in the middle, in the
// built-in set's arrangements at three times the size, drawn as rounded
// stems with an edge line, a body and a shine; the one-bamboo tile is a bird.
#include <QPainterPath>
#include <QTransform>

#include "tools/assets/tiles/arrangements.h"
#include "tools/assets/tiles/hd/hd_faces.h"

namespace {

void Stick(QPainter& p, const StickPlace& s) {
    const qreal x = s.left * HD_SCALE, y = s.top * HD_SCALE, w = s.width * HD_SCALE, h = s.height * HD_SCALE;
    const Tint& inks = s.tint;
    p.save();
    // Shear about the top so the stick leans as the built-in one does.
    p.translate(x, y);
    p.setTransform(QTransform(1, 0, qreal(s.slant) / s.height, 1, 0, 0), true);
    const QPen edge(InkColor(inks.edge), HD_LINE);
    const qreal stem = w - 2 * HD_SCALE, knob = w - HD_LINE;
    p.setPen(edge);
    p.setBrush(InkColor(inks.body));
    p.drawRoundedRect(QRectF((w - stem) / 2, 2, stem, h - 4), stem / 3, stem / 3);
    for (const qreal end : {qreal(HD_LINE / 2), h - 2.5 * HD_SCALE - HD_LINE / 2})
        p.drawRoundedRect(QRectF(HD_LINE / 2, end, knob, 2.5 * HD_SCALE), 3, 3);
    p.drawRoundedRect(QRectF(HD_LINE / 2, h / 2 - 1.5 * HD_SCALE, knob, 3 * HD_SCALE), 3, 3);
    // The shine runs down the left of the stem between the knobs and the joint.
    p.setPen(QPen(InkColor(inks.shine), HD_LINE, Qt::SolidLine, Qt::RoundCap));
    const qreal shineX = (w - stem) / 2 + 2.5;
    p.drawLine(QPointF(shineX, 3.5 * HD_SCALE), QPointF(shineX, h / 2 - 2.5 * HD_SCALE));
    p.drawLine(QPointF(shineX, h / 2 + 2.5 * HD_SCALE), QPointF(shineX, h - 3.5 * HD_SCALE));
    p.restore();
}

}  // namespace

void HdDrawBamboo(QImage& face, int count) {
    QPainter p(&face);
    Smooth(p);
    if (count == 1) HdDrawBird(p);
    for (const StickPlace& stick : StickArrangement(count)) Stick(p, stick);
}
