// Bitmap resources as Windows stores them: a BITMAPINFOHEADER, the palette
// and the bits, without the file's 14-byte header.
#include "tests/resources/resource_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Reads bitmaps from the embedded resources and checks their layout and some of their pixels.
// ParseDib turns the header into a Dib holding the palette size and the place of the bits, and
// PixelColour uses those values to look a pixel up through the palette. PixelColour checks no
// bounds, so a test first has to know that the rows fit the data, which LoadBitmap makes sure of.
// The parameterised suite covers size and depth for a table of bitmaps, and the later tests
// examine the pictures in three of them.
constexpr uint16_t kBitmapType = 2;  // RT_BITMAP

struct Dib {
    int32_t width = 0;
    int32_t height = 0;  // negative when the rows run top first
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t colours = 0;  // palette entries
    // Counted from the start of the resource, where the header begins.
    uint64_t bitsOffset = 0;
    // Bytes from one row to the next, padding included.
    uint64_t stride = 0;
};

std::optional<Dib> ParseDib(std::span<const uint8_t> b) {
    // Inside() has to come first, because the Le readers index the span without a check of their
    // own.
    if (!Inside(b, 0, 40) || Le32(b, 0) != 40 || Le16(b, 12) != 1) return std::nullopt;
    Dib dib;
    dib.width = LeSigned32(b, 4);
    dib.height = LeSigned32(b, 8);
    dib.bitsPerPixel = Le16(b, 14);
    dib.compression = Le32(b, 16);
    const uint32_t used = Le32(b, 32);
    if (dib.width <= 0 || dib.height == 0 || dib.height == INT32_MIN) return std::nullopt;
    if (dib.bitsPerPixel != 1 && dib.bitsPerPixel != 4 && dib.bitsPerPixel != 8) return std::nullopt;
    const uint32_t maxColours = 1u << dib.bitsPerPixel;
    if (used > maxColours) return std::nullopt;
    // A count of 0 in the header means a full palette: 16 entries at 4 bits, 256 at 8.
    dib.colours = used ? used : maxColours;
    dib.bitsOffset = 40 + uint64_t(dib.colours) * 4;
    // Rows are padded to whole groups of 4 bytes. At 222 pixels of 4 bits, 888 bits become (888 +
    // 31) / 32 * 4 = 112 bytes, one more than the pixels fill.
    dib.stride = (uint64_t(dib.width) * dib.bitsPerPixel + 31) / 32 * 4;
    return dib;
}

uint64_t Rows(const Dib& dib) { return uint64_t(dib.height < 0 ? -int64_t(dib.height) : dib.height); }

constexpr uint32_t kNoColour = 0xFFFFFFFF;  // an index past the palette

// The colour (0xRRGGBB) of the pixel at (x, y), counting y from the top.
uint32_t PixelColour(std::span<const uint8_t> b, const Dib& dib, int x, int y) {
    // A positive height means the bottom row is stored first, so with 329 rows y = 0 is read from
    // row 328.
    const uint64_t row = dib.height > 0 ? Rows(dib) - 1 - uint64_t(y) : uint64_t(y);
    const uint64_t bit = uint64_t(x) * dib.bitsPerPixel;
    const uint8_t byte = b[dib.bitsOffset + row * dib.stride + bit / 8];
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0.
    // The depths ParseDib accepts divide 8, so no pixel straddles two bytes.
    const int index = (byte >> (8 - dib.bitsPerPixel - bit % 8)) & ((1 << dib.bitsPerPixel) - 1);
    // A palette may be shorter than the depth allows; without this test the lookup would read past
    // its end.
    if (uint32_t(index) >= dib.colours) return kNoColour;
    const size_t entry = 40 + size_t(index) * 4;  // blue, green, red, reserved
    return uint32_t(b[entry + 2]) << 16 | uint32_t(b[entry + 1]) << 8 | b[entry];
}

struct BitmapCase {
    ResourceRef name;
    int32_t width;
    int32_t height;
    std::vector<uint16_t> bitsPerPixel;  // the depths allowed
};

void PrintTo(const BitmapCase& c, std::ostream* os) { *os << "bitmap " << Describe(c.name); }

class BitmapResource : public testing::TestWithParam<BitmapCase> {};

