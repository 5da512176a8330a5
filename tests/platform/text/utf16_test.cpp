/*
 * Checks the decoding of little-endian UTF-16 bytes to UTF-8, together with the flag that tells
 * whether the input was well formed. Good input must give the exact text and a true flag. Bad
 * input must clear the flag and still give a usable text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/text/utf16.h"

namespace {

std::vector<uint8_t> Le(std::initializer_list<uint16_t> units) {
    std::vector<uint8_t> bytes;
    for (uint16_t u : units) AppendLe16(bytes, u);
    return bytes;
}

}  // namespace

TEST(Utf16, ConvertsEveryUtf8Length) {
    struct Case {
        std::vector<uint8_t> utf16;
        std::string utf8;
    } cases[] = {
        {Le({}), ""},
        {Le({'I', 'D', 'B', '_', '1'}), "IDB_1"},
        {Le({0x00E9, 0x0424, 0x07FF}), "\u00E9\u0424\u07FF"},                  // two bytes each
        {Le({0x0800, 0x4E2D, 0xFFFD, 0xFFFF}), "\u0800\u4E2D\uFFFD\uFFFF"},    // three
        {Le({0xD83D, 0xDE00, 'x', 0xDBFF, 0xDFFF}), "\U0001F600x\U0010FFFF"},  // four
    };
    for (const Case& c : cases) {
        // Starts at the opposite of the expected result, so a decoder that leaves the flag alone
        // fails.
        bool clean = false;
        EXPECT_EQ(Utf16LeToUtf8(c.utf16, &clean), c.utf8) << c.utf8;
        EXPECT_TRUE(clean) << c.utf8;
    }
}

TEST(Utf16, MarksWhatIsNotUtf16AndReplacesIt) {
    // In D83D D83D DE00 the last two units form a valid pair, but the first is still unpaired.
    const std::vector<uint8_t> cases[] = {
        {'A', 0, 'B'},      // odd byte count
        Le({'A', 0xD83D}),  // high surrogate at the end
        Le({0xD83D, 'A'}),  // high surrogate before a plain unit
        Le({0xD83D, 0xD83D, 0xDE00}),
        Le({0xDE00, 0xD83D}),  // low surrogate first
        Le({'A', 0xDC00}),
    };
    for (const std::vector<uint8_t>& bytes : cases) {
        bool clean = true;
        Utf16LeToUtf8(bytes, &clean);
        EXPECT_FALSE(clean);
    }
    EXPECT_EQ(Utf16LeToUtf8(Le({'A', 0xDC00, 'B'})), "A\uFFFDB");
    // A lone surrogate becomes U+FFFD, while a leftover odd byte is dropped without a mark.
    EXPECT_EQ(Utf16LeToUtf8(std::vector<uint8_t>{'A', 0, 'B'}), "A");
}
