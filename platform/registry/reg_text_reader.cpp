/*
 * Turns the bytes of a .reg file into a Branch. ReadRegText brings them to one text, Lines cuts
 * that into physical lines, and Reader hands each line to Section or Value by its first character.
 * Section sets the key that the value lines after it write to, and ParseHex draws continuation
 * lines from the same Lines, so the text is gone through once and in order. Trouble goes to
 * Problem, which keeps the first report, and reading then goes on with the next line.
 */
#include "platform/registry/reg_text.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "platform/bytes/little_endian.h"
#include "platform/registry/fold_case.h"
#include "platform/text/utf16.h"

namespace {

// Shared by the two ways a file can stop inside a value: a value line without its line break, and
// a hex list whose promised next line is missing.
constexpr std::string_view CUT_SHORT = "the file ends inside a value";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Nothing left on the line but blanks and a comment.
bool IsLineEnd(std::string_view s) {
    s = TrimLeft(s);
    return s.empty() || s.front() == ';';
}

// Cutting s to the prefix's length before folding is sound because FoldCase keeps the length in
// bytes.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && FoldCase(s.substr(0, prefix.size())) == FoldCase(prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A number of 1 to maxDigits hex digits at the start of s; *used is how many.
std::optional<uint32_t> ParseHexNumber(std::string_view s, size_t maxDigits, size_t* used) {
    uint32_t number = 0;
    size_t digits = 0;
    while (digits < s.size() && HexDigit(s[digits]) >= 0) {
        // Too many digits fail the whole number instead of being cut off: "1ff" with maxDigits 2
        // gives none. Callers pass 2 or 8, so the result fits in 32 bits.
        if (++digits > maxDigits) return std::nullopt;
        // For "1f" the number is first 1, then 1 << 4 | 15, which is 31.
        number = number << 4 | static_cast<uint32_t>(HexDigit(s[digits - 1]));
    }
    if (digits == 0) return std::nullopt;
    *used = digits;
    return number;
}

// Comma-separated bytes of one or two hex digits; a comma may end the list.
bool ParseHexBytes(std::string_view list, std::vector<uint8_t>* bytes) {
    list = Trim(list);
    // "hex:" with nothing after it is a value of zero bytes, not a mistake.
    if (list.empty()) return true;
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        std::string_view token = Trim(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        // An empty piece is accepted only as the last one and after at least one byte. So "01,02,"
        // gives two bytes, while "01,,02" and a lone "," fail.
        if (token.empty()) return comma == std::string_view::npos && !bytes->empty();
        size_t used = 0;
        std::optional<uint32_t> byte = ParseHexNumber(token, 2, &used);
        // The number must fill its piece, which turns away "0g" and "1 2". The size test comes
        // before the push, so a list of more than MAX_VALUE_BYTES bytes fails and is not
        // shortened.
        if (!byte || used != token.size() || bytes->size() == MAX_VALUE_BYTES) return false;
        bytes->push_back(static_cast<uint8_t>(*byte));
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

// A quoted string with \\ and \" escapes, starting at s[0]; *end is the
// position after its closing quote.
std::optional<std::string> ParseQuoted(std::string_view s, size_t* end) {
    std::string text;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            *end = i + 1;
            return text;
        }
        // Refused in names and strings alike. String data holding a zero byte can still be given
        // in the hex form.
        if (c == '\0') return std::nullopt;
        if (c == '\\') {
            // Only a backslash or a quote may follow a backslash. Others, such as \n, fail the
            // whole string, as does a backslash at the end of the line.
            if (i + 1 == s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return std::nullopt;
            c = s[++i];
        }
        text += c;
    }
    return std::nullopt;
}

std::string_view Why(LSTATUS status) {
    switch (status) {
        case ERROR_BAD_PATHNAME: return "empty key name";
        case ERROR_INVALID_PARAMETER: return "name, key path or data too long";
        case ERROR_NOT_ENOUGH_MEMORY: return "too many keys or values";
        default: return "not understood";
    }
}

// The physical lines of the text, each without its LF or CRLF.
class Lines {
public:
    // Only a view is kept, so the text must outlive this object and the lines it gives out.
    explicit Lines(std::string_view text) : text_(text) {}

    bool Next(std::string_view* line) {
        if (position_ >= text_.size()) return false;
        size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos) end = text_.size();
        *line = text_.substr(position_, end - position_);
        if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
        // For "a\r\nb" the first line is "a" with ended_ true, and the second is "b" with ended_
        // false. A break at the very end of the text does not produce one more empty line.
        ended_ = end < text_.size();
        position_ = end + 1;
        ++number_;
        return true;
    }
    size_t Number() const { return number_; }
    // The line last given ended with a line break: the file went on after it.
    bool Ended() const { return ended_; }

private:
    std::string_view text_;
    size_t position_ = 0;
    size_t number_ = 0;
    bool ended_ = true;
};

// Reads one text into the result it was given. The result may already carry a problem when Run
// starts, and that one then stays the reported one.
class Reader {
public:
    Reader(std::string_view text, std::string_view rootName, std::initializer_list<std::string_view> passOver,
           RegTextRead& result)
        : lines_(text), root_(FoldCase(rootName)), result_(result) {
        for (std::string_view other : passOver) passOver_.push_back(FoldCase(other));
    }

