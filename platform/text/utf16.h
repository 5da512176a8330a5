// UTF-16 text, as Windows stores resource names and regedit exports files:
// read from its little-endian bytes, written as code units.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Unpaired surrogates become U+FFFD and an odd last byte is dropped; *clean,
// when given, tells whether the text converted without either.
std::string Utf16LeToUtf8(std::span<const uint8_t> bytes, bool* clean = nullptr);

// Each bad UTF-8 sequence, as NextUtf8 takes it, becomes one U+FFFD;
// characters past U+FFFF become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view text);
