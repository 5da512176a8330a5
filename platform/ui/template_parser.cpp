/*
 * Turns template text into menus, accelerator tables and dialog templates. The text is first cut
 * into lines of tokens, then read line by line: a keyword opens a block, and the block's parser
 * takes lines up to the matching END, calling itself for submenus. One Parser is shared on the
 * way; its index names the next unread line and its failure the place and reason of the stop. The
 * first error ends everything, so a mistake in any block also fails a request for another kind.
 * The Load functions find the text among a module's resources and hand it to the same parsers.
 */
#include "platform/ui/template_parser.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/styles.h"

namespace {

// Braces have no kind of their own: they come out as the words BEGIN and END.
enum class TokenKind { Word, Number, Text, Comma, Bar };

struct Token {
    TokenKind kind;
    std::string text;  // Word, Text
    // Signed and 64 bits wide, so that both -1 as a control id and 0xFFFFFFFF as a style keep
    // their value.
    int64_t number = 0;
};

// The number is the line's place in the text, counted from 1. Since lines without tokens are
// dropped, it can be larger than the line's place in the vector, and messages must use it.
struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

struct Failure {
    int line = 0;
    std::string message;
};

// The outermost block has depth 0 and depth 8 still passes, so a menu can have eight levels of
// submenus below its top one. This bounds the recursion of ParseMenuItems.
constexpr size_t kMaxMenuDepth = 8;
// Counted for each block by itself: a submenu is one entry of its parent, and its own items start
// again from 0.
constexpr size_t kMaxEntries = 4096;

// ASCII letters alone, whatever the locale. Other bytes, such as those of UTF-8 letters, are
// refused outside quotes but copied unchanged inside them.
bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the text into lines of tokens; empty lines and comments vanish.
bool Tokenize(std::string_view text, std::vector<Line>& lines, Failure& failure) {
    int lineNumber = 1;
    Line current{1, {}};
    size_t i = 0;
    // Every line counts, also one that leaves no tokens, so the numbers in messages match the
    // text. The moved-from line is replaced before anything is added to it.
    auto endLine = [&] {
        if (!current.tokens.empty()) lines.push_back(std::move(current));
        current = Line{++lineNumber, {}};
    };
    // Returns false so that a caller can record the failure and leave in one statement.
    auto fail = [&](std::string message) {
        failure = {lineNumber, std::move(message)};
        return false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            endLine();
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == ',') {
            current.tokens.push_back({TokenKind::Comma, {}});
            ++i;
        } else if (c == '|') {
            current.tokens.push_back({TokenKind::Bar, {}});
            ++i;
        } else if (c == '"') {
            std::string value;
            ++i;
            // A text must close on its own line; a line break in it is written as \n. A backslash
            // right before the real line break is an unknown escape, not a continuation.
            for (;;) {
                if (i >= text.size() || text[i] == '\n') return fail("unterminated text");
                const char d = text[i++];
                if (d == '"') break;
                if (d != '\\') {
                    value += d;
                    continue;
                }
                // The text may end right after a backslash, and there is no character left to look
                // at.
                if (i >= text.size()) return fail("unterminated text");
                switch (text[i++]) {
                    case 't': value += '\t'; break;
                    case 'n': value += '\n'; break;
                    case 'r': value += '\r'; break;
                    case '"': value += '"'; break;
                    case '\\': value += '\\'; break;
                    default: return fail("unknown escape in text");
                }
            }
            current.tokens.push_back({TokenKind::Text, std::move(value)});
        } else if (IsDigit(c) || (c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            // A minus belongs to a number only when a digit follows at once; alone it is an
            // unexpected character. The digit after it also means that text[i] exists once the
            // sign is skipped.
            const bool negative = c == '-';
            if (negative) ++i;
            int base = 10;
            if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
                base = 16;
                i += 2;
            }
            // Letters are taken along with the digits, so that 12ab is one bad number instead of
            // the number 12 followed by a word. The conversion stops at the a, short of the end,
            // and the test below refuses it.
            size_t end = i;
            while (end < text.size() && (IsWordStart(text[end]) || IsDigit(text[end]))) ++end;
            uint64_t value = 0;
            const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, value, base);
            if (ec != std::errc() || ptr != text.data() + end || end == i) return fail("bad number");
            // The limit is on the value without its sign. Narrower ranges, and whether a negative
            // number is allowed, are up to the code that reads the token.
            if (value > UINT32_MAX) return fail("number out of range");
            current.tokens.push_back({TokenKind::Number, {}, negative ? -int64_t(value) : int64_t(value)});
            i = end;
        } else if (IsWordStart(c) || c == '{' || c == '}') {
            // A brace is a token by itself and needs no space around it. It still has to be alone
            // on its line, as IsWordLine asks of BEGIN and END; a brace behind MENU on the same
            // line is refused.
            size_t end = i + 1;
            if (c != '{' && c != '}')
                while (end < text.size() && (IsWordStart(text[end]) || IsDigit(text[end]))) ++end;
            std::string word(text.substr(i, end - i));
            if (word == "{") word = "BEGIN";
            if (word == "}") word = "END";
            current.tokens.push_back({TokenKind::Word, std::move(word)});
            i = end;
        } else {
            return fail("unexpected character");
        }
    }
    // The last line may have no line break after it.
    endLine();
    return true;
}

