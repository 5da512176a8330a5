// Icon resources: whole .ico files with 16, 32 and 48 pixel images whose data
// lie inside the file.
#include "tests/resources/resource_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {

// The type is matched by number, because FindEmbedded compares numbers only when no text is set.
constexpr uint16_t kGroupIconType = 14;  // RT_GROUP_ICON

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The parameter is the number of an icon resource, so each icon passes or fails as a test of its
// own.
class IconResource : public testing::TestWithParam<uint16_t> {};

TEST_P(IconResource, HoldsTheThreeSizesWithTheirImagesInsideTheFile) {
    const EmbeddedResource* r = FindEmbedded({kGroupIconType, nullptr}, {GetParam(), nullptr});
    ASSERT_NE(r, nullptr) << "icon " << GetParam() << " is not embedded";
    const auto b = Bytes(*r);
    ASSERT_TRUE(Inside(b, 0, 6));
    EXPECT_EQ(Le16(b, 0), 0) << "reserved";
    EXPECT_EQ(Le16(b, 2), 1) << "an icon, not a cursor";
    const uint16_t count = Le16(b, 4);
    // Six header bytes, then 16 per image: three images put the end of the directory at 54.
    const uint64_t directoryEnd = 6 + uint64_t(count) * 16;
    ASSERT_TRUE(Inside(b, 0, directoryEnd)) << count << " entries do not fit";

    std::set<int> squareSizes;
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + size_t(i) * 16;
        // One byte cannot hold 256, so the format stores that size as 0.
        const int width = b[entry] ? b[entry] : 256;
        const int height = b[entry + 1] ? b[entry + 1] : 256;
        const uint32_t length = Le32(b, entry + 8);
        const uint32_t offset = Le32(b, entry + 12);
        SCOPED_TRACE("entry " + std::to_string(i) + ", " + std::to_string(width) + " px");
        EXPECT_GE(offset, directoryEnd) << "image data overlaps the directory";
        // This has to stop the test, because subspan on a range outside the file is undefined.
        ASSERT_TRUE(Inside(b, offset, length)) << "image data runs past the end";
        if (width == height) squareSizes.insert(width);

        const auto image = b.subspan(offset, length);
        if (image.size() >= 8 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), image.begin()))
            continue;
        // A DIB: header, palette, colour bits, then the 1-bit AND mask; twice
        // the height, for the two.
        ASSERT_TRUE(Inside(image, 0, 40) && Le32(image, 0) == 40) << "neither PNG nor BITMAPINFOHEADER";
        EXPECT_EQ(LeSigned32(image, 4), width);
        EXPECT_EQ(LeSigned32(image, 8), 2 * height);
        const uint16_t bits = Le16(image, 14);
        ASSERT_TRUE(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32) << bits;
        const uint32_t used = Le32(image, 32);
        // With up to 8 bits a zero count means the full palette, 256 entries at 8 bits; deeper
        // images have just the entries they declare.
        const uint64_t colours = bits <= 8 ? (used ? used : 1u << bits) : used;
        // Rows are padded to 4 bytes: 48 pixels at 24 bits take 144 bytes, and their mask row 8
        // instead of 6.
        const uint64_t colourStride = (uint64_t(width) * bits + 31) / 32 * 4;
        const uint64_t maskStride = (uint64_t(width) + 31) / 32 * 4;
        // A 32 pixel image at 8 bits with a full palette needs 40 + 1024 + (32 + 4) * 32 = 2216
        // bytes.
        EXPECT_TRUE(Inside(image, 40 + colours * 4, (colourStride + maskStride) * uint64_t(height)))
            << "colour bits and mask need more than the " << length << " bytes of the entry";
    }
    for (int size : {16, 32, 48}) EXPECT_TRUE(squareSizes.count(size)) << "no " << size << " px image";
}

INSTANTIATE_TEST_SUITE_P(All, IconResource, testing::Values(100, 125, 126, 127),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                             return "Icon" + std::to_string(info.param);
                         });

}  // namespace
