/*
 * Checks little-endian reads and writes of zero to four bytes at an offset inside a larger buffer.
 * Filler bytes around the target, 0xEE when reading and 0xAA when writing, make a wrong offset or
 * width show in the result.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/bytes/little_endian.h"

TEST(LittleEndian, ReadsLowestByteFirstWithoutSignExtension) {
    // Bytes with the top bit set would spread ones upward if they were widened as signed: 0x80
    // read alone must give 0x80, not 0xFFFFFF80.
    const std::array<uint8_t, 6> bytes = {0xEE, 0x80, 0xFF, 0x01, 0xFE, 0xEE};
    const struct {
        size_t size;
        uint32_t value;
    } cases[] = {{0, 0}, {1, 0x80}, {2, 0xFF80}, {3, 0x01FF80}, {4, 0xFE01FF80}};
    for (const auto& c : cases) EXPECT_EQ(ReadLe(bytes, 1, c.size), c.value) << c.size;
    EXPECT_EQ(ReadLe16(bytes, 1), 0xFF80);
    EXPECT_EQ(ReadLe32(bytes, 1), 0xFE01FF80u);
    EXPECT_EQ(ReadLe32(bytes, 2), 0xEEFE01FFu) << "the last four bytes";
}

TEST(LittleEndian, WritesOnlyTheBytesAsked) {
    const struct {
        size_t size;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {0, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}}, {1, {0xAA, 0x80, 0xAA, 0xAA, 0xAA, 0xAA}},
        {2, {0xAA, 0x80, 0xFF, 0xAA, 0xAA, 0xAA}}, {3, {0xAA, 0x80, 0xFF, 0x01, 0xAA, 0xAA}},
        {4, {0xAA, 0x80, 0xFF, 0x01, 0xFE, 0xAA}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(6, 0xAA);
        WriteLe(bytes, 1, 0xFE01FF80, c.size);
        EXPECT_EQ(bytes, c.bytes) << c.size;
    }
    std::array<uint8_t, 6> bytes{};
    WriteLe16(bytes, 0, 0xBEEF);
    WriteLe32(bytes, 2, 0x80000001);
    EXPECT_EQ(bytes, (std::array<uint8_t, 6>{0xEF, 0xBE, 0x01, 0x00, 0x00, 0x80}));
}
