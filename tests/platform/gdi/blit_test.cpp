/*
 * Checks the pixels that BitBlt and PatBlt leave on colour and mono pictures. Raster operations
 * and colour conversion are compared with short rows worked out by hand; clipping, overlap and
 * large copies are compared with ExpectedCopy, a plain pixel-by-pixel model. Contexts made with On
 * draw straight into the picture they are given, so the tests read the result from the picture
 * itself, and a model result must be computed before the call that changes its input. Refused
 * calls return false and leave the pixels as they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/gdi/blit.h"
#include "tests/platform/gdi/pictures.h"

namespace {

// The mono row is the truth table of the operation, since its four columns run through the pairs
// of source and destination bits. The colour value is the same table applied to 24 bits.
struct RopCase {
    const char* name;
    uint32_t rop;
    uint32_t color;              // source 0xFFCC00 onto destination 0xF0AA0F
    std::vector<uint32_t> mono;  // source 0,0,1,1 onto destination 0,1,0,1
};

// MERGEPAINT, for example, is (not source) or destination: not 0xFFCC00 is 0x0033FF, and or-ing
// 0xF0AA0F gives 0xF0BBFF. Inverting stays within the 24 colour bits, and within one bit on mono,
// where not 0 is 1.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, 0xFFCC00, {0, 0, 1, 1}},       {"SRCAND", SRCAND, 0xF08800, {0, 0, 0, 1}},
    {"SRCPAINT", SRCPAINT, 0xFFEE0F, {0, 1, 1, 1}},     {"SRCINVERT", SRCINVERT, 0x0F660F, {0, 1, 1, 0}},
    {"MERGEPAINT", MERGEPAINT, 0xF0BBFF, {1, 1, 0, 1}}, {"NOTSRCCOPY", NOTSRCCOPY, 0x0033FF, {1, 1, 0, 0}},
    {"DSTINVERT", DSTINVERT, 0x0F55F0, {1, 0, 1, 0}},   {"BLACKNESS", BLACKNESS, 0x000000, {0, 0, 0, 0}},
    {"WHITENESS", WHITENESS, 0xFFFFFF, {1, 1, 1, 1}},
};

TEST(BitBlt, RasterOperationsOnColourAndMono) {
    for (const RopCase& c : kRops) {
        SCOPED_TRACE(c.name);
        Picture src = ColorRow({0xFFCC00});
        Picture dst = ColorRow({0xF0AA0F});
        DrawingContext s = On(src), d = On(dst);
        ASSERT_TRUE(BitBlt(d, 0, 0, 1, 1, s, 0, 0, c.rop));
        EXPECT_EQ(dst.pixels[0], c.color);

        Picture monoSrc = MonoRow({0, 0, 1, 1});
        Picture monoDst = MonoRow({0, 1, 0, 1});
        DrawingContext ms = On(monoSrc), md = On(monoDst);
        ASSERT_TRUE(BitBlt(md, 0, 0, 4, 1, ms, 0, 0, c.rop));
        EXPECT_EQ(monoDst.pixels, c.mono);
    }
}

TEST(BitBlt, SourcelessOperationsNeedNoSource) {
    Picture dst = ColorRow({0x123456, 0xFFFFFF});
    DrawingContext d = On(dst);
    // A context without a picture: enough for WHITENESS, which reads no source, but not for
    // SRCCOPY.
    DrawingContext none;
    EXPECT_TRUE(PatBlt(d, 0, 0, 2, 1, DSTINVERT));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0xEDCBA9, 0x000000}));
    EXPECT_TRUE(BitBlt(d, 1, 0, 1, 1, none, 0, 0, WHITENESS));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0xEDCBA9, 0xFFFFFF}));
    EXPECT_FALSE(BitBlt(d, 0, 0, 2, 1, none, 0, 0, SRCCOPY));
    // PatBlt has no source to pass, so an operation that reads one is refused even though the
    // destination is fine.
    EXPECT_FALSE(PatBlt(d, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0xEDCBA9, 0xFFFFFF}));
}

TEST(BitBlt, RefusesUnknownOperationsAndBrokenPictures) {
    Picture src = ColorRow({1, 2});
    Picture dst = ColorRow({3, 4});
    DrawingContext s = On(src), d = On(dst);
    // 0x00CC0021 is SRCCOPY plus one: the whole 32-bit code has to match, not just its operation
    // byte.
    for (uint32_t rop : {0x00CC0021u, 0x00F00021u /* PATCOPY */, 0u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(BitBlt(d, 0, 0, 2, 1, s, 0, 0, rop)) << std::hex << rop;
        EXPECT_FALSE(PatBlt(d, 0, 0, 2, 1, rop)) << std::hex << rop;
    }
    // Claims 16 pixels but holds 3. It is refused as destination and as source, even for the 2 x 1
    // copy below, whose two pixels do exist: the picture is judged as a whole, not by the part
    // that is used.
    Picture broken{PictureFormat::Color, 4, 4, std::vector<uint32_t>(3, 7)};
    DrawingContext b = On(broken);
    EXPECT_FALSE(BitBlt(b, 0, 0, 4, 4, s, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(d, 0, 0, 2, 1, b, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(b, 0, 0, 4, 4, BLACKNESS));
    EXPECT_EQ(broken.pixels, std::vector<uint32_t>(3, 7));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{3, 4}));
}

