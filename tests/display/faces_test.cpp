/*
 * Checks how a tile set's pictures are turned into the parts needed to draw tiles at a given size:
 * a sheet of scaled faces, and two sheared side pictures with their masks. Synthetic sets give
 * known colours, PrepareFaces scales them to a chosen tile size, and the results are compared with
 * positions worked out here. The left side slopes by columns and the bottom side by rows. Later
 * tests turn smoothing on and off, which may change the colours of shrunken faces but not the
 * masks.
 */
#include "display/faces.h"

#include <gtest/gtest.h>

#include "tile_set_fixtures.h"

namespace {

// Every pixel of the sides differs, so a wrong row or column shows.
uint32_t SidePixel(int32_t x, int32_t y) { return Rgb(uint8_t(x * 20), uint8_t(y), 77); }

// Bottom rows start at 100 in the green byte, so with a height of 46 the left side uses 0 to 45
// and the two cannot be mistaken for each other. The red byte wraps, but x * 20 repeats only after
// 64 columns, so widths up to 64 stay distinct.
CurrentTileSet SyntheticSet(int32_t w0, int32_t h0, int32_t d0) {
    CurrentTileSet set;
    set.TileWidth = w0;
    set.TileHeight = h0;
    set.TileDepth = d0;
    set.faceSheet = FaceSheet(w0, h0);
    set.leftStrip = Picture::MakeColor(d0, h0);
    for (int32_t y = 0; y < h0; ++y)
        for (int32_t x = 0; x < d0; ++x) set.leftStrip->at(x, y) = SidePixel(x, y);
    set.bottomStrip = Picture::MakeColor(w0, d0);
    for (int32_t y = 0; y < d0; ++y)
        for (int32_t x = 0; x < w0; ++x) set.bottomStrip->at(x, y) = SidePixel(x, y + 100);
    return set;
}

// Only the three tile sizes are set; the other fields keep their defaults.
BoardGeometry Tiles(int32_t w, int32_t h, int32_t d) {
    BoardGeometry g;
    g.tileWidth = w;
    g.tileHeight = h;
    g.tileDepth = d;
    return g;
}

// The source pixel a kept-or-dropped scaling takes for target pixel i.
int32_t SourceOf(int32_t i, int32_t sourceSize, int32_t targetSize) {
    // Takes the source pixel under the centre of target pixel i, rounded down. From 6 to 5,
    // targets 0 to 4 take sources 0, 1, 3, 4 and 5, so source 2 is dropped.
    return (2 * i + 1) * sourceSize / (2 * targetSize);
}

// Every mask pixel is black exactly where `sheared` says, and the picture
// is white wherever the mask is white.
template <typename Sheared>
void ExpectMaskMatches(const Picture& picture, const Picture& mask, Sheared sheared) {
    // Equal sizes come first, since the loops read both pictures at the mask's coordinates.
    ASSERT_EQ(picture.width, mask.width);
    ASSERT_EQ(picture.height, mask.height);
    EXPECT_EQ(mask.format, PictureFormat::Mono);
    for (int32_t y = 0; y < mask.height; ++y)
        for (int32_t x = 0; x < mask.width; ++x) {
            ASSERT_EQ(mask.at(x, y), sheared(x, y) ? 0u : 1u) << x << "," << y;
            if (mask.at(x, y) == 1) {
                ASSERT_EQ(picture.at(x, y), 0xFFFFFFu) << x << "," << y;
            }
        }
}

}  // namespace

