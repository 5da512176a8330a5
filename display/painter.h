// Painting the board: the tiles into the off-screen frame, then the window's
// pixels composed from the frame and the marks. Marks never enter the frame.
#pragma once

#include <vector>

#include "core/game.h"
#include "core/marked_tiles.h"
#include "display/display.h"

// What lies over the tiles on the window: each marked face inverted, less a
// two-pixel margin (a tile listed twice shows as it is), and the keyboard's
// ring on top.
struct BoardMarks {
    MarkedTiles marked;
    TileIndex focus = NO_TILE;
};

// The whole board area into the frame: the board's tiles on the background,
// or what the game's state shows instead of them.
void PaintFrame(Display& d, const Board& board, GameState state);
// One tile into the frame.
void DrawTile(Display& d, const Board& board, TileIndex tile);

// The target's pixels within `area` (client coordinates): the frame where the
// board lies, then the marks. The target's (0, 0) is the client's `origin`,
// so a window can compose an area in a picture of that area's size, or a
// tall one band by band. Returns the part of the target written.
Rect PaintBoardArea(const Display& d, const BoardMarks& marks, Picture& target, const Rect& area,
                    Point origin = {});

// The frame painted anew and the target composed over the whole board area;
// a large board band by band, so each band is still in the caches when it is
// composed. The display takes `marks` as shown. Returns the part written.
Rect PaintBoard(Display& d, const Board& board, GameState state, const BoardMarks& marks, Picture& target);

// The frame painted anew only where the two tiles that came or went change
// it: the box of each one's face and sides, which also holds what its coming
// or going shows or hides of its neighbours. Returns that part of the client
// area, for the window to compose again.
Rect PaintFrameTiles(Display& d, const Board& board, GameState state, TileIndex a, TileIndex b);
// The same only where the two tiles that came or went change the frame: the
// box of each one's face and sides, which also holds what its coming or going
// shows or hides of its neighbours. The pixels there are those a whole
// paint gives. Returns the part written.
Rect PaintTiles(Display& d, const Board& board, GameState state, const BoardMarks& marks, Picture& target, TileIndex a,
                TileIndex b);

// Where the target must be composed again for the marks to show as `marks`
// asks: the boxes the marks were last painted in and those of these, or
// none when they are the same. The display takes `marks` as shown.
std::vector<Rect> TakeMarkBoxes(Display& d, const BoardMarks& marks);
