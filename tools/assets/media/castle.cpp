/*
 * Paints an 800 x 600 picture of a castle between cherry trees with the words GAME OVER across it.
 * Each layer covers the ones before it, from sky, clouds and hills through the castle to blossom,
 * petals and lettering, so the order of calls is the depth of the scene. Positions are fixed
 * picture coordinates, with the castle mirrored about the centre line, while seeded random numbers
 * scatter the details. One generator passes through trees, foreground and petals in turn, so an
 * extra draw in one of them changes everything painted after it.
 */
#include "tools/assets/media/castle.h"

#include "tools/assets/media/seeded_random.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// Half of WIDTH. Other coordinates, such as those of the hills, are written out as numbers, so a
// new picture size means changing those too.
constexpr double CENTRE = 400.0;

const QColor WALL(247, 245, 238);
const QColor WALL_SHADE(214, 214, 216);
const QColor ROOF_LIGHT(92, 108, 124);
const QColor ROOF_DARK(44, 54, 66);
const QColor GOLD(232, 186, 64);

void PaintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 470);
    // The palest blue lies at 470, about where the hills begin.
    sky.setColorAt(0.0, QColor(34, 98, 200));
    sky.setColorAt(0.55, QColor(92, 160, 232));
    sky.setColorAt(1.0, QColor(186, 224, 252));
    p.fillRect(QRect(0, 0, WIDTH, HEIGHT), sky);
}

void PaintCloud(QPainter& p, SeededRandom& random, QPointF centre, double size) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 16; ++i) {
        // Puffs far from the middle sit lower and are smaller, which rounds off the cloud. With
        // size 70, a draw of 1 gives dx = 91, where the rise shrinks to about 7 percent of its
        // range and the radius to 60 percent.
        const double dx = random.Signed() * size * 1.3;
        // The minus sign lets puffs rise only upwards from the centre line, so the cloud keeps a
        // flatter underside.
        const double dy = -std::abs(random.Signed()) * size * 0.45 * (1.0 - std::abs(dx) / (size * 1.4));
        const double r = size * random.Range(0.28, 0.5) * (1.0 - 0.4 * std::abs(dx) / (size * 1.3));
        const QPointF c(centre.x() + dx, centre.y() + dy);
        // The bright spot sits up and to the left of the puff's middle, as if lit from there; the
        // bluish rim shows mostly at the lower right.
        QRadialGradient puff(c + QPointF(-r * 0.25, -r * 0.35), r * 1.3);
        puff.setColorAt(0.0, QColor(255, 255, 255));
        puff.setColorAt(0.6, QColor(246, 249, 255));
        puff.setColorAt(1.0, QColor(200, 216, 238));
        p.setBrush(puff);
        p.drawEllipse(c, r, r);
    }
}

void PaintClouds(QPainter& p) {
    // A generator of its own keeps changes to the clouds from disturbing the trees and petals.
    SeededRandom random(3);
    PaintCloud(p, random, {130, 120}, 70);
    PaintCloud(p, random, {660, 80}, 58);
    PaintCloud(p, random, {520, 190}, 34);
    PaintCloud(p, random, {250, 230}, 28);
}

void PaintDistance(QPainter& p) {
    QPainterPath hills(QPointF(0, 600));
    hills.lineTo(0, 470);
    hills.cubicTo(150, 440, 260, 470, 400, 462);
    hills.cubicTo(540, 452, 660, 430, 800, 458);
    hills.lineTo(800, 600);
    hills.closeSubpath();
    QLinearGradient haze(0, 430, 0, 520);
    haze.setColorAt(0.0, QColor(120, 160, 150));
    haze.setColorAt(1.0, QColor(86, 128, 96));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawPath(hills);
    QLinearGradient lawn(0, 500, 0, 600);
    lawn.setColorAt(0.0, QColor(104, 156, 80));
    lawn.setColorAt(1.0, QColor(60, 110, 52));
    p.setBrush(lawn);
    // The lawn starts at 520, while the stone base reaches down to 532, so the castle stands in
    // the grass rather than on its edge.
    p.drawRect(QRectF(0, 520, WIDTH, 80));
}