// The two passes through a mask: the destination stays where the mask is
// white and shows the picture, white where the mask is, where it is black.
TEST(BitBlt, MaskedCopyKeepsDestinationUnderWhiteMask) {
    Picture frame = ColorRow({0x102030, 0x405060, 0x708090, 0xA0B0C0, 0x0000FF});
    Picture mask = MonoRow({1, 0, 0, 1, 0});
    Picture face = ColorRow({0xFFFFFF, 0x00FF00, 0x000000, 0xFFFFFF, 0x123456});
    DrawingContext f = On(frame), m = On(mask), p = On(face);
    // With the default colours a mask bit of 1 reads as white and 0 as black. Not white is 0, so
    // or-ing keeps 0x102030; not black is 0xFFFFFF, which makes the pixel white.
    ASSERT_TRUE(BitBlt(f, 0, 0, 5, 1, m, 0, 0, MERGEPAINT));
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{0x102030, 0xFFFFFF, 0xFFFFFF, 0xA0B0C0, 0xFFFFFF}));
    // And-ing with white changes nothing, and white and-ed with the face gives the face. This
    // needs both halves: the face white where the mask is 1, and the holes made white by the first
    // pass. In the other order the result differs.
    ASSERT_TRUE(BitBlt(f, 0, 0, 5, 1, p, 0, 0, SRCAND));
    EXPECT_EQ(frame.pixels, (std::vector<uint32_t>{0x102030, 0x00FF00, 0x000000, 0xA0B0C0, 0x123456}));
}

TEST(BitBlt, MonoOntoColourUsesTheDestinationsTextAndBackground) {
    Picture mask = MonoRow({0, 1, 1, 0});
    Picture dst = ColorRow({0, 0, 0, 0});
    DrawingContext m = On(mask), d = On(dst);
    SetTextColor(m, 0x00FF00);  // the source's colours play no part
    SetBkColor(m, 0x00FF00);
    SetTextColor(d, 0xFF0000);
    SetBkColor(d, 0x0000FF);
    ASSERT_TRUE(BitBlt(d, 0, 0, 4, 1, m, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000}));
    // The bits become colours before the operation is applied, so the same source again is
    // 0xFF0000 xor 0xFF0000, which is 0.
    ASSERT_TRUE(BitBlt(d, 0, 0, 4, 1, m, 0, 0, SRCINVERT));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0, 0, 0, 0}));
}

TEST(BitBlt, ColourOntoMonoMarksTheSourcesBackground) {
    // The last pixel is one step of blue away from the background 0x336699 and must become 0: only
    // an exact match gives 1.
    Picture src = ColorRow({0x336699, 0xFFFFFF, 0x000000, 0x336699, 0x336698});
    Picture dst = MonoRow({0, 1, 0, 1, 1});
    DrawingContext s = On(src), d = On(dst);
    SetBkColor(s, 0x336699);
    SetBkColor(d, 0xFFFFFF);  // the destination's background plays no part
    ASSERT_TRUE(BitBlt(d, 0, 0, 5, 1, s, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{1, 0, 0, 1, 0}));

    SetBkColor(s, 0xFFFFFF);  // the default background: white becomes 1
    ASSERT_TRUE(BitBlt(d, 0, 0, 5, 1, s, 0, 0, SRCCOPY));
    EXPECT_EQ(dst.pixels, (std::vector<uint32_t>{0, 1, 0, 0, 0}));
}

