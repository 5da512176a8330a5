#include "platform/registry/fold_case.h"

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string FoldCase(std::string_view name) {
    std::string folded(name);
    for (size_t i = 0; i < folded.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(folded[i]);
        if (c >= 'a' && c <= 'z') {
            folded[i] = static_cast<char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 == folded.size() || !IsContinuation(static_cast<unsigned char>(folded[i + 1]))) continue;
        // Two-byte sequences whose capital is also two bytes with the same lead
        // byte, or with the lead byte one lower (Cyrillic U+0440..U+045F).
        unsigned char& lead = reinterpret_cast<unsigned char&>(folded[i]);
        unsigned char& next = reinterpret_cast<unsigned char&>(folded[i + 1]);
        if (lead == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            next -= 0x20;  // à..þ, not ÷
        } else if (lead == 0xD0 && next >= 0xB0) {
            next -= 0x20;  // а..п
        } else if (lead == 0xD1 && next <= 0x8F) {
            lead = 0xD0;  // р..я
            next += 0x20;
        } else if (lead == 0xD1 && next >= 0x90 && next <= 0x9F) {
            lead = 0xD0;  // ѐ..џ
            next -= 0x10;
        }
        ++i;
    }
    return folded;
}
