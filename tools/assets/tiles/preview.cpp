/*
 * Assembles fifteen sample tiles into small board pictures and sets them beside the face sheet,
 * enlarged three times. DrawPreview shears the two side strips once, then has the same layout
 * painted four times, on grey and on green, plain and outlined. Each board is painted tile by tile
 * in a fixed order, because later tiles must cover parts of earlier ones.
 */
#include "tools/assets/tiles/preview.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <tuple>

#include "tools/assets/tiles/faces.h"
#include "tools/assets/tiles/tile_sheet.h"

namespace {

constexpr int W = FACE_WIDTH, H = FACE_HEIGHT, D = TILE_DEPTH;
constexpr int COLUMNS = 12, ROWS = 6, LAYERS = 3;

struct Tile {
    int x, y, z, kind;
};

// Two rows of five on the table, a square of four on them and one tile on
// top of the square, half a tile across, as the board stacks them.
constexpr std::array<Tile, 15> TILES = {{
    {0, 0, 0, 1},
    {2, 0, 0, 11},
    {4, 0, 0, 21},
    {6, 0, 0, 31},
    {8, 0, 0, 20},
    {0, 2, 0, 30},
    {2, 2, 0, 35},
    {4, 2, 0, 39},
    {6, 2, 0, 10},
    {8, 2, 0, 5},
    {4, 0, 1, 19},
    {6, 0, 1, 29},
    {4, 2, 1, 42},
    {6, 2, 1, 34},
    {5, 1, 2, 16},
}};

struct Sides {
    QImage left, leftMask, bottom, bottomMask;
};

// The board's shear at the native size: left column x moves down by d − x,
// bottom row y moves right by d − y; the left strip's last row is dropped.
Sides Slant(const QImage& leftSide, const QImage& bottomSide) {
    // The extra D rows or columns make room for the shear: with D = 6, left pixel (0, 44) lands in
    // row 50 of 52 and bottom pixel (35, 0) in column 41 of 42.
    Sides s{QImage(D, H + D, QImage::Format_RGB32), QImage(D, H + D, QImage::Format_RGB32),
            QImage(W + D, D, QImage::Format_RGB32), QImage(W + D, D, QImage::Format_RGB32)};
    s.left.fill(Qt::white);
    s.leftMask.fill(Qt::white);
    s.bottom.fill(Qt::white);
    s.bottomMask.fill(Qt::white);
    for (int x = 0; x < D; ++x)
        for (int y = 0; y < H - 1; ++y) {
            s.left.setPixel(x, D + y - x, leftSide.pixel(x, y));
            s.leftMask.setPixel(x, D + y - x, qRgb(0, 0, 0));
        }
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < D; ++y) {
            s.bottom.setPixel(D + x - y, y, bottomSide.pixel(x, y));
            s.bottomMask.setPixel(D + x - y, y, qRgb(0, 0, 0));
        }
    return s;
}

// Black in the mask marks a pixel to copy; the white corners left by the slant keep what the frame
// already shows.
void CopyMasked(QImage& frame, int left, int top, const QImage& picture, const QImage& mask) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (mask.pixel(x, y) == qRgb(0, 0, 0) && frame.rect().contains(left + x, top + y))
                frame.setPixel(left + x, top + y, picture.pixel(x, y));
}

void Copy(QImage& frame, QPoint to, const QImage& source, const QRect& from) {
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            if (frame.rect().contains(to.x() + x, to.y() + y))
                frame.setPixel(to.x() + x, to.y() + y, source.pixel(from.x() + x, from.y() + y));
}

// The board keeps a tile's kind in its origin cell only.
bool HasTileAt(int x, int y, int z) {
    for (const Tile& t : TILES)
        if (t.x == x && t.y == y && t.z == z) return true;
    return false;
}

