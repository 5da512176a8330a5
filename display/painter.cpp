#include "display/painter.h"

#include <algorithm>

#include "display/background.h"
#include "display/focus_frame.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"

namespace {

bool Usable(const std::optional<Picture>& p) { return p && p->width > 0 && p->height > 0; }

void CopyFrom(Display& d, const Picture& source, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
              uint32_t rop) {
    SelectObject(d.sourceDc, const_cast<Picture*>(&source));
    BitBlt(d.frameDc, x, y, w, h, d.sourceDc, sx, sy, rop);
    SelectObject(d.sourceDc, static_cast<Picture*>(nullptr));
}

// The picture shows under black mask pixels, the frame stays under white
// ones. This is what white-under-the-mask (OR NOT mask) followed by AND
// with the picture gives, since the picture is white wherever its mask is;
// copying the black runs alone gives the same pixels without reading the
// frame, whose rows are far apart in memory.
void CopyThroughMask(Display& d, const Picture& picture, const Picture& mask, int32_t x, int32_t y) {
    Picture& frame = *d.frame;
    if (!picture.IsWellFormed() || !mask.IsWellFormed() || picture.width != mask.width || picture.height != mask.height)
        return;
    const Rect area = DrawableArea(d.frameDc, frame);
    const int32_t firstRow = int32_t(std::clamp<int64_t>(int64_t(area.top) - y, 0, mask.height));
    const int32_t endRow = int32_t(std::clamp<int64_t>(int64_t(area.bottom) - y, 0, mask.height));
    const int32_t firstColumn = int32_t(std::clamp<int64_t>(int64_t(area.left) - x, 0, mask.width));
    const int32_t endColumn = int32_t(std::clamp<int64_t>(int64_t(area.right) - x, 0, mask.width));
    for (int32_t row = firstRow; row < endRow; ++row) {
        const uint32_t* shown = &mask.pixels[size_t(row) * size_t(mask.width)];
        const uint32_t* source = &picture.pixels[size_t(row) * size_t(picture.width)];
        uint32_t* targetRow = frame.pixels.data() + size_t(y + row) * size_t(frame.width);
        int32_t column = firstColumn;
        while (column < endColumn) {
            while (column < endColumn && (shown[column] & 1)) ++column;
            const int32_t runStart = column;
            while (column < endColumn && !(shown[column] & 1)) ++column;
            std::copy(source + runStart, source + column, targetRow + (x + runStart));
        }
    }
}

void DrawFace(Display& d, int32_t kind, int32_t sx, int32_t sy) {
    const PreparedFaces& f = d.faces;
    if (!Usable(f.preparedSheet)) return;
    const int32_t w = d.geometry.tileWidth, h = d.geometry.tileHeight, depth = d.geometry.tileDepth;
    const int32_t slotX = (kind - 1) % FACE_COLUMNS * (w + 1);
    const int32_t slotY = (kind - 1) / FACE_COLUMNS * (h + 1);
    if (d.tileSet.outlineInEffect) {
        // The border takes the place of the face's last two columns and rows.
        const Pen previous = SelectObject(d.frameDc, d.outlinePen);
        Rectangle(d.frameDc, sx + depth, sy, sx + depth + w, sy + h);
        SelectObject(d.frameDc, previous);
        CopyFrom(d, *f.preparedSheet, sx + depth + 1, sy + 1, w - 2, h - 2, slotX, slotY, SRCCOPY);
    } else {
        CopyFrom(d, *f.preparedSheet, sx + depth, sy, w, h, slotX, slotY, SRCCOPY);
    }
}

bool EmptyCell(const Board& board, int x, int y, int z) { return board.at(x, y, z) == CELL_EMPTY; }

Rect PictureAt(const std::optional<Picture>& p, int64_t x, int64_t y) {
    if (!Usable(p)) return {};
    return {int32_t(x), int32_t(y), int32_t(x + p->width), int32_t(y + p->height)};
}

Rect Shifted(const Rect& r, int32_t dy) { return {r.left, r.top + dy, r.right, r.bottom + dy}; }

// Every frame pixel DrawTile may write for a tile in this cell: the face,
// the left side and the bottom side.
Rect DrawnArea(const Display& d, TileIndex t) {
    const BoardGeometry& g = d.geometry;
    const FramePoint s = CellToFrame(g, t);
    return Union(Union(Shifted(FaceRect(g, t), -g.originY), PictureAt(d.faces.leftPicture, s.x, s.y)),
                 PictureAt(d.faces.bottomPicture, s.x - 1, int64_t(s.y) + g.tileHeight));
}

// Where the frame changes when the tile comes or goes. Besides its own
// pixels that is the face of the tile under it, hidden only while it lies
// there, and the bottom side of the tile above it in the layer, drawn only
// while it is away; both lie inside the box around its face and sides.
Rect ChangedArea(const Display& d, TileIndex t) {
    return Intersection(DrawnArea(d, t), {0, 0, d.geometry.boardWidth, d.geometry.boardHeight});
}

bool Overlap(const Rect& a, const Rect& b) { return !IsEmpty(Intersection(a, b)); }

// The frame, with its tiles only where they meet the clip when one is set.
void PaintFrameWithin(Display& d, const Board& board, GameState state, const std::optional<Rect>& clip) {
    d.frameDc.clip = clip;
    PaintFrame(d, board, state);
    d.frameDc.clip.reset();
}

// The black pen's border leaves pixels alone in XOR mode; the white brush
// inverts what lies inside it: the face less two pixels on every side.
void InvertFace(DrawingContext& dc, const BoardGeometry& g, TileIndex t) {
    if (!InsideGrid(t)) return;
    const Rect face = FaceRect(g, t);
    const int previous = SetROP2(dc, R2_XORPEN);
    Rectangle(dc, face.left + 1, face.top + 1, face.right - 1, face.bottom - 1);
    SetROP2(dc, previous);
}

std::vector<Rect> MarkBoxes(const BoardGeometry& g, const BoardMarks& marks) {
    std::vector<Rect> boxes;
    for (const TileIndex& t : marks.marked.Tiles())
        if (InsideGrid(t)) boxes.push_back(FaceRect(g, t));
    if (InsideGrid(marks.focus)) boxes.push_back(FaceRect(g, marks.focus));
    return boxes;
}

}  // namespace

