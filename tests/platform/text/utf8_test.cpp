/*
 * Checks the encoding of single code points to UTF-8 and the decoder that takes one step at a
 * time, reporting validity, character and bytes used.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8.h"

namespace {

TEST(Utf8, EncodesAndDecodesEachLengthAtItsLimits) {
    // The values lie on both sides of each change in length and next to the surrogates, D800 to
    // DFFF, which UTF-8 does not encode.
    for (char32_t c : {0x00, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF}) {
        std::string bytes;
        AppendUtf8(bytes, c);
        size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        ASSERT_EQ(bytes.size(), length) << std::hex << uint32_t(c);
        // The extra x shows that the step stops at the end of its sequence.
        Utf8Step step = NextUtf8(bytes + "x");
        EXPECT_TRUE(step.valid) << std::hex << uint32_t(c);
        EXPECT_EQ(step.c, c);
        EXPECT_EQ(step.length, length);
    }
    std::string euro;
    AppendUtf8(euro, 0x20AC);
    EXPECT_EQ(euro, "€");
}

TEST(Utf8, BadSequencesTakeTheBytesTheirLeadAnnounced) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t length;  // bytes taken as one bad sequence
    };
    // A bad step ends before the first byte that is not a continuation, so F0 9F followed by "a"
    // takes 2 bytes, not 4.
    const Case cases[] = {
        {"stray continuation", "\x80\x80", 1},
        {"overlong", "\xC0\x80", 2},
        {"high surrogate", "\xED\xA0\x80", 3},
        {"low surrogate",
         "\xED\xBF\xBF"
         "a",
         3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"five-byte form", "\xF8\x88\x80\x80\x80\x80", 5},
        {"cut short by the end", "\xF0\x9F\x98", 3},
        {"cut short by ASCII",
         "\xF0\x9F"
         "a",
         2},
        {"0xFF", "\xFF\x80", 1},
    };
    for (const Case& c : cases) {
        Utf8Step step = NextUtf8(c.bytes);
        EXPECT_FALSE(step.valid) << c.name;
        EXPECT_EQ(step.length, c.length) << c.name;
    }
}

}  // namespace
