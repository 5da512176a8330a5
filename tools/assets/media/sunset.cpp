/*
 * Paints an 800 × 600 evening lake from back to front, each layer covering parts of the earlier
 * ones: sky, clouds, birds, sun, hills, trees, water and reeds. The outlines of the hills and
 * trees are built once, filled above the shore and then handed to the water, which draws them
 * again mirrored, so reflection and shore match. Layers with scattered shapes seed their own
 * generator, so a change in one leaves the others as they were, but within a layer the order and
 * number of draws decide every later shape.
 */
#include "tools/assets/media/sunset.h"

#include "tools/assets/media/seeded_random.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// The waterline shared by sky, trees, water and mirror. The ridge of the hills, the clouds and the
// sun use fixed coordinates and do not follow when this moves.
constexpr double SHORE = 372.0;  // where the far shore meets the water
const QPointF SUN(470.0, 322.0);
constexpr double SUN_RADIUS = 44.0;

void PaintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, SHORE);
    sky.setColorAt(0.00, QColor(24, 22, 66));
    sky.setColorAt(0.28, QColor(68, 44, 108));
    sky.setColorAt(0.52, QColor(168, 72, 110));
    sky.setColorAt(0.72, QColor(236, 118, 70));
    sky.setColorAt(0.88, QColor(255, 172, 78));
    sky.setColorAt(1.00, QColor(255, 208, 120));
    // The image is not cleared first, so sky and water together must cover every pixel. The sky
    // runs one row past SHORE and the water is painted over that row, which leaves no seam.
    p.fillRect(QRectF(0, 0, WIDTH, SHORE + 1), sky);

    SeededRandom random(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 36; ++i) {  // the first stars, only where it is dark enough
        // The power crowds the stars towards the top: a draw of 0.5 gives y of about 37 instead of
        // 65. Dividing by 140 below, not 130, keeps the lowest stars faintly visible, with an
        // alpha of about 14.
        const double y = std::pow(random.Unit(), 1.8) * 130.0;
        const double x = random.Range(0, WIDTH);
        const double size = random.Range(0.6, 1.5);
        p.setBrush(QColor(255, 250, 235, int(200 * (1.0 - y / 140.0))));
        p.drawEllipse(QPointF(x, y), size, size);
    }

    QRadialGradient glow(SUN, 360);
    glow.setColorAt(0.00, QColor(255, 236, 170, 230));
    glow.setColorAt(0.18, QColor(255, 196, 110, 150));
    glow.setColorAt(0.45, QColor(250, 130, 80, 60));
    glow.setColorAt(1.00, QColor(240, 100, 90, 0));
    p.fillRect(QRectF(0, 0, WIDTH, SHORE + 1), glow);
}

// A long streak of cloud lit from below by the low sun.
void PaintCloud(QPainter& p, SeededRandom& random, QPointF centre, double length, double thickness, QColor shade,
                QColor lit) {
    // The gradient is fixed to the cloud's position, not to each ellipse, so all puffs share one
    // light: shade down to just below the centre line, then brightening towards the lower edge.
    QLinearGradient light(0, centre.y() - thickness, 0, centre.y() + thickness);
    light.setColorAt(0.0, shade);
    light.setColorAt(0.55, shade);
    light.setColorAt(1.0, lit);
    p.setBrush(light);
    p.setPen(Qt::NoPen);
    const int puffs = 8 + int(length / 25.0);
    for (int i = 0; i < puffs; ++i) {
        // Puffs are thickest in the middle and taper to 0.4 of the height at the ends. As w is a
        // radius of up to 0.35 of the length, a cloud can reach 0.85 of its length from the
        // centre, not just half.
        const double along = random.Signed() * length * 0.5;
        const double fade = 1.0 - std::abs(along) / (length * 0.5);
        const double w = length * random.Range(0.15, 0.35);
        const double h = thickness * (0.4 + 0.6 * fade) * random.Range(0.6, 1.0);
        p.drawEllipse(QPointF(centre.x() + along, centre.y() + random.Signed() * thickness * 0.2), w, h);
    }
}

void PaintClouds(QPainter& p) {
    // One generator serves both lists. A streak's length sets its number of puffs, 19 for a length
    // of 280, and so how many draws it takes; editing one streak reshapes those after it.
    SeededRandom random(17);
    struct Streak {
        double x, y, length, thickness;
    };
    const Streak high[] = {{150, 70, 280, 14}, {610, 52, 320, 12}, {420, 118, 240, 10}, {720, 150, 200, 9}};
    for (const Streak& c : high)
        PaintCloud(p, random, {c.x, c.y}, c.length, c.thickness, QColor(86, 56, 112, 200), QColor(226, 120, 140, 210));
    const Streak low[] = {
        {110, 205, 280, 10}, {330, 240, 220, 8}, {640, 226, 300, 10}, {560, 268, 240, 6}, {200, 288, 200, 5}};
    for (const Streak& c : low)
        PaintCloud(p, random, {c.x, c.y}, c.length, c.thickness, QColor(170, 80, 96, 210), QColor(255, 196, 120, 230));
}