void DrawTile(Display& d, const Board& board, TileIndex t) {
    if (!d.frame || !InsideGrid(t)) return;
    const int32_t kind = board[t];
    if (kind < FIRST_KIND || kind > LAST_KIND) return;
    const FramePoint s = CellToFrame(d.geometry, t);
    const PreparedFaces& f = d.faces;

    // A tile exactly on top hides the face completely.
    if (t.z == BOARD_LAYERS - 1 || EmptyCell(board, t.x, t.y, t.z + 1)) DrawFace(d, kind, s.x, s.y);
    if (Usable(f.leftPicture) && Usable(f.leftMask)) CopyThroughMask(d, *f.leftPicture, *f.leftMask, s.x, s.y);
    // The tile below, drawn later, covers this bottom side but for a diagonal
    // that must not show.
    const bool coveredBelow = t.y + 2 < BOARD_HEIGHT && !EmptyCell(board, t.x, t.y + 2, t.z);
    if (!coveredBelow && Usable(f.bottomPicture) && Usable(f.bottomMask))
        CopyThroughMask(d, *f.bottomPicture, *f.bottomMask, s.x - 1, s.y + d.geometry.tileHeight);
}

void PaintFrame(Display& d, const Board& board, GameState state) {
    if (!d.frame) return;
    SetStretchBltMode(d.frameDc, COLORONCOLOR);
    const BoardGeometry& g = d.geometry;
    switch (state) {
        case GameState::Fireworks:
            FillRect(d.frameDc, {0, 0, g.boardWidth, g.originY + g.boardHeight}, Brush{0x000000, false});
            return;
        case GameState::GameOver: DrawEndPicture(d); return;
        default: DrawBackground(d); break;
    }
    const std::optional<Rect>& clip = d.frameDc.clip;
    for (int z = 0; z < BOARD_LAYERS; ++z)
        for (int x = BOARD_WIDTH - 1; x >= 0; --x)
            for (int y = 0; y < BOARD_HEIGHT; ++y) {
                const TileIndex t{x, y, z};
                // A tile wholly outside the clip would draw nothing.
                if (clip && (board[t] == CELL_EMPTY || !Overlap(DrawnArea(d, t), *clip))) continue;
                DrawTile(d, board, t);
            }
}