TEST(PrepareFaces, LeftSideIsShearedDownwardColumnByColumn) {
    const CurrentTileSet set = SyntheticSet(36, 46, 6);
    const PreparedFaces f = PrepareFaces(set, Tiles(43, 55, 5), true);
    ASSERT_TRUE(f.leftPicture && f.leftMask);
    // The picture is the tile depth wide and 55 + 5 = 60 high, which leaves room for the slope.
    EXPECT_EQ(f.leftPicture->width, 5);
    EXPECT_EQ(f.leftPicture->height, 60);
    // Column x holds the strip's rows in d - x .. d - x + h - 2.
    const auto sheared = [](int32_t x, int32_t y) { return y >= 5 - x && y <= 5 - x + 53; };
    ExpectMaskMatches(*f.leftPicture, *f.leftMask, sheared);
    // Column 4 starts at row 1 and column 0 at row 5, each 54 rows long. Checking the rule itself
    // at its ends keeps a wrong rule from agreeing with a wrong mask.
    EXPECT_TRUE(sheared(4, 1) && sheared(4, 54) && !sheared(4, 55));
    EXPECT_TRUE(sheared(0, 5) && sheared(0, 58) && !sheared(0, 4));
    for (int32_t x = 0; x < 5; ++x) {
        EXPECT_EQ(f.leftPicture->at(x, 0), 0xFFFFFFu);
        EXPECT_EQ(f.leftPicture->at(x, 59), 0xFFFFFFu);
        // The height less one gives 54 rows, taken from the strip's first 45. The last, y = 53,
        // takes source row 107 * 45 / 108 = 44, so row 45 of the strip is never used.
        for (int32_t y = 0; y < 54; ++y)
            ASSERT_EQ(f.leftPicture->at(x, 5 + y - x), SidePixel(SourceOf(x, 6, 5), SourceOf(y, 45, 54)));
    }
}

TEST(PrepareFaces, BottomSideIsShearedRightwardRowByRow) {
    const CurrentTileSet set = SyntheticSet(36, 46, 6);
    const PreparedFaces f = PrepareFaces(set, Tiles(43, 55, 5), true);
    ASSERT_TRUE(f.bottomPicture && f.bottomMask);
    // The tile width of 43 plus the depth of 5 makes 48. Each row starts one pixel further left
    // than the one above: row 0 covers columns 5 to 47 and row 4 covers 1 to 43, so column 0 stays
    // white.
    EXPECT_EQ(f.bottomPicture->width, 48);
    EXPECT_EQ(f.bottomPicture->height, 5);
    const auto sheared = [](int32_t x, int32_t y) { return x >= 5 - y && x <= 5 - y + 42; };
    ExpectMaskMatches(*f.bottomPicture, *f.bottomMask, sheared);
    EXPECT_TRUE(sheared(5, 0) && sheared(47, 0) && !sheared(4, 0));
    EXPECT_TRUE(sheared(1, 4) && sheared(43, 4) && !sheared(44, 4));
    for (int32_t y = 0; y < 5; ++y) {
        EXPECT_EQ(f.bottomPicture->at(0, y), 0xFFFFFFu);
        // All 43 columns are used here; unlike the left side, the bottom side loses nothing at its
        // end.
        for (int32_t x = 0; x < 43; ++x)
            ASSERT_EQ(f.bottomPicture->at(5 + x - y, y), SidePixel(SourceOf(x, 36, 43), SourceOf(y, 6, 5) + 100));
    }
}

TEST(PrepareFaces, AtTheNativeSizeFacesAreCopiedUnscaledAndTheLeftSideLosesItsLastRow) {
    const CurrentTileSet set = SyntheticSet(36, 46, 6);
    const PreparedFaces f = PrepareFaces(set, Tiles(36, 46, 6), true);
    ASSERT_TRUE(f.preparedSheet);
    ASSERT_EQ(f.preparedSheet->width, set.faceSheet->width);
    ASSERT_EQ(f.preparedSheet->height, set.faceSheet->height);
    for (int n = 0; n < 42; ++n)
        for (int32_t y = 0; y < 46; ++y)
            for (int32_t x = 0; x < 36; ++x) {
                // Faces stand six to a row in cells one pixel wider and higher than the face. Face
                // 8 is in column 2 of row 1, so its corner is at (74, 47).
                const int32_t px = n % 6 * 37 + x, py = n / 6 * 47 + y;
                ASSERT_EQ(f.preparedSheet->at(px, py), FaceColor(n)) << n << ": " << x << "," << y;
            }
    ASSERT_TRUE(f.leftPicture);
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 0; y < 45; ++y) ASSERT_EQ(f.leftPicture->at(x, 6 + y - x), SidePixel(x, y));
        EXPECT_EQ(f.leftPicture->at(x, 6 + 45 - x), 0xFFFFFFu);  // where row 45 would have gone
    }
}