    void Run() {
        std::string_view line;
        bool header = false;
        while (lines_.Next(&line)) {
            line = Trim(line);
            if (line.empty()) continue;
            // The first line that is not blank must be a header, spelled exactly and in the same
            // case. Without one, nothing is taken from the text.
            header = line == HEADER_TEXT_5 || line == HEADER_TEXT_4;
            // For a text of blank lines only, logicalLine_ stays 0 and the problem counts as one
            // of the whole file.
            if (!header) logicalLine_ = lines_.Number();
            break;
        }
        // Blank text holds no header either.
        if (!header) return Problem("not a registry file");
        while (lines_.Next(&line)) {
            logicalLine_ = lines_.Number();
            line = TrimLeft(line);
            // Tested ahead of the comment case, so an overlong comment is reported too.
            if (line.size() > MAX_REG_LINE_BYTES) {
                Problem("line too long");
            } else if (line.empty() || line.front() == ';') {
                continue;
            } else if (line.front() == '[') {
                Section(line);
            } else if (line.front() == '"' || line.front() == '@') {
                Value(line);
            } else {
                Problem("line not understood");
            }
        }
    }

private:
    void Problem(std::string_view what) {
        // Callers go on after a problem, and later ones are often its consequences, so only the
        // first is kept. The line given is where the logical line starts, even when the trouble
        // lies in a continuation of a hex list.
        if (!result_.problem.empty()) return;
        result_.problem = what;
        result_.problemLine = logicalLine_;
    }

    void Section(std::string_view line) {
        // Cleared before anything can fail. Otherwise the values below a bad key line would land
        // in the key of the section before it.
        key_.reset();
        passingOver_ = false;
        line = TrimRight(line);
        // The last character closes the key, so names may contain brackets: [ROOT\a]b] names the
        // key a]b. A comment behind the bracket makes the line not understood.
        if (line.size() < 2 || line.back() != ']') return Problem("key line not understood");
        std::string_view path = line.substr(1, line.size() - 2);
        const bool remove = path.starts_with('-');
        if (remove) path.remove_prefix(1);

        size_t slash = path.find('\\');
        const std::string root = FoldCase(path.substr(0, slash));
        if (root != root_) {
            passingOver_ = std::find(passOver_.begin(), passOver_.end(), root) != passOver_.end();
            if (!passingOver_) Problem("key outside this branch");
            return;
        }
        std::string_view subPath = slash == std::string_view::npos ? "" : path.substr(slash + 1);
        // [ROOT\] is refused here, because an empty subPath would otherwise mean the branch root
        // itself.
        if (slash != std::string_view::npos && subPath.empty()) return Problem(Why(ERROR_BAD_PATHNAME));

        if (remove) {
            result_.deletes = true;
            LSTATUS status = result_.branch.DeleteTree("", subPath);
            // Deleting a key that is not there counts as done. key_ stays unset after a deletion,
            // so values listed under it are reported as outside a key.
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) Problem(Why(status));
            return;
        }
        std::string folded;
        bool created = false;
        if (LSTATUS status = result_.branch.CreateKey("", subPath, &folded, &created)) return Problem(Why(status));
        key_ = std::move(folded);
    }

