/*
 * Checks the conversion between UTF-8 and a one-byte code page in both directions: byte by byte,
 * on running text, and on input that has no counterpart. Decoding the undefined byte gives U+FFFD,
 * while encoding an unsupported character or a bad sequence gives "?", so those cases don't
 * convert back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/text/cp1251.h"
#include "tests/platform/text/bad_utf8.h"

namespace {

TEST(Cp1251, EveryDefinedByteSurvivesTheRoundTrip) {
    std::set<std::string> seen;
    for (int b = 0; b <= 0xFF; ++b) {
        // 0x98 decodes to U+FFFD, which encodes as "?", so it cannot come back.
        if (b == 0x98) continue;
        std::string byte(1, char(b));
        std::string utf8 = Cp1251ToUtf8(byte);
        EXPECT_EQ(Utf8ToCp1251(utf8), byte) << std::hex << b;
        // The second member is false when an earlier byte already gave the same text.
        EXPECT_TRUE(seen.insert(utf8).second) << std::hex << b << " shares its character";
    }
}

TEST(Cp1251, DecodesCharactersAcrossTheTable) {
    struct Case {
        unsigned char byte;
        std::string utf8;
    };
    const Case cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "Ђ"},
        {0x82, "‚"},
        {0x88, "€"},
        {0x8D, "Ќ"},
        {0x8E, "Ћ"},
        {0x97, "—"},
        {0x99, "™"},
        {0x9D, "ќ"},
        {0x9E, "ћ"},
        {0xA0, "\u00A0"},
        {0xA5, "Ґ"},
        {0xA8, "Ё"},
        {0xAD, "\u00AD"},
        {0xB4, "ґ"},
        {0xB8, "ё"},
        {0xB9, "№"},
        {0xBF, "ї"},
        {0xC0, "А"},
        {0xDF, "Я"},
        {0xE0, "а"},
        {0xFF, "я"},
        {0x98, "\uFFFD"},  // undefined in the code page
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, char(c.byte))), c.utf8) << std::hex << int(c.byte);
}

TEST(Cp1251, ConvertsCyrillicText) {
    const std::string utf8 = "Вы победили! Ёжик, №5 — «Їжак»";
    // The literal is split after \xB9 because a hex escape takes every hex digit that follows, and
    // the 5 would become part of it.
    const std::string cp1251 =
        "\xC2\xFB \xEF\xEE\xE1\xE5\xE4\xE8\xEB\xE8! \xA8\xE6\xE8\xEA, \xB9"
        "5 \x97 \xAB\xAF\xE6\xE0\xEA\xBB";
    EXPECT_EQ(Utf8ToCp1251(utf8), cp1251);
    EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
    EXPECT_EQ(Utf8ToCp1251(""), "");
    EXPECT_EQ(Cp1251ToUtf8(""), "");
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    const Case cases[] = {
        {"Müller", "M?ller"},              // Latin letters beyond ASCII
        {"日本", "??"},                    // three bytes each
        {"a😀b", "a?b"},                    // four bytes
        {"\uFFFD", "?"},                   // what 0x98 decodes to does not go back to 0x98
        {"Ω≠∞", "???"},       {"Ѐ", "?"},  // U+0400, just below the Cyrillic letters held
        {"ѐ", "?"},                        // U+0450, just past я
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
}

// Each becomes what U+FFFD becomes, one "?".
TEST(Cp1251, EachBadUtf8SequenceBecomesOneQuestionMark) {
    // The expected text goes through the converter too, which works because U+FFFD is shown above
    // to give "?". The bytes C0 AF, one bad sequence, must thus give a single "?".
    for (const BadUtf8& c : kBadUtf8) EXPECT_EQ(Utf8ToCp1251(c.utf8), Utf8ToCp1251(c.repaired)) << c.name;
}

}  // namespace