// Reads the tokens of one line in order.
class Cursor {
public:
    // Keeps a reference, so the line must outlive the cursor and its vector must not grow
    // meanwhile.
    explicit Cursor(const Line& line) : line_(line) {}
    int LineNumber() const { return line_.number; }
    bool AtEnd() const { return next_ >= line_.tokens.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &line_.tokens[next_]; }
    // Takes the next token only if it is exactly this word, in this case. Otherwise the token
    // stays unread, which lets callers try one keyword after another.
    bool TakeWord(std::string_view word) {
        const Token* t = Peek();
        if (!t || t->kind != TokenKind::Word || t->text != word) return false;
        ++next_;
        return true;
    }
    bool Take(TokenKind kind) {
        const Token* t = Peek();
        if (!t || t->kind != kind) return false;
        ++next_;
        return true;
    }
    // Moves on whatever the token's kind is, unlike the Take functions; the caller checks what it
    // got. Null at the end of the line, and asking again there is harmless.
    const Token* Next() { return AtEnd() ? nullptr : &line_.tokens[next_++]; }

private:
    const Line& line_;
    size_t next_ = 0;
};

struct Parser {
    const std::vector<Line>& lines;
    // The next unread line. A line is stepped over before its contents are parsed, so a nested
    // block begins exactly here.
    size_t at = 0;
    Failure failure;

    // A later failure would replace an earlier one, so callers must return as soon as they get
    // false.
    bool Fail(int line, std::string message) {
        failure = {line, std::move(message)};
        return false;
    }
    // Where a failure is reported when the lines run out: the last line that had tokens, or 1 for
    // a text without any.
    int LastLine() const { return lines.empty() ? 1 : lines.back().number; }
    // The word must be the line's single token. An index past the end is simply no such line.
    bool IsWordLine(size_t index, std::string_view word) const {
        return index < lines.size() && lines[index].tokens.size() == 1 &&
               lines[index].tokens[0].kind == TokenKind::Word && lines[index].tokens[0].text == word;
    }
    bool ExpectBegin() {
        if (!IsWordLine(at, "BEGIN")) return Fail(at < lines.size() ? lines[at].number : LastLine(), "BEGIN expected");
        ++at;
        return true;
    }
};

// Reads BEGIN, then gives each line up to the matching END to parseLine,
// which takes what lines belong to it; a cap on the lines keeps a hostile
// template from growing without end.
template <class ParseLine>
bool ParseBlock(Parser& p, const char* what, ParseLine parseLine) {
    if (!p.ExpectBegin()) return false;
    for (size_t count = 0;; ++count) {
        // Reached when the text ends inside the block, and also when a nested block has used up
        // the END meant for this one.
        if (p.at >= p.lines.size()) return p.Fail(p.LastLine(), "END expected");
        if (p.IsWordLine(p.at, "END")) {
            ++p.at;
            return true;
        }
        // Tested after END, so a block of exactly 4096 entries passes and the line of the next one
        // is named in the failure.
        if (count >= kMaxEntries) return p.Fail(p.lines[p.at].number, std::string("too many ") + what);
        // The line is passed before parseLine sees it. A POPUP line can then parse its submenu
        // from the following line, and this loop goes on behind the submenu's END.
        Cursor c(p.lines[p.at++]);
        if (!parseLine(c)) return false;
    }
}

