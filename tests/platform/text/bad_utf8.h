// Bad UTF-8 sequences among good text. Every conversion from UTF-8 treats
// each bad sequence as one U+FFFD, so "repaired" is how each case converts.
#pragma once

#include <string>

struct BadUtf8 {
    const char* name;
    std::string utf8;
    std::string repaired;  // each bad sequence replaced by one U+FFFD
};

inline const BadUtf8 kBadUtf8[] = {
    {"stray continuation bytes",
     "a\x80\xBF"
     "b",
     "a\uFFFD\uFFFDb"},
    {"overlong slash, two bytes", "\xC0\xAF", "\uFFFD"},
    {"overlong two-byte form", "\xC1\xBF", "\uFFFD"},
    {"overlong three-byte form", "\xE0\x80\xAF", "\uFFFD"},
    {"overlong four-byte form", "\xF0\x82\x82\xAC", "\uFFFD"},
    {"high surrogate", "\xED\xA0\x80", "\uFFFD"},
    {"low surrogate", "\xED\xBF\xBF", "\uFFFD"},
    {"a surrogate pair spelt in UTF-8", "\xED\xA0\xBD\xED\xB8\x80", "\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD"},
    {"old five-byte form", "\xF8\x88\x80\x80\x80", "\uFFFD"},
    {"old six-byte form", "\xFC\x84\x80\x80\x80\x80", "\uFFFD"},
    {"bytes never used, which take no continuation bytes", "\xFE\x80\xFF\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"cut off at the end", "\xD0", "\uFFFD"},
    {"three-byte sequence cut off at the end", "a\xE2\x82", "a\uFFFD"},
    {"cut off by an ASCII byte",
     "\xE2\x82"
     "A",
     "\uFFFDA"},
    {"four-byte sequence cut off by an ASCII byte",
     "\xF0\x9F"
     "A",
     "\uFFFDA"},
    {"cut off by another lead byte", "\xE2\xD0\x90", "\uFFFDА"},
    {"good, bad, good", "Я\xC0Я", "Я\uFFFDЯ"},
    {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
};