TEST(PrepareFaces, ScaledFacesShowOnlyTheirOwnColours) {
    const CurrentTileSet set = SyntheticSet(36, 46, 6);
    const PreparedFaces f = PrepareFaces(set, Tiles(79, 107, 10), true);
    ASSERT_TRUE(f.preparedSheet);
    // The one-pixel gap is kept unscaled: a cell is 79 + 1 by 107 + 1. A face that took pixels
    // from beyond its own cell would show the gap or a neighbour here.
    EXPECT_EQ(f.preparedSheet->width, 6 * 80);
    EXPECT_EQ(f.preparedSheet->height, 7 * 108);
    for (int n = 0; n < 42; ++n)
        for (int32_t y = 0; y < 107; ++y)
            for (int32_t x = 0; x < 79; ++x)
                ASSERT_EQ(f.preparedSheet->at(n % 6 * 80 + x, n / 6 * 108 + y), FaceColor(n)) << n;
}

TEST(PrepareFaces, UnusableSizesOrNoPicturesLeaveThePartsAbsent) {
    const CurrentTileSet set = SyntheticSet(36, 46, 6);
    // One unusable size drops every part, even those that do not depend on it: with a depth of 0
    // the face sheet is absent too.
    for (const BoardGeometry& g : {Tiles(0, 55, 5), Tiles(43, -3, 5), Tiles(43, 55, 0)}) {
        const PreparedFaces f = PrepareFaces(set, g, true);
        EXPECT_FALSE(f.preparedSheet || f.leftPicture || f.leftMask || f.bottomPicture || f.bottomMask);
    }
    const PreparedFaces blank = PrepareFaces(CurrentTileSet{}, Tiles(43, 55, 5), true);
    EXPECT_FALSE(blank.preparedSheet || blank.leftPicture || blank.bottomPicture);

    // One row of face: the left side has no rows to shear, and says so.
    const PreparedFaces flat = PrepareFaces(set, Tiles(43, 1, 5), true);
    // The height less one leaves zero rows, yet the picture and mask still exist, entirely white,
    // so this case differs from an absent part.
    ASSERT_TRUE(flat.leftPicture && flat.leftMask);
    ExpectMaskMatches(*flat.leftPicture, *flat.leftMask, [](int32_t, int32_t) { return false; });
}

namespace {

// A set whose every face is a black and white checker and whose sides are
// one flat colour each.
CurrentTileSet CheckerSet(int32_t w0, int32_t h0, int32_t d0) {
    // Only the pixels inside each face are replaced, and the gaps between cells stay as they were.
    // The sides become flat so that any blending with another colour can be seen.
    CurrentTileSet set = SyntheticSet(w0, h0, d0);
    for (int n = 0; n < 42; ++n)
        for (int32_t y = 0; y < h0; ++y)
            for (int32_t x = 0; x < w0; ++x)
                set.faceSheet->at(n % 6 * (w0 + 1) + x, n / 6 * (h0 + 1) + y) = (x + y) % 2 ? 0xFFFFFFu : 0u;
    set.leftStrip = Picture::MakeColor(d0, h0, kLeftColor);
    set.bottomStrip = Picture::MakeColor(w0, d0, kBottomColor);
    return set;
}

}  // namespace