// Layers upward, columns right to left, rows top to bottom, as the board
// paints, so that each tile's face covers its neighbours' sides.
std::array<Tile, TILES.size()> PaintingOrder() {
    std::array<Tile, TILES.size()> order = TILES;
    // A left side lies where the left neighbour's face goes, so that neighbour must come later: on
    // the table the tile at x = 6 has its side in columns 112 to 117, and the face at x = 4 fills
    // 82 to 117.
    std::sort(order.begin(), order.end(),
              [](const Tile& a, const Tile& b) { return std::tuple(a.z, -a.x, a.y) < std::tuple(b.z, -b.x, b.y); });
    return order;
}

void DrawTile(QImage& frame, const Tile& t, const QImage& sheet, const Sides& sides, bool outline) {
    // Each layer moves a tile D right and D up: the top tile (5, 1, 2) gets sx = 4 + 90 + 12 = 106
    // and sy = 23 + 6 = 29.
    const int sx = 4 + W * t.x / 2 + D * t.z;
    const int sy = H * t.y / 2 + D * (LAYERS - t.z);
    const QPoint slot = FaceSlot(t.kind);
    // Only a tile with the same origin one layer up hides the face; the half-shifted top tile
    // matches none, so the four faces under it are drawn and then partly covered.
    if (!HasTileAt(t.x, t.y, t.z + 1)) {
        if (outline) {
            for (int x = 0; x < W; ++x)
                for (int y = 0; y < H; ++y)
                    if (x == 0 || y == 0 || x == W - 1 || y == H - 1) frame.setPixel(sx + D + x, sy + y, qRgb(0, 0, 0));
            // The face moves in by one pixel to keep the black frame visible, which costs its last
            // two columns and rows.
            Copy(frame, QPoint(sx + D + 1, sy + 1), sheet, QRect(slot, QSize(W - 2, H - 2)));
        } else {
            Copy(frame, QPoint(sx + D, sy), sheet, QRect(slot, QSize(W, H)));
        }
    }
    CopyMasked(frame, sx, sy, sides.left, sides.leftMask);
    // A tile two cells further down in this layer takes the place of the bottom side. Starting at
    // sx - 1 puts each bottom row's first pixel straight under the end of the left strip: row 0
    // begins at sx + 5, row 5 at sx.
    if (t.y + 2 >= ROWS || !HasTileAt(t.x, t.y + 2, t.z))
        CopyMasked(frame, sx - 1, sy + H, sides.bottom, sides.bottomMask);
}

QImage DrawBoard(const QImage& sheet, const Sides& sides, QRgb background, bool outline) {
    QImage frame(COLUMNS / 2 * W + (LAYERS + 1) * D + 8, ROWS / 2 * H + (LAYERS + 1) * D + 8, QImage::Format_RGB32);
    frame.fill(background);
    for (const Tile& t : PaintingOrder()) DrawTile(frame, t, sheet, sides, outline);
    return frame;
}

}  // namespace

QImage DrawPreview(const QImage& sheet, const QImage& leftSide, const QImage& bottomSide) {
    const Sides sides = Slant(leftSide, bottomSide);
    const QImage plain = DrawBoard(sheet, sides, qRgb(128, 128, 128), false);
    const QImage outlined = DrawBoard(sheet, sides, qRgb(128, 128, 128), true);
    const QImage green = DrawBoard(sheet, sides, qRgb(0, 96, 48), false);
    const QImage greenOutlined = DrawBoard(sheet, sides, qRgb(0, 96, 48), true);
    const int gap = 8;
    // The height is the larger of the sheet's 329 and two boards with a gap, 2 · 170 + 8 = 348.
    QImage preview(sheet.width() + gap + plain.width() * 2 + gap, std::max(sheet.height(), plain.height() * 2 + gap),
                   QImage::Format_RGB32);
    preview.fill(qRgb(64, 64, 64));
    QPainter painter(&preview);
    painter.drawImage(0, 0, sheet);
    const int right = sheet.width() + gap;
    painter.drawImage(right, 0, plain);
    painter.drawImage(right + plain.width() + gap, 0, outlined);
    painter.drawImage(right, plain.height() + gap, green);
    painter.drawImage(right + plain.width() + gap, plain.height() + gap, greenOutlined);
    painter.end();
    return preview.scaled(preview.width() * 3, preview.height() * 3);
}
