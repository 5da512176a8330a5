// UTF-8 one character at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

void AppendUtf8(std::string& out, char32_t c);

struct Utf8Step {
    bool valid = false;  // false: the bytes taken are one bad sequence
    char32_t c = 0;
    size_t length = 1;  // bytes taken, at least one
};

// The character at the start of a non-empty `text`. A lead byte announces
// its sequence's length and takes the continuation bytes that follow, up to
// that length; the bytes so taken are a single bad sequence when they are
// too few, overlong, a surrogate, past U+10FFFF or an old 5- or 6-byte form.
// A continuation byte with no lead, and 0xFE or 0xFF, is a bad sequence alone.
Utf8Step NextUtf8(std::string_view text);

bool IsValidUtf8(std::string_view text);
