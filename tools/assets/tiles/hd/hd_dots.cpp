// Circles: coins of a dark rim, a coloured ring, a white ring and a coloured
// centre, in the built-in set's arrangements at three times the size; at this
// size each ring carries a fine white line and the centre a square hole.
#include <cmath>
#include <optional>

#include "tools/assets/tiles/arrangements.h"
#include "tools/assets/tiles/hd/hd_faces.h"

namespace {

void Disc(QPainter& p, QPointF centre, qreal radius, Ink ink) {
    p.setPen(Qt::NoPen);
    p.setBrush(InkColor(ink));
    p.drawEllipse(centre, radius, radius);
}

void Ring(QPainter& p, QPointF centre, qreal radius, qreal width, Ink ink) {
    p.setPen(QPen(InkColor(ink), width));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

void Coin(QPainter& p, const CoinPlace& coin) {
    const qreal r = coin.size * HD_SCALE / 2.0;
    const QPointF c(coin.left * HD_SCALE + r, coin.top * HD_SCALE + r);
    Disc(p, c, r, coin.tint.edge);
    Disc(p, c, r * 0.86, coin.tint.body);
    Ring(p, c, r * 0.73, 1.0, Ink::White);
    Disc(p, c, r * 0.56, Ink::White);
    Disc(p, c, r * 0.40, coin.tint.body);
    Disc(p, c, r * 0.22, coin.tint.shine);
    const qreal hole = r * 0.09;
    p.setBrush(InkColor(coin.tint.edge));
    p.drawRect(QRectF(c.x() - hole, c.y() - hole, 2 * hole, 2 * hole));
}

// The built-in set's large disc at (x, y) in face pixels; nothing outside it.
std::optional<Ink> GrandCircleInk(double x, double y) {
    const double dx = x - 17.5 * HD_SCALE, dy = y - 22.5 * HD_SCALE;
    const double r = std::sqrt(dx * dx + dy * dy) / HD_SCALE;  // in built-in pixels
    const double petal = std::cos(8 * std::atan2(dy, dx));
    if (r > 14.2) return std::nullopt;
    if (r > 13.1) return Ink::Navy;
    if (r > 11.0) return Ink::Blue;
    if (r > 10.0) return Ink::White;
    // The petals' white notches narrow to fine tips at this size.
    if (r > 6.0) return petal > 0.45 + 0.03 * (r - 6.0) ? Ink::White : Ink::Green;
    if (r > 5.0) return Ink::White;
    if (r > 4.0) return Ink::DarkRed;
    if (r > 1.6) return Ink::Red;
    return Ink::Gold;
}

// Sampled four times a pixel each way, so its rings are smooth.
void GrandCircle(QImage& face) {
    constexpr int SAMPLES = 4;
    for (int y = 0; y < HD_FACE_HEIGHT; ++y)
        for (int x = 0; x < HD_FACE_WIDTH; ++x) {
            const QRgb under = face.pixel(x, y);
            int red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const std::optional<Ink> ink = GrandCircleInk(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES);
                    const QRgb c = ink ? InkRgb(*ink) : under;
                    red += qRed(c);
                    green += qGreen(c);
                    blue += qBlue(c);
                }
            constexpr int n = SAMPLES * SAMPLES;
            face.setPixel(x, y, qRgb(red / n, green / n, blue / n));
        }
}

}  // namespace

void HdDrawDots(QImage& face, int count) {
    if (count == 1) GrandCircle(face);
    QPainter p(&face);
    Smooth(p);
    for (const CoinPlace& coin : CoinArrangement(count)) Coin(p, coin);
}