// Both limits are included. On failure the value is left as it was and the parser has the message,
// so callers chain these reads with || and return false.
bool ReadNumber(Cursor& cursor, int64_t low, int64_t high, int64_t& value, Parser& parser, const char* what) {
    const Token* t = cursor.Next();
    if (!t || t->kind != TokenKind::Number) return parser.Fail(cursor.LineNumber(), std::string(what) + " expected");
    if (t->number < low || t->number > high)
        return parser.Fail(cursor.LineNumber(), std::string(what) + " out of range");
    value = t->number;
    return true;
}

bool ReadComma(Cursor& cursor, Parser& parser) {
    if (!cursor.Take(TokenKind::Comma)) return parser.Fail(cursor.LineNumber(), "comma expected");
    return true;
}

// ---------------------------------------------------------------- menus

bool ParseMenuItems(Parser& p, std::vector<MenuItem>& items, size_t depth) {
    // The line before the current one is the POPUP line that asked for this level; it has already
    // been passed, so the index is never below 0.
    if (depth > kMaxMenuDepth) return p.Fail(p.lines[p.at - 1].number, "submenus nested too deep");
    return ParseBlock(p, "items", [&](Cursor& c) {
        MenuItem item;
        if (c.TakeWord("MENUITEM")) {
            if (c.TakeWord("SEPARATOR")) {
                // A separator takes neither text nor id nor flags, and leaves before the code that
                // reads them.
                item.separator = true;
                if (!c.AtEnd()) return p.Fail(c.LineNumber(), "unexpected text after SEPARATOR");
                items.push_back(std::move(item));
                return true;
            }
            const Token* text = c.Next();
            if (!text || text->kind != TokenKind::Text) return p.Fail(c.LineNumber(), "item text expected");
            item.text = text->text;
            int64_t id = 0;
            // The range makes the conversion to 16 bits exact, and 0 is refused as a command.
            if (!ReadComma(c, p) || !ReadNumber(c, 1, 0xFFFF, id, p, "command id")) return false;
            item.id = uint16_t(id);
        } else if (c.TakeWord("POPUP")) {
            const Token* text = c.Next();
            if (!text || text->kind != TokenKind::Text) return p.Fail(c.LineNumber(), "submenu text expected");
            item.text = text->text;
            item.popup = true;
        } else {
            return p.Fail(c.LineNumber(), "MENUITEM, POPUP or END expected");
        }
        // The flags may follow a POPUP as well as a MENUITEM, in either order, each behind its own
        // comma.
        while (!c.AtEnd()) {
            if (!ReadComma(c, p)) return false;
            if (c.TakeWord("GRAYED"))
                item.grayed = true;
            else if (c.TakeWord("CHECKED"))
                item.checked = true;
            else
                return p.Fail(c.LineNumber(), "GRAYED or CHECKED expected");
        }
        // The submenu's lines follow the POPUP line, so they are read before the item is added to
        // its parent. They go into the item's own list, one level deeper.
        if (item.popup && !ParseMenuItems(p, item.submenu, depth + 1)) return false;
        items.push_back(std::move(item));
        return true;
    });
}

// --------------------------------------------------------- accelerators

struct NamedValue {
    const char* name;
    uint32_t value;
};

// Letters and digits have no names here: with VIRTKEY they are written as a text such as "S". Any
// other key can be given by its number.
constexpr NamedValue kVirtualKeys[] = {
    {"VK_BACK", VK_BACK},   {"VK_TAB", VK_TAB},       {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE},
    {"VK_SPACE", VK_SPACE}, {"VK_DELETE", VK_DELETE}, {"VK_F1", VK_F1},         {"VK_F2", VK_F2},
    {"VK_F3", VK_F3},       {"VK_F4", VK_F4},         {"VK_F5", VK_F5},         {"VK_F6", VK_F6},
    {"VK_F7", VK_F7},       {"VK_F8", VK_F8},         {"VK_F9", VK_F9},         {"VK_F10", VK_F10},
    {"VK_F11", VK_F11},     {"VK_F12", VK_F12},
};