// The stone base: battered walls of fitted stones, wider at the foot.
void PaintStoneBase(QPainter& p) {
    // The top is 22 wider on each side than the lowest wall, whose half width is 146, which leaves
    // a ledge of stone.
    const double top = 440, bottom = 532, topHalf = 168, bottomHalf = 214;
    QPainterPath base(QPointF(CENTRE - topHalf, top));
    base.lineTo(CENTRE + topHalf, top);
    base.quadTo(CENTRE + topHalf + 10, bottom - 30, CENTRE + bottomHalf, bottom);
    base.lineTo(CENTRE - bottomHalf, bottom);
    base.quadTo(CENTRE - topHalf - 10, bottom - 30, CENTRE - topHalf, top);
    QLinearGradient stone(CENTRE - bottomHalf, 0, CENTRE + bottomHalf, 0);
    stone.setColorAt(0.0, QColor(128, 124, 116));
    stone.setColorAt(0.5, QColor(170, 164, 152));
    stone.setColorAt(1.0, QColor(118, 114, 108));
    p.setPen(Qt::NoPen);
    p.setBrush(stone);
    p.drawPath(base);

    p.save();
    // Courses and joints are drawn across the full width of the foot; the clip cuts them to the
    // curved sides.
    p.setClipPath(base);
    SeededRandom random(7);
    p.setPen(QPen(QColor(84, 80, 74), 1.2));
    for (double y = top; y < bottom; y += 11) {
        p.drawLine(QPointF(CENTRE - bottomHalf, y), QPointF(CENTRE + bottomHalf, y + random.Signed()));
        // Each course begins at a random offset, so the joints of neighbouring rows do not line
        // up.
        double x = CENTRE - bottomHalf + random.Range(0, 24);
        while (x < CENTRE + bottomHalf) {
            p.drawLine(QPointF(x, y), QPointF(x + random.Signed() * 2, y + 11));
            x += random.Range(16, 30);
        }
    }
    p.restore();
}

// White plaster wall of one storey with rows of barred windows.
void PaintWall(QPainter& p, double top, double bottom, double half, int windows, int rows = 1) {
    QLinearGradient plaster(CENTRE - half, 0, CENTRE + half, 0);
    plaster.setColorAt(0.0, WALL_SHADE);
    plaster.setColorAt(0.35, WALL);
    plaster.setColorAt(1.0, WALL);
    p.setPen(Qt::NoPen);
    p.setBrush(plaster);
    p.drawRect(QRectF(CENTRE - half, top, 2 * half, bottom - top));

    // The wall is split into equal bands, one per row, with the windows starting 42 percent down.
    // The lowest wall, 378 to 440 with two rows, has bands of 31 and windows about 13 high, the
    // first at y = 391. The cap of 16 only matters on taller bands, such as the top storey's 46.
    const double band = (bottom - top) / rows;
    const double height = std::min(16.0, band * 0.42);
    const double step = 2 * half / windows;
    for (int row = 0; row < rows; ++row) {
        const double y = top + band * row + band * 0.42;
        for (int i = 0; i < windows; ++i) {
            // The half step centres each window in its share of the width, leaving equal margins
            // at both ends of the wall.
            const double x = CENTRE - half + step * (i + 0.5);
            const double w = std::min(18.0, step * 0.55);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(58, 58, 66));
            p.drawRect(QRectF(x - w / 2, y, w, height));
            p.setPen(QPen(QColor(150, 150, 150), 1.0));
            for (double bar = x - w / 2 + 3; bar < x + w / 2 - 1; bar += 3.5)
                p.drawLine(QPointF(bar, y + 1), QPointF(bar, y + height - 1));
        }
    }
}

