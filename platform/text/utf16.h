// UTF-16LE text, as Windows stores resource names and regedit exports files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Unpaired surrogates become U+FFFD and an odd last byte is dropped; *clean,
// when given, tells whether the text converted without either.
std::string Utf16LeToUtf8(std::span<const uint8_t> bytes, bool* clean = nullptr);
