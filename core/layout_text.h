// Our own layout files: a first line naming the format, a name, and each
// layer drawn as rows of half-tile cells.
//
//   Velmora Tanzuri layout 1
//   name: Пирамида
//   # a comment
//   layer
//   X.X.X
//   .....
//   layer
//   .X.X.
//
// In a layer's rows "X" marks the top-left cell of a tile (which covers that
// cell, the one to its right and the two below), "." or a space an empty
// cell; the first row is y = 0, the first column x = 0, the first layer the
// table.
#pragma once

#include <string_view>

#include "core/layout.h"

inline constexpr std::string_view LAYOUT_TEXT_MAGIC = "Velmora Tanzuri layout 1";

LayoutReading ParseLayoutText(std::string_view text);
