#include "tools/assets/icons/about_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include <QFont>
#include <QPainter>

#include "tools/assets/icons/sprite.h"

namespace {

constexpr int SKY_SHADES = 96;
constexpr int SKY_DEPTH = 78;  // where the last shade is reached, behind the hills

struct Stop {
    double at;
    QRgb colour;
};

// Night above, the last of the sunset at the horizon.
constexpr std::array<Stop, 5> SKY_STOPS = {{
    {0.00, qRgb(16, 18, 58)},
    {0.35, qRgb(56, 42, 110)},
    {0.62, qRgb(150, 70, 122)},
    {0.84, qRgb(236, 122, 84)},
    {1.00, qRgb(255, 196, 118)},
}};

QRgb Mix(QRgb a, QRgb b, double t) {
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

QRgb SkyShade(int shade) {
    const double t = double(shade) / (SKY_SHADES - 1);
    for (size_t i = 1; i < SKY_STOPS.size(); ++i)
        if (t <= SKY_STOPS[i].at) {
            const Stop& a = SKY_STOPS[i - 1];
            const Stop& b = SKY_STOPS[i];
            return Mix(a.colour, b.colour, (t - a.at) / (b.at - a.at));
        }
    return SKY_STOPS.back().colour;
}

// Everything that is not sky.
constexpr std::array<Ink, 22> INKS = {{
    {'k', qRgb(92, 74, 66)},     // tile outline
    {'w', qRgb(255, 255, 255)},  // tile face
    {'v', qRgb(232, 232, 240)},  // face shade at its lower edge
    {'c', qRgb(238, 222, 168)},  // tile sides
    {'C', qRgb(186, 160, 104)}, {'r', qRgb(214, 20, 20)},   {'g', qRgb(0, 140, 48)},
    {'b', qRgb(28, 64, 200)},   {'y', qRgb(250, 196, 40)},  {'m', qRgb(255, 250, 224)},  // moon
    {'M', qRgb(238, 226, 186)}, {'s', qRgb(255, 255, 236)},                              // stars
    {'S', qRgb(170, 170, 210)}, {'1', qRgb(98, 58, 120)},                                // far hills
    {'2', qRgb(120, 66, 124)},  {'3', qRgb(38, 28, 62)},                                 // near hill
    {'4', qRgb(54, 38, 78)},    {'5', qRgb(24, 18, 40)},    {'6', qRgb(72, 48, 92)},
    {'G', qRgb(255, 226, 150)},  // the sunset's glow on the hill's rim
    {'t', qRgb(255, 214, 110)},  // the title
    {'T', qRgb(40, 22, 56)},
}};

QRgb InkColour(char symbol) {
    for (const Ink& ink : INKS)
        if (ink.symbol == symbol) return ink.colour;
    throw std::logic_error(std::string("no colour for '") + symbol + "'");
}

void Plot(QImage& image, int x, int y, char symbol) {
    if (image.rect().contains(x, y)) image.setPixel(x, y, InkColour(symbol));
}

void DrawSky(QImage& image) {
    for (int y = 0; y < ABOUT_HEIGHT; ++y) {
        const int shade = std::min(SKY_SHADES - 1, y * (SKY_SHADES - 1) / SKY_DEPTH);
        for (int x = 0; x < ABOUT_WIDTH; ++x) image.setPixel(x, y, SkyShade(shade));
    }
}

void DrawStars(QImage& image) {
    struct Star {
        int x, y;
        bool bright;
    };
    // None behind the title.
    constexpr std::array<Star, 15> STARS = {{
        {4, 4, false},
        {21, 3, false},
        {37, 2, true},
        {57, 4, false},
        {77, 9, false},
        {102, 5, true},
        {106, 17, false},
        {3, 26, false},
        {8, 41, false},
        {25, 44, true},
        {46, 40, false},
        {64, 45, false},
        {79, 38, false},
        {99, 41, false},
        {105, 31, false},
    }};
    for (const Star& s : STARS) {
        Plot(image, s.x, s.y, 's');
        if (!s.bright) continue;
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) Plot(image, s.x + dx, s.y + dy, 'S');
    }
}

// A young crescent: the disc less a second one shifted up and to the left,
// away from the sunset below; a darker rim along the inner curve.
void DrawMoon(QImage& image) {
    constexpr int cx = 84, cy = 20, r = 10;
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            if (x * x + y * y > r * r + r) continue;
            const int sx = x + 5, sy = y + 3;
            const int shadow = sx * sx + sy * sy;
            if (shadow <= r * r - r) continue;
            Plot(image, cx + x, cy + y, shadow <= r * r + r ? 'M' : 'm');
        }
}

// Rolling hills: far ones in the haze, a near one under the heap.
int Ridge(int x, double base, double a, double fa, double b, double fb) {
    return int(std::lround(base + a * std::sin(x * fa) + b * std::sin(x * fb + 1.3)));
}

void DrawHills(QImage& image) {
    for (int x = 0; x < ABOUT_WIDTH; ++x) {
        const int far = Ridge(x, 66, 4.0, 0.071, 2.0, 0.19);
        for (int y = far; y < ABOUT_HEIGHT; ++y) Plot(image, x, y, y == far ? '2' : '1');
        const int near = Ridge(x, 78, 3.0, 0.045, 1.2, 0.23) - int(8 * std::exp(-std::pow((x - 55) / 30.0, 2)));
        for (int y = near; y < ABOUT_HEIGHT; ++y) {
            const char ink = y == near ? 'G' : y < near + 2 ? '6' : y < near + 10 ? '4' : y < near + 18 ? '3' : '5';
            Plot(image, x, y, ink);
        }
    }
}

