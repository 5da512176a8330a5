/*
 * Decodes hand-written run-length streams, 8-bit and 4-bit, and compares the pictures with lists
 * of palette indexes. Rle wraps a stream in a bitmap with a fixed palette of 16 colours, and
 * Colors turns the expected indexes into the same colours, so the two must use one formula.
 */
#include <gtest/gtest.h>

#include "platform/dib/dib.h"
#include "tests/platform/dib/dib_writer.h"

namespace {

constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;

DibRecipe Rle(uint32_t compression, int32_t width, int32_t height, std::vector<uint8_t> stream) {
    DibRecipe recipe{.width = width,
                     .height = height,
                     .bitCount = uint16_t(compression == kRle8 ? 8 : 4),
                     .compression = compression,
                     .bits = std::move(stream)};
    // Index 0 is 0x010101 rather than black, so a pixel that the stream skips must really get the
    // colour of entry 0 and not just stay zero.
    for (uint32_t i = 0; i < 16; ++i) recipe.palette.push_back(0x010101 * (i + 1));
    // Needed at 8 bits, where a count of 0 would mean 256 entries and the stream would be taken
    // for part of the table.
    recipe.colorsUsed = 16;
    return recipe;
}

// The colours of palette indexes, top row first.
std::vector<uint32_t> Colors(std::vector<uint32_t> indexes) {
    for (uint32_t& i : indexes) i = 0x010101 * (i + 1);
    return indexes;
}

TEST(DecodeDibRle, DrawsRunsAbsoluteRunsAndSkipsBottomUp) {
    struct Case {
        const char* name;
        uint32_t compression;
        int32_t width, height;
        std::vector<uint8_t> stream;
        std::vector<uint32_t> expected;  // indexes, top row first
    };
    // A pair is a count and a value. After a zero count, 0 ends the line, 1 ends the bitmap, 2
    // moves right and up by the next two bytes, and 3 or more copies that many pixels, padded to
    // an even number of bytes. So 00 02 01 02 01 05 goes from the bottom left to column 1 of the
    // top row and draws one 5.
    const Case cases[] = {
        {"8-bit: run, end of line, padded absolute run, delta",
         kRle8,
         4,
         3,
         {0x03, 0x01, 0x00, 0x00,                          // bottom row: 1 1 1, rest skipped
          0x00, 0x03, 0x02, 0x03, 0x01, 0x00, 0x01, 0x02,  // 2 3 1 and a pad byte, then 2
          0x00, 0x00, 0x00, 0x02, 0x02, 0x00, 0x02, 0x03,  // move right 2, then 3 3
          0x00, 0x01},
         {0, 0, 3, 3,  //
          2, 3, 1, 2,  //
          1, 1, 1, 0}},
        {"8-bit: delta up two rows, then an early end of bitmap",
         kRle8,
         3,
         3,
         {0x00, 0x02, 0x01, 0x02, 0x01, 0x05, 0x00, 0x01},
         {0, 5, 0,  //
          0, 0, 0,  //
          0, 0, 0}},
        {"4-bit: alternating nibbles, absolute runs of odd bytes and odd pixels",
         kRle4,
         5,
         3,
         {0x05, 0x12, 0x00, 0x00,                          // 1 2 1 2 1
          0x00, 0x05, 0x34, 0x56, 0x70, 0x00,              // 3 4 5 6 7: three bytes and a pad byte
          0x00, 0x00, 0x00, 0x03, 0x9A, 0xB0, 0x02, 0xCD,  // 9 A B: two bytes, then C D
          0x00, 0x01},
         {9, 10, 11, 12, 13,  //
          3, 4, 5, 6, 7,      //
          1, 2, 1, 2, 1}},
        {"4-bit: an odd run uses the high nibble last", kRle4, 4, 1, {0x03, 0xF1, 0x00, 0x01}, {15, 1, 15, 0}},
        {"stream runs out right after its last row",
         kRle8,
         2,
         2,
         {0x02, 0x07, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00},
         {8, 0,  //
          7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Picture> p = DecodeDib(PackedDib(Rle(c.compression, c.width, c.height, c.stream)));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
        EXPECT_EQ(p->pixels, Colors(c.expected));
        EXPECT_EQ(DecodeBmpFile(BmpFile(Rle(c.compression, c.width, c.height, c.stream)))->pixels, p->pixels);
    }
}

TEST(DecodeDibRle, StreamEndsWhereTheImageSizeSays) {
    // Without the size, the bytes after the last row would draw past the picture.
    DibRecipe recipe = Rle(kRle8, 2, 1, {0x02, 0x03, 0x00, 0x00, 0x02, 0x04});
    // Shows that the same stream fails when its size is not given, so the size is what makes it
    // decode below.
    ASSERT_FALSE(DecodeDib(PackedDib(recipe)));
    // Four bytes cover the run of two 3s and the end of the line. The pair 02 04 after them is no
    // longer part of the stream.
    recipe.sizeImage = 4;
    std::optional<Picture> p = DecodeDib(PackedDib(recipe));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixels, Colors({3, 3}));
}

}  // namespace