TEST(PrepareFaces, ShrinkingWithSmoothingAveragesAndWithoutItKeepsWholePixels) {
    // Halving 8 x 12 to 4 x 6 makes every target pixel cover a whole 2 x 2 block, with two black
    // and two white pixels.
    const CurrentTileSet set = CheckerSet(8, 12, 4);
    for (const bool smooth : {true, false}) {
        const PreparedFaces f = PrepareFaces(set, Tiles(4, 6, 2), smooth);
        ASSERT_TRUE(f.preparedSheet);
        for (int n = 0; n < 42; ++n)
            for (int32_t y = 0; y < 6; ++y)
                for (int32_t x = 0; x < 4; ++x) {
                    // Half the light is 188 in sRGB, because the average is taken on linear light;
                    // averaging the stored bytes would give about 128.
                    const uint32_t pixel = f.preparedSheet->at(n % 6 * 5 + x, n / 6 * 7 + y);
                    // Each prepared pixel covers a 2 x 2 checker: half the light.
                    if (smooth)
                        ASSERT_EQ(pixel, Rgb(188, 188, 188)) << n << ": " << x << "," << y;
                    else
                        ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFFu) << n << ": " << x << "," << y;
                }
    }
}

TEST(PrepareFaces, EnlargingWithSmoothingStaysTheExactStretch) {
    const CurrentTileSet set = CheckerSet(8, 12, 4);
    // All three sizes grow, so smoothing has nothing to average and must leave the sheet identical
    // to the plain stretch.
    const PreparedFaces on = PrepareFaces(set, Tiles(13, 19, 5), true);
    const PreparedFaces off = PrepareFaces(set, Tiles(13, 19, 5), false);
    ASSERT_TRUE(on.preparedSheet && off.preparedSheet);
    EXPECT_EQ(on.preparedSheet->pixels, off.preparedSheet->pixels);
    for (int32_t x = 0; x < 13; ++x) {
        // In row 0 the checker's colour depends on the source column alone. Columns 0, 1 and 2
        // take sources 0, 0 and 1, so they are black, black and white.
        const uint32_t wanted = SourceOf(x, 8, 13) % 2 ? 0xFFFFFFu : 0u;
        EXPECT_EQ(on.preparedSheet->at(x, 0), wanted) << x;
    }
}

TEST(PrepareFaces, SmoothedSidesKeepTheirMasksAndGainNoFringe) {
    // Smoothing blends inside a side only: each shown pixel is the side's own
    // colour, never mixed with the white around it, and the masks are the
    // same pixels as without smoothing.
    const CurrentTileSet set = CheckerSet(30, 40, 9);
    // Every size shrinks to about two thirds, so smoothing really is at work in this test.
    const PreparedFaces on = PrepareFaces(set, Tiles(20, 27, 6), true);
    const PreparedFaces off = PrepareFaces(set, Tiles(20, 27, 6), false);
    ASSERT_TRUE(on.leftPicture && on.leftMask && on.bottomPicture && on.bottomMask && off.leftMask && off.bottomMask);
    EXPECT_EQ(on.leftMask->pixels, off.leftMask->pixels);
    EXPECT_EQ(on.bottomMask->pixels, off.bottomMask->pixels);
    // Each column holds 27 - 1 = 26 rows, with the same dropped last row as in the unsmoothed
    // shear.
    ExpectMaskMatches(*on.leftPicture, *on.leftMask,
                      [](int32_t x, int32_t y) { return y - (6 - x) >= 0 && y - (6 - x) < 26; });
    ExpectMaskMatches(*on.bottomPicture, *on.bottomMask,
                      [](int32_t x, int32_t y) { return x - (6 - y) >= 0 && x - (6 - y) < 20; });
    // Only black mask pixels are checked, since the white ones were already found white above. The
    // strip is one flat colour, so a value other than that colour would mean white had been mixed
    // in at the slanted edge.
    for (size_t i = 0; i < on.leftMask->pixels.size(); ++i)
        if (on.leftMask->pixels[i] == 0) {
            ASSERT_EQ(on.leftPicture->pixels[i], kLeftColor) << i;
        }
    for (size_t i = 0; i < on.bottomMask->pixels.size(); ++i)
        if (on.bottomMask->pixels[i] == 0) {
            ASSERT_EQ(on.bottomPicture->pixels[i], kBottomColor) << i;
        }
}
