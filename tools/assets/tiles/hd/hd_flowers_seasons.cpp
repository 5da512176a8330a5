// Flowers and seasons: a figure each with its number in the top-left corner,
// red for the flowers and blue for the seasons, as in the built-in set,
// drawn in curves at three times the size.
#include <QFont>
#include <QFontInfo>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "tools/assets/tiles/hd/hd_faces.h"

namespace {

// Below the number the figure has this box; (0, 0) is its centre.
const QRectF FIGURE_BOX(HD_SAFE_AREA.left(), 12 * HD_SCALE, HD_SAFE_AREA.width(),
                        HD_SAFE_AREA.bottom() - 12 * HD_SCALE);
constexpr qreal PI = std::numbers::pi;

QPen Line(Ink ink, qreal width = HD_LINE) {
    return QPen(InkColor(ink), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Angles are in radians and y grows downwards, so -PI / 2 points up and a growing angle turns
// clockwise on screen.
QPointF Polar(qreal radius, qreal angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

// Five round petals around a gold heart with stamens.
void Blossom(QPainter& p, QPointF at, qreal size) {
    // Neighbouring petal centres lie about 0.65 of size apart while each petal is 1.0 across, so
    // the petals overlap into a closed ring. The heart comes after them to cover the middle. A
    // petal reaches 1.05 times size from the centre, 14.7 pixels for size 14.
    p.setPen(Line(Ink::DarkRed, 1.5));
    p.setBrush(InkColor(Ink::Pink));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(at + Polar(size * 0.55, -PI / 2 + i * 2 * PI / 5), size * 0.5, size * 0.5);
    p.setBrush(InkColor(Ink::Gold));
    p.drawEllipse(at, size * 0.3, size * 0.3);
    p.setPen(Line(Ink::DarkRed, 1.0));
    for (int i = 0; i < 5; ++i) p.drawPoint(at + Polar(size * 0.15, i * 2 * PI / 5));
}

// A pointed leaf from base towards tip, bulging to one side by width.
QPainterPath Leaf(QPointF base, QPointF tip, qreal width) {
    const QPointF along = tip - base;
    const QPointF across(-along.y(), along.x());
    const qreal length = std::hypot(along.x(), along.y());
    // across is as long as along, so dividing by length leaves a vector of exactly width pixels.
    // base and tip must differ, or this divides by zero.
    const QPointF side = across * (width / length);
    QPainterPath leaf;
    leaf.moveTo(base);
    // A quadratic curve reaches only half as far as its control point: width 8 bulges 4 pixels on
    // the right, seen from base to tip, and 2.4 on the left, where the factor is 0.6.
    leaf.quadTo(base + along * 0.5 + side, tip);
    leaf.quadTo(base + along * 0.5 - side * 0.6, base);
    return leaf;
}

// Leaves its own pen and brush set on the painter, so a figure must choose its colours again after
// calling it.
void DrawLeaf(QPainter& p, QPointF base, QPointF tip, qreal width, Ink fill = Ink::Green) {
    p.setPen(Line(Ink::DarkGreen, 1.5));
    p.setBrush(InkColor(fill));
    p.drawPath(Leaf(base, tip, width));
    p.setPen(Line(Ink::LightGreen, 1.0));
    p.drawLine(base + (tip - base) * 0.1, base + (tip - base) * 0.8);
}

void Plum(QPainter& p) {
    QPainterPath branch;
    branch.moveTo(-40, 44);
    branch.cubicTo(-20, 20, -6, 12, 4, -18);
    // A second moveTo starts a side twig in the same path, so both are stroked in one call.
    branch.moveTo(-12, 14);
    branch.cubicTo(8, 8, 22, 0, 34, -6);
    p.setPen(Line(Ink::Brown, 4));
    // The brush still holds the number's ink from DrawNumbered; without this the open curves would
    // be filled with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(branch);
    p.setPen(Line(Ink::Brown, 2));
    p.drawLine(QPointF(-26, 30), QPointF(-36, 18));
    // Blossoms come after the wood so that they cover the ends of the branch: it stops at (4,
    // -18), within the blossom centred at (4, -26).
    Blossom(p, {4, -26}, 14);
    Blossom(p, {-28, 4}, 12);
    Blossom(p, {30, -14}, 10);
    p.setPen(Line(Ink::DarkRed, 1.5));
    p.setBrush(InkColor(Ink::Pink));
    for (const QPointF bud : {QPointF(-36, 16), QPointF(18, 2), QPointF(-8, 26)}) p.drawEllipse(bud, 3.5, 3.5);
}

void OrchidBloom(QPainter& p, QPointF at, qreal size) {
    p.setPen(Line(Ink::Navy, 1.5));
    p.setBrush(InkColor(Ink::SkyBlue));
    for (int i = 0; i < 5; ++i) {
        const qreal angle = -PI / 2 + i * 2 * PI / 5;
        // All five petals start at the centre itself; the blue disc drawn next hides where their
        // points meet.
        p.drawPath(Leaf(at, at + Polar(size, angle), size * 0.35));
    }
    p.setBrush(InkColor(Ink::Blue));
    p.drawEllipse(at, size * 0.28, size * 0.28);
    p.setPen(Qt::NoPen);
    p.setBrush(InkColor(Ink::Gold));
    p.drawEllipse(at, size * 0.14, size * 0.14);
}

void Orchid(QPainter& p) {
    p.setPen(Line(Ink::DarkGreen, 2.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath stems;
    stems.moveTo(0, 44);
    stems.cubicTo(-2, 20, -6, 0, -12, -22);
    stems.moveTo(0, 44);
    stems.cubicTo(8, 24, 18, 10, 24, -2);
    p.drawPath(stems);
    DrawLeaf(p, {-2, 44}, {-42, 10}, 7);
    DrawLeaf(p, {2, 44}, {40, 26}, 6);
    DrawLeaf(p, {0, 44}, {-20, 4}, 5);
    // The blooms sit 2 pixels above the stem ends, (-12, -22) and (24, -2), and are drawn last to
    // cover them.
    OrchidBloom(p, {-12, -24}, 18);
    OrchidBloom(p, {24, -4}, 14);
}

void Chrysanthemum(QPainter& p) {
    p.setPen(Line(Ink::DarkGreen, 3));
    p.drawLine(QPointF(0, 6), QPointF(0, 46));
    DrawLeaf(p, {0, 30}, {-34, 18}, 8);
    DrawLeaf(p, {0, 36}, {32, 24}, 8);
    const QPointF heart(0, -14);
    // The outer ring of 20 petals goes first and the shorter ring of 16 lies over it. Petals start
    // at a quarter of their radius, 7.5 and 5.25 pixels out, so the red disc of radius 8 hides
    // their inner points.
    for (const auto& [radius, count, offset] : {std::tuple{30.0, 20, 0.0}, std::tuple{21.0, 16, 0.1}}) {
        p.setPen(Line(Ink::DarkRed, 1.2));
        p.setBrush(InkColor(Ink::Gold));
        for (int i = 0; i < count; ++i) {
            const qreal angle = offset + i * 2 * PI / count;
            p.drawPath(Leaf(heart + Polar(radius * 0.25, angle), heart + Polar(radius, angle), 3.2));
        }
    }
    p.setPen(Line(Ink::DarkRed, 1.5));
    p.setBrush(InkColor(Ink::Red));
    p.drawEllipse(heart, 8, 8);
    p.setPen(Line(Ink::Gold, 1.5));
    // The brush is still red, so this shows as a gold ring inside the disc.
    p.drawEllipse(heart, 3.5, 3.5);
}

void BambooSprig(QPainter& p) {
    for (const auto& [x, top, width] : {std::tuple{6.0, -46.0, 7.0}, std::tuple{-14.0, -10.0, 6.0}}) {
        p.setPen(Line(Ink::DarkGreen, 1.5));
        p.setBrush(InkColor(Ink::Green));
        // The height is 46 - top, so both stems end at y = 46 whatever their top: 92 pixels for
        // the first, 56 for the second.
        p.drawRoundedRect(QRectF(x - width / 2, top, width, 46 - top), 2, 2);
        p.setPen(Line(Ink::LightGreen, 1.5));
        p.drawLine(QPointF(x - width / 2 + 2, top + 2), QPointF(x - width / 2 + 2, 44));
        p.setPen(Line(Ink::DarkGreen, 2));
        // Joints begin 14 below the top and repeat every 16, stopping short of the foot: y = -32,
        // -16, 0, 16 and 32 on the tall stem, 4, 20 and 36 on the short one.
        for (qreal y = top + 14; y < 44; y += 16)
            p.drawLine(QPointF(x - width / 2 - 1, y), QPointF(x + width / 2 + 1, y));
    }
    DrawLeaf(p, {8, -22}, {40, -36}, 6);
    DrawLeaf(p, {8, -10}, {42, -2}, 6);
    DrawLeaf(p, {4, -30}, {-30, -44}, 6);
    DrawLeaf(p, {-14, 6}, {-44, 0}, 6);
    DrawLeaf(p, {-12, 14}, {-34, 32}, 5);
}

void Sprout(QPainter& p) {
    p.setPen(Line(Ink::DarkGreen, 3));
    p.drawLine(QPointF(0, 16), QPointF(0, -24));
    DrawLeaf(p, {0, -8}, {-34, -26}, 9, Ink::LightGreen);
    DrawLeaf(p, {0, -8}, {34, -26}, 9, Ink::LightGreen);
    DrawLeaf(p, {0, -22}, {-6, -44}, 5, Ink::LightGreen);
    QPolygonF pot({QPointF(-30, 16), QPointF(30, 16), QPointF(24, 46), QPointF(-24, 46)});
    p.setPen(Line(Ink::DarkRed, 2));
    p.setBrush(InkColor(Ink::Brown));
    p.drawPolygon(pot);
    // The rim spans y = 12 to 20 and is drawn last, over the foot of the stem and the upper edge
    // of the pot, both at 16.
    p.setBrush(InkColor(Ink::Red));
    p.drawRoundedRect(QRectF(-33, 12, 66, 8), 2, 2);
}

void Sun(QPainter& p) {
    p.setPen(Line(Ink::DarkRed, 1.5));
    p.setBrush(InkColor(Ink::Gold));
    for (int i = 0; i < 12; ++i) {
        const qreal angle = i * 2 * PI / 12;
        // Long and short rays alternate; the longest, 42, stays within the 48 pixels from the
        // centre to the edge of the figure box.
        const qreal length = i % 2 ? 36 : 42;
        p.drawPolygon(QPolygonF({Polar(26, angle - 0.12), Polar(length, angle), Polar(26, angle + 0.12)}));
    }
    p.drawEllipse(QPointF(0, 0), 24, 24);
    p.setPen(Line(Ink::White, 2.5));
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so this shine
    // runs from 100 to 160 degrees, at the upper left.
    p.drawArc(QRectF(-17, -17, 34, 34), 100 * 16, 60 * 16);
}

void MapleLeaf(QPainter& p) {
    // Five lobes, each a point with two teeth, around a stalk.
    QPolygonF leaf;
    const qreal lobes[] = {-PI / 2, -PI / 2 - 1.1, -PI / 2 + 1.1, -PI / 2 - 2.1, -PI / 2 + 2.1};
    const qreal lengths[] = {44, 38, 38, 26, 26};
    // lobes and lengths share an index and list the middle lobe first, then left and right pairs.
    // The outline has to go round in order, from lower left over the top to lower right, or the
    // polygon would cross itself.
    const int order[] = {3, 1, 0, 2, 4};
    leaf << QPointF(0, 14);
    for (int k : order) {
        const qreal a = lobes[k], l = lengths[k];
        leaf << Polar(l * 0.45, a - 0.32) << Polar(l * 0.72, a - 0.22) << Polar(l * 0.62, a - 0.1) << Polar(l, a)
             << Polar(l * 0.62, a + 0.1) << Polar(l * 0.72, a + 0.22) << Polar(l * 0.45, a + 0.32);
    }
    // The tip is 44 above the origin and the stalk ends 40 below; moving down by 4 makes that 40
    // and 44. The shift is not undone, as DrawNumbered draws nothing after the figure.
    p.translate(0, 4);
    p.setPen(Line(Ink::DarkRed, 2));
    p.setBrush(InkColor(Ink::Red));
    p.drawPolygon(leaf);
    p.setPen(Line(Ink::Gold, 1.5));
    for (int k = 0; k < 5; ++k) p.drawLine(QPointF(0, 4), Polar(lengths[k] * 0.8, lobes[k]));
    p.setPen(Line(Ink::Gold, 2.5));
    p.drawLine(QPointF(0, 4), QPointF(-6, 40));
}

void Snowflake(QPainter& p) {
    for (int i = 0; i < 6; ++i) {
        const qreal a = -PI / 2 + i * PI / 3;
        p.setPen(Line(Ink::Navy, 3));
        p.drawLine(QPointF(0, 0), Polar(42, a));
        p.setPen(Line(Ink::Blue, 2));
        for (const qreal at : {16.0, 28.0}) {
            const qreal branch = at == 16.0 ? 10 : 8;
            // Twigs fork 0.8 radians, about 46 degrees, to either side of the arm, and the outer
            // pair is shorter so the arm tapers.
            p.drawLine(Polar(at, a), Polar(at, a) + Polar(branch, a - 0.8));
            p.drawLine(Polar(at, a), Polar(at, a) + Polar(branch, a + 0.8));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(InkColor(Ink::Blue));
        p.drawEllipse(Polar(42, a), 3, 3);
    }
    QPolygonF hexagon;
    // Corners start at angle 0 while the arms start straight up, so each arm leaves through the
    // middle of a side. Drawn last, the hexagon covers the crossing at the centre.
    for (int i = 0; i < 6; ++i) hexagon << Polar(8, i * PI / 3);
    p.setPen(Line(Ink::Navy, 1.5));
    p.setBrush(InkColor(Ink::SkyBlue));
    p.drawPolygon(hexagon);
}

using Figure = void (*)(QPainter&);
// Both tables are indexed by number - 1, so their order fixes which figure carries which number.
constexpr std::array<Figure, 4> FLOWERS = {Plum, Orchid, Chrysanthemum, BambooSprig};
constexpr std::array<Figure, 4> SEASONS = {Sprout, Sun, MapleLeaf, Snowflake};

void DrawNumbered(QImage& face, Figure figure, int number, Ink numberInk) {
    QPainter p(&face);
    Smooth(p);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9 * HD_SCALE + 2);
    font.setBold(true);
    // Qt quietly substitutes another family for a missing font, so the resolved name is compared
    // and a mismatch stops the drawing.
    if (QFontInfo(font).family() != font.family()) throw std::logic_error("font missing: DejaVu Sans");
    QPainterPath digit;
    digit.addText(0, 0, font, QString::number(number));
    // addText places the text by its baseline; moving the bounding box instead puts the digit's
    // visible top-left corner at (9, 9), whatever its shape.
    digit.translate(HD_SAFE_AREA.topLeft() + QPointF(3, 3) - digit.boundingRect().topLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(InkColor(numberInk));
    p.drawPath(digit);
    p.translate(FIGURE_BOX.center());
    // The clip is given in the moved coordinates, so it must follow the translate. It spans -48 to
    // 48 both ways and keeps a figure off the number and the border.
    p.setClipRect(FIGURE_BOX.translated(-FIGURE_BOX.center()));
    figure(p);
}

}  // namespace

void HdDrawFlower(QImage& face, int number) {
    // Any other number leaves the face as it was, and the check keeps the table index in range.
    if (number < 1 || number > 4) return;
    DrawNumbered(face, FLOWERS[size_t(number - 1)], number, Ink::Red);
}

void HdDrawSeason(QImage& face, int number) {
    if (number < 1 || number > 4) return;
    DrawNumbered(face, SEASONS[size_t(number - 1)], number, Ink::Blue);
}
