// The three pictures of the built-in tile set: the sheet of 42 faces and the
// two side strips that the board slants into a tile's left and bottom sides.
#pragma once

#include <QImage>
#include <QPoint>

inline constexpr int kSheetColumns = 6;
inline constexpr int kSheetRows = 7;
inline constexpr int kTileDepth = 6;

// Top-left corner of the slot of kind 1..42.
QPoint FaceSlot(int kind);

QImage DrawFaceSheet();   // 6 · 37 × 7 · 47, separators grey
QImage DrawLeftSide();    // kTileDepth × face height; column 0 is the outer edge
QImage DrawBottomSide();  // face width × kTileDepth; row 0 touches the face