// A hipped roof with eaves that sweep up at the corners.
void PaintRoof(QPainter& p, double eave, double eaveHalf, double ridge, double ridgeHalf) {
    // The corners rise by 35 percent of the roof's height: the top roof, from 168 to 202, lifts
    // them 11.9 above the eave. The eave is straight only from 50 inside each end, so eaveHalf
    // must stay above 50 or the two curves would cross.
    const double lift = (eave - ridge) * 0.35;
    QPainterPath roof(QPointF(CENTRE - eaveHalf - 10, eave - lift));
    roof.quadTo(CENTRE - eaveHalf + 20, eave + 2, CENTRE - eaveHalf + 50, eave + 2);
    roof.lineTo(CENTRE + eaveHalf - 50, eave + 2);
    roof.quadTo(CENTRE + eaveHalf - 20, eave + 2, CENTRE + eaveHalf + 10, eave - lift);
    roof.quadTo(CENTRE + ridgeHalf + 20, ridge + 10, CENTRE + ridgeHalf, ridge);
    roof.lineTo(CENTRE - ridgeHalf, ridge);
    roof.quadTo(CENTRE - ridgeHalf - 20, ridge + 10, CENTRE - eaveHalf - 10, eave - lift);
    roof.closeSubpath();

    QLinearGradient tiles(0, ridge, 0, eave);
    tiles.setColorAt(0.0, ROOF_DARK);
    tiles.setColorAt(0.8, ROOF_LIGHT);
    tiles.setColorAt(1.0, ROOF_DARK);
    p.setPen(QPen(QColor(30, 36, 44), 1.4));
    p.setBrush(tiles);
    p.drawPath(roof);

    p.save();  // rows of round tiles running down the slope
    // The outermost tile rows are straight while the roof's edges curve inwards, so without the
    // clip they would stick out.
    p.setClipPath(roof);
    p.setPen(QPen(QColor(120, 136, 150, 150), 1.0));
    for (double x = -eaveHalf; x <= eaveHalf; x += 5.5) {
        // Scaling x by the ratio of the half widths makes the rows fan out from ridge to eave: on
        // the top roof, x = 86 at the eave meets 38 at the ridge.
        const double top = x * ridgeHalf / eaveHalf;
        p.drawLine(QPointF(CENTRE + top, ridge), QPointF(CENTRE + x, eave + 2));
    }
    p.restore();

    p.setPen(QPen(WALL, 2.2));  // the white plaster under the eave
    p.drawLine(QPointF(CENTRE - eaveHalf + 44, eave + 3.5), QPointF(CENTRE + eaveHalf - 44, eave + 3.5));
    p.setPen(QPen(QColor(36, 42, 50), 3.0, Qt::SolidLine, Qt::RoundCap));  // the ridge
    p.drawLine(QPointF(CENTRE - ridgeHalf, ridge), QPointF(CENTRE + ridgeHalf, ridge));
}

// A triangular gable set into a roof, white inside dark bargeboards.
void PaintGable(QPainter& p, double apexY, double baseY, double half) {
    QPainterPath face(QPointF(CENTRE, apexY));
    face.lineTo(CENTRE + half, baseY);
    face.lineTo(CENTRE - half, baseY);
    face.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(WALL);
    p.drawPath(face);
    p.setPen(QPen(QColor(120, 120, 124), 1.0));
    p.drawLine(QPointF(CENTRE, apexY + 6), QPointF(CENTRE, baseY - 2));
    p.setPen(QPen(ROOF_DARK, 5.0, Qt::SolidLine, Qt::RoundCap));
    // The boards start 8 outside the white face, and their control points lie close under the
    // apex, so both slopes sag inwards and hide the triangle's straight edges.
    QPainterPath barge(QPointF(CENTRE - half - 8, baseY + 2));
    barge.quadTo(CENTRE - half * 0.4, apexY + 6, CENTRE, apexY - 2);
    barge.quadTo(CENTRE + half * 0.4, apexY + 6, CENTRE + half + 8, baseY + 2);
    p.setBrush(Qt::NoBrush);
    p.drawPath(barge);
    p.setPen(QPen(GOLD, 2.0));  // a gilt crest at the apex
    p.setBrush(GOLD);
    p.drawEllipse(QPointF(CENTRE, apexY + 8), 2.5, 2.5);
}

