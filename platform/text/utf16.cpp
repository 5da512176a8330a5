/*
 * Converts UTF-16LE bytes to UTF-8 and UTF-8 to UTF-16 code units, one character at a time,
 * carrying on past bad input.
 */
#include "platform/text/utf16.h"

#include "platform/bytes/little_endian.h"
#include "platform/text/utf8.h"

namespace {

bool IsSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDFFF; }
bool IsHighSurrogate(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string Utf16LeToUtf8(std::span<const uint8_t> bytes, bool* clean) {
    bool ok = bytes.size() % 2 == 0;
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t i) { return uint32_t{ReadLe16(bytes, 2 * i)}; };
    std::string out;
    out.reserve(units + units / 2);
    for (size_t i = 0; i < units; ++i) {
        uint32_t cp = unit(i);
        // The bound is tested before the next unit is read; a high surrogate without a low one
        // falls through, and the next unit is judged by itself.
        if (IsHighSurrogate(cp) && i + 1 < units && IsLowSurrogate(unit(i + 1))) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (IsSurrogate(cp)) {
            cp = 0xFFFD;
            ok = false;
        }
        AppendUtf8(out, char32_t(cp));
    }
    if (clean) *clean = ok;
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8Step step = NextUtf8(text);
        // A bad sequence also has a length of at least one, so the loop ends.
        text.remove_prefix(step.length);
        const char32_t c = step.valid ? step.c : U'\uFFFD';
        if (c < 0x10000) {
            out += char16_t(c);
        } else {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D, the low ten, 0x200, DE00.
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    return out;
}