// The comparison is exact, including case. Null means an unknown name, which the callers turn into
// a failure naming the word.
const NamedValue* FindName(std::span<const NamedValue> table, std::string_view name) {
    for (const NamedValue& entry : table)
        if (name == entry.name) return &entry;
    return nullptr;
}

bool ParseAccelerators(Parser& p, AcceleratorTable& table) {
    return ParseBlock(p, "entries", [&](Cursor& c) {
        const Token* key = c.Next();
        Accelerator entry;
        bool namedKey = false;
        bool textKey = false;
        if (key && key->kind == TokenKind::Text) {
            // Bytes above 0x7F are refused whether char is signed or not: as negative values they
            // fail the lower limit, as positive ones the upper.
            if (key->text.size() != 1 || key->text[0] < 0x20 || key->text[0] > 0x7E)
                return p.Fail(c.LineNumber(), "a key text must be one printable ASCII character");
            entry.key = uint8_t(key->text[0]);
            textKey = true;
        } else if (key && key->kind == TokenKind::Number) {
            // A number is accepted with or without VIRTKEY, and that flag decides whether it means
            // a key or a character.
            if (key->number < 1 || key->number > 0xFFFF) return p.Fail(c.LineNumber(), "key code out of range");
            entry.key = uint16_t(key->number);
        } else if (key && key->kind == TokenKind::Word) {
            const NamedValue* vk = FindName(kVirtualKeys, key->text);
            if (!vk) return p.Fail(c.LineNumber(), "unknown key name " + key->text);
            entry.key = uint16_t(vk->value);
            namedKey = true;
        } else {
            return p.Fail(c.LineNumber(), "key expected");
        }
        int64_t command = 0;
        if (!ReadComma(c, p) || !ReadNumber(c, 1, 0xFFFF, command, p, "command id")) return false;
        entry.command = uint16_t(command);
        // The flags come in any order. ASCII is accepted but sets no bit, because an entry without
        // VIRTKEY is a character anyway.
        while (!c.AtEnd()) {
            if (!ReadComma(c, p)) return false;
            if (c.TakeWord("VIRTKEY"))
                entry.flags |= FVIRTKEY;
            else if (c.TakeWord("ASCII")) {
            } else if (c.TakeWord("CONTROL"))
                entry.flags |= FCONTROL;
            else if (c.TakeWord("SHIFT"))
                entry.flags |= FSHIFT;
            else if (c.TakeWord("ALT"))
                entry.flags |= FALT;
            else if (c.TakeWord("NOINVERT"))
                entry.flags |= FNOINVERT;
            else
                return p.Fail(c.LineNumber(), "VIRTKEY, ASCII, CONTROL, SHIFT, ALT or NOINVERT expected");
        }
        // The combinations are checked after the whole list, since VIRTKEY may come last. For
        // example, "s", 100, CONTROL, VIRTKEY passes and its key changes from 0x73 to 0x53, the
        // code of S.
        const bool virtualKey = entry.flags & FVIRTKEY;
        // Without VIRTKEY the value would be taken for a character: VK_F1 is 0x70, which is also
        // the letter p.
        if (namedKey && !virtualKey) return p.Fail(c.LineNumber(), "a key name needs VIRTKEY");
        // A character already tells whether Shift was held, as s and S are different entries. ALT
        // stays allowed with characters.
        if (!virtualKey && (entry.flags & (FCONTROL | FSHIFT)))
            return p.Fail(c.LineNumber(), "CONTROL and SHIFT need VIRTKEY");
        // A virtual key is named by its upper-case letter.
        if (virtualKey && textKey && entry.key >= 'a' && entry.key <= 'z') entry.key = uint16_t(entry.key - 'a' + 'A');
        table.entries.push_back(entry);
        return true;
    });
}

// --------------------------------------------------------------- dialogs

