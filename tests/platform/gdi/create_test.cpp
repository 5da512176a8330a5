/*
 * Checks how pictures are made, either from rows of blue, green, red bytes or blank. The byte
 * buffer must have exactly the size that width, height and row padding call for. Sizes that are
 * not positive or are too large give an empty optional instead of a picture.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/gdi/create.h"

namespace {

TEST(CreateCompatibleDDB, ReadsPaddedBgrRowsTopDown) {
    // 5 x 2: rows of 15 bytes of pixels and one byte of padding.
    std::vector<uint8_t> bytes = {
        0,   0,   255, 0,  255, 0,  255, 0, 0, 1,    2,    3,    0, 0, 0, 0xEE,
        255, 255, 255, 10, 20,  30, 0,   0, 0, 0x80, 0x80, 0x80, 9, 8, 7, 0xEE,
    };
    // The bytes 1, 2, 3 are blue, green and red and become 0x030201. The padding bytes are 0xEE so
    // that a reader which does not skip them puts a value in the second row that is not wanted.
    std::optional<Picture> p = CreateCompatibleDDB(bytes, 5, 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PictureFormat::Color);
    EXPECT_EQ(p->pixels, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x030201, 0x000000,  //
                                                0xFFFFFF, 0x1E140A, 0x000000, 0x808080, 0x070809}));

    // 4 x 2: rows of exactly 12 bytes.
    std::vector<uint8_t> even(24, 0);
    // Byte 9 is 3 pixels times 3 bytes; byte 14 is one row of 12 plus 2. A row of even length gets
    // no padding.
    even[9] = 0x11;   // blue of pixel (3, 0)
    even[14] = 0x22;  // red of pixel (0, 1)
    p = CreateCompatibleDDB(even, 4, 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->at(3, 0), 0x000011u);
    EXPECT_EQ(p->at(0, 1), 0x220000u);
}

TEST(CreateCompatibleDDB, RefusesSizesThatDoNotFitTheBuffer) {
    struct Case {
        int32_t width, height;
        size_t bytes;
    };
    // The negative sizes come with 32 bytes, right for 5 x 2, so only the sign is wrong. The zero
    // sizes come with the 0 bytes they would need and are refused all the same.
    const Case cases[] = {
        {5, 2, 31},  // one byte short
        {5, 2, 33},  // one byte over
        {5, 2, 30},  // rows without padding
        {0, 2, 0},
        {5, 0, 0},
        {-5, 2, 32},
        {5, -2, 32},
        {INT32_MIN, INT32_MIN, 0},
        {kMaxPictureSide + 1, 1, size_t(kMaxPictureSide + 1) * 3 + 1},
        {kMaxPictureSide, kMaxPictureSide, 0},  // within each side, too many pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.bytes << " bytes");
        std::vector<uint8_t> bytes(c.bytes, 0);
        EXPECT_FALSE(CreateCompatibleDDB(bytes, c.width, c.height));
    }
}

TEST(CreatePictures, BlackOfTheRightFormatOrNothing) {
    std::optional<Picture> color = CreateCompatibleBitmap(3, 2);
    std::optional<Picture> mono = CreateMonoBitmap(2, 3);
    ASSERT_TRUE(color && mono);
    EXPECT_EQ(color->format, PictureFormat::Color);
    EXPECT_EQ(mono->format, PictureFormat::Mono);
    EXPECT_EQ(color->width, 3);
    EXPECT_EQ(mono->height, 3);
    EXPECT_EQ(color->pixels, std::vector<uint32_t>(6, 0));
    // Mono pictures also keep one uint32_t for each pixel, not packed bits, so 2 x 3 gives six
    // entries.
    EXPECT_EQ(mono->pixels, std::vector<uint32_t>(6, 0));
    for (auto [w, h] : {std::pair{0, 1},
                        {1, 0},
                        {-1, 5},
                        {5, -1},
                        {kMaxPictureSide + 1, 1},
                        {1, INT32_MAX},
                        {kMaxPictureSide, kMaxPictureSide}}) {
        EXPECT_FALSE(CreateCompatibleBitmap(w, h)) << w << " x " << h;
        EXPECT_FALSE(CreateMonoBitmap(w, h)) << w << " x " << h;
    }
}

}  // namespace
