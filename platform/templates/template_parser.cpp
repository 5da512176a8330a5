/*
 * Turns template text into menus, accelerator tables and dialogs. The text is first cut into
 * numbered lines of tokens; a Parser then steps through the lines while a Cursor reads the tokens
 * within one. Both write to one shared Failure, and every parsing step returns false on a fault,
 * so the first false travels straight up to Pick, which turns it into a result with a line and a
 * message. The public functions differ only in which block of the parsed file they pick, and in
 * whether the text is given or loaded from a module's resources.
 */
#include "platform/templates/template_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/templates/styles.h"

namespace {

enum class TokenKind { Word, Number, Text, Comma, Bar };

// Commas and bars keep an empty text, which Cursor::Take relies on when it compares texts.
struct Token {
    TokenKind kind;
    std::string text;  // Word, Text
    int64_t number = 0;
};

// The number is the line's place in the source, counted from 1, not its index in the vector,
// because lines without tokens are dropped.
struct Line {
    int number = 0;
    std::vector<Token> tokens;
};

// Holds one fault. A later Fail overwrites an earlier one, which lets a caller replace a general
// message with its own.
struct Failure {
    int line = 0;
    std::string message;
};

// Caps that keep a hostile template from nesting or growing without end.
constexpr size_t kMaxMenuDepth = 8;
// Counted for each BEGIN block on its own, so a submenu starts again from 0. A block may hold 4096
// entries; one more is refused.
constexpr size_t kMaxEntries = 4096;

// Plain ASCII ranges keep the result independent of the locale, and bytes above 0x7F are never
// part of a word.
bool IsWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordPart(char c) { return IsWordStart(c) || IsDigit(c); }

// A quoted text from just after its opening quote; the fault, or null.
const char* ReadText(std::string_view text, size_t& i, std::string& value) {
    for (;;) {
        // A text cannot run over a line end, so a missing quote is reported on its own line
        // instead of swallowing the lines below.
        if (i >= text.size() || text[i] == '\n') return "unterminated text";
        const char c = text[i++];
        if (c == '"') return nullptr;
        if (c != '\\') {
            value += c;
            continue;
        }
        // The backslash was the last character, so there is nothing left to escape.
        if (i >= text.size()) return "unterminated text";
        switch (text[i++]) {
            case 't': value += '\t'; break;
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case '"': value += '"'; break;
            case '\\': value += '\\'; break;
            default: return "unknown escape in text";
        }
    }
}

// The text as lines of tokens; empty lines and comments vanish.
bool Tokenize(std::string_view text, std::vector<Line>& lines, Failure& failure) {
    Line line{1, {}};
    auto fail = [&](const char* message) {
        failure = {line.number, message};
        return false;
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            const int next = line.number + 1;
            // Only lines with tokens are stored, but each newline advances the number, so faults
            // further down still name the right source line.
            if (!line.tokens.empty()) lines.push_back(std::move(line));
            line = {next, {}};
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (text.substr(i, 2) == "//") {
            // Stops at the newline rather than after it, so that the branch above still counts the
            // line. On a last line without a newline, find gives npos and min brings it back to
            // the text's end.
            i = std::min(text.find('\n', i), text.size());
        } else if (c == ',' || c == '|') {
            line.tokens.push_back({c == ',' ? TokenKind::Comma : TokenKind::Bar, {}});
            ++i;
        } else if (c == '"') {
            std::string value;
            // ReadText moves i past the closing quote, so a "//" or a comma inside a quoted text
            // is not seen by this loop.
            if (const char* fault = ReadText(text, ++i, value)) return fail(fault);
            line.tokens.push_back({TokenKind::Text, std::move(value)});
        } else if (IsDigit(c) || (c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            // The digits are read without their sign, which is put back when the token is made.
            const size_t start = c == '-' ? i + 1 : i;
            size_t end = start;
            while (end < text.size() && IsWordPart(text[end])) ++end;
            uint64_t value = 0;
            const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
            // The run includes letters and underscores, so "12ab" is one bad number, not the
            // number 12 followed by a word. "0x10" is refused as well, because from_chars stops at
            // the x.
            if (error != std::errc() || stop != text.data() + end) return fail("bad number");
            // The limit also makes the conversion to int64_t exact, for both signs.
            if (value > UINT32_MAX) return fail("number out of range");
            line.tokens.push_back({TokenKind::Number, {}, c == '-' ? -int64_t(value) : int64_t(value)});
            i = end;
        } else if (IsWordStart(c)) {
            size_t end = i;
            while (end < text.size() && IsWordPart(text[end])) ++end;
            line.tokens.push_back({TokenKind::Word, std::string(text.substr(i, end - i))});
            i = end;
        } else {
            return fail("unexpected character");
        }
    }
    // The last line may end without a newline and would otherwise be lost.
    if (!line.tokens.empty()) lines.push_back(std::move(line));
    return true;
}

// Reads one line's tokens in order; a fault is kept with the line's number.
class Cursor {
public:
    // Keeps references only, so the line and the failure must outlive the cursor.
    Cursor(const Line& line, Failure& failure) : line_(line), failure_(failure) {}

    bool AtEnd() const { return next_ == line_.tokens.size(); }
    // Null at the end of the line, with no fault recorded; the caller decides what was missing.
    // The token is used up even if it turns out to be of the wrong kind.
    const Token* Next() { return AtEnd() ? nullptr : &line_.tokens[next_++]; }
    // Takes the next token when it is of that kind (a word: that word).
    bool Take(TokenKind kind, std::string_view word = {}) {
        // Nothing is used up on a mismatch, so callers can try one keyword after another at the
        // same place.
        if (AtEnd() || line_.tokens[next_].kind != kind || line_.tokens[next_].text != word) return false;
        ++next_;
        return true;
    }
    bool Word(std::string_view word) { return Take(TokenKind::Word, word); }

    // Returns false in every case, so that a caller can record the fault and leave in one
    // statement.
    bool Fail(std::string message) {
        failure_ = {line_.number, std::move(message)};
        return false;
    }
    bool Comma() { return Take(TokenKind::Comma) || Fail("comma expected"); }
    // `what` names the number or the text in a fault.
    bool Number(int64_t low, int64_t high, const std::string& what, int64_t& value) {
        // Both bounds are inclusive, and value is written only on success.
        const Token* t = Next();
        if (!t || t->kind != TokenKind::Number) return Fail(what + " expected");
        if (t->number < low || t->number > high) return Fail(what + " out of range");
        value = t->number;
        return true;
    }
    bool Text(const std::string& what, std::string& value) {
        const Token* t = Next();
        if (!t || t->kind != TokenKind::Text) return Fail(what + " expected");
        value = t->text;
        return true;
    }

private:
    const Line& line_;
    Failure& failure_;
    size_t next_ = 0;
};

// The state shared by all block parsers: at is the index of the next unread line, and nested
// blocks move the same index forward.
struct Parser {
    const std::vector<Line>& lines;
    Failure& failure;
    size_t at = 0;

    // Does not check for the end of the lines; callers must make sure that at is below
    // lines.size().
    Cursor NextLine() { return Cursor(lines[at++], failure); }
    bool IsWordLine(std::string_view word) const {
        // The word must stand alone. "END" followed by anything else does not close a block and
        // goes to the entry parser instead.
        return at < lines.size() && lines[at].tokens.size() == 1 && lines[at].tokens[0].kind == TokenKind::Word &&
               lines[at].tokens[0].text == word;
    }
    bool Fail(int line, std::string message) {
        failure = {line, std::move(message)};
        return false;
    }
    int LastLine() const { return lines.empty() ? 1 : lines.back().number; }

    // BEGIN, then each line up to the matching END for parseLine, which
    // takes the lines of a block nested in it itself.
    template <class ParseLine>
    bool Block(const char* what, ParseLine parseLine) {
        if (!IsWordLine("BEGIN")) return Fail(at < lines.size() ? lines[at].number : LastLine(), "BEGIN expected");
        ++at;
        for (size_t count = 0; !IsWordLine("END"); ++count) {
            // Must come before NextLine. IsWordLine is false past the last line too, so a block
            // without END gets here with no line left to read.
            if (at == lines.size()) return Fail(LastLine(), "END expected");
            if (count == kMaxEntries) return Fail(lines[at].number, std::string("too many ") + what);
            Cursor line = NextLine();
            if (!parseLine(line)) return false;
        }
        ++at;
        return true;
    }
};

struct NamedValue {
    const char* name;
    uint32_t value;
};

// Names are compared exactly, upper and lower case included; null if the table has no such name.
const NamedValue* FindName(std::span<const NamedValue> table, std::string_view name) {
    for (const NamedValue& entry : table)
        if (name == entry.name) return &entry;
    return nullptr;
}

// ---------------------------------------------------------------- menus

bool ParseMenuItems(Parser& p, std::vector<MenuItem>& items, size_t depth) {
    // The block parser calls this for each entry line. For a POPUP it recurses, and the inner call
    // uses up the submenu's lines through its END, so the outer block resumes at the line after
    // it.
    return p.Block("items", [&](Cursor& c) {
        MenuItem item;
        if (c.Word("MENUITEM")) {
            if (c.Word("SEPARATOR")) {
                if (!c.AtEnd()) return c.Fail("unexpected text after SEPARATOR");
                item.separator = true;
                items.push_back(std::move(item));
                return true;
            }
            int64_t id = 0;
            // Id 0 is refused because it stands for separators and submenus.
            if (!c.Text("item text", item.text) || !c.Comma() || !c.Number(1, 0xFFFF, "command id", id)) return false;
            item.id = uint16_t(id);
        } else if (c.Word("POPUP")) {
            if (!c.Text("submenu text", item.text)) return false;
            item.popup = true;
        } else {
            return c.Fail("MENUITEM, POPUP or END expected");
        }
        // The states follow the id, or a submenu's text, in any order.
        while (!c.AtEnd()) {
            if (!c.Comma()) return false;
            if (c.Word("GRAYED"))
                item.grayed = true;
            else if (c.Word("CHECKED"))
                item.checked = true;
            else
                return c.Fail("GRAYED or CHECKED expected");
        }
        // The menu's own items are at depth 0, so eight submenus may be nested in one another and
        // a ninth is refused. The check comes before the recursion, which bounds the stack as
        // well.
        if (item.popup && depth == kMaxMenuDepth) return c.Fail("submenus nested too deep");
        if (item.popup && !ParseMenuItems(p, item.submenu, depth + 1)) return false;
        items.push_back(std::move(item));
        return true;
    });
}

// --------------------------------------------------------- accelerators

constexpr NamedValue kVirtualKeys[] = {
    {"VK_BACK", VK_BACK},   {"VK_TAB", VK_TAB},       {"VK_RETURN", VK_RETURN}, {"VK_ESCAPE", VK_ESCAPE},
    {"VK_SPACE", VK_SPACE}, {"VK_DELETE", VK_DELETE}, {"VK_F1", VK_F1},         {"VK_F2", VK_F2},
    {"VK_F3", VK_F3},       {"VK_F4", VK_F4},         {"VK_F5", VK_F5},         {"VK_F6", VK_F6},
    {"VK_F7", VK_F7},       {"VK_F8", VK_F8},         {"VK_F9", VK_F9},         {"VK_F10", VK_F10},
    {"VK_F11", VK_F11},     {"VK_F12", VK_F12},       {"VK_PAUSE", VK_PAUSE},
};

// NOINVERT is accepted and stored, but ShortcutFor does not compare it.
constexpr NamedValue kAcceleratorFlags[] = {
    {"VIRTKEY", FVIRTKEY}, {"CONTROL", FCONTROL}, {"SHIFT", FSHIFT}, {"ALT", FALT}, {"NOINVERT", FNOINVERT}};

bool ParseAccelerators(Parser& p, AcceleratorTable& table) {
    return p.Block("entries", [&](Cursor& c) {
        Accelerator entry;
        // Points into the line's tokens, which do not change, so it can still be used after the
        // flags are read.
        const Token* key = c.Next();
        if (key && key->kind == TokenKind::Text) {
            // Where char is signed, bytes above 0x7F are negative and fail the lower bound; where
            // it is unsigned, they fail the upper one.
            if (key->text.size() != 1 || key->text[0] < 0x20 || key->text[0] > 0x7E)
                return c.Fail("a key text must be one printable ASCII character");
            entry.key = uint8_t(key->text[0]);
        } else if (key && key->kind == TokenKind::Word) {
            const NamedValue* named = FindName(kVirtualKeys, key->text);
            if (!named) return c.Fail("unknown key name " + key->text);
            entry.key = uint16_t(named->value);
        } else {
            return c.Fail("key expected");
        }
        int64_t command = 0;
        if (!c.Comma() || !c.Number(1, 0xFFFF, "command id", command)) return false;
        entry.command = uint16_t(command);
        while (!c.AtEnd()) {
            if (!c.Comma()) return false;
            const Token* word = c.Next();
            const NamedValue* flag =
                word && word->kind == TokenKind::Word ? FindName(kAcceleratorFlags, word->text) : nullptr;
            if (!flag) return c.Fail("VIRTKEY, CONTROL, SHIFT, ALT or NOINVERT expected");
            entry.flags |= uint8_t(flag->value);
        }
        // VIRTKEY may stand anywhere among the flags, so the rules that depend on it wait until
        // the whole line is read.
        const bool virtualKey = entry.flags & FVIRTKEY;
        if (key->kind == TokenKind::Word && !virtualKey) return c.Fail("a key name needs VIRTKEY");
        // ShortcutFor ignores Shift and Ctrl for character entries, so these flags would have no
        // effect there.
        if (!virtualKey && (entry.flags & (FCONTROL | FSHIFT))) return c.Fail("CONTROL and SHIFT need VIRTKEY");
        // A virtual key is named by its upper-case letter.
        if (virtualKey && key->kind == TokenKind::Text && entry.key >= 'a' && entry.key <= 'z')
            entry.key = uint16_t(entry.key - 'a' + 'A');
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

// A control keyword, the class it makes and the style bits it implies. Several keywords share a
// class and differ only in those bits.
struct ControlKind {
    const char* keyword;
    ControlClass kind;
    uint32_t style;
};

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

// Style words joined by "|", up to the end of the line.
bool ReadStyle(Cursor& c, uint32_t& style) {
    for (;;) {
        // After a bar this must find another word, so a trailing "|" is a fault. Bits are only
        // added to style, so the caller sets the starting value.
        const Token* t = c.Next();
        if (!t || t->kind != TokenKind::Word) return c.Fail("style expected");
        const NamedValue* word = FindName(kStyleWords, t->text);
        if (!word) return c.Fail("unknown style " + t->text);
        style |= word->value;
        if (c.AtEnd()) return true;
        if (!c.Take(TokenKind::Bar)) return c.Fail("\"|\" expected between styles");
    }
}

bool ReadRect(Cursor& c, DialogUnitsRect& rect) {
    int64_t x = 0, y = 0, cx = 0, cy = 0;
    // The bounds are those of a signed 16-bit number. Positions may be negative, sizes may not.
    if (!c.Number(-32768, 32767, "x", x) || !c.Comma() || !c.Number(-32768, 32767, "y", y) || !c.Comma() ||
        !c.Number(0, 32767, "width", cx) || !c.Comma() || !c.Number(0, 32767, "height", cy))
        return false;
    rect = {int32_t(x), int32_t(y), int32_t(cx), int32_t(cy)};
    return true;
}

bool ParseControl(Cursor& c, ControlTemplate& control) {
    const Token* keyword = c.Next();
    const ControlKind* kind = nullptr;
    for (const ControlKind& k : kControls)
        if (keyword && keyword->kind == TokenKind::Word && keyword->text == k.keyword) kind = &k;
    if (!kind) return c.Fail("control class or END expected");
    control.kind = kind->kind;
    // Style words on the line can add to these bits but not remove them. An EDITTEXT starts as
    // 0x50810000, and ES_NUMBER makes it 0x50812000.
    control.style = WS_CHILD | WS_VISIBLE | kind->style;
    int64_t id = 0;
    if (!c.Number(-1, 0xFFFF, "control id", id) || !c.Comma()) return false;
    control.id = int32_t(id);
    // An icon or a picture names its resource by a number or a name.
    const Token* text = c.Next();
    // A number is kept as decimal text, so 7 and "7" give the same control text. Negative numbers
    // are refused.
    if (text && text->kind == TokenKind::Text)
        control.text = text->text;
    else if (text && text->kind == TokenKind::Number && text->number >= 0)
        control.text = std::to_string(text->number);
    else
        return c.Fail("control text expected");
    if (!c.Comma() || !ReadRect(c, control.rect)) return false;
    // The style is optional, but once a comma follows the rectangle at least one style word must
    // come after it.
    return c.AtEnd() || (c.Comma() && ReadStyle(c, control.style));
}

// The header cursor stands just after DIALOG, whose rectangle is on the same line. The lines
// between it and BEGIN are optional and come in any order.
bool ParseDialog(Parser& p, Cursor& header, DialogTemplate& dialog) {
    if (!ReadRect(header, dialog.rect)) return false;
    if (!header.AtEnd()) return header.Fail("unexpected text after the dialog's rectangle");
    dialog.style = WS_POPUP;
    // If the lines run out, the loop just ends and Block reports the missing BEGIN.
    while (p.at < p.lines.size() && !p.IsWordLine("BEGIN")) {
        Cursor c = p.NextLine();
        if (c.Word("STYLE")) {
            // STYLE replaces the default instead of adding to it, so a dialog that gives a style
            // must name WS_POPUP itself to keep it.
            dialog.style = 0;
            if (!ReadStyle(c, dialog.style)) return false;
        } else if (c.Word("CAPTION")) {
            if (!c.Text("caption text", dialog.caption) || !c.AtEnd()) return c.Fail("caption text expected");
            dialog.style |= WS_CAPTION;
        } else if (c.Word("FONT")) {
            int64_t points = 0;
            if (!c.Number(1, 72, "font size", points) || !c.Comma()) return false;
            // A failed Text has already recorded a fault; the Fail below replaces it, so a
            // missing, an empty and an overlong entry all give the same message.
            if (!c.Text("font name", dialog.fontName) || dialog.fontName.empty() || !c.AtEnd())
                return c.Fail("font name expected");
            dialog.fontPoints = int32_t(points);
        } else {
            return c.Fail("STYLE, CAPTION, FONT or BEGIN expected");
        }
    }
    return p.Block("controls", [&](Cursor& c) {
        ControlTemplate control;
        if (!ParseControl(c, control)) return false;
        dialog.controls.push_back(std::move(control));
        return true;
    });
}

// ----------------------------------------------------------- the file

struct TemplateFile {
    // An empty optional means that the file has no block of that kind, which is different from a
    // block without entries.
    std::optional<Menu> menu;
    std::optional<AcceleratorTable> accelerators;
    std::optional<DialogTemplate> dialog;
};

// Every block of the file, at most one of each kind; a fault anywhere refuses them all.
bool ParseFile(std::string_view text, TemplateFile& file, Failure& failure) {
    // The parser, the cursors and the token pointers all refer to these lines, which therefore
    // stay unchanged until parsing ends. Results hold their own strings and need neither the lines
    // nor the text afterwards.
    std::vector<Line> lines;
    if (!Tokenize(text, lines, failure)) return false;
    Parser p{lines, failure};
    auto once = [](Cursor& c, auto& block, auto parse) {
        // The block is created before it is parsed, so after a fault it may be half filled. Pick
        // then drops the whole file and returns none of it.
        if (block) return c.Fail("a second block of the same kind");
        return parse(block.emplace());
    };
    while (p.at < lines.size()) {
        Cursor c = p.NextLine();
        bool parsed = false;
        if (c.Word("MENU") && c.AtEnd())
            parsed = once(c, file.menu, [&](Menu& menu) { return ParseMenuItems(p, menu.items, 0); });
        else if (c.Word("ACCELERATORS") && c.AtEnd())
            parsed = once(c, file.accelerators, [&](AcceleratorTable& table) { return ParseAccelerators(p, table); });
        else if (c.Word("DIALOG"))
            parsed = once(c, file.dialog, [&](DialogTemplate& dialog) { return ParseDialog(p, c, dialog); });
        else
            return c.Fail("MENU, ACCELERATORS or DIALOG expected");
        if (!parsed) return false;
    }
    return true;
}

template <class T>
Parsed<T> Pick(std::string_view text, std::optional<T> TemplateFile::*block, const char* kind) {
    TemplateFile file;
    Failure failure;
    if (!ParseFile(text, file, failure)) return {std::nullopt, failure.line, failure.message};
    if (!(file.*block)) return {std::nullopt, 0, std::string("no ") + kind + " block"};
    return {std::move(file.*block), 0, {}};
}

// The resource's bytes are read in place as text. The view carries its length, so no terminating
// zero is needed.
template <class T>
Parsed<T> Load(const Module& module, const ResourceKey& name, Parsed<T> (*parse)(std::string_view)) {
    const auto bytes = module.FindResource(ResourceKey("TEMPLATE"), name);
    if (!bytes) return {std::nullopt, 0, "no such template"};
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

Parsed<Menu> ParseMenuTemplate(std::string_view text) { return Pick(text, &TemplateFile::menu, "MENU"); }
Parsed<AcceleratorTable> ParseAcceleratorTemplate(std::string_view text) {
    return Pick(text, &TemplateFile::accelerators, "ACCELERATORS");
}
Parsed<DialogTemplate> ParseDialogTemplate(std::string_view text) {
    return Pick(text, &TemplateFile::dialog, "DIALOG");
}

Parsed<Menu> LoadMenuTemplate(const Module& module, const ResourceKey& name) {
    // The function passed here settles T, so the lookup code is shared by all three loaders.
    return Load(module, name, &ParseMenuTemplate);
}
Parsed<AcceleratorTable> LoadAcceleratorTemplate(const Module& module, const ResourceKey& name) {
    return Load(module, name, &ParseAcceleratorTemplate);
}
Parsed<DialogTemplate> LoadDialogTemplate(const Module& module, const ResourceKey& name) {
    return Load(module, name, &ParseDialogTemplate);
}
