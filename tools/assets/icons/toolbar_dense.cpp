/*
 * Draws the toolbar pictures as smooth shapes and supplies a palette suited to their blended
 * edges. Every picture function works in the small strip's 16 x 15 units; the strip function
 * moves, scales and clips the painter before calling it, so none of them knows its place in the
 * strip. Pictures layer their shapes from back to front and set pen and brush as they go, relying
 * on the caller to restore the painter. The palette starts from the small strip's colours, whose
 * first entry must be the button face.
 */
#include "tools/assets/icons/toolbar_dense.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <functional>

#include "tools/assets/icons/toolbar.h"

namespace {

// The small strip's colours, by name.
const QColor FACE(192, 192, 192), INK(0, 0, 0), GREY(128, 128, 128), LIGHT(224, 224, 224), PAPER(255, 255, 255),
    SIDE(238, 222, 168), SIDE_DARK(178, 152, 96), RED(224, 16, 16), DARK_RED(128, 0, 0), BLUE(24, 88, 232),
    NAVY(0, 0, 128), SKY(128, 184, 255), YELLOW(255, 216, 72), OCHRE(176, 120, 0), GREEN(0, 144, 32), DARK(64, 64, 64);

QPen Outline(const QColor& colour = INK, qreal width = 0.75) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A line of the picture, drawn with round ends and no fill.
void Stroke(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

// A tile seen from the front, its sides to the left and below, face in `face`.
void Tile(QPainter& p, const QRectF& face) {
    const qreal depth = 2;
    // The outline runs down the left side, along the bottom and back through the face's own
    // corners, leaving an L-shaped strip 2 units deep.
    const QPolygonF side({face.topLeft(),
                          {face.left() - depth, face.top() + depth},
                          {face.left() - depth, face.bottom() + depth},
                          {face.right() - depth, face.bottom() + depth},
                          face.bottomRight(),
                          face.bottomLeft()});
    // The gradient spans just the strip below the face. Above its start Qt extends the first
    // colour, so the left side stays light down to the face's bottom edge.
    QLinearGradient shade(face.bottomLeft(), face.bottomLeft() + QPointF(0, depth));
    shade.setColorAt(0, SIDE);
    shade.setColorAt(1, SIDE_DARK);
    p.setPen(Outline(SIDE_DARK, 0.5));
    p.setBrush(shade);
    p.drawPolygon(side);
    p.setPen(Outline());
    p.setBrush(PAPER);
    p.drawRoundedRect(face, 1, 1);
}

// An arrow's head at `tip`, pointing `heading` degrees clockwise from the right.
void ArrowHead(QPainter& p, QPointF tip, qreal heading, qreal size, const QColor& colour) {
    // The origin lies inside the head: the point reaches size beyond `tip`, and the back sits 0.6
    // of size behind it. In Replay, 5.6 with size 2.3 and heading 180 puts the point at x = 3.3
    // and the back at about 7.
    QPainterPath head;
    head.moveTo(size, 0);
    head.lineTo(-size * 0.6, size * 0.8);
    head.lineTo(-size * 0.6, -size * 0.8);
    head.closeSubpath();
    p.save();
    p.translate(tip);
    // With y growing downwards, a positive angle turns clockwise: 0 points right, 180 left.
    p.rotate(heading);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
    p.restore();
}

void NewGame(QPainter& p) {
    Tile(p, {4.5, 0.5, 10, 12});
    QPainterPath ring;
    ring.addEllipse(QPointF(9.5, 6.5), 2.6, 2.6);
    Stroke(p, ring, RED, 1.6);
}

void Replay(QPainter& p) {
    Tile(p, {4.5, 0.5, 10, 12});
    p.setPen(QPen(RED, 1.6, Qt::SolidLine, Qt::RoundCap));
    // The line stops at 7.6, but its round cap reaches 0.8 further, to 6.8, and so tucks under the
    // back of the head.
    p.drawLine(QPointF(12.6, 6.5), QPointF(7.6, 6.5));
    ArrowHead(p, {5.6, 6.5}, 180, 2.3, RED);
}

void Load(QPainter& p) {
    p.setPen(Outline());
    p.setBrush(OCHRE);  // the folder's back with its tab
    p.drawPolygon(QPolygonF({{0.5, 12.5}, {0.5, 4.8}, {1.3, 4.2}, {4.2, 4.2}, {5, 5.2}, {11.5, 5.2}, {11.5, 12.5}}));
    p.setBrush(YELLOW);  // the open flap
    p.drawPolygon(QPolygonF({{0.5, 12.5}, {3, 7.8}, {14.8, 7.8}, {12, 12.5}}));
    QPainterPath arrow;
    arrow.moveTo(7.5, 4.5);
    arrow.cubicTo(7.8, 2, 10, 1.6, 12.4, 2.6);
    Stroke(p, arrow, GREEN, 1.3);
    ArrowHead(p, {14.2, 3.6}, 35, 1.9, GREEN);
}

void Save(QPainter& p) {
    const QRectF body(0.5, 0.5, 15, 13);
    p.setPen(Outline());
    p.setBrush(NAVY);
    p.drawRoundedRect(body, 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(SKY);
    p.drawRect(QRectF(1.2, 1.2, 0.9, 11.6));  // light on the left edge
    p.setPen(Outline(GREY, 0.5));
    p.setBrush(PAPER);
    p.drawRect(QRectF(2.5, 1, 9.5, 5));  // the label
    p.setPen(QPen(GREY, 0.7));
    for (const qreal y : {2.4, 3.7, 5.0}) p.drawLine(QPointF(3.5, y), QPointF(11, y));
    p.setPen(Outline(DARK, 0.5));
    p.setBrush(LIGHT);
    p.drawRect(QRectF(4, 8.3, 8, 5.2));  // the metal shutter
    p.setPen(Qt::NoPen);
    p.setBrush(DARK);
    p.drawRect(QRectF(6, 9.2, 1.6, 3.3));
    p.setBrush(BLUE);
    p.drawRect(QRectF(12.6, 1.2, 2.2, 5));
}

// Two tiles, the front one lower left, for the help buttons.
void TwoTiles(QPainter& p) {
    // The rear tile comes first, so the front one hides its lower left part.
    Tile(p, {9.5, 0.5, 6, 7});
    Tile(p, {3.5, 3.5, 8, 9.5});
}

void Hint(QPainter& p) {
    TwoTiles(p);
    QPainterPath hook;
    hook.moveTo(5.4, 6.0);
    hook.cubicTo(5.4, 4.2, 9.6, 4.2, 9.6, 6.0);
    hook.cubicTo(9.6, 7.4, 7.5, 7.4, 7.5, 9.2);
    Stroke(p, hook, BLUE, 1.3);
    p.setPen(Qt::NoPen);
    p.setBrush(BLUE);
    p.drawEllipse(QPointF(7.5, 11.1), 0.8, 0.8);
}

void Undo(QPainter& p) {
    TwoTiles(p);
    QPainterPath turn;
    turn.moveTo(6.2, 5.6);
    turn.lineTo(8.6, 5.6);
    turn.cubicTo(10.2, 5.6, 10.2, 10.6, 8.2, 10.6);
    Stroke(p, turn, BLUE, 1.3);
    ArrowHead(p, {4.6, 5.6}, 180, 1.9, BLUE);
}

void Speaker(QPainter& p) {
    QLinearGradient shade(QPointF(1.5, 0), QPointF(7.5, 0));
    shade.setColorAt(0, PAPER);
    shade.setColorAt(1, GREY);
    p.setPen(Outline());
    p.setBrush(shade);
    p.drawPolygon(QPolygonF({{1.5, 5.5}, {4.5, 5.5}, {7.5, 1.8}, {7.5, 12.8}, {4.5, 9.5}, {1.5, 9.5}}));
}

void Sound(QPainter& p) {
    Speaker(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(BLUE, 1.0, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so each wave
    // spans 50 degrees below to 50 above the horizontal. The centre is the middle of the speaker's
    // mouth, x = 7.5, halfway between 1.8 and 12.8.
    for (const qreal r : {2.6, 4.6, 6.6}) p.drawArc(QRectF(7.5 - r, 7.3 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
}

void NoSound(QPainter& p) {
    Speaker(p);
    p.setPen(QPen(RED, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.6, 5.4), QPointF(13.6, 9.4));
    p.drawLine(QPointF(13.6, 5.4), QPointF(9.6, 9.4));
}

// The order must match the small strip's pictures, since a picture's index decides its place in
// the strip. A missing entry would still compile, leaving an empty function that throws when
// called.
const std::array<std::function<void(QPainter&)>, TOOLBAR_IMAGE_COUNT> PICTURES = {
    NewGame, Replay, Load, Save, Hint, Undo, Sound, NoSound,
};

// Step 0 would give a and step `steps` would give b. Integer division drops the fraction: 255
// towards 192 at step 4 of 8 is 1788 / 8 = 223.
QRgb Blend(QRgb a, QRgb b, int step, int steps) {
    const auto mix = [&](int x, int y) { return (x * (steps - step) + y * step) / steps; };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

}  // namespace

QImage DrawDenseToolbarStrip() {
    const int width = TOOLBAR_IMAGE_WIDTH * DENSE_TOOLBAR_SCALE, height = TOOLBAR_HEIGHT * DENSE_TOOLBAR_SCALE;
    QImage strip(width * TOOLBAR_IMAGE_COUNT, height, QImage::Format_RGB32);
    strip.fill(FACE);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < PICTURES.size(); ++i) {
        p.save();
        // The move precedes the scaling, so it counts in strip pixels: picture 2 starts at x = 64.
        // Restoring after each picture keeps the moves from adding up.
        p.translate(int(i) * width, 0);
        p.scale(DENSE_TOOLBAR_SCALE, DENSE_TOOLBAR_SCALE);
        // Set after scaling, the clip is in picture units and keeps strokes out of the
        // neighbouring picture.
        p.setClipRect(QRectF(0, 0, TOOLBAR_IMAGE_WIDTH, TOOLBAR_HEIGHT));
        PICTURES[i](p);
        p.restore();
    }
    return strip;
}

std::vector<QRgb> DenseToolbarPalette() {
    const std::vector<QRgb> inks = ToolbarPalette();  // the button face first
    std::vector<QRgb> palette = inks;
    constexpr int STEPS = 8;
    // Steps 1 to 7 leave out both ends, which are already among the inks. That makes 16 + 2 * 16 *
    // 7 = 240 entries, some of them equal, such as the button face blended with itself.
    for (const QRgb towards : {inks[0], qRgb(0, 0, 0)})
        for (const QRgb ink : inks)
            for (int step = 1; step < STEPS; ++step) palette.push_back(Blend(ink, towards, step, STEPS));
    // Black fills the last 16 places.
    palette.resize(256, qRgb(0, 0, 0));
    return palette;
}