// What a clipped copy must leave: each destination pixel inside both the
// requested rectangle and the pictures takes its source pixel, every other
// pixel stays. Other operations combine the two as combine says.
Picture ExpectedCopy(
    const Picture& dst, const Picture& src, int64_t x, int64_t y, int64_t w, int64_t h, int64_t sx, int64_t sy,
    const std::function<uint32_t(uint32_t, uint32_t)>& combine = [](uint32_t s, uint32_t) { return s; }) {
    // The result goes into a copy while dst and src are only read, so the model also holds when
    // both are the same picture.
    Picture out = dst;
    for (int32_t dy = 0; dy < dst.height; ++dy)
        for (int32_t dx = 0; dx < dst.width; ++dx) {
            // 64 bits are needed: with x at INT32_MIN, column 0 gives u = 2147483648, one more
            // than an int32_t holds.
            int64_t u = dx - x, v = dy - y;
            if (u < 0 || v < 0 || u >= w || v >= h) continue;
            if (sx + u < 0 || sy + v < 0 || sx + u >= src.width || sy + v >= src.height) continue;
            // Source first, then the destination's old value; the coordinates are known to fit 32
            // bits after the checks above.
            out.at(dx, dy) = combine(src.at(int32_t(sx + u), int32_t(sy + v)), dst.at(dx, dy));
        }
    return out;
}

TEST(BitBlt, ClipsAtEveryEdgeOfBothPictures) {
    struct Case {
        int32_t x, y, w, h, sx, sy;
    };
    // The source is 6 x 5 and the destination 5 x 4. In the second case columns 0 to 2 take source
    // columns 2 to 4, and rows 0 to 2 take source rows 1 to 3. The cases with INT32_MAX and
    // INT32_MIN have ends that overflow 32 bits if they are added without care.
    const Case cases[] = {
        {0, 0, 5, 4, 0, 0},      // whole
        {-2, -1, 5, 4, 0, 0},    // destination origin above and left
        {3, 2, 5, 4, 0, 0},      // past the destination's right and bottom
        {0, 0, 5, 4, -3, -2},    // source origin above and left
        {1, 1, 5, 4, 4, 3},      // past the source's right and bottom
        {-1, 2, 9, 9, 2, -1},    // mixed
        {-10, -10, 3, 3, 0, 0},  // wholly outside the destination
        {0, 0, 3, 3, 7, 0},      // wholly outside the source
        {0, 0, 0, 4, 0, 0},      // zero width
        {0, 0, 5, 0, 0, 0},      // zero height
        {INT32_MAX - 1, 0, INT32_MAX, 4, 0, 0},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
        {-1, -1, INT32_MAX, INT32_MAX, 0, 0},
        {0, 0, 5, 4, INT32_MAX, INT32_MAX},
    };
    Picture src = Numbered(6, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << ","
                                        << c.sy);
        Picture dst = Picture::MakeColor(5, 4, 0xABCDEF);
        Picture expected = ExpectedCopy(dst, src, c.x, c.y, c.w, c.h, c.sx, c.sy);
        DrawingContext d = On(dst), s = On(src);
        // A rectangle that clipping leaves empty is still a success; it just draws nothing.
        EXPECT_TRUE(BitBlt(d, c.x, c.y, c.w, c.h, s, c.sx, c.sy, SRCCOPY));
        EXPECT_EQ(dst.pixels, expected.pixels);

        Picture inverted = Picture::MakeColor(5, 4, 0xABCDEF);
        Picture whole = Picture::MakeColor(5, 4, 0x543210);
        // 0x543210 is 0xABCDEF inverted, so copying from a picture full of it models DSTINVERT.
        // Using the destination's own origin as source origin makes each pixel read its own
        // position, so the model's source check cuts off nothing more.
        Picture expectedInverted = ExpectedCopy(inverted, whole, c.x, c.y, c.w, c.h, c.x, c.y);
        DrawingContext i = On(inverted);
        EXPECT_TRUE(PatBlt(i, c.x, c.y, c.w, c.h, DSTINVERT));
        EXPECT_EQ(inverted.pixels, expectedInverted.pixels);
    }
}