constexpr NamedValue kStyleWords[] = {
    {"WS_POPUP", WS_POPUP},
    {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED},
    {"WS_CAPTION", WS_CAPTION},
    {"WS_BORDER", WS_BORDER},
    {"WS_VSCROLL", WS_VSCROLL},
    {"WS_SYSMENU", WS_SYSMENU},
    {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_TABSTOP", WS_TABSTOP},
    {"DS_MODALFRAME", DS_MODALFRAME},
    {"DS_SETFOREGROUND", DS_SETFOREGROUND},
    {"DS_CENTER", DS_CENTER},
    {"DS_CENTERMOUSE", DS_CENTERMOUSE},
    {"ES_CENTER", ES_CENTER},
    {"ES_RIGHT", ES_RIGHT},
    {"ES_MULTILINE", ES_MULTILINE},
    {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    {"ES_READONLY", ES_READONLY},
    {"ES_NUMBER", ES_NUMBER},
    {"SS_CENTERIMAGE", SS_CENTERIMAGE},
    {"SS_SUNKEN", SS_SUNKEN},
    {"PBS_SMOOTH", PBS_SMOOTH},
    {"LVS_REPORT", LVS_REPORT},
    {"LVS_SINGLESEL", LVS_SINGLESEL},
    {"LVS_NOSORTHEADER", LVS_NOSORTHEADER},
};

// One keyword of the template language: the class of control it makes and the style bits it brings
// along.
struct ControlKind {
    const char* keyword;
    ControlClass kind;
    uint32_t style;
};

// Buttons to press, check boxes and edit fields bring WS_TABSTOP themselves. A LISTVIEW has no
// bits of its own, so its line must name WS_TABSTOP for the Tab key to stop there.
constexpr ControlKind kControls[] = {
    {"LTEXT", ControlClass::Static, SS_LEFT},
    {"CTEXT", ControlClass::Static, SS_CENTER},
    {"EDITTEXT", ControlClass::Edit, WS_BORDER | WS_TABSTOP},
    {"PUSHBUTTON", ControlClass::Button, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", ControlClass::Button, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"AUTOCHECKBOX", ControlClass::Button, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"GROUPBOX", ControlClass::Button, BS_GROUPBOX},
    {"ICON", ControlClass::Icon, SS_ICON},
    {"PICTURE", ControlClass::Picture, 0},
    {"PROGRESS", ControlClass::Progress, 0},
    {"LISTVIEW", ControlClass::ListView, 0},
};

// Style words and numbers joined by "|", up to the end of the line.
bool ReadStyle(Cursor& c, Parser& p, uint32_t& style) {
    // Bits are added to what the caller put into style, and none can be taken away here. A style
    // therefore has to start from a set value.
    for (;;) {
        const Token* t = c.Next();
        if (t && t->kind == TokenKind::Word) {
            const NamedValue* word = FindName(kStyleWords, t->text);
            if (!word) return p.Fail(c.LineNumber(), "unknown style " + t->text);
            style |= word->value;
        } else if (t && t->kind == TokenKind::Number && t->number >= 0) {
            // Tokenize let no number above 32 bits through, so the conversion loses nothing.
            style |= uint32_t(t->number);
        } else {
            return p.Fail(c.LineNumber(), "style expected");
        }
        // The line may end only after a style, so a trailing "|" goes round once more and fails
        // with "style expected".
        if (c.AtEnd()) return true;
        if (!c.Take(TokenKind::Bar)) return p.Fail(c.LineNumber(), "\"|\" expected between styles");
    }
}

// The position may be negative but the size may not. The rectangle is written in one go, after all
// four numbers were read, so a failure leaves it untouched.
bool ReadRect(Cursor& c, Parser& p, DialogUnitsRect& rect) {
    int64_t x = 0, y = 0, cx = 0, cy = 0;
    if (!ReadNumber(c, -32768, 32767, x, p, "x") || !ReadComma(c, p) || !ReadNumber(c, -32768, 32767, y, p, "y") ||
        !ReadComma(c, p) || !ReadNumber(c, 0, 32767, cx, p, "width") || !ReadComma(c, p) ||
        !ReadNumber(c, 0, 32767, cy, p, "height"))
        return false;
    rect = {int32_t(x), int32_t(y), int32_t(cx), int32_t(cy)};
    return true;
}

// A line reads keyword id, text, x, y, width, height and then perhaps a style, as in DEFPUSHBUTTON
// 1, "OK", 10, 20, 50, 14. There is no comma between keyword and id.
bool ParseControl(Parser& p, Cursor& c, ControlTemplate& control) {
    const Token* keyword = c.Next();
    const ControlKind* kind = nullptr;
    if (keyword && keyword->kind == TokenKind::Word)
        for (const ControlKind& k : kControls)
            if (keyword->text == k.keyword) kind = &k;
    if (!kind) return p.Fail(c.LineNumber(), "control class or END expected");
    control.kind = kind->kind;
    // The keyword's bits are the start; a style at the end of the line adds to them and cannot
    // hide the control or remove its tab stop.
    control.style = WS_CHILD | WS_VISIBLE | kind->style;
    int64_t id = 0;
    // The ids are 16 bits wide with -1 besides them, which is why the field is a signed 32-bit
    // number. The same id may be given twice; nothing here compares them.
    if (!ReadNumber(c, -1, 0xFFFF, id, p, "control id") || !ReadComma(c, p)) return false;
    control.id = int32_t(id);
    // A number in the place of the text is kept as decimal digits, so 0x10 becomes the text 16.
    const Token* text = c.Next();
    if (text && text->kind == TokenKind::Text)
        control.text = text->text;
    else if (text && text->kind == TokenKind::Number && text->number >= 0)
        control.text = std::to_string(text->number);
    else
        return p.Fail(c.LineNumber(), "control text expected");
    if (!ReadComma(c, p) || !ReadRect(c, p, control.rect)) return false;
    if (c.AtEnd()) return true;
    return ReadComma(c, p) && ReadStyle(c, p, control.style);
}

// The cursor comes from ParseFile and stands just behind the word DIALOG, so the rectangle is read
// from the same line.
bool ParseDialog(Parser& p, Cursor& header, DialogTemplate& dialog) {
    if (!ReadRect(header, p, dialog.rect)) return false;
    if (!header.AtEnd()) return p.Fail(header.LineNumber(), "unexpected text after the dialog's rectangle");
    // Holds for a dialog without a STYLE line.
    dialog.style = WS_POPUP;
    // The settings are optional and come in any order before BEGIN. If the text ends first, the
    // loop stops too and ParseBlock reports the missing BEGIN.
    while (p.at < p.lines.size() && !p.IsWordLine(p.at, "BEGIN")) {
        Cursor c(p.lines[p.at++]);
        if (c.TakeWord("STYLE")) {
            // STYLE replaces the bits gathered so far while CAPTION adds one, so their order
            // counts: a STYLE line below CAPTION has to name WS_CAPTION itself.
            dialog.style = 0;
            if (!ReadStyle(c, p, dialog.style)) return false;
        } else if (c.TakeWord("CAPTION")) {
            const Token* t = c.Next();
            if (!t || t->kind != TokenKind::Text || !c.AtEnd()) return p.Fail(c.LineNumber(), "caption text expected");
            dialog.caption = t->text;
            dialog.style |= WS_CAPTION;
        } else if (c.TakeWord("FONT")) {
            int64_t points = 0;
            if (!ReadNumber(c, 1, 72, points, p, "font size") || !ReadComma(c, p)) return false;
            const Token* t = c.Next();
            if (!t || t->kind != TokenKind::Text || t->text.empty() || !c.AtEnd())
                return p.Fail(c.LineNumber(), "font name expected");
            // Size and name are stored together, once the whole line has proved right.
            dialog.fontPoints = int32_t(points);
            dialog.fontName = t->text;
        } else {
            return p.Fail(c.LineNumber(), "STYLE, CAPTION, FONT or BEGIN expected");
        }
    }
    // The controls keep the order of their lines, which is the order the dialog's Tab key follows.
    return ParseBlock(p, "controls", [&](Cursor& c) {
        ControlTemplate control;
        if (!ParseControl(p, c, control)) return false;
        dialog.controls.push_back(std::move(control));
        return true;
    });
}

// ----------------------------------------------------------- the file

struct TemplateFile {
    // Each member stays empty until its block was read to the END. That is how a second block of
    // the same kind is noticed and how Pick sees that one is absent.
    std::optional<Menu> menu;
    std::optional<AcceleratorTable> accelerators;
    std::optional<DialogTemplate> dialog;
};

bool ParseFile(std::string_view text, TemplateFile& file, Failure& failure) {
    std::vector<Line> lines;
    if (!Tokenize(text, lines, failure)) return false;
    // The parser refers to lines, which must not change from here on.
    Parser p{lines, 0, {}};
    // True while there is no block of the kind yet. Called on the left of &&, it keeps a second
    // block from being parsed at all.
    auto once = [&](bool present, const Cursor& c) {
        if (present) p.Fail(c.LineNumber(), "a second block of the same kind");
        return !present;
    };
    while (p.at < lines.size()) {
        Cursor c(lines[p.at++]);
        bool ok = false;
        // MENU and ACCELERATORS must be alone on their line. DIALOG goes on with its rectangle, so
        // its cursor is handed to ParseDialog.
        if (c.TakeWord("MENU") && c.AtEnd()) {
            Menu menu;
            ok = once(file.menu.has_value(), c) && ParseMenuItems(p, menu.items, 0);
            // Blocks are built in a local and moved over when complete, so a failed one never
            // reaches the file.
            if (ok) file.menu = std::move(menu);
        } else if (c.TakeWord("ACCELERATORS") && c.AtEnd()) {
            AcceleratorTable table;
            ok = once(file.accelerators.has_value(), c) && ParseAccelerators(p, table);
            if (ok) file.accelerators = std::move(table);
        } else if (c.TakeWord("DIALOG")) {
            DialogTemplate dialog;
            ok = once(file.dialog.has_value(), c) && ParseDialog(p, c, dialog);
            if (ok) file.dialog = std::move(dialog);
        } else {
            // The result can be dropped because ok is still false, and the test below returns the
            // failure just set.
            p.Fail(c.LineNumber(), "MENU, ACCELERATORS or DIALOG expected");
        }
        if (!ok) {
            failure = p.failure;
            return false;
        }
    }
    return true;
}

// Parses the whole text and moves out the one block that member points to. The result holds either
// a value or an error.
template <class T>
Parsed<T> Pick(std::string_view text, std::optional<T> TemplateFile::*member, const char* kind) {
    TemplateFile file;
    Failure failure;
    Parsed<T> result;
    if (!ParseFile(text, file, failure)) {
        result.line = failure.line;
        result.error = failure.message;
    } else if (!(file.*member)) {
        // Nothing is wrong at a particular line here, so no line is set. An empty text ends up
        // here as well, since it parses without failure.
        result.error = std::string("no ") + kind + " block";
    } else {
        result.value = std::move(file.*member);
    }
    return result;
}

// The parser comes in as a function pointer, which also settles T. A name that is not found gives
// an error in the same form as a bad template, so callers check the value alone.
template <class T>
Parsed<T> Load(const Module& module, const ResourceKey& name, Parsed<T> (*parse)(std::string_view)) {
    const auto bytes = module.FindResource(ResourceKey(kTemplateResourceType), name);
    if (!bytes) {
        Parsed<T> missing;
        missing.error = "no such template";
        return missing;
    }
    // The parser looks at the resource's bytes in place. Tokenize copies words and texts into
    // strings of their own, so the result does not depend on the view.
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

// The three parse functions take the same kind of text, which may hold one block of each kind, and
// differ in the block they return.
Parsed<Menu> ParseMenuTemplate(std::string_view text) { return Pick(text, &TemplateFile::menu, "MENU"); }
Parsed<AcceleratorTable> ParseAcceleratorTemplate(std::string_view text) {
    return Pick(text, &TemplateFile::accelerators, "ACCELERATORS");
}
Parsed<DialogTemplate> ParseDialogTemplate(std::string_view text) {
    return Pick(text, &TemplateFile::dialog, "DIALOG");
}

Parsed<Menu> LoadMenuTemplate(const Module& module, const ResourceKey& name) {
    return Load(module, name, &ParseMenuTemplate);
}
Parsed<AcceleratorTable> LoadAcceleratorTemplate(const Module& module, const ResourceKey& name) {
    return Load(module, name, &ParseAcceleratorTemplate);
}
Parsed<DialogTemplate> LoadDialogTemplate(const Module& module, const ResourceKey& name) {
    return Load(module, name, &ParseDialogTemplate);
}