// A curved "cusped" gable over the middle of a roof.
void PaintCurvedGable(QPainter& p, double top, double baseY, double half) {
    QPainterPath arch(QPointF(CENTRE - half, baseY));
    // The control points share the height of the ends they belong to, so the curve leaves the base
    // and reaches the top level, giving a bell shape.
    arch.cubicTo(CENTRE - half * 0.6, baseY, CENTRE - half * 0.5, top, CENTRE, top);
    arch.cubicTo(CENTRE + half * 0.5, top, CENTRE + half * 0.6, baseY, CENTRE + half, baseY);
    arch.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(WALL);
    p.drawPath(arch);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ROOF_DARK, 5.0, Qt::SolidLine, Qt::RoundCap));
    QPainterPath edge(QPointF(CENTRE - half - 6, baseY + 1));
    edge.cubicTo(CENTRE - half * 0.6, baseY, CENTRE - half * 0.5, top - 3, CENTRE, top - 3);
    edge.cubicTo(CENTRE + half * 0.5, top - 3, CENTRE + half * 0.6, baseY, CENTRE + half + 6, baseY + 1);
    p.drawPath(edge);
}

// The gilded fish that guard the ridge ends against fire: head down on the
// ridge, body arched, tail fanned high.
void PaintShachihoko(QPainter& p, double x, double y, bool facingRight) {
    // Multiplying the x offsets by s mirrors the fish, head towards the side it faces. The
    // gradient does not use s, so both fish are lit from the left.
    const double s = facingRight ? 1.0 : -1.0;
    QPainterPath fish(QPointF(x + s * 9, y));
    fish.cubicTo(x + s * 10, y - 8, x + s * 6, y - 16, x, y - 20);
    fish.cubicTo(x - s * 3, y - 23, x - s * 2, y - 28, x + s * 2, y - 33);  // tail fin
    fish.lineTo(x - s * 4, y - 31);
    fish.lineTo(x - s * 7, y - 35);
    fish.cubicTo(x - s * 8, y - 27, x - s * 7, y - 22, x - s * 5, y - 17);
    fish.cubicTo(x - s * 3, y - 10, x - s * 4, y - 4, x - s * 2, y);
    fish.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 10), 1.0));
    QLinearGradient gilt(x - 8, 0, x + 8, 0);
    gilt.setColorAt(0.0, QColor(255, 226, 120));
    gilt.setColorAt(1.0, QColor(196, 140, 30));
    p.setBrush(gilt);
    p.drawPath(fish);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 10));
    p.drawEllipse(QPointF(x + s * 6, y - 5), 1.2, 1.2);  // the eye
}

// The numbers of neighbouring storeys depend on each other. A wall starts 2 above its own eave,
// and its foot goes 8 to 10 below the next ridge, which is 4 wider on each side: the top wall ends
// at 246 with half width 58, the next ridge is at 236 with 62. Moving one storey alone opens gaps.
void PaintCastle(QPainter& p) {
    // Storeys from the top down, so each roof overlaps the wall above it.
    PaintWall(p, 200, 246, 58, 3);
    PaintRoof(p, 202, 86, 168, 38);
    // The fish stand at the ridge's ends, so 38 and 168 must match the roof above, and they face
    // outwards.
    PaintShachihoko(p, CENTRE - 38, 168, false);
    PaintShachihoko(p, CENTRE + 38, 168, true);
    PaintGable(p, 170, 201, 26);

    PaintWall(p, 262, 300, 84, 5);
    PaintRoof(p, 264, 112, 236, 62);
    PaintCurvedGable(p, 240, 263, 34);

    PaintWall(p, 318, 356, 112, 7);
    PaintRoof(p, 320, 142, 292, 88);
    PaintGable(p, 288, 319, 32);

    PaintWall(p, 378, 440, 146, 9, 2);
    PaintRoof(p, 380, 180, 348, 118);
    PaintGable(p, 344, 379, 40);
    PaintStoneBase(p);
}

