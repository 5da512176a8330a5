// A clip rectangle keeps every drawing call to its inside, where the pixels
// come out exactly as without it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/blit.h"
#include "platform/gdi/draw.h"
#include "tests/platform/gdi/pictures.h"

namespace {

// One drawing call, kept as a function so that the same call can run on an unclipped and on a
// clipped context.
struct Operation {
    const char* name;
    std::function<bool(DrawingContext&)> draw;
};

TEST(Clip, EveryCallDrawsInsideAsWithoutAndNothingOutside) {
    Picture source = Numbered(9, 7);
    Picture mono = Picture::MakeMono(9, 7);
    // A row is 9 wide, a multiple of 3, so this sets columns 0, 3 and 6 in each row and the mono
    // source has both bits.
    for (size_t i = 0; i < mono.pixels.size(); ++i) mono.pixels[i] = i % 3 == 0;
    DrawingContext s = On(source), m = On(mono);
    const Operation operations[] = {
        {"copy", [&](DrawingContext& d) { return BitBlt(d, 1, 2, 9, 7, s, 0, 0, SRCCOPY); }},
        {"whole rows", [&](DrawingContext& d) { return BitBlt(d, 0, 1, 12, 7, s, 0, 0, SRCCOPY); }},
        {"invert with source", [&](DrawingContext& d) { return BitBlt(d, -2, 0, 9, 7, s, 0, 0, SRCINVERT); }},
        {"mono through", [&](DrawingContext& d) { return BitBlt(d, 2, 1, 9, 7, m, 0, 0, MERGEPAINT); }},
        {"within itself", [&](DrawingContext& d) { return BitBlt(d, 1, 1, 8, 6, d, 0, 0, SRCCOPY); }},
        {"invert", [&](DrawingContext& d) { return PatBlt(d, 1, 1, 10, 5, DSTINVERT); }},
        {"enlarge", [&](DrawingContext& d) { return StretchBlt(d, 0, 0, 12, 8, s, 1, 1, 5, 3, SRCCOPY); }},
        {"shrink", [&](DrawingContext& d) { return StretchBlt(d, 1, 0, 4, 3, s, 0, 0, 9, 7, SRCPAINT); }},
        {"fill",
         [&](DrawingContext& d) {
             return FillRect(d, {-1, 2, 8, 20}, Brush{0x445566, false});
         }},
        {"exclusive-or rectangle",
         [&](DrawingContext& d) {
             // The mode stays set on the context, which is harmless as each combination of
             // operation and clip gets new ones.
             SetROP2(d, R2_XORPEN);
             return Rectangle(d, 1, 1, 11, 7);
         }},
        {"pixel", [&](DrawingContext& d) { return SetPixel(d, 4, 3, 0xABCDEF) || true; }},
    };
    // Inside, the whole picture, over the top left, over the bottom right, zero width and wholly
    // outside. The last two must leave the picture as it started, while the call still returns
    // true.
    const Rect clips[] = {{2, 1, 7, 5},    {0, 0, 12, 8}, {-5, -5, 3, 20},
                          {10, 6, 30, 30}, {4, 4, 4, 9},  {20, 20, 25, 25}};
    for (const Operation& op : operations)
        for (const Rect& clip : clips) {
            SCOPED_TRACE(testing::Message() << op.name << " in " << clip.left << "," << clip.top << "-" << clip.right
                                            << "," << clip.bottom);
            const Picture start = Numbered(12, 8);
            Picture whole = start, clipped = start;
            DrawingContext w = On(whole), c = On(clipped);
            // Both contexts need the same mode, or the stretched pixels could differ for a reason
            // other than the clip.
            SetStretchBltMode(w, COLORONCOLOR);
            SetStretchBltMode(c, COLORONCOLOR);
            c.clip = clip;
            ASSERT_TRUE(op.draw(w));
            ASSERT_TRUE(op.draw(c));
            for (int32_t y = 0; y < start.height; ++y)
                for (int32_t x = 0; x < start.width; ++x) {
                    // Right and bottom are exclusive, so {4, 4, 4, 9} holds no pixel. For the copy
                    // within itself this also shows that the clip limits what is written, not what
                    // is read.
                    const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                    ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : start.at(x, y)) << x << "," << y;
                }
            // touched may be unset when nothing was written, so its edges are read only if it is
            // there.
            if (c.touched) {  // what was written lies inside the clip
                EXPECT_GE(c.touched->left, clip.left);
                EXPECT_GE(c.touched->top, clip.top);
                EXPECT_LE(c.touched->right, clip.right);
                EXPECT_LE(c.touched->bottom, clip.bottom);
            }
        }
}

}  // namespace
