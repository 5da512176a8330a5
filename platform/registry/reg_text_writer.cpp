/*
 * Builds .reg text from a branch in one growing string: a header, then each key's path in brackets
 * followed by its values. The form of a value depends on its type and its bytes together. Text and
 * dword forms are used only when the data fits them exactly; otherwise the bytes go out as a hex
 * list with the type number, so nothing is lost.
 */
#include "platform/registry/reg_text.h"

#include "platform/bytes/little_endian.h"
#include "platform/text/utf8.h"

namespace {

constexpr size_t LINE_WIDTH = 80;  // regedit's width for wrapped hex lists

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
}

// Digits come out lowest first, so they are buffered and then appended in reverse. minDigits may
// not exceed 8, the buffer's size. Zero still yields one digit because the loop body runs before
// the test.
void AppendHex(std::string& out, uint32_t number, int minDigits) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    char buffer[8];
    int count = 0;
    do {
        buffer[count++] = DIGITS[number & 0xF];
        number >>= 4;
    } while (number != 0 || count < minDigits);
    while (count > 0) out += buffer[--count];
}

// A string that can stand between quotes: UTF-8 text, its one zero byte at
// the end, and no line break.
bool IsQuotable(const std::vector<uint8_t>& data) {
    if (data.empty() || data.back() != 0) return false;
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size() - 1);
    // The view needs its explicit length of 3: built from the literal alone it would end at the
    // leading zero byte and search for nothing.
    return text.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos && IsValidUtf8(text);
}

// The bytes as regedit lists them: two digits each, comma-separated, with a
// trailing backslash where the line wraps.
void AppendHexList(std::string& out, const std::vector<uint8_t>& data, size_t lineStart) {
    size_t column = out.size() - lineStart;
    for (size_t i = 0; i < data.size(); ++i) {
        const bool last = i + 1 == data.size();
        const size_t width = last ? 2 : 3;
        // The extra 1 keeps room for the wrapping backslash. At column 76 a "xx," item fits, since
        // 76 + 3 + 1 is 80; at column 77 it moves to the next line.
        if (column + width + 1 > LINE_WIDTH) {
            out += "\\\n  ";
            column = 2;
        }
        AppendHex(out, data[i], 2);
        if (!last) out += ',';
        column += width;
    }
}

void AppendValue(std::string& out, const RegValue& value) {
    const size_t lineStart = out.size();
    if (value.name.empty()) {
        out += '@';
    } else {
        out += '"';
        AppendEscaped(out, value.name);
        out += '"';
    }
    out += '=';
    if (value.type == REG_SZ && IsQuotable(value.data)) {
        out += '"';
        AppendEscaped(out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1));
        out += '"';
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        out += "dword:";
        AppendHex(out, ReadLe32(value.data, 0), 8);
    } else {
        out += "hex";
        // Plain "hex:" means REG_BINARY, so other types add their number in hex: REG_QWORD gives
        // "hex(b):", and a REG_DWORD holding three bytes gives "hex(4):".
        if (value.type != REG_BINARY) {
            out += '(';
            AppendHex(out, value.type, 1);
            out += ')';
        }
        out += ':';
        AppendHexList(out, value.data, lineStart);
    }
    out += '\n';
}

}  // namespace

std::string WriteRegText(const Branch& branch, std::string_view rootName) {
    std::string out(HEADER_TEXT_5);
    out += '\n';
    for (const auto& [folded, key] : branch.keys()) {
        if (key.path.empty() && key.values.empty()) continue;
        out += "\n[";
        out += rootName;
        if (!key.path.empty()) {
            out += '\\';
            out += key.path;
        }
        out += "]\n";
        for (const auto& [foldedName, value] : key.values) AppendValue(out, value);
    }
    return out;
}
