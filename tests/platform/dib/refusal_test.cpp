/*
 * Checks that both decoders return nothing for malformed bitmaps. Small valid recipes are damaged
 * through With, or replaced by run-length streams that break a rule, and each is tried as a packed
 * bitmap and as a file. Bases lists valid starting points, and the first test proves that they
 * decode, so that a refusal later comes from the damage. The remaining tests cut valid bitmaps at
 * every length and overwrite fields of the file header with Poke32.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/dib/dib.h"
#include "tests/platform/dib/dib_writer.h"

namespace {

// A valid 3 x 2 bitmap of four colours.
DibRecipe Palette8() {
    return DibRecipe{.width = 3,
                     .height = 2,
                     .bitCount = 8,
                     .colorsUsed = 4,
                     .palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
                     .bits = StoredRows({{0, 1, 2}, {3, 2, 1}}, 8)};
}

// Two 16-bit pixels fill four bytes, so rows have no padding and the bits are exactly 8 bytes.
// Compression 3 makes the masks count, which the mask cases rely on.
DibRecipe Deep16() {
    return DibRecipe{.width = 2,
                     .height = 2,
                     .bitCount = 16,
                     .compression = 3,
                     .masks = {0xF800, 0x07E0, 0x001F},
                     .bits = StoredRows({{1, 2}, {3, 4}}, 16)};
}

// Each row is 6 bytes of pixels and 2 of padding. A header size of 12 gives the core-header
// variant of the same picture.
DibRecipe Deep24(uint32_t headerSize = 40) {
    return DibRecipe{
        .headerSize = headerSize, .width = 2, .height = 2, .bitCount = 24, .bits = StoredRows({{1, 2}, {3, 4}}, 24)};
}

// The palette has two colours, so 0 and 1 are the valid indexes and 2 is the first one past it.
// The stream goes in as given, without row padding.
DibRecipe Rle8(int32_t width, int32_t height, std::vector<uint8_t> stream) {
    return DibRecipe{.width = width,
                     .height = height,
                     .bitCount = 8,
                     .compression = 1,
                     .colorsUsed = 2,
                     .palette = {0x000000, 0xFFFFFF},
                     .bits = std::move(stream)};
}

// With three colours, nibbles 0 to 2 are valid and 3 is the first one refused.
DibRecipe Rle4(int32_t width, int32_t height, std::vector<uint8_t> stream) {
    return DibRecipe{.width = width,
                     .height = height,
                     .bitCount = 4,
                     .compression = 2,
                     .colorsUsed = 3,
                     .palette = {0x000000, 0x808080, 0xFFFFFF},
                     .bits = std::move(stream)};
}

// Works on its own copy and returns it, so a changed recipe can be written in place inside a table
// of cases.
template <typename Change>
DibRecipe With(DibRecipe recipe, Change change) {
    change(recipe);
    return recipe;
}

// Overwrites four bytes, lowest first, in a copy. The caller must keep at + 4 within the size, as
// nothing here checks it.
std::vector<uint8_t> Poke32(std::vector<uint8_t> bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
    return bytes;
}

// The valid bitmaps the broken ones below are made from.
std::vector<DibRecipe> Bases() {
    // The stream 02 01 00 01 is a run of two pixels of index 1 and then the end of the bitmap. In
    // 4 bits, 02 12 draws 1 and 2. The last stream draws 1 2 1 from 12 1F: its F is past the three
    // colours but belongs to no pixel, so it must not cause a refusal.
    return {Palette8(), Deep16(), Deep24(), Deep24(12), Rle8(2, 1, {0x02, 0x01, 0x00, 0x01}),
            Rle4(2, 1, {0x02, 0x12, 0x00, 0x01}),
            // The unused nibble of an odd absolute run may hold anything.
            Rle4(3, 1, {0x00, 0x03, 0x12, 0x1F, 0x00, 0x01})};
}

// If one of these stopped decoding, the truncation test below would pass without proving anything.
TEST(DecodeDib, TheBitmapsBrokenBelowStartFromValidOnes) {
    for (const DibRecipe& recipe : Bases()) {
        EXPECT_TRUE(DecodeDib(PackedDib(recipe)));
        EXPECT_TRUE(DecodeBmpFile(BmpFile(recipe)));
    }
}

TEST(DecodeDib, RefusesBrokenBitmaps) {
    struct Case {
        const char* name;
        DibRecipe recipe;
    };
    // Some cases sit right at a limit. 8192 x 8193 is one row more than 64 * 1024 * 1024 pixels.
    // Three 16-bit pixels need 6 bytes and 2 of padding, so two rows need 16 bytes and 8 + 6
    // leaves out just the last padding. The green mask 0x0660 has a gap between bits 6 and 9. For
    // the four-byte run-length stream, an image size of 5 claims a byte that is not there, and 3
    // cuts the end code in half.
    const Case cases[] = {
        // Header.
        {"header size 0", With(Palette8(), [](DibRecipe& s) { s.headerSize = 0; })},
        {"header size 64 (OS/2 2)", With(Palette8(), [](DibRecipe& s) { s.headerSize = 64; })},
        {"header size 56 (V3)", With(Palette8(), [](DibRecipe& s) { s.headerSize = 56; })},
        {"width 0", With(Palette8(), [](DibRecipe& s) { s.width = 0; })},
        {"height 0", With(Palette8(), [](DibRecipe& s) { s.height = 0; })},
        {"negative width", With(Palette8(), [](DibRecipe& s) { s.width = -3; })},
        {"core header, width 0", With(Deep24(12), [](DibRecipe& s) { s.width = 0; })},
        {"core header, height 0", With(Deep24(12), [](DibRecipe& s) { s.height = 0; })},
        {"planes 0", With(Palette8(), [](DibRecipe& s) { s.planes = 0; })},
        {"planes 2", With(Palette8(), [](DibRecipe& s) { s.planes = 2; })},
        {"2 bits per pixel", With(Palette8(), [](DibRecipe& s) { s.bitCount = 2; })},
        {"0 bits per pixel", With(Palette8(), [](DibRecipe& s) { s.bitCount = 0; })},
        {"64 bits per pixel", With(Deep16(), [](DibRecipe& s) { s.bitCount = 64; })},
        {"16 bits with the core header", With(Deep16(), [](DibRecipe& s) { s.headerSize = 12; })},
        {"JPEG compression", With(Deep16(), [](DibRecipe& s) { s.compression = 4; })},
        {"PNG compression", With(Deep16(), [](DibRecipe& s) { s.compression = 5; })},
        {"alpha bit-fields compression", With(Deep16(), [](DibRecipe& s) { s.compression = 6; })},
        {"RLE8 at 4 bits", With(Rle4(2, 1, {0x02, 0x12, 0x00, 0x01}), [](DibRecipe& s) { s.compression = 1; })},
        {"RLE4 at 8 bits", With(Rle8(2, 1, {0x02, 0x01, 0x00, 0x01}), [](DibRecipe& s) { s.compression = 2; })},
        {"RLE top-down", With(Rle8(2, 1, {0x02, 0x01, 0x00, 0x01}), [](DibRecipe& s) { s.height = -1; })},
        {"bit fields at 8 bits", With(Palette8(), [](DibRecipe& s) { s.compression = 3; })},
        {"bit fields at 24 bits", With(Deep24(),
                                       [](DibRecipe& s) {
                                           // These masks are well formed, so the only thing wrong
                                           // is bit fields at this depth.
                                           s.compression = 3, s.masks = {0xFF0000, 0x00FF00, 0x0000FF};
                                       })},

        // Sizes. RLE needs almost no bits, so only the size limit can refuse these.
        {"just over 64 megapixels", Rle8(8192, 8193, {0x00, 0x01})},
        {"widest possible", Rle8(0x7FFFFFFF, 1, {0x00, 0x01})},
        {"tallest possible", Rle8(1, 0x7FFFFFFF, {0x00, 0x01})},
        {"most negative height", With(Deep16(), [](DibRecipe& s) { s.height = INT32_MIN; })},

        // Colour table and bits.
        {"more colours used than 8 bits hold",
         With(Palette8(), [](DibRecipe& s) { s.colorsUsed = 257, s.palette.resize(257); })},
        {"more colours used than 1 bit holds",
         With(Palette8(),
              [](DibRecipe& s) {
                  // The rows are packed again at 1 bit, so there are enough bits and the refusal
                  // has to come from three colours where one bit can name two.
                  s.bitCount = 1, s.colorsUsed = 3, s.bits = StoredRows({{0}, {1}}, 1);
              })},
        {"colour table cut short",
         With(Palette8(), [](DibRecipe& s) { s.colorsUsed = 4, s.palette.resize(3), s.bits.clear(); })},
        {"deep bitmap's colour table past the end", With(Deep16(), [](DibRecipe& s) { s.colorsUsed = 0xFFFFFFFF; })},
        {"bits one byte short", With(Palette8(), [](DibRecipe& s) { s.bits.pop_back(); })},
        {"no bits", With(Palette8(), [](DibRecipe& s) { s.bits.clear(); })},
        {"last row without its padding", With(Deep16(), [](DibRecipe& s) { s.width = 3, s.bits.resize(8 + 6); })},
        {"index past a short palette", With(Palette8(),
                                            [](DibRecipe& s) {
                                                // Index 4 is the first one past entries 0 to 3, and
                                                // it stands in the second stored row, so checking
                                                // the first row alone would miss it.
                                                s.bits = StoredRows({{0, 1, 2}, {3, 4, 1}}, 8);
                                            })},
        {"index past a one-colour palette",
         With(Palette8(),
              [](DibRecipe& s) {
                  // One bit can say 0 or 1 but the table holds only entry 0. The third pixel of
                  // the first row is the 1, packed as 0x20.
                  s.bitCount = 1, s.colorsUsed = 1, s.palette.resize(1), s.bits = StoredRows({{0, 0, 1}, {0, 0, 0}}, 1);
              })},
        {"index past the palette at 4 bits", With(Palette8(),
                                                  [](DibRecipe& s) {
                                                      // Nibble 15 is within reach of 4 bits but past the
                                                      // four colours in the table.
                                                      s.bitCount = 4, s.bits = StoredRows({{0, 1, 2}, {3, 15, 1}}, 4);
                                                  })},

        // Masks.
        {"red mask zero", With(Deep16(), [](DibRecipe& s) { s.masks[0] = 0; })},
        {"green mask in two pieces", With(Deep16(), [](DibRecipe& s) { s.masks[1] = 0x0660; })},
        {"blue mask past a 16-bit pixel", With(Deep16(), [](DibRecipe& s) { s.masks[2] = 0x1001F; })},
        {"bad mask in a V5 header", With(Deep16(), [](DibRecipe& s) { s.headerSize = 124, s.masks[0] = 0x8001; })},

        // RLE8 runs and escapes.
        {"run past the row", Rle8(2, 2, {0x03, 0x01, 0x00, 0x01})},
        {"run after a full row", Rle8(2, 2, {0x02, 0x01, 0x01, 0x01, 0x00, 0x01})},
        {"absolute run past the row", Rle8(2, 2, {0x00, 0x03, 0x01, 0x01, 0x01, 0x00, 0x00, 0x01})},
        {"absolute run past the stream", Rle8(8, 1, {0x00, 0x04, 0x01, 0x01, 0x01})},
        {"absolute run without its pad byte", Rle8(8, 1, {0x00, 0x03, 0x01, 0x01, 0x01})},
        {"delta past the right side", Rle8(2, 2, {0x00, 0x02, 0x03, 0x00, 0x00, 0x01})},
        {"delta past the top", Rle8(2, 2, {0x00, 0x02, 0x00, 0x02, 0x00, 0x01})},
        {"delta cut short", Rle8(2, 2, {0x00, 0x02, 0x01})},
        {"end of line after the last row", Rle8(1, 1, {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01})},
        {"run after the last row", Rle8(1, 1, {0x01, 0x01, 0x00, 0x00, 0x01, 0x01})},
        {"stream without an end", Rle8(2, 2, {0x02, 0x01, 0x00, 0x00})},
        {"stream of one byte", Rle8(2, 2, {0x00})},
        {"empty stream", Rle8(2, 2, {})},
        {"odd byte after a run", Rle8(2, 1, {0x02, 0x01, 0x00})},
        {"run index past the palette", Rle8(2, 1, {0x02, 0x02, 0x00, 0x01})},
        {"absolute index past the palette", Rle8(4, 1, {0x00, 0x03, 0x01, 0x00, 0x05, 0x00, 0x00, 0x01})},
        {"image size past the bits", With(Rle8(2, 1, {0x02, 0x01, 0x00, 0x01}), [](DibRecipe& s) { s.sizeImage = 5; })},
        {"image size cutting the stream",
         With(Rle8(2, 1, {0x02, 0x01, 0x00, 0x01}), [](DibRecipe& s) { s.sizeImage = 3; })},

        // RLE4.
        {"4-bit run past the row", Rle4(2, 1, {0x03, 0x12, 0x00, 0x01})},
        {"4-bit absolute run past the stream", Rle4(6, 1, {0x00, 0x05, 0x12, 0x12})},
        {"4-bit run's second nibble past the palette", Rle4(2, 1, {0x02, 0x13, 0x00, 0x01})},
        {"4-bit absolute run's last nibble past the palette", Rle4(3, 1, {0x00, 0x03, 0x12, 0xF0, 0x00, 0x01})},
    };
    // These are expectations, not assertions, so one run names every bitmap that was wrongly
    // accepted.
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeDib(PackedDib(c.recipe))) << c.name;
        // A file gives its own bits offset, which the writer takes from the bytes really written.
        // With the cut colour table that offset is 14 + 40 + 3 * 4 = 66, while the four declared
        // colours reach to 70.
        EXPECT_FALSE(DecodeBmpFile(BmpFile(c.recipe))) << c.name << ", as a file";
    }
}

TEST(DecodeDib, RefusesEveryTruncation) {
    for (const DibRecipe& recipe : Bases()) {
        std::vector<uint8_t> packed = PackedDib(recipe);
        // Each length from empty to one byte short must fail. This holds because the bases end in
        // a byte that is needed: the last row's padding or the second half of an end code. The
        // full length is left out, as it decodes.
        for (size_t length = 0; length < packed.size(); ++length)
            EXPECT_FALSE(DecodeDib(std::span(packed).first(length))) << length << " of " << packed.size();
        std::vector<uint8_t> file = BmpFile(recipe);
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_FALSE(DecodeBmpFile(std::span(file).first(length))) << length << " of " << file.size();
    }
}

TEST(DecodeBmpFile, RefusesBadFileHeaders) {
    const std::vector<uint8_t> good = BmpFile(Palette8());
    // File header, info header and four table entries of four bytes make 70, the lowest valid bits
    // offset for this file. The bits take 8 more bytes, so the file is 78 bytes long.
    const size_t tableEnd = 14 + 40 + 4 * 4;
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Apart from the signature and packed cases, these change the bits offset at byte 10. The
    // lower bound includes masks: in the 16-bit file they fill bytes 54 to 65, so 62 is refused.
    // At the other end, 71 lies inside the file but leaves 7 of the 8 bytes that the rows need.
    const Case cases[] = {
        {"signature",
         [&] {
             // The copy keeps the shared valid file intact for the other cases.
             std::vector<uint8_t> f = good;
             f[1] = 'A';
             return f;
         }()},
        {"bits offset 0", Poke32(good, 10, 0)},
        {"bits offset inside the info header", Poke32(good, 10, 14 + 20)},
        {"bits offset inside the colour table", Poke32(good, 10, uint32_t(tableEnd - 1))},
        {"bits offset inside the masks", Poke32(BmpFile(Deep16()), 10, 14 + 40 + 8)},
        {"bits offset past the end", Poke32(good, 10, uint32_t(good.size() + 1))},
        {"bits offset far past the end", Poke32(good, 10, 0xFFFFFFFF)},
        {"bits offset leaving too few bits", Poke32(good, 10, uint32_t(tableEnd + 1))},
        {"packed bitmap without a file header", PackedDib(Palette8())},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeBmpFile(c.file)) << c.name;
}

}  // namespace
