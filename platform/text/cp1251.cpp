#include "platform/text/cp1251.h"

#include <array>

#include "platform/text/utf8.h"

namespace {

constexpr char32_t kUndefined = 0xFFFD;

// Bytes 0x80..0xBF; 0x00..0x7F are ASCII and 0xC0..0xFF are А..я in order.
constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402,     0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80 Ђ Ѓ ‚ ѓ „ … † ‡
    0x20AC,     0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88 € ‰ Љ ‹ Њ Ќ Ћ Џ
    0x0452,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90 ђ ‘ ’ “ ” • – —
    kUndefined, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98 (none) ™ љ › њ ќ ћ џ
    0x00A0,     0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0 no-break space Ў ў Ј ¤ Ґ ¦ §
    0x0401,     0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8 Ё © Є « ¬ soft hyphen ® Ї
    0x00B0,     0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0 ° ± І і ґ µ ¶ ·
    0x0451,     0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8 ё № є » ј Ѕ ѕ ї
};

constexpr char32_t kCapitalA = 0x0410;  // А, at 0xC0
constexpr char32_t kSmallYa = 0x044F;   // я, at 0xFF

char32_t FromByte(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xC0) return kHighHalf[b - 0x80];
    return kCapitalA + (b - 0xC0);
}

char ToByte(char32_t c) {
    if (c < 0x80) return char(c);
    if (c >= kCapitalA && c <= kSmallYa) return char(0xC0 + (c - kCapitalA));
    if (c != kUndefined)
        for (size_t i = 0; i < kHighHalf.size(); ++i)
            if (kHighHalf[i] == c) return char(0x80 + i);
    return '?';
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char b : bytes) AppendUtf8(out, FromByte(static_cast<unsigned char>(b)));
    return out;
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        Utf8Step step = NextUtf8(text);
        out += step.valid ? ToByte(step.c) : '?';
        text.remove_prefix(step.length);
    }
    return out;
}

std::string WindowsTextToUtf8(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}