constexpr int TILE_W = 12, TILE_H = 15, DEPTH = 4;

using Face = std::array<std::string_view, 11>;

// The marks of the few kinds of tile in the heap, inside the face's border.
constexpr std::array<Face, 5> FACES = {{
    {"........", "...r....", ".rrrrrr.", ".r.r..r.", ".r.r..r.", ".rrrrrr.", "...r....", "...r....", "...r....",
     "........", "........"},  // the red dragon
    {"........", "..bbbb..", ".bb..bb.", ".b.rr.b.", ".b.rr.b.", ".bb..bb.", "..bbbb..", "........", "........",
     "........", "........"},  // one dot
    {"........", "..g..g..", "..g..g..", "..g..g..", "..g..g..", "........", "..g..g..", "..g..g..", "..g..g..",
     "..g..g..", "........"},  // four bamboo
    {"........", ".bb.....", ".bb.....", "........", "...rr...", "...rr...", "........", ".....gg.", ".....gg.",
     "........", "........"},  // three dots
    {"........", "........", "..yy....", ".y..y...", ".y..y...", "..yy....", "....yy..", "...y..y.", "...y..y.",
     "....yy..", "........"},  // a flower
}};

// The board's view of a tile: the face up and to the right, its sides
// slanting down to the left.
void DrawTile(QImage& image, int left, int top, const Face& face) {
    // Outermost first: outline, shade, then the lit side next to the face.
    constexpr std::array<char, DEPTH> SIDE_INKS = {'k', 'C', 'c', 'c'};
    for (int i = 0; i < DEPTH; ++i) {
        const char ink = SIDE_INKS[size_t(i)];
        for (int y = 0; y < TILE_H; ++y) Plot(image, left + i, top + DEPTH - i + y, ink);
        for (int x = 0; x < TILE_W; ++x) Plot(image, left + i + x, top + TILE_H + DEPTH - 1 - i, ink);
    }
    const int fx = left + DEPTH, fy = top;
    for (int y = 0; y < TILE_H; ++y)
        for (int x = 0; x < TILE_W; ++x) {
            const bool edge = x == 0 || y == 0 || x == TILE_W - 1 || y == TILE_H - 1;
            Plot(image, fx + x, fy + y, edge ? 'k' : y == TILE_H - 2 ? 'v' : 'w');
        }
    Stamp(image, fx + 2, fy + 2, face, INKS);
}

constexpr bool FacesRectangular() {
    for (const Face& face : FACES)
        if (!IsRectangular(face, 8)) return false;
    return true;
}
static_assert(FacesRectangular());

struct Placed {
    int column, row, layer, face;  // column and row in half tiles
};

// A little turtle: a block of 6 x 2, 4 x 2 on it, two on them and the red
// dragon on top.
constexpr std::array<Placed, 23> HEAP = {{
    {0, 0, 0, 2}, {2, 0, 0, 3}, {4, 0, 0, 1}, {6, 0, 0, 4},  {8, 0, 0, 2}, {10, 0, 0, 3}, {0, 2, 0, 1}, {2, 2, 0, 4},
    {4, 2, 0, 3}, {6, 2, 0, 1}, {8, 2, 0, 2}, {10, 2, 0, 4}, {2, 0, 1, 1}, {4, 0, 1, 2},  {6, 0, 1, 4}, {8, 0, 1, 3},
    {2, 2, 1, 3}, {4, 2, 1, 1}, {6, 2, 1, 2}, {8, 2, 1, 1},  {4, 1, 2, 4}, {6, 1, 2, 2},  {5, 1, 3, 0},
}};

void DrawHeap(QImage& image) {
    constexpr int originX = 10, originY = 60;
    // Back to front as the board paints: layer by layer, right to left, top down.
    auto order = HEAP;
    std::sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        return std::tuple(a.layer, -a.column, a.row) < std::tuple(b.layer, -b.column, b.row);
    });
    for (const Placed& p : order)
        DrawTile(image, originX + p.column * TILE_W / 2 + p.layer * DEPTH,
                 originY + p.row * TILE_H / 2 - p.layer * DEPTH, FACES[size_t(p.face)]);
}

// The name in two lines, crisp, with a dark shadow below and to the right.
void DrawTitle(QImage& image) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(14);
    font.setBold(true);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    if (QFontInfo(font).family() != font.family()) throw std::logic_error("font missing: DejaVu Serif");
    QPainter painter(&image);
    painter.setFont(font);
    for (const auto& [dx, ink] : {std::pair{1, 'T'}, {0, 't'}}) {
        painter.setPen(QColor(InkColour(ink)));
        painter.drawText(QPoint(6 + dx, 18 + dx), QStringLiteral("Velmora"));
        painter.drawText(QPoint(14 + dx, 34 + dx), QStringLiteral("Tanzuri"));
    }
}

}  // namespace

QImage DrawAboutPicture() {
    QImage image(ABOUT_WIDTH, ABOUT_HEIGHT, QImage::Format_RGB32);
    DrawSky(image);
    DrawStars(image);
    DrawMoon(image);
    DrawHills(image);
    DrawHeap(image);
    DrawTitle(image);
    return image;
}

std::vector<QRgb> AboutPalette() {
    std::vector<QRgb> palette = Colours(INKS);
    for (int shade = 0; shade < SKY_SHADES; ++shade) palette.push_back(SkyShade(shade));
    return palette;
}