TEST_P(BitmapResource, HasItsSizeAndDepthAndTheBitsFitTheData) {
    const BitmapCase& c = GetParam();
    const EmbeddedResource* r = FindEmbedded({kBitmapType, nullptr}, c.name);
    ASSERT_NE(r, nullptr) << "bitmap " << Describe(c.name) << " is not embedded";
    const auto bytes = Bytes(*r);
    const std::optional<Dib> dib = ParseDib(bytes);
    ASSERT_TRUE(dib) << "no valid BITMAPINFOHEADER at the start (is the file header still there?)";
    EXPECT_EQ(dib->width, c.width);
    EXPECT_EQ(Rows(*dib), uint64_t(c.height));
    EXPECT_NE(std::find(c.bitsPerPixel.begin(), c.bitsPerPixel.end(), dib->bitsPerPixel), c.bitsPerPixel.end())
        << dib->bitsPerPixel << " bits per pixel";
    EXPECT_EQ(dib->compression, 0u) << "BI_RGB";
    // Stride and row count each stay within 2^31, so their 64-bit product cannot overflow.
    EXPECT_TRUE(Inside(bytes, dib->bitsOffset, dib->stride * Rows(*dib)))
        << "header, " << dib->colours << " colours and " << Rows(*dib) << " rows of " << dib->stride
        << " bytes need more than the " << bytes.size() << " bytes there are";
}

INSTANTIATE_TEST_SUITE_P(All, BitmapResource,
                         testing::Values(BitmapCase{{173, nullptr}, 222, 329, {4}},   // tile faces
                                         BitmapCase{{175, nullptr}, 6, 46, {4}},      // tile left side
                                         BitmapCase{{176, nullptr}, 36, 6, {4}},      // tile bottom side
                                         BitmapCase{{162, nullptr}, 128, 15, {4}},    // toolbar strip
                                         BitmapCase{{163, nullptr}, 256, 30, {8}},    // its dense twin
                                         BitmapCase{{178, nullptr}, 64, 15, {4, 8}},  // medals
                                         BitmapCase{{0, "IDB_ABOUT"}, 110, 100, {8}}),
                         [](const testing::TestParamInfo<BitmapCase>& info) {
                             return "Bitmap" + Describe(info.param.name);
                         });

// Reads a bitmap that passed the format test above, or skips.
std::optional<std::pair<std::span<const uint8_t>, Dib>> LoadBitmap(uint16_t number) {
    const EmbeddedResource* r = FindEmbedded({kBitmapType, nullptr}, {number, nullptr});
    if (!r) return std::nullopt;
    const std::optional<Dib> dib = ParseDib(Bytes(*r));
    // PixelColour relies on this check to stay inside the data.
    if (!dib || !Inside(Bytes(*r), dib->bitsOffset, dib->stride * Rows(*dib))) return std::nullopt;
    return std::pair{Bytes(*r), *dib};
}

TEST(TileFaceBitmap, SeparatorsAreGreyAfterEveryFace) {
    const auto bitmap = LoadBitmap(173);
    ASSERT_TRUE(bitmap) << "bitmap 173 is missing or malformed";
    const auto& [bytes, dib] = *bitmap;
    // The loops below use fixed sizes, so a different size must stop the test before any pixel is
    // read.
    ASSERT_EQ(dib.width, 222);
    ASSERT_EQ(Rows(dib), 329u);
    // The sheet is 6 by 7 cells of 37 by 47 pixels. The last column and row of each cell are the
    // separators, such as x = 36 and 73 or y = 46 and 93.
    for (int y = 0; y < 329; ++y)
        for (int x = 0; x < 222; ++x)
            if (x % 37 == 36 || y % 47 == 46) {
                ASSERT_EQ(PixelColour(bytes, dib, x, y), 0x808080u) << "at " << x << ", " << y;
            }
}

// Each of the eight pictures of the dense strip is drawn, on the button
// face, where its small twin lies in the small strip.
TEST(DenseToolbarBitmap, EveryPictureIsDrawnOnTheButtonFace) {
    const auto bitmap = LoadBitmap(163);
    ASSERT_TRUE(bitmap) << "bitmap 163 is missing or malformed";
    const auto& [bytes, dib] = *bitmap;
    ASSERT_EQ(dib.width, 256);
    ASSERT_EQ(Rows(dib), 30u);
    for (int picture = 0; picture < 8; ++picture) {
        SCOPED_TRACE(picture);
        int drawn = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = picture * 32; x < picture * 32 + 32; ++x) drawn += PixelColour(bytes, dib, x, y) != 0xC0C0C0u;
        // At least a fifth of the 960 pixels, so more than 192, must differ from the face colour.
        EXPECT_GT(drawn, 32 * 30 / 5) << "hardly anything drawn";
        EXPECT_LT(drawn, 32 * 30) << "no button face left";
    }
}

TEST(MedalBitmap, FourthImageIsWhollyTransparentMagenta) {
    const auto bitmap = LoadBitmap(178);
    ASSERT_TRUE(bitmap) << "bitmap 178 is missing or malformed";
    const auto& [bytes, dib] = *bitmap;
    ASSERT_EQ(dib.width, 64);
    ASSERT_EQ(Rows(dib), 15u);
    // Images are 16 pixels wide, so the fourth spans x = 48 to 63.
    for (int y = 0; y < 15; ++y)
        for (int x = 48; x < 64; ++x) ASSERT_EQ(PixelColour(bytes, dib, x, y), 0xFF00FFu) << x << ", " << y;
}

}  // namespace
