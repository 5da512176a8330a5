// What the board area of a window shows: a picture stretched over it, or one colour.
#pragma once

#include <gtest/gtest.h>

#include "display/geometry.h"
#include "platform/gdi/picture.h"

// The board area shows the picture, kept-or-dropped onto its size.
inline void ExpectPictureOverBoard(const Picture& surface, const BoardGeometry& g, const Picture& p) {
    for (int32_t y = 0; y < g.boardHeight; y += 9)
        for (int32_t x = 0; x < g.boardWidth; x += 7) {
            const int32_t px = int32_t((2 * int64_t(x) + 1) * p.width / (2 * g.boardWidth));
            const int32_t py = int32_t((2 * int64_t(y) + 1) * p.height / (2 * g.boardHeight));
            ASSERT_EQ(surface.at(x, g.originY + y), p.at(px, py)) << x << "," << y;
        }
}

inline void ExpectColourOverBoard(const Picture& surface, const BoardGeometry& g, uint32_t rgb) {
    for (int32_t y = 0; y < g.boardHeight; y += 9)
        for (int32_t x = 0; x < g.boardWidth; x += 7) ASSERT_EQ(surface.at(x, g.originY + y), rgb) << x << "," << y;
}
