// The tile set's pictures at the current tile size: the 42 faces scaled,
// and the two sides sheared into slanted strips with transparency masks.
#pragma once

#include <optional>

#include "display/geometry.h"
#include "display/tile_set.h"
#include "platform/gdi/picture.h"

// Masks are 1-bit: black where the picture's pixel is shown, white where
// the background stays; the pictures are white wherever their mask is.
struct PreparedFaces {
    std::optional<Picture> preparedSheet;  // 6 (w + 1) x 7 (h + 1)
    std::optional<Picture> leftPicture;    // d x (h + d)
    std::optional<Picture> leftMask;
    std::optional<Picture> bottomPicture;  // (w + d) x d
    std::optional<Picture> bottomMask;
};

// Sizes of zero or less, or no source pictures, leave the parts absent.
// smooth: pictures made smaller than their native size are area-averaged
// instead of thinned out.
PreparedFaces PrepareFaces(const CurrentTileSet& set, const BoardGeometry& g, bool smooth);