Rect PaintBoardArea(const Display& d, const BoardMarks& marks, Picture& target, const Rect& area, Point origin) {
    DrawingContext dc;
    dc.picture = &target;
    dc.clip = Rect{area.left - origin.x, area.top - origin.y, area.right - origin.x, area.bottom - origin.y};
    if (d.frame) {
        const Rect copied = Intersection(area, BoardArea(d.geometry));
        BitBlt(dc, copied.left - origin.x, copied.top - origin.y, copied.right - copied.left,
               copied.bottom - copied.top, d.frameDc, copied.left, copied.top - d.geometry.originY, SRCCOPY);
    }
    BoardGeometry g = d.geometry;  // the board as the target holds it
    g.originX -= origin.x;
    g.originY -= origin.y;
    for (const TileIndex& t : marks.marked.Tiles()) InvertFace(dc, g, t);
    DrawFocusFrame(dc, g, marks.focus);
    return dc.touched.value_or(Rect{});
}

Rect PaintBoard(Display& d, const Board& board, GameState state, const BoardMarks& marks, Picture& target) {
    constexpr int64_t BAND_PIXELS = int64_t{1} << 19;  // 2 MB
    const BoardGeometry& g = d.geometry;
    d.markBoxes = MarkBoxes(g, marks);
    if (state == GameState::Fireworks || int64_t(g.boardWidth) * g.boardHeight <= 2 * BAND_PIXELS) {
        PaintFrameWithin(d, board, state, std::nullopt);
        return PaintBoardArea(d, marks, target, BoardArea(g));
    }
    const int32_t bandRows = int32_t(std::max<int64_t>(1, BAND_PIXELS / g.boardWidth));
    Rect written;
    for (int32_t top = 0; top < g.boardHeight; top += bandRows) {
        const Rect band{0, top, g.boardWidth, top + std::min(bandRows, g.boardHeight - top)};
        PaintFrameWithin(d, board, state, band);
        written = Union(written, PaintBoardArea(d, marks, target, Shifted(band, g.originY)));
    }
    return written;
}

Rect PaintFrameTiles(Display& d, const Board& board, GameState state, TileIndex a, TileIndex b) {
    if (!d.frame) return {};
    Rect changed;
    for (const TileIndex& t : {a, b}) {
        if (!InsideGrid(t)) continue;
        const Rect area = ChangedArea(d, t);
        if (IsEmpty(area)) continue;
        PaintFrameWithin(d, board, state, area);
        changed = Union(changed, Shifted(area, d.geometry.originY));
    }
    return changed;
}

Rect PaintTiles(Display& d, const Board& board, GameState state, const BoardMarks& marks, Picture& target, TileIndex a,
                TileIndex b) {
    const Rect changed = PaintFrameTiles(d, board, state, a, b);
    return IsEmpty(changed) ? Rect{} : PaintBoardArea(d, marks, target, changed);
}

std::vector<Rect> TakeMarkBoxes(Display& d, const BoardMarks& marks) {
    std::vector<Rect> boxes = MarkBoxes(d.geometry, marks);
    if (boxes == d.markBoxes) return {};
    std::vector<Rect> changed = std::move(d.markBoxes);
    changed.insert(changed.end(), boxes.begin(), boxes.end());
    d.markBoxes = std::move(boxes);
    return changed;
}