void PaintBlossom(QPainter& p, SeededRandom& random, QPointF at, double size) {
    static const QColor PINKS[] = {QColor(255, 236, 242), QColor(255, 210, 224), QColor(250, 184, 206),
                                   QColor(240, 150, 182), QColor(255, 246, 250)};
    p.setPen(Qt::NoPen);
    // The 5 is the number of colours in PINKS and must change with it.
    p.setBrush(PINKS[random.Next() % 5]);
    const double turn = random.Unit() * 2 * std::numbers::pi;
    // Five petals, 72 degrees apart, start from a random turn. Each has a radius of half the size
    // and sits 0.55 of the size out, so neighbours overlap and the flower reaches 1.05 times the
    // size.
    for (int petal = 0; petal < 5; ++petal) {
        const double a = turn + petal * 2 * std::numbers::pi / 5;
        p.drawEllipse(QPointF(at.x() + std::cos(a) * size * 0.55, at.y() + std::sin(a) * size * 0.55), size * 0.5,
                      size * 0.5);
    }
    p.setBrush(QColor(214, 84, 120));
    p.drawEllipse(at, size * 0.22, size * 0.22);
}

void PaintBlossomCloud(QPainter& p, SeededRandom& random, QPointF centre, double radius, int flowers,
                       double flowerSize) {
    // Shade first, so the flowers read as a mass of blossom rather than dots.
    QRadialGradient mass(centre, radius);
    mass.setColorAt(0.0, QColor(246, 176, 200, 230));
    mass.setColorAt(0.55, QColor(232, 150, 180, 150));
    // The shade is fully transparent from 0.8 of the radius, which is also the ellipse's half
    // height, so no hard edge shows above or below.
    mass.setColorAt(0.8, QColor(232, 150, 180, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(mass);
    p.drawEllipse(centre, radius, radius * 0.8);
    for (int i = 0; i < flowers; ++i) {
        const double a = random.Unit() * 2 * std::numbers::pi;
        // The square root spreads the flowers evenly over the area. The inner half of the radius
        // holds a quarter of it, and a draw of 0.25 gives exactly half the radius; without the
        // root they would crowd in the middle.
        const double r = std::sqrt(random.Unit()) * radius;
        PaintBlossom(p, random, {centre.x() + std::cos(a) * r, centre.y() + std::sin(a) * r * 0.8},
                     flowerSize * random.Range(0.7, 1.2));
    }
}

void PaintBranch(QPainter& p, QPointF from, QPointF to, double width) {
    QPainterPath branch(from);
    // The control point leaves the midpoint by a share of the branch's height and width, so longer
    // branches bow more. The left trunk, from (40, 610) to (70, 380), bends towards (20.5, 492).
    // The offset is not mirrored, so the right tree's limbs curve differently from the left one's.
    const QPointF bend((from.x() + to.x()) / 2 + (to.y() - from.y()) * 0.15,
                       (from.y() + to.y()) / 2 - (to.x() - from.x()) * 0.1);
    branch.quadTo(bend, to);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(58, 36, 30), width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(branch);
}

// A tree leaning in from the side: a trunk, limbs and clouds of blossom.
void PaintCherryTree(QPainter& p, SeededRandom& random, bool left) {
    // Coordinates are written for the left tree; the right one measures x from the far edge, so 40
    // becomes 760.
    auto at = [left](double x, double y) { return QPointF(left ? x : WIDTH - x, y); };
    PaintBranch(p, at(40, 610), at(70, 380), 26);
    PaintBranch(p, at(70, 390), at(210, 250), 12);
    PaintBranch(p, at(66, 420), at(-10, 250), 12);
    PaintBranch(p, at(150, 300), at(250, 330), 6);
    PaintBranch(p, at(120, 330), at(130, 150), 7);
    PaintBranch(p, at(70, 400), at(190, 440), 8);
    const struct {
        double x, y, r;
    } clouds[] = {
        {20, 240, 70},  {120, 150, 66}, {210, 240, 60}, {60, 330, 60},
        {250, 325, 44}, {180, 420, 46}, {0, 120, 60},   {130, 270, 50},
    };
    // The flower count grows with the radius: 44 gives 79.2, cut to 79. Coming after the branches,
    // the blossom hides most of their ends.
    for (const auto& c : clouds) PaintBlossomCloud(p, random, at(c.x, c.y), c.r, int(c.r * 1.8), 7.5);
}

void PaintForegroundBlossom(QPainter& p, SeededRandom& random) {
    // Nine clouds, from x = 140 to 604, each shifted a little, veil the foot of the castle and the
    // lawn.
    for (double x = 140; x <= 660; x += 58) {
        const double dx = random.Signed() * 14;
        const double dy = random.Signed() * 14;
        PaintBlossomCloud(p, random, {x + dx, 560 + dy}, 50, 70, 7);
    }
}

void PaintFallingPetals(QPainter& p, SeededRandom& random) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 90; ++i) {
        // One draw per statement fixes their order; as arguments of a single call, the compiler
        // could choose it.
        const double x = random.Range(0, WIDTH);
        const double y = random.Range(0, HEIGHT);
        // Half a turn is enough, as an ellipse looks the same after 180 degrees.
        const double turn = random.Range(0, 180);
        const double length = random.Range(2.5, 4.5);
        const double width = random.Range(1.4, 2.4);
        p.save();
        p.translate(x, y);
        p.rotate(turn);
        p.setBrush(QColor(255, 206, 222, 220));
        p.drawEllipse(QPointF(0, 0), length, width);
        p.restore();
    }
}