TEST(BitBlt, NegativeSizesAreRefused) {
    Picture src = Numbered(3, 3);
    Picture dst = Picture::MakeColor(3, 3);
    DrawingContext d = On(dst), s = On(src);
    // From corner 2,2 a size of -2 would reach back over pixels inside the picture, so the sign
    // alone is the reason for refusal. Zero sizes, by contrast, succeed.
    EXPECT_FALSE(BitBlt(d, 2, 2, -2, 2, s, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(d, 2, 2, 2, -2, s, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(d, 2, 2, -2, -2, WHITENESS));
    EXPECT_EQ(dst.pixels, std::vector<uint32_t>(9, 0));
}

TEST(BitBlt, OverlappingCopyWithinOnePictureReadsSourceFirst) {
    struct Case {
        int32_t x, y, sx, sy;
    };
    // The shifts go down, up, left, right and diagonally, as no single copying order suits them
    // all. Moving right by one from left to right, pixel 1 takes pixel 0 and pixel 2 would then
    // take the new pixel 1, smearing the row.
    const Case shifts[] = {{1, 1, 0, 0}, {0, 0, 1, 1}, {2, 0, 0, 0}, {0, 0, 2, 0}, {0, 1, 0, 0},
                           {1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}};
    const auto exclusiveOr = [](uint32_t s, uint32_t d) { return s ^ d; };
    for (const Case& c : shifts) {
        SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << " -> " << c.x << "," << c.y);
        Picture p = Numbered(5, 5);
        Picture expected = ExpectedCopy(p, p, c.x, c.y, 4, 4, c.sx, c.sy);
        // Two contexts share one picture, so the overlap has to be noticed by the picture and not
        // by comparing contexts.
        DrawingContext a = On(p), b = On(p);
        ASSERT_TRUE(BitBlt(a, c.x, c.y, 4, 4, b, c.sx, c.sy, SRCCOPY));
        EXPECT_EQ(p.pixels, expected.pixels);

        // The whole width, which goes as one block.
        Picture wide = Numbered(4, 5);
        Picture expectedWide = ExpectedCopy(wide, wide, 0, c.y, 4, 4, 0, c.sy);
        DrawingContext w = On(wide);
        ASSERT_TRUE(BitBlt(w, 0, c.y, 4, 4, w, 0, c.sy, SRCCOPY));
        EXPECT_EQ(wide.pixels, expectedWide.pixels);

        Picture q = Numbered(5, 5);
        // Exclusive-or reads the destination too, so a source pixel that was already overwritten
        // would spoil a later result. It starts from a fresh picture because p has been changed.
        Picture expectedXor = ExpectedCopy(q, q, c.x, c.y, 4, 4, c.sx, c.sy, exclusiveOr);
        DrawingContext e = On(q);
        ASSERT_TRUE(BitBlt(e, c.x, c.y, 4, 4, e, c.sx, c.sy, SRCINVERT));
        EXPECT_EQ(q.pixels, expectedXor.pixels);
    }
}

}  // namespace

// Copies past the caches take another path; their pixels are the same,
// whatever the alignment of the rows.
TEST(BitBlt, LargeCopiesBetweenPicturesOfOtherWidths) {
    Picture src = Numbered(1203, 1001);
    // At four bytes a pixel the first row starts 0, 4 or 12 bytes into the picture. Nothing is
    // clipped, as 2 + 1200 and 3 + 1200 fit the widths, and the seven columns beside the copy must
    // keep 0xABCDEF.
    for (int32_t x : {0, 1, 3}) {
        SCOPED_TRACE(x);
        Picture dst = Picture::MakeColor(1207, 1000, 0xABCDEF);
        Picture expected = ExpectedCopy(dst, src, x, 0, 1200, 1000, 2, 1);
        DrawingContext d = On(dst), s = On(src);
        ASSERT_TRUE(BitBlt(d, x, 0, 1200, 1000, s, 2, 1, SRCCOPY));
        EXPECT_TRUE(dst.pixels == expected.pixels);
    }
}
