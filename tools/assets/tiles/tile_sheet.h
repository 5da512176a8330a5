// The three pictures of the built-in tile set: the sheet of 42 faces and the
// two side strips that the board slants into a tile's left and bottom sides.
#pragma once

#include <QImage>
#include <QPoint>

inline constexpr int SHEET_COLUMNS = 6;
inline constexpr int SHEET_ROWS = 7;
inline constexpr int TILE_DEPTH = 6;

// Top-left corner of the slot of kind 1..42.
QPoint FaceSlot(int kind);

QImage DrawFaceSheet();   // 6 · 37 × 7 · 47, separators grey
QImage DrawLeftSide();    // TILE_DEPTH × face height; column 0 is the outer edge
QImage DrawBottomSide();  // face width × TILE_DEPTH; row 0 touches the face
