/*
 * Encodes and decodes single UTF-8 characters; validation is repeated decoding until a bad
 * sequence or the end of the text.
 */
#include "platform/text/utf8.h"

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

Utf8Step NextUtf8(std::string_view text) {
    unsigned char lead = text[0];
    if (lead < 0x80) return {true, lead, 1};
    if (lead < 0xC0 || lead >= 0xFE) return {false, 0, 1};

    size_t length = lead >= 0xFC ? 6 : lead >= 0xF8 ? 5 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Keeps the lead byte's payload bits: the mask is 0x1F for length 2, 0x0F for 3 and 0x07 for
    // 4.
    char32_t c = lead & (0x7F >> length);
    size_t taken = 1;
    // Stops at the first byte that is not a continuation, so E2 82 41 loses two bytes as one bad
    // sequence and the "A" is read next.
    while (taken < length && taken < text.size() && IsContinuation(text[taken])) {
        c = c << 6 | (text[taken] & 0x3F);
        ++taken;
    }
    if (taken < length || length > 4) return {false, 0, taken};

    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    // kShortest is indexed by length and rejects overlong forms: C0 80 decodes to 0, below the
    // 0x80 that two bytes must reach.
    if (c < kShortest[length] || surrogate || c > 0x10FFFF) return {false, 0, taken};
    return {true, c, taken};
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const Utf8Step step = NextUtf8(text);
        if (!step.valid) return false;
        text.remove_prefix(step.length);
    }
    return true;
}