// The words in gold leaf: dark outline, soft shadow, a metallic sheen.
void PaintGameOver(QPainter& p) {
    QFont font("DejaVu Serif");
    font.setBold(true);
    font.setPixelSize(100);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath text;
    text.addText(0, 0, font, "GAME OVER");
    // Centring uses the measured outline, not the font's metrics, so the visible letters are
    // centred on (400, 300) whatever space the font leaves around them.
    const QRectF bounds = text.boundingRect();
    text.translate(CENTRE - bounds.center().x(), 300 - bounds.center().y());
    const QRectF box = text.boundingRect();

    // The shadow is painted at quarter size, 200 x 150, and enlarged smoothly; the enlargement is
    // what blurs its edges.
    QImage shadow(WIDTH / 4, HEIGHT / 4, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    shadow.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read below.
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        s.scale(0.25, 0.25);
        // Coming after the scaling, the offset counts in full-size units: the shadow falls 7 right
        // and 9 down in the finished picture.
        s.translate(7, 9);
        s.setPen(QPen(QColor(20, 10, 0, 170), 10));
        s.setBrush(QColor(20, 10, 0, 170));
        s.drawPath(text);
    }
    p.drawImage(QRectF(0, 0, WIDTH, HEIGHT),
                shadow.scaled(WIDTH, HEIGHT, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // Half of this 7 wide stroke lies outside the letters. The gold painted next covers the inner
    // half and leaves a dark rim of about 3.
    p.setPen(QPen(QColor(74, 40, 4), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    QLinearGradient gold(0, box.top(), 0, box.bottom());
    gold.setColorAt(0.00, QColor(255, 248, 190));
    gold.setColorAt(0.30, QColor(255, 214, 84));
    // The quick drop from 0.50 to 0.53 makes a sharp dark line across the letters, like a horizon
    // mirrored in polished metal.
    gold.setColorAt(0.50, QColor(222, 160, 28));
    gold.setColorAt(0.53, QColor(190, 124, 12));
    gold.setColorAt(0.80, QColor(244, 196, 70));
    gold.setColorAt(1.00, QColor(255, 236, 150));
    p.setPen(QPen(QColor(255, 240, 180), 1.2));
    p.setBrush(gold);
    p.drawPath(text);
}

}  // namespace

QImage PaintCastleGameOver() {
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    // The image is not filled first, because the sky covers every pixel.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    SeededRandom random(101);
    PaintSky(p);
    PaintClouds(p);
    PaintDistance(p);
    PaintCastle(p);
    PaintCherryTree(p, random, true);
    PaintCherryTree(p, random, false);
    PaintForegroundBlossom(p, random);
    PaintFallingPetals(p, random);
    PaintGameOver(p);
    // Ending the painter here releases the image before it is returned; otherwise the painter
    // would still be active on it at that moment.
    p.end();
    return image;
}
