// A .reg text as regedit exports it on Windows: UTF-16LE with its byte-order mark.
#pragma once

#include <string>
#include <string_view>

inline std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}
