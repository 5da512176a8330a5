/*
 * Checks StretchBlt by drawing small pictures and comparing the resulting pixels with rows worked
 * out beforehand or with a formula. A destination column i takes the source column under its
 * centre, (2 * i + 1) * from / (2 * to) rounded down, and rows follow the same rule. A
 * DrawingContext only points at its picture, so the tests read the result from the Picture itself,
 * which has to outlive the context. The stretch mode is set on the destination context before the
 * call; source contexts keep their defaults.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/gdi/blit.h"
#include "tests/platform/gdi/pictures.h"

namespace {

DrawingContext Stretching(Picture& p) {
    DrawingContext dc = On(p);
    SetStretchBltMode(dc, COLORONCOLOR);
    return dc;
}

// Stretches a row of source pixels to a row of `width` pixels.
std::vector<uint32_t> StretchRow(std::vector<uint32_t> source, int32_t width) {
    Picture src = ColorRow(std::move(source));
    // The fill is a value that no source row here contains, so a column left undrawn shows up in
    // the comparison.
    Picture dst = Picture::MakeColor(width, 1, 0xEEEEEE);
    DrawingContext d = Stretching(dst), s = On(src);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a vector.
    EXPECT_TRUE(StretchBlt(d, 0, 0, width, 1, s, 0, 0, src.width, 1, SRCCOPY));
    return dst.pixels;
}

TEST(StretchBlt, KeepsOrDropsWholeColumns) {
    struct Case {
        std::vector<uint32_t> source;
        int32_t width;
        std::vector<uint32_t> expected;
    };
    // For 5 -> 2 the centres fall at 1 * 5 / 4 = 1 and 3 * 5 / 4 = 3, which pick the values 2 and
    // 4. For 3 -> 7 the middle column gets the extra copy.
    const Case cases[] = {
        {{1, 2}, 4, {1, 1, 2, 2}}, {{1, 2, 3}, 7, {1, 1, 2, 2, 2, 3, 3}}, {{1}, 3, {1, 1, 1}},
        {{1, 2, 3, 4}, 2, {2, 4}}, {{1, 2, 3, 4, 5}, 2, {2, 4}},          {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, {2, 5, 8}},
        {{1, 2, 3, 4, 5}, 1, {3}}, {{1, 2, 3, 4, 5}, 5, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.size() << " -> " << c.width);
        EXPECT_EQ(StretchRow(c.source, c.width), c.expected);
    }
}

TEST(StretchBlt, EnlargingKeepsEverySourceColumnInOrderFromFirstToLast) {
    const std::pair<int32_t, int32_t> sizes[] = {{800, 1920}, {600, 1080}, {36, 43}, {46, 55}, {7, 8}, {2, 1000}};
    for (auto [from, to] : sizes) {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        std::vector<uint32_t> source(static_cast<size_t>(from));
        for (int32_t i = 0; i < from; ++i) source[size_t(i)] = uint32_t(i);
        std::vector<uint32_t> row = StretchRow(source, to);
        EXPECT_EQ(row.front(), 0u);
        EXPECT_EQ(row.back(), uint32_t(from - 1));
        // The subtraction is unsigned, so a step backwards wraps to a huge number and fails too.
        // With the ends fixed above, steps of 0 or 1 leave no room for a skipped column.
        for (size_t i = 1; i < row.size(); ++i) ASSERT_LE(row[i] - row[i - 1], 1u) << "at " << i;
    }
}

// Equal sizes must copy exactly. At double size the centre rule reduces to x / 2: column 3 gives 7
// * 7 / 28 = 1.
TEST(StretchBlt, StretchesRowsAndColumnsTogether) {
    Picture src = Numbered(7, 5);
    Picture same = Picture::MakeColor(7, 5);
    Picture big = Picture::MakeColor(14, 10);
    DrawingContext s = On(src), d = Stretching(same), b = Stretching(big);
    ASSERT_TRUE(StretchBlt(d, 0, 0, 7, 5, s, 0, 0, 7, 5, SRCCOPY));
    EXPECT_EQ(same.pixels, src.pixels);
    ASSERT_TRUE(StretchBlt(b, 0, 0, 14, 10, s, 0, 0, 7, 5, SRCCOPY));
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 14; ++x) ASSERT_EQ(big.at(x, y), src.at(x / 2, y / 2)) << x << "," << y;
}

// The scale comes from the sizes passed in, not from what is left after clipping. In the first
// case column 0 of the picture is column 1 of the stretch, so it takes 3 * 2 / 8 = 0, the value 1.
TEST(StretchBlt, ClippingKeepsTheScale) {
    Picture src = ColorRow({1, 2});
    DrawingContext s = On(src);
    struct Case {
        int32_t x, width, srcX, srcWidth;
        std::vector<uint32_t> expected;  // a 3-pixel destination, initially 0
    };
    const Case cases[] = {
        {-1, 4, 0, 2, {1, 2, 2}},                 // destination starts left of the picture
        {1, 4, 0, 2, {0, 1, 1}},                  // and runs past its right edge
        {0, 4, -1, 2, {0, 0, 1}},                 // source starts left of its picture
        {0, 3, 1, 3, {2, 0, 0}},                  // and runs past its right edge
        {0, 3, 5, 3, {0, 0, 0}},                  // source wholly outside
        {0, INT32_MAX, 0, INT32_MAX, {1, 2, 0}},  // huge equal sizes still map one to one
        {INT32_MIN, INT32_MAX, 0, 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.width << " from " << c.srcX << " " << c.srcWidth);
        Picture dst = ColorRow({0, 0, 0});
        DrawingContext d = Stretching(dst);
        // A stretch that is clipped away entirely still succeeds; it just leaves the zeros in
        // place.
        EXPECT_TRUE(StretchBlt(d, c.x, 0, c.width, 1, s, c.srcX, 0, c.srcWidth, 1, SRCCOPY));
        EXPECT_EQ(dst.pixels, c.expected);
    }
}

TEST(StretchBlt, RefusesMirroringAndOtherModes) {
    Picture src = ColorRow({1, 2});
    Picture dst = ColorRow({0, 0, 0, 0});
    DrawingContext s = On(src), d = On(dst);
    EXPECT_FALSE(StretchBlt(d, 0, 0, 4, 1, s, 0, 0, 2, 1, SRCCOPY)) << "a fresh context is in BLACKONWHITE";
    SetStretchBltMode(d, COLORONCOLOR);
    // Negative sizes ask for a mirrored picture; each of the four sizes is tried alone, with the
    // mode already accepted.
    EXPECT_FALSE(StretchBlt(d, 3, 0, -4, 1, s, 0, 0, 2, 1, SRCCOPY));
    EXPECT_FALSE(StretchBlt(d, 0, 0, 4, -1, s, 0, 0, 2, 1, SRCCOPY));
    EXPECT_FALSE(StretchBlt(d, 0, 0, 4, 1, s, 1, 0, -2, 1, SRCCOPY));
    EXPECT_FALSE(StretchBlt(d, 0, 0, 4, 1, s, 0, 0, 2, -1, SRCCOPY));
    EXPECT_FALSE(StretchBlt(d, 0, 0, 4, 1, s, 0, 0, 2, 1, 0x12345678));
    // An empty source or destination is not an error: the call succeeds and draws nothing, as the
    // final comparison confirms.
    EXPECT_TRUE(StretchBlt(d, 0, 0, 4, 1, s, 0, 0, 0, 1, SRCCOPY));
    EXPECT_TRUE(StretchBlt(d, 0, 0, 0, 1, s, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0, 0, 0, 0}));
}

// A mono 0 becomes the text colour and a 1 the background colour, both taken from the destination
// context. SRCPAINT then ORs them in: 0x0F0F0F | 0xF00000 = 0xFF0F0F.
TEST(StretchBlt, ConvertsMonoAndCombinesWithTheDestination) {
    Picture mask = MonoRow({0, 1});
    Picture dst = ColorRow({0x0F0F0F, 0x0F0F0F, 0x0F0F0F, 0x0F0F0F});
    DrawingContext m = On(mask), d = Stretching(dst);
    SetTextColor(d, 0xF00000);
    SetBkColor(d, 0x0000F0);
    ASSERT_TRUE(StretchBlt(d, 0, 0, 4, 1, m, 0, 0, 2, 1, SRCPAINT));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0xFF0F0F, 0xFF0F0F, 0x0F0FFF, 0x0F0FFF}));
}

// The 2 x 2 corner grows over itself. Copying in place from left to right would overwrite pixel
// (1, 0) before column 2 had read it, hence the comparison with a copy taken beforehand.
TEST(StretchBlt, WithinOnePictureReadsSourceFirst) {
    Picture p = Numbered(4, 4);
    Picture original = p;
    DrawingContext a = Stretching(p), b = On(p);
    ASSERT_TRUE(StretchBlt(a, 0, 0, 4, 4, b, 0, 0, 2, 2, SRCCOPY));
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) ASSERT_EQ(p.at(x, y), original.at(x / 2, y / 2)) << x << "," << y;
}

}  // namespace

// A stretch past the caches gives each pixel the source pixel under its centre.
TEST(StretchBlt, LargeEnlargementKeepsTheCentreRule) {
    Picture src = Numbered(301, 203);
    Picture dst = Picture::MakeColor(1301, 1001, 0xABCDEF);
    DrawingContext d = On(dst), s = On(src);
    SetStretchBltMode(d, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(d, 1, 0, 1300, 1000, s, 0, 0, 301, 203, SRCCOPY));
    // Mismatches are counted so that a broken stretch gives one failure instead of up to 1.3
    // million.
    int wrong = 0;
    for (int32_t j = 0; j < 1000; ++j)
        for (int32_t i = 0; i < 1300; ++i)
            wrong += dst.at(1 + i, j) != src.at((2 * i + 1) * 301 / 2600, (2 * j + 1) * 203 / 2000);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(dst.at(0, 0), 0xABCDEFu);
}