    void Value(std::string_view line) {
        std::string name;
        // Right for '@', which is one character long and leaves name empty, the default value.
        // ParseQuoted moves end past the closing quote for a quoted name.
        size_t end = 1;
        if (line.front() == '"') {
            std::optional<std::string> quoted = ParseQuoted(line, &end);
            if (!quoted) return Problem("value name not understood");
            name = std::move(*quoted);
        }
        std::string_view rest = TrimLeft(line.substr(end));
        if (!rest.starts_with('=')) return Problem("value line without '='");
        rest = TrimLeft(rest.substr(1));

        // Read the whole logical line before deciding about the key, so a
        // value's continuation lines are never taken for lines of their own.
        uint32_t type = REG_NONE;
        std::vector<uint8_t> data;
        bool remove = false;
        if (!ParseData(rest, &type, &data, &remove)) return;
        // Every writer ends a value's line; one cut off may still parse.
        if (!lines_.Ended()) return Problem(CUT_SHORT);
        // Comes before the test of key_, which is unset in a section passed over and would be
        // reported as a problem.
        if (passingOver_) return;
        if (!key_) return Problem("value outside a key");

        if (remove) {
            result_.deletes = true;
            LSTATUS status = result_.branch.DeleteValue(*key_, name);
            if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) Problem(Why(status));
            return;
        }
        if (LSTATUS status = result_.branch.SetValue(*key_, name, type, std::move(data))) Problem(Why(status));
    }

    // Picks the form of the data by how it begins. When it returns false, the problem has already
    // been reported, so Value just stops. Only the hex form can use up further lines.
    bool ParseData(std::string_view rest, uint32_t* type, std::vector<uint8_t>* data, bool* remove) {
        if (rest.starts_with('-')) {
            *remove = true;
            if (IsLineEnd(rest.substr(1))) return true;
            Problem("deletion not understood");
            return false;
        }
        if (rest.starts_with('"')) {
            size_t end = 0;
            std::optional<std::string> text = ParseQuoted(rest, &end);
            if (!text || !IsLineEnd(rest.substr(end))) {
                Problem("string not understood");
                return false;
            }
            *type = REG_SZ;
            data->assign(text->begin(), text->end());
            // The quoted form leaves out the ending zero byte, so it is added here: "ab" is stored
            // as 61 62 00.
            data->push_back(0);
            return true;
        }
        if (StartsWithNoCase(rest, "dword:")) {
            rest.remove_prefix(6);
            size_t used = 0;
            // The digits must follow the colon directly, and fewer than eight will do: dword:10 is
            // 16.
            std::optional<uint32_t> number = ParseHexNumber(rest, 8, &used);
            if (!number || !IsLineEnd(rest.substr(used))) {
                Problem("dword not understood");
                return false;
            }
            *type = REG_DWORD;
            data->assign(4, 0);
            // Stored with the lowest byte first, so dword:00000010 becomes 10 00 00 00.
            WriteLe32(*data, 0, *number);
            return true;
        }
        if (StartsWithNoCase(rest, "hex")) return ParseHex(rest.substr(3), type, data);
        Problem("value data not understood");
        return false;
    }

    // "hex:" or "hex(type):" and the byte list with its continuation lines.
    bool ParseHex(std::string_view rest, uint32_t* type, std::vector<uint8_t>* data) {
        // A bad type is remembered and reported only after the list has been read. Returning at
        // once would leave the continuation lines to be taken for lines of their own.
        bool typeOk = true;
        *type = REG_BINARY;
        if (rest.starts_with('(')) {
            size_t used = 0;
            std::optional<uint32_t> number = ParseHexNumber(rest.substr(1), 8, &used);
            typeOk = number && rest.substr(1 + used).starts_with(')');
            if (typeOk) {
                *type = *number;
                // Drops the number and both brackets: for "(7):00" used is 1, three characters go
                // and ":00" is left.
                rest.remove_prefix(used + 2);
            }
        }
        typeOk = typeOk && rest.starts_with(':');
        if (typeOk) rest.remove_prefix(1);

        std::string list;
        bool tooLong = false;
        while (true) {
            std::string_view piece = TrimRight(rest.substr(0, rest.find(';')));
            const bool continued = piece.ends_with('\\');
            if (continued) piece.remove_suffix(1);
            // Past the cap the list stops growing, but its lines are still used up, for the same
            // reason as with a bad type.
            if (list.size() + piece.size() > MAX_REG_LINE_BYTES) tooLong = true;
            if (!tooLong) list += piece;
            if (!continued) break;
            if (!lines_.Next(&rest)) {
                Problem(CUT_SHORT);
                return false;
            }
            rest = TrimLeft(rest);
        }
        if (!typeOk) {
            Problem("hex type not understood");
            return false;
        }
        if (tooLong) {
            Problem("line too long");
            return false;
        }
        if (!ParseHexBytes(list, data)) {
            Problem("hex bytes not understood");
            return false;
        }
        return true;
    }

    Lines lines_;
    std::string root_;
    std::vector<std::string> passOver_;  // folded
    size_t logicalLine_ = 0;             // where the line being read starts
    std::optional<std::string> key_;     // folded path of the current section's key
    bool passingOver_ = false;           // the current section is under one of passOver_
    RegTextRead& result_;
};

}  // namespace

RegTextRead ReadRegText(std::span<const uint8_t> bytes, std::string_view rootName,
                        std::initializer_list<std::string_view> passOver) {
    RegTextRead result;
    if (bytes.size() > MAX_REG_FILE_BYTES) {
        // Set before Reader runs, so it outranks whatever is found in the text, and its line stays
        // 0 for the whole file.
        result.problem = "file longer than " + std::to_string(MAX_REG_FILE_BYTES) + " bytes";
        // The cut may fall inside a line. A value line cut there has no line break, and Value
        // drops it instead of storing half of it.
        bytes = bytes.first(MAX_REG_FILE_BYTES);
    }
    auto startsWith = [&](std::initializer_list<uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    std::string decoded;
    std::string_view text;
    if (startsWith({0xFF, 0xFE})) {
        bool clean = true;
        // decoded is declared outside this block because text, and the reader's lines after it,
        // point into it.
        decoded = Utf16LeToUtf8(bytes.subspan(2), &clean);
        if (!clean && result.problem.empty()) result.problem = "broken UTF-16 text";
        text = decoded;
    } else {
        // Left in place, the mark would stick to the first line and the header would not match.
        // The remaining bytes are taken as they are, without a check that they are UTF-8.
        if (startsWith({0xEF, 0xBB, 0xBF})) bytes = bytes.subspan(3);
        text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    Reader(text, rootName, passOver, result).Run();
    return result;
}
