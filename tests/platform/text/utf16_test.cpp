/*
 * Converts between UTF-8 and UTF-16 and checks both the text and the clean flag, which tells
 * whether the input was well-formed UTF-16. Helpers turn 16-bit units into little-endian bytes,
 * the form the decoder reads, while the encoder returns units; round trips therefore pass the
 * encoder's kind of result through a helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "platform/text/utf16.h"
#include "tests/platform/text/bad_utf8.h"

namespace {

std::vector<uint8_t> Le(std::u16string_view units) {
    std::vector<uint8_t> bytes;
    for (char16_t u : units) AppendLe16(bytes, u);
    return bytes;
}

// Lets a case spell out any units, lone surrogates included. The view made here borrows the list's
// storage, which lasts until the call returns.
std::vector<uint8_t> Le(std::initializer_list<char16_t> units) { return Le({units.begin(), units.size()}); }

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
        // Starts as the opposite of the expected result, so a decoder that never sets the flag
        // fails.
        bool clean = false;
        EXPECT_EQ(Utf16LeToUtf8(c.utf16, &clean), c.utf8) << c.utf8;
        EXPECT_TRUE(clean) << c.utf8;
    }
}

TEST(Utf16, MarksWhatIsNotUtf16AndReplacesIt) {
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
    // The odd last byte is dropped without a replacement character, so here the flag alone tells
    // of the loss.
    EXPECT_EQ(Utf16LeToUtf8(std::vector<uint8_t>{'A', 0, 'B'}), "A");
}

TEST(Utf16, EncodesAndDecodesBackTheSameText) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"IDB_TILESET", u"IDB_TILESET"},
        {"Фишки Ёё", {0x0424, 0x0438, 0x0448, 0x043A, 0x0438, ' ', 0x0401, 0x0451}},
        {"\U0001F600 tiles", {0xD83D, 0xDE00, ' ', 't', 'i', 'l', 'e', 's'}},
        {"\uD7FF\uE000\uFFFF\U00010000\U0010FFFF", {0xD7FF, 0xE000, 0xFFFF, 0xD800, 0xDC00, 0xDBFF, 0xDFFF}},
        {std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        bool clean = false;
        EXPECT_EQ(Utf16LeToUtf8(Le(c.utf16), &clean), c.utf8) << c.utf8;
        EXPECT_TRUE(clean) << c.utf8;
    }
}

TEST(Utf16, EachBadUtf8SequenceBecomesOneReplacementCharacter) {
    for (const BadUtf8& c : kBadUtf8) {
        // The encoder must already have put U+FFFD, a valid unit, in place of each bad sequence,
        // so decoding its output finds nothing to replace and reports clean.
        bool clean = false;
        EXPECT_EQ(Utf16LeToUtf8(Le(Utf8ToUtf16(c.utf8)), &clean), c.repaired) << c.name;
        EXPECT_TRUE(clean) << c.name << ": a lone surrogate was written";
    }
}
