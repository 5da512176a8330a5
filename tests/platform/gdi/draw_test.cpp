/*
 * Checks fills, bordered rectangles, single pixels and the mode setters on small pictures. Modes,
 * pen and brush stay in the context from call to call; Rectangle obeys the drawing mode, while
 * FillRect and SetPixel ignore it. Exclusive-or serves as a probe, since drawing the same thing
 * twice must restore the picture and a pixel hit twice in one call would look untouched. Without a
 * well-formed picture the drawing calls return false and GetPixel returns nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "platform/gdi/draw.h"
#include "tests/platform/gdi/pictures.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// A picture as rows of letters: '.' white, '#' black, 'r' red, '?' other.
std::vector<std::string> Drawing(const Picture& p) {
    const std::map<uint32_t, char> letters = {{kWhite, '.'}, {kBlack, '#'}, {kRed, 'r'}};
    std::vector<std::string> rows;
    for (int32_t y = 0; y < p.height; ++y) {
        std::string row;
        for (int32_t x = 0; x < p.width; ++x) {
            auto it = letters.find(p.at(x, y));
            row += it == letters.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

using Rows = std::vector<std::string>;

TEST(FillRect, LeavesRightAndBottomEdgesAndClips) {
    Picture p = Picture::MakeColor(5, 4, kWhite);
    DrawingContext dc = On(p);
    SetROP2(dc, R2_XORPEN);  // a fill ignores the drawing mode
    // Covers columns and rows 1 and 2. The next two fills reach past the picture and are cut down
    // to one corner pixel each, (0, 0) and (4, 3).
    EXPECT_TRUE(FillRect(dc, {1, 1, 3, 3}, Brush{.color = kRed}));
    EXPECT_TRUE(FillRect(dc, {-5, -5, 1, 1}, Brush{.color = kBlack}));
    EXPECT_TRUE(FillRect(dc, {4, 3, INT32_MAX, INT32_MAX}, Brush{.color = kBlack}));
    EXPECT_TRUE(FillRect(dc, {0, 0, 5, 4}, Brush{.null = true}));
    // FillRect does not swap the corners as Rectangle does, so this draws nothing and still
    // returns true.
    EXPECT_TRUE(FillRect(dc, {3, 3, 1, 1}, Brush{.color = kBlack}));  // inside out: empty
    EXPECT_EQ(Drawing(p), (Rows{
                              "#....",
                              ".rr..",
                              ".rr..",
                              "....#",
                          }));
}

TEST(Rectangle, PenBordersAndBrushFillsInside) {
    struct Case {
        const char* name;
        Pen pen;
        Brush brush;
        Rows expected;
    };
    // With a pen, 1,1 to 5,4 covers columns 1 to 4 and rows 1 to 3. Without one, the brush stops a
    // pixel earlier on the right and at the bottom: columns 1 to 3 and rows 1 and 2.
    const Case cases[] = {
        {"pen and brush", Pen{}, Brush{.color = kRed}, {"......", ".####.", ".#rr#.", ".####.", "......"}},
        {"null brush", Pen{}, Brush{.null = true}, {"......", ".####.", ".#..#.", ".####.", "......"}},
        {"null pen", Pen{.null = true}, Brush{.color = kRed}, {"......", ".rrr..", ".rrr..", "......", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = Picture::MakeColor(6, 5, kWhite);
        DrawingContext dc = On(p);
        SelectObject(dc, c.pen);
        SelectObject(dc, c.brush);
        EXPECT_TRUE(Rectangle(dc, 1, 1, 5, 4));
        EXPECT_EQ(Drawing(p), c.expected);

        Picture swapped = Picture::MakeColor(6, 5, kWhite);
        // The context keeps its pen and brush when it is pointed at another picture. Swapped
        // corners must give the same rectangle.
        dc.picture = &swapped;
        EXPECT_TRUE(Rectangle(dc, 5, 4, 1, 1));
        EXPECT_EQ(swapped.pixels, p.pixels);
    }
}

// The selection mark: black pen and white brush in exclusive-or mode invert
// the inside, keep the border and the rest, and a second mark undoes it.
TEST(Rectangle, ExclusiveOrMarkInvertsInsideAndUndoesItself) {
    Picture p = Numbered(7, 6);
    const Picture original = p;
    DrawingContext dc = On(p);
    ASSERT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    ASSERT_TRUE(Rectangle(dc, 1, 1, 6, 5));
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 7; ++x) {
            // The border lies on columns 1 and 5 and rows 1 and 4. The black pen changes nothing
            // there, as v xor 0 is v; the white brush gives v xor 0xFFFFFF, which for 24-bit
            // values equals 0xFFFFFF - v.
            bool inside = x >= 2 && x <= 4 && y >= 2 && y <= 3;
            EXPECT_EQ(p.at(x, y), inside ? 0xFFFFFF - original.at(x, y) : original.at(x, y)) << x << "," << y;
        }
    ASSERT_TRUE(Rectangle(dc, 1, 1, 6, 5));
    EXPECT_EQ(p.pixels, original.pixels);
}

TEST(Rectangle, ExclusiveOrTwiceRestoresThinAndClippedRectangles) {
    // One pixel, one column, one row, all border, cut at two corners, empty, and a rectangle whose
    // width of 4294967295 does not fit an int32_t.
    const Rect rects[] = {{0, 0, 1, 1},   {1, 1, 2, 5},   {1, 1, 6, 2}, {2, 2, 4, 4},
                          {-2, -2, 3, 3}, {4, 3, 20, 20}, {3, 3, 3, 3}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}};
    for (Brush brush : {Brush{}, Brush{.color = 0x123456}}) {
        for (Pen pen : {Pen{.color = 0x654321}, Pen{.null = true}}) {
            for (const Rect& r : rects) {
                SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
                Picture p = Numbered(7, 6);
                const Picture original = p;
                DrawingContext dc = On(p);
                SetROP2(dc, R2_XORPEN);
                SelectObject(dc, pen);
                SelectObject(dc, brush);
                ASSERT_TRUE(Rectangle(dc, r.left, r.top, r.right, r.bottom));
                ASSERT_TRUE(Rectangle(dc, r.left, r.top, r.right, r.bottom));
                // v xor c xor c is v for whatever colour c, so this must hold for each pen and
                // brush, as long as both calls touch the same pixels.
                EXPECT_EQ(p.pixels, original.pixels);
            }
        }
    }
}

// Rectangles of one or two pixels across are all border; an exclusive-or
// pen shows that each of their pixels is drawn exactly once.
TEST(Rectangle, ThinRectanglesDrawEachBorderPixelOnce) {
    const Rect rects[] = {{0, 0, 1, 3}, {2, 1, 5, 2}, {2, 2, 4, 4}, {1, 0, 2, 1}, {3, 3, 3, 5}};
    for (const Rect& r : rects) {
        SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        Picture p = Numbered(5, 5);
        const Picture original = p;
        DrawingContext dc = On(p);
        SetROP2(dc, R2_XORPEN);
        // One white exclusive-or inverts a pixel and a second would bring it back, so a corner
        // drawn by two sides would show as unchanged. The red brush would alter only the top byte,
        // so a pixel filled instead of bordered shows as well.
        SelectObject(dc, Pen{.color = kWhite});
        SelectObject(dc, Brush{.color = kRed});
        ASSERT_TRUE(Rectangle(dc, r.left, r.top, r.right, r.bottom));
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 5; ++x) {
                bool on = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                EXPECT_EQ(p.at(x, y), on ? 0xFFFFFF - original.at(x, y) : original.at(x, y)) << x << "," << y;
            }
    }
}

TEST(DrawingModes, SettersRefuseUnknownValues) {
    DrawingContext dc;
    // The setters return the previous mode, and 0 for a refusal, which leaves the mode alone. They
    // need no picture in the context.
    EXPECT_EQ(SetROP2(dc, 0), 0);
    EXPECT_EQ(SetROP2(dc, 17), 0);
    EXPECT_EQ(dc.drawMode, R2_COPYPEN);
    EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
    EXPECT_EQ(SetROP2(dc, R2_COPYPEN), R2_XORPEN);
    EXPECT_EQ(SetStretchBltMode(dc, 0), 0);
    EXPECT_EQ(SetStretchBltMode(dc, 5), 0);
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(dc.stretchMode, COLORONCOLOR);
}

TEST(Pixels, SetAndGetInsideOnly) {
    Picture p = Picture::MakeColor(3, 2, kWhite);
    DrawingContext dc = On(p);
    SetROP2(dc, R2_XORPEN);  // single pixels ignore the drawing mode
    // The top byte is dropped: 0xFF123456 is stored as 0x123456.
    EXPECT_TRUE(SetPixel(dc, 2, 1, 0xFF123456));
    EXPECT_EQ(p.at(2, 1), 0x123456u);
    EXPECT_EQ(GetPixel(dc, 2, 1), 0x123456u);
    EXPECT_TRUE(SetPixel(dc, 0, 0, kRed));
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    // 3 and 2 are the width and height, the first positions outside. GetPixel returns an empty
    // optional there, so it cannot be mistaken for black, which is 0.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_FALSE(SetPixel(dc, x, y, kBlack)) << x << "," << y;
        EXPECT_EQ(GetPixel(dc, x, y), std::nullopt) << x << "," << y;
    }
    EXPECT_EQ(Drawing(p), (Rows{"r..", "..?"}));
}

TEST(Pixels, MonoPicturesTakeTheNearerOfBlackAndWhite) {
    Picture p = Picture::MakeMono(6, 1, 0);
    DrawingContext dc = On(p);
    // 0x808080 and 0x7F7F7F lie on either side of the middle. Magenta becomes white, as two of its
    // three channels are full, and blue with only one becomes black.
    const uint32_t colors[] = {kWhite, 0x808080, 0x7F7F7F, 0xFF00FF, 0x0000FF, kBlack};
    for (int32_t x = 0; x < 6; ++x) SetPixel(dc, x, 0, colors[x]);
    EXPECT_EQ(p.pixels, (std::vector<uint32_t>{1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dc, 2, 0), kBlack);

    Picture q = Picture::MakeMono(3, 1, 1);
    DrawingContext m = On(q);
    SetROP2(m, R2_XORPEN);
    SelectObject(m, Brush{.color = kWhite});
    // One row high, so it is all border and the white brush is not used; with the brush the
    // exclusive-or would have turned the ones into zeros.
    EXPECT_TRUE(Rectangle(m, 0, 0, 3, 1));  // a black pen border: unchanged
    EXPECT_EQ(q.pixels, (std::vector<uint32_t>{1, 1, 1}));
    // The dark colour becomes 0 and is stored as it is. Had the fill obeyed the exclusive-or mode,
    // 1 xor 0 would have left the pixel at 1.
    EXPECT_TRUE(FillRect(m, {1, 0, 2, 1}, Brush{.color = 0x101010}));
    EXPECT_EQ(q.pixels, (std::vector<uint32_t>{1, 0, 1}));
}

TEST(Drawing, NothingWithoutAWellFormedPicture) {
    DrawingContext none;
    EXPECT_FALSE(FillRect(none, {0, 0, 1, 1}, Brush{}));
    EXPECT_FALSE(Rectangle(none, 0, 0, 1, 1));
    EXPECT_FALSE(SetPixel(none, 0, 0, kRed));
    EXPECT_EQ(GetPixel(none, 0, 0), std::nullopt);

    // Nine pixels are claimed and four are held, so (2, 2) is inside by its size but would be
    // entry 8 of the vector.
    Picture broken{PictureFormat::Color, 3, 3, std::vector<uint32_t>(4, 7)};
    DrawingContext dc = On(broken);
    EXPECT_FALSE(FillRect(dc, {0, 0, 3, 3}, Brush{}));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 3, 3));
    EXPECT_FALSE(SetPixel(dc, 2, 2, kRed));
    EXPECT_EQ(GetPixel(dc, 2, 2), std::nullopt);
    EXPECT_EQ(broken.pixels, std::vector<uint32_t>(4, 7));
}

}  // namespace

// Fills of whole rows past the caches take another path; their pixels are
// the same, whatever the alignment of the first one.
TEST(FillRect, LargeWholeRowFillsKeepToTheirRows) {
    // A row is 1101 pixels or 4404 bytes, 4 more than a multiple of 16, so these first rows start
    // 0, 4 and 12 bytes past such a multiple, counted from the first pixel.
    for (int32_t top : {0, 1, 3}) {
        SCOPED_TRACE(top);
        Picture p = Picture::MakeColor(1101, 1000, 0x010203);
        DrawingContext dc = On(p);
        // Clipped to the width this becomes whole rows, top to 998. Row 999 must keep its colour,
        // which shows a block fill that runs on too far.
        ASSERT_TRUE(FillRect(dc, {-5, top, 2000, 999}, Brush{0xA1B2C3, false}));
        // Wrong pixels are counted over the 1.1 million, so a failure gives one message and not
        // one for each pixel.
        int wrong = 0;
        for (int32_t y = 0; y < p.height; ++y)
            for (int32_t x = 0; x < p.width; ++x) wrong += p.at(x, y) != (y >= top && y < 999 ? 0xA1B2C3u : 0x010203u);
        EXPECT_EQ(wrong, 0);
    }
}