// The disc ends at y = 366, just above the shore at 372. The hills and trees are painted later and
// cover its lower part, so it must come before them.
void PaintSun(QPainter& p) {
    QRadialGradient disc(SUN, SUN_RADIUS);
    disc.setColorAt(0.0, QColor(255, 253, 236));
    disc.setColorAt(0.7, QColor(255, 240, 180));
    disc.setColorAt(1.0, QColor(255, 214, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(SUN, SUN_RADIUS, SUN_RADIUS);
}

void PaintBirds(QPainter& p) {
    p.setPen(QPen(QColor(40, 24, 40, 220), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF birds[] = {{248, 168}, {268, 178}, {236, 186}, {290, 160}};
    for (QPointF b : birds) {
        QPainterPath wing;
        wing.moveTo(b.x() - 7, b.y() - 2);
        wing.quadTo(b.x() - 3, b.y() - 4, b.x(), b.y());
        wing.quadTo(b.x() + 3, b.y() - 4, b.x() + 7, b.y() - 2);
        p.drawPath(wing);
    }
}

// Far hills in the haze, then the dark woods of the far shore.
QPainterPath Hills() {
    // Starts and ends on SHORE, so the mirrored copy in PaintWater joins the hills at the
    // waterline.
    QPainterPath hills(QPointF(0, SHORE));
    hills.lineTo(0, 330);
    hills.cubicTo(120, 300, 220, 336, 320, 322);
    hills.cubicTo(420, 308, 560, 318, 640, 328);
    hills.cubicTo(700, 318, 760, 306, 800, 316);
    hills.lineTo(800, SHORE);
    hills.closeSubpath();
    return hills;
}

QPainterPath TreeLine() {
    SeededRandom random(29);
    QPainterPath trees;
    trees.setFillRule(Qt::WindingFill);  // overlapping crowns must not cut holes
    // An unbroken strip of undergrowth closes the gaps between trunks, whatever the spacing of the
    // trees.
    trees.addRect(QRectF(0, SHORE - 14, WIDTH, 15));
    double x = -10;
    while (x < WIDTH + 10) {
        const bool conifer = random.Unit() < 0.6;
        // Lower near the sun so it sits in a gap between taller stands.
        const double nearSun = std::exp(-std::pow((x - SUN.x()) / 70.0, 2));
        // At the sun's centre the factor is 0.55, so trees are about 14 to 35 high instead of 26
        // to 64; 70 pixels to either side it is already 0.83.
        const double height = random.Range(26, 64) * (1.0 - 0.45 * nearSun);
        if (conifer) {
            const double w = height * random.Range(0.26, 0.36);
            QPainterPath tree(QPointF(x, SHORE - height));
            const int tiers = 4;
            for (int t = 1; t <= tiers; ++t) {  // ragged tiers of branches down the right side
                const double y = SHORE - height + height * t / tiers;
                // Each tier adds two points, out to a branch tip and back to a notch: 0.275 w and
                // 0.1375 w for the first. The notches get shallower downwards, and the last tier
                // simply widens, from 0.5 w to 0.55 w.
                tree.lineTo(x + w * 0.3 * t / tiers + w * 0.2, y - height * 0.08);
                tree.lineTo(x + w * t / tiers * 0.55, y - height * 0.05);
            }
            tree.lineTo(x + w * 0.6, SHORE);
            tree.lineTo(x - w * 0.6, SHORE);
            // Back up the left side with the tiers reversed and the two points of each swapped, so
            // that the outline goes round once without crossing itself.
            for (int t = tiers; t >= 1; --t) {
                const double y = SHORE - height + height * t / tiers;
                tree.lineTo(x - w * t / tiers * 0.55, y - height * 0.05);
                tree.lineTo(x - w * 0.3 * t / tiers - w * 0.2, y - height * 0.08);
            }
            tree.closeSubpath();
            trees.addPath(tree);
            x += w * random.Range(0.6, 1.0);
        } else {
            const double r = height * random.Range(0.28, 0.38);
            for (int puff = 0; puff < 5; ++puff) {
                // Every draw has its own statement because C++ leaves the evaluation order of
                // function arguments open, and another order would give another picture.
                const double dx = random.Signed() * r * 0.8;
                const double dy = random.Unit() * r;
                const double rx = r * random.Range(0.6, 0.9);
                const double ry = r * random.Range(0.6, 0.9);
                trees.addEllipse(QPointF(x + dx, SHORE - height + r + dy), rx, ry);
            }
            // Fills the space beneath the crown down to the shore. With r at most 0.38 of the
            // height, the rectangle keeps at least 0.43 of it.
            trees.addRect(QRectF(x - r, SHORE - height + r * 1.5, 2 * r, height - r * 1.5));
            x += r * random.Range(1.0, 1.6);
        }
    }
    return trees.simplified();
}

void PaintWater(QPainter& p, const QPainterPath& hills, const QPainterPath& trees) {
    QLinearGradient water(0, SHORE, 0, HEIGHT);
    water.setColorAt(0.00, QColor(246, 168, 96));
    water.setColorAt(0.12, QColor(214, 112, 88));
    water.setColorAt(0.40, QColor(120, 56, 96));
    water.setColorAt(1.00, QColor(22, 20, 52));
    p.fillRect(QRectF(0, SHORE, WIDTH, HEIGHT - SHORE), water);

    // The far shore mirrored, squashed a little by the ripples.
    QTransform mirror;
    // The last call acts on a point first: shift the shore to 0, flip and squash, shift back. A
    // tree top 50 above the shore lands 40 below it.
    mirror.translate(0, SHORE);
    mirror.scale(1.0, -0.8);
    mirror.translate(0, -SHORE);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 60, 80, 110));
    p.drawPath(mirror.map(hills));
    p.setBrush(QColor(16, 10, 22, 215));
    p.drawPath(mirror.map(trees));

    // The sun's path on the water: short bright streaks, wider and sparser nearer the viewer.
    SeededRandom random(41);
    for (int i = 0; i < 150; ++i) {
        // The power gathers the streaks near the shore: a draw of 0.5 gives a depth of 0.33 and y
        // of about 450. Multiplying two draws for x crowds them towards the sun's axis.
        const double depth = std::pow(random.Unit(), 1.6);
        const double y = SHORE + 6 + depth * (HEIGHT - SHORE - 10);
        const double spread = 16 + depth * 70;
        const double side = random.Signed();
        const double x = SUN.x() + side * spread * random.Unit();
        const double w = random.Range(4, 14 + depth * 30);
        const double brightness = 1.0 - 0.6 * depth;
        p.setBrush(QColor(255, 226, 150, int(60 + 180 * brightness * random.Range(0.5, 1.0))));
        p.drawRoundedRect(QRectF(x - w / 2, y, w, 1.2 + depth * 2.0), 1.0, 1.0);
    }

    // Faint ripple lines across the whole lake, closer together far away.
    for (double t = 0.03; t < 1.0; t += 0.035) {
        // Rows start less than 2 pixels apart at the shore and end about 13 apart at the bottom
        // edge.
        const double y = SHORE + std::pow(t, 1.7) * (HEIGHT - SHORE);
        const int alpha = int(22 + 30 * t);
        p.setPen(QPen(QColor(255, 190, 150, alpha), 0.8 + 1.2 * t));
        double x = random.Range(-40, 40);
        while (x < WIDTH) {
            const double length = random.Range(40, 180) * (0.6 + t);
            p.drawLine(QPointF(x, y), QPointF(x + length, y + random.Signed() * 0.6));
            x += length + random.Range(20, 120);
        }
    }
}

// Reeds in the near corners frame the picture and give it depth.
void PaintReeds(QPainter& p) {
    SeededRandom random(53);
    p.setBrush(Qt::NoBrush);
    auto clump = [&](double baseX, double spread, int blades) {
        for (int i = 0; i < blades; ++i) {
            const double x = baseX + random.Signed() * spread;
            const double height = random.Range(50, 130);
            const double lean = random.Signed() * 30;
            p.setPen(QPen(QColor(12, 8, 16), random.Range(1.5, 3.0), Qt::SolidLine, Qt::RoundCap));
            // The root lies below the picture, which hides the round cap of the pen.
            QPainterPath blade(QPointF(x, HEIGHT + 2));
            blade.quadTo(x + lean * 0.2, HEIGHT - height * 0.6, x + lean, HEIGHT - height);
            p.drawPath(blade);
            if (random.Unit() < 0.3) {  // a bulrush head
                p.setPen(QPen(QColor(20, 12, 14), 5.0, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(x + lean * 0.95, HEIGHT - height * 0.96),
                           QPointF(x + lean * 0.88, HEIGHT - height * 0.86));
            }
        }
    };
    clump(40, 50, 34);
    clump(770, 40, 26);
}

}  // namespace

QImage PaintSunsetLake() {
    QImage image(WIDTH, HEIGHT, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintSky(p);
    PaintClouds(p);
    PaintBirds(p);
    PaintSun(p);
    const QPainterPath hills = Hills();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(118, 58, 82, 190));
    p.drawPath(hills);
    const QPainterPath trees = TreeLine();
    p.setBrush(QColor(18, 12, 24));
    p.drawPath(trees);
    PaintWater(p, hills, trees);
    PaintReeds(p);
    // The painter must let go of the image before it is returned.
    p.end();
    return image;
}
