/*
 * Builds bitmaps whose pixels are known, decodes them and compares the result with the expected
 * colours. In the two large tests a recipe is written either as a packed bitmap or as a .bmp file,
 * and Decode hands it to the matching decoder. Expected pixels run top row first whatever the
 * storage order, so StoredOrder flips the rows of bottom-up bitmaps before StoredRows packs them.
 * The smaller tests pin down where the bits are found and how many pixels are allowed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dib/dib.h"
#include "tests/platform/dib/dib_writer.h"

namespace {

enum class Container { Packed, File };

// Both forms come from the same recipe. The packed one has no offset field, so its bits must be
// located from the header, masks and colour table, while the file states where they start.
std::optional<Picture> Decode(const DibRecipe& recipe, Container container) {
    return container == Container::Packed ? DecodeDib(PackedDib(recipe)) : DecodeBmpFile(BmpFile(recipe));
}

// Rows of `top_down_rows` as the bitmap stores them.
std::vector<std::vector<uint32_t>> StoredOrder(std::vector<std::vector<uint32_t>> top_down_rows, bool topDown) {
    // A positive height means that the bottom row is stored first, so only those bitmaps need the
    // flip.
    if (!topDown) std::reverse(top_down_rows.begin(), top_down_rows.end());
    return top_down_rows;
}

TEST(DecodeDib, ReadsPaletteBitmapsOfEveryHeaderDepthAndOrientation) {
    constexpr int32_t kWidth = 5;  // odd: rows end inside a byte and need padding at every depth
    constexpr int32_t kHeight = 3;
    for (uint32_t headerSize : {12u, 40u, 108u, 124u}) {
        for (uint16_t bitCount : {1, 4, 8}) {
            for (bool topDown : {false, true}) {
                if (topDown && headerSize == 12) continue;  // the core header's height is unsigned
                for (Container container : {Container::Packed, Container::File}) {
                    SCOPED_TRACE(std::to_string(headerSize) + "-byte header, " + std::to_string(bitCount) + " bits, " +
                                 (topDown ? "top-down" : "bottom-up") +
                                 (container == Container::File ? ", file" : ", packed"));
                    // A short colour table where the header can say so; the
                    // bits must then be found right after it.
                    uint32_t colors = 1u << bitCount;
                    DibRecipe recipe{.headerSize = headerSize,
                                     .width = kWidth,
                                     .height = topDown ? -kHeight : kHeight,
                                     .bitCount = bitCount};
                    // The full table is left to a colour count of 0 at 1 bit and with the core
                    // header, which has no such field. Otherwise the table is three entries short:
                    // 13 at 4 bits and 253 at 8. A decoder that assumed 16 or 256 entries would
                    // start reading the bits too late.
                    if (headerSize != 12 && bitCount > 1) recipe.colorsUsed = colors = colors - 3;
                    // No two entries share a colour, so a wrong index changes the pixel.
                    for (uint32_t i = 0; i < colors; ++i) recipe.palette.push_back(Rgb(uint8_t(i), uint8_t(~i), 0x40));

                    std::vector<std::vector<uint32_t>> indexes(kHeight, std::vector<uint32_t>(kWidth));
                    Picture expected = Picture::MakeColor(kWidth, kHeight);
                    for (int32_t y = 0; y < kHeight; ++y) {
                        for (int32_t x = 0; x < kWidth; ++x) {
                            // The remainder keeps each index inside the table. With 13 colours the
                            // top row is 1 8 2 9 3 and the bottom row 11 5 12 6 0, so a flipped
                            // picture shows.
                            indexes[y][x] = uint32_t(x * 7 + y * 5 + 1) % colors;
                            expected.at(x, y) = recipe.palette[indexes[y][x]];
                        }
                    }
                    // With padding, a row of five pixels takes four bytes at 1 and 4 bits and
                    // eight bytes at 8 bits.
                    recipe.bits = StoredRows(StoredOrder(indexes, topDown), bitCount);

                    std::optional<Picture> p = Decode(recipe, container);
                    // Stops here when nothing was decoded, since the checks below dereference the
                    // result.
                    ASSERT_TRUE(p);
                    EXPECT_EQ(p->format, PictureFormat::Color);
                    EXPECT_EQ(p->width, kWidth);
                    EXPECT_EQ(p->height, kHeight);
                    EXPECT_EQ(p->pixels, expected.pixels);
                }
            }
        }
    }
}

TEST(DecodeDib, ReadsDeepPixelsThroughTheirMasks) {
    struct Case {
        const char* name;
        uint32_t headerSize;
        uint16_t bitCount;
        uint32_t compression;
        std::array<uint32_t, 3> masks;
        std::vector<uint32_t> values;    // one row of pixels
        std::vector<uint32_t> expected;  // their colours
    };
    // A masked field is scaled to the full range 0 to 255, not just shifted up. In 5-5-5, 0x0200
    // is green 16 of 31 and becomes 0x84; in 5-6-5, 0x0400 is green 32 of 63 and becomes 0x82; in
    // 10-10-10, 512 of 1023 becomes 0x80. Bits outside the three masks must not matter. The writer
    // puts masks into the larger headers even when compression is 0, which is how the V5 case can
    // show that they are ignored.
    const Case cases[] = {
        {"16-bit defaults to 5-5-5",
         40,
         16,
         0,
         {},
         {0x7FFF, 0x7C00, 0x0200, 0x001F},
         {0xFFFFFF, 0xFF0000, 0x008400, 0x0000FF}},
        {"16-bit 5-6-5 after a 40-byte header",
         40,
         16,
         3,
         {0xF800, 0x07E0, 0x001F},
         {0x07E0, 0xF800, 0x0400, 0x0001},
         {0x00FF00, 0xFF0000, 0x008200, 0x000008}},
        {"16-bit 4-4-4 in a V4 header, top bits unused",
         108,
         16,
         3,
         {0x0F00, 0x00F0, 0x000F},
         {0xFF00, 0x00F0, 0x0008, 0xF000},
         {0xFF0000, 0x00FF00, 0x000088, 0x000000}},
        {"24-bit", 40, 24, 0, {}, {0x123456, 0xFFFFFF, 0x000001, 0xABCDEF}, {0x123456, 0xFFFFFF, 0x000001, 0xABCDEF}},
        {"24-bit with the core header",
         12,
         24,
         0,
         {},
         {0x123456, 0xFFFFFF, 0x000001, 0xABCDEF},
         {0x123456, 0xFFFFFF, 0x000001, 0xABCDEF}},
        {"32-bit ignores the top byte",
         40,
         32,
         0,
         {},
         {0xFF123456, 0x00ABCDEF, 0x80000000, 0x01020304},
         {0x123456, 0xABCDEF, 0x000000, 0x020304}},
        {"32-bit uncompressed ignores a V5 header's masks",
         124,
         32,
         0,
         {0x0000FF, 0x00FF00, 0xFF0000},
         {0x00112233, 0, 0, 0},
         {0x112233, 0, 0, 0}},
        {"32-bit with red and blue swapped",
         40,
         32,
         3,
         {0x0000FF, 0x00FF00, 0xFF0000},
         {0x00332211, 0x000000FF, 0x00FF0000, 0xFF000000},
         {0x112233, 0xFF0000, 0x0000FF, 0x000000}},
        {"32-bit 10-10-10 in a V5 header",
         124,
         32,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x3FF80001, 0xC0000000, 0x000FFC00, 0x00000004},
         {0xFF8000, 0x000000, 0x00FF00, 0x000001}},
    };
    for (const Case& c : cases) {
        for (bool topDown : {false, true}) {
            if (topDown && c.headerSize == 12) continue;
            for (Container container : {Container::Packed, Container::File}) {
                SCOPED_TRACE(std::string(c.name) + (topDown ? ", top-down" : ", bottom-up") +
                             (container == Container::File ? ", file" : ", packed"));
                // Two rows, the second reversed, so that a flipped picture shows.
                std::vector<uint32_t> reversed(c.values.rbegin(), c.values.rend());
                // Top row first for both orientations, because only the stored order changes
                // between them.
                std::vector<uint32_t> expected = c.expected;
                expected.insert(expected.end(), c.expected.rbegin(), c.expected.rend());
                DibRecipe recipe{.headerSize = c.headerSize,
                                 .width = int32_t(c.values.size()),
                                 .height = topDown ? -2 : 2,
                                 .bitCount = c.bitCount,
                                 .compression = c.compression,
                                 .masks = c.masks,
                                 .bits = StoredRows(StoredOrder({c.values, reversed}, topDown), c.bitCount)};
                std::optional<Picture> p = Decode(recipe, container);
                ASSERT_TRUE(p);
                EXPECT_EQ(p->width, 4);
                EXPECT_EQ(p->height, 2);
                EXPECT_EQ(p->pixels, expected);
            }
        }
    }
}

TEST(DecodeDib, SkipsTheColourTableOfADeepBitmap) {
    // Three entries, for palette displays, between the masks and the bits.
    DibRecipe recipe{.width = 2,
                     .height = 1,
                     .bitCount = 16,
                     .compression = 3,
                     .colorsUsed = 3,
                     .palette = {0x111111, 0x222222, 0x333333},
                     .masks = {0xF800, 0x07E0, 0x001F},
                     .bits = StoredRows({{0xF800, 0x001F}}, 16)};
    // The packed form has its bits at 40 + 12 + 3 * 4 = 64, after header, masks and table. A
    // decoder that forgot the table would start at 52 and take its entries for pixels.
    for (std::optional<Picture> p : {DecodeDib(PackedDib(recipe)), DecodeBmpFile(BmpFile(recipe))}) {
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pixels, (std::vector<uint32_t>{0xFF0000, 0x0000FF}));
    }
}

TEST(DecodeBmpFile, TakesTheBitsFromTheirOffsetAndIgnoresTheSizeField) {
    DibRecipe recipe{.width = 3,
                     .height = 2,
                     .bitCount = 8,
                     .colorsUsed = 2,
                     .palette = {0x102030, 0xA0B0C0},
                     .bits = StoredRows({{1, 0, 1}, {0, 0, 1}}, 8)};
    // The height is positive, so the second stored row, 0 0 1, is the top one and comes first
    // here.
    const std::vector<uint32_t> expected = {0x102030, 0x102030, 0xA0B0C0, 0xA0B0C0, 0x102030, 0xA0B0C0};

    // Spare bytes (0xEE, past the palette) between the table and the bits.
    std::vector<uint8_t> file = BmpFile(recipe, 10);
    // The bits start at 14 + 40 + 2 * 4 + 10 = 72. Reading from the end of the table at 62 would
    // meet index 0xEE, which a palette of two colours does not have.
    std::optional<Picture> p = DecodeBmpFile(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixels, expected);

    for (uint32_t size : {0u, 1u, 0xFFFFFFFFu}) {
        // Bytes 2 to 5 hold the file size, lowest byte first. Zero, too small and far too large
        // must all leave the picture unchanged.
        for (int i = 0; i < 4; ++i) file[2 + i] = uint8_t(size >> (8 * i));
        p = DecodeBmpFile(file);
        ASSERT_TRUE(p) << size;
        EXPECT_EQ(p->pixels, expected);
    }
}

TEST(DecodeDib, HonoursALowerPixelLimit) {
    // The picture has 16 pixels, so a limit of 16 still admits it and 15 does not. The height is
    // negative to show that the count uses its magnitude. Rows of 12 bytes need no padding, which
    // makes 48 bytes of bits.
    DibRecipe recipe{.width = 4, .height = -4, .bitCount = 24, .bits = std::vector<uint8_t>(4 * 12)};
    EXPECT_TRUE(DecodeDib(PackedDib(recipe), 16));
    EXPECT_FALSE(DecodeDib(PackedDib(recipe), 15));
    EXPECT_TRUE(DecodeBmpFile(BmpFile(recipe), 16));
    EXPECT_FALSE(DecodeBmpFile(BmpFile(recipe), 15));
}

}  // namespace
