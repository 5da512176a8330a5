/*
 * Checks the text form of a registry branch in both directions: WriteRegText turns a Branch into
 * .reg text, and ReadRegText turns bytes back into a Branch. Reading does not stop at damage; it
 * keeps what it could use and reports the trouble through problem and problemLine, so many tests
 * check the report and the surviving values together. The tests go from exact round trips and
 * Regedit's own forms to deletions, files with two roots, cut-off files and sizes beyond the caps.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/registry/fold_case.h"
#include "platform/registry/reg_text.h"
#include "tests/platform/registry/utf16_file.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
// Adds the closing zero that a registry string normally stores as part of its data. Bytes leaves
// it out, which the tests use for strings without an end.
std::vector<uint8_t> Text(std::string_view text) {
    std::vector<uint8_t> bytes = Bytes(text);
    bytes.push_back(0);
    return bytes;
}

// Only a view: the text has to outlive the span and whatever reads from it.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

RegTextRead Read(std::string_view text) { return ReadRegText(AsBytes(text), CURRENT_USER_ROOT); }

// Folds both names, since keys and values are stored under their folded form. The result points
// into the branch and is null when either the key or the value is missing.
const RegValue* Find(const Branch& branch, std::string_view key, std::string_view name) {
    const StoredKey* stored = branch.FindKey(FoldCase(key));
    if (!stored) return nullptr;
    auto it = stored->values.find(FoldCase(name));
    return it == stored->values.end() ? nullptr : &it->second;
}

// Returns the folded path, the form SetValue expects, and not the spelling that was passed in.
std::string MakeKey(Branch& branch, std::string_view path) {
    std::string folded;
    bool created = false;
    EXPECT_EQ(branch.CreateKey("", path, &folded, &created), ERROR_SUCCESS);
    return folded;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(RegText, EveryKindOfValueReadsBackExactly) {
    std::vector<uint8_t> scores(2040);
    // Stepping by 7 runs through all 256 byte values, because 7 and 256 share no factor. At three
    // characters a byte the list is far longer than one line, so it also exercises wrapping.
    for (size_t i = 0; i < scores.size(); ++i) scores[i] = static_cast<uint8_t>(i * 7);

    Branch branch;
    std::string key = MakeKey(branch, "Software\\Orbisk\\Tanzuri");
    // Holds data that a quoted string cannot carry exactly: no closing zero, zeros inside, bytes
    // that are not UTF-8, line breaks. Nothing and Empty differ as well, zero bytes against one
    // zero byte, and must not be merged. Names contain quotes, a backslash and a semicolon to test
    // the escaping.
    const RegValue values[] = {
        {"Sound", REG_SZ, Text("Yes")},
        {"Path", REG_SZ, Text("C:\\Games\\\"quoted\" \\")},
        {"Name", REG_SZ, Text("Анонимно")},
        {"Empty", REG_SZ, Text("")},
        {"Unended", REG_SZ, Bytes("abc")},
        {"Zeros", REG_SZ, Bytes(std::string_view("a\0b\0", 4))},
        {"NotUtf8", REG_SZ, Text("\xC0\xAF overlong \xFF")},
        {"Lines", REG_SZ, Text("one\r\ntwo")},
        {"Nothing", REG_SZ, {}},
        {"Number", REG_DWORD, Bytes("\x2A\0\0\x80")},
        {"ShortNumber", REG_DWORD, Bytes("\x01\x02")},
        {"Scores", REG_BINARY, scores},
        {"NoBytes", REG_BINARY, {}},
        {"None", REG_NONE, Bytes("\x01")},
        {"Expand", REG_EXPAND_SZ, Text("%HOME%")},
        {"Multi", REG_MULTI_SZ, Bytes(std::string_view("a\0b\0\0", 5))},
        {"Quad", REG_QWORD, Bytes(std::string_view("\1\2\3\4\5\6\7\x08", 8))},
        {"Odd type", 0xFFFFFFFF, Bytes("x")},
        {"", REG_SZ, Text("default")},
        {"na\"me\\", REG_DWORD, Bytes(std::string_view("\0\0\0\0", 4))},
        {"Имя; not a comment", REG_SZ, Text("=")},
    };
    for (const RegValue& value : values) ASSERT_EQ(branch.SetValue(key, value.name, value.type, value.data), 0);
    // Keys without values have to be written too, or they would be lost on the way back.
    MakeKey(branch, "Software\\Пусто\\Лист");
    // The name contains a closing bracket and ends in a space, so the reader may neither stop at
    // the first bracket nor trim the name.
    MakeKey(branch, "Software\\with ] bracket and trailing space ");

    const std::string text = WriteRegText(branch, CURRENT_USER_ROOT);
    EXPECT_TRUE(text.starts_with("Windows Registry Editor Version 5.00\n")) << "UTF-8, no byte-order mark";
    // The size is counted in bytes, so Cyrillic letters count twice.
    for (const std::string& line : LinesOf(text)) EXPECT_LE(line.size(), 80u) << line;

    RegTextRead back = Read(text);
    EXPECT_EQ(back.problem, "");
    // Compares the whole branch, which also catches keys or values that reading added. The text is
    // printed on failure because it shows which side went wrong.
    EXPECT_TRUE(back.branch == branch) << text;
}

TEST(RegText, WritesTheFormsRegeditUses) {
    Branch branch;
    std::string key = MakeKey(branch, "Software\\Orbisk\\Tanzuri");
    // Put on the root itself so that a section for the bare root has to appear.
    ASSERT_EQ(branch.SetValue("", "AtRoot", REG_SZ, Text("r")), 0);
    // Fixes the exact spelling of each form. A dword is stored with its low byte first but written
    // as a number, so 80 80 80 00 becomes 00808080. A string with an inner zero falls back to
    // hex(1), and the unnamed value is written as @.
    const std::pair<RegValue, std::string_view> cases[] = {
        {{"Sound", REG_SZ, Text("Yes")}, R"("Sound"="Yes")"},
        {{"Tileset", REG_SZ, Text(R"(C:\"t".tzt)")}, R"("Tileset"="C:\\\"t\".tzt")"},
        {{"Empty", REG_SZ, Text("")}, R"("Empty"="")"},
        {{"BackgroundColor", REG_DWORD, Bytes(std::string_view("\x80\x80\x80\0", 4))},
         R"("BackgroundColor"=dword:00808080)"},
        {{"Zeros", REG_SZ, Bytes(std::string_view("a\0b\0", 4))}, R"("Zeros"=hex(1):61,00,62,00)"},
        {{"Bin", REG_BINARY, Bytes("\x01\xAB")}, R"("Bin"=hex:01,ab)"},
        {{"Quad", REG_QWORD, Bytes(std::string_view("\1\0\0\0\0\0\0\0", 8))},
         R"("Quad"=hex(b):01,00,00,00,00,00,00,00)"},
        {{"", REG_NONE, {}}, R"(@=hex(0):)"},
    };
    for (const auto& [value, line] : cases) ASSERT_EQ(branch.SetValue(key, value.name, value.type, value.data), 0);
    const std::vector<std::string> lines = LinesOf(WriteRegText(branch, CURRENT_USER_ROOT));
    // Looks for the whole line, so a form with extra text before or after it does not count as
    // found.
    auto has = [&](std::string_view line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    for (const auto& [value, line] : cases) EXPECT_TRUE(has(line)) << line;
    EXPECT_TRUE(has("[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]"));
    EXPECT_TRUE(has("[HKEY_CURRENT_USER]")) << "the root is written when it holds values";
    EXPECT_EQ(LinesOf(WriteRegText(Branch(), CURRENT_USER_ROOT)),
              std::vector<std::string>{"Windows Registry Editor Version 5.00"});
}

TEST(RegText, ReadsRegedit4WithItsDeletionsCommentsAndContinuations) {
    // Gone and its child are created and then removed by a line in other case, while deleting
    // Never, which does not exist, is no error. One byte list runs over a continuation that holds
    // nothing but a backslash. A semicolon starts a comment outside quotes but is plain text
    // inside them.
    const std::string text =
        "REGEDIT4\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Gone]\r\n"
        "\"x\"=\"1\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\Gone\\Child]\r\n"
        "[hkey_current_user\\Software\\Kept]\r\n"
        "\"drop\"=\"1\"\r\n"
        "[-HKEY_CURRENT_USER\\Software\\gone]\r\n"
        "[-HKEY_CURRENT_USER\\Software\\Never]\r\n"
        "[HKEY_CURRENT_USER\\Software\\Kept]\r\n"
        "\"drop\"=-\r\n"
        "; a comment line\r\n"
        "  \"Scores\"=hex:00,01,\\\r\n"
        "    02,03 ; trailing comment\r\n"
        "\"Wrapped\" = hex(7):61,00,\\\r\n"
        "  \\\r\n"
        "  62,00,00\r\n"
        "@=\"default\"\r\n"
        "\"n\"=DWORD:2A\r\n"
        "\"s\"=\"a;b\" ; comment\r\n";
    RegTextRead read = Read(text);
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.branch.FindKey(FoldCase("Software\\Gone")), nullptr);
    EXPECT_EQ(read.branch.FindKey(FoldCase("Software\\Gone\\Child")), nullptr);
    EXPECT_EQ(Find(read.branch, "Software\\Kept", "drop"), nullptr);

    // The numbers show the padding: DWORD:2A has two digits and becomes the bytes 2A 00 00 00. N
    // is looked up in upper case, and the value still reports its own spelling, n.
    const std::pair<std::string_view, RegValue> expected[] = {
        {"Scores", {"Scores", REG_BINARY, Bytes(std::string_view("\0\1\2\3", 4))}},
        {"Wrapped", {"Wrapped", REG_MULTI_SZ, Bytes(std::string_view("a\0b\0\0", 5))}},
        {"", {"", REG_SZ, Text("default")}},
        {"N", {"n", REG_DWORD, Bytes(std::string_view("\x2A\0\0\0", 4))}},
        {"s", {"s", REG_SZ, Text("a;b")}},
    };
    for (const auto& [name, value] : expected) {
        const RegValue* got = Find(read.branch, "SOFTWARE\\KEPT", name);
        ASSERT_NE(got, nullptr) << name;
        EXPECT_EQ(*got, value) << name;
    }
    EXPECT_EQ(read.branch.FindKey(FoldCase("Software\\Kept"))->path, "Software\\Kept")
        << "the key takes its first spelling, not the root's";
}

TEST(RegText, ReadsRegeditUtf16AndUtf8ByteOrderMarks) {
    // The emoji lies outside the basic plane, so UTF-16 stores it as two units that must be joined
    // into one character of four UTF-8 bytes.
    const std::u16string export16 =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\r\n"
        u"\"Игрок\"=\"Анонимно 😀\"\r\n"
        u"\"Scores\"=hex:ff,00\r\n";
    RegTextRead read = Read(Utf16File(export16));
    EXPECT_EQ(read.problem, "");
    ASSERT_NE(Find(read.branch, "Software\\Orbisk\\Tanzuri", "ИГРОК"), nullptr);
    EXPECT_EQ(Find(read.branch, "Software\\Orbisk\\Tanzuri", "ИГРОК")->data, Text("Анонимно 😀"));
    EXPECT_EQ(Find(read.branch, "Software\\Orbisk\\Tanzuri", "Scores")->data, Bytes(std::string_view("\xFF\0", 2)));

    // The mark must be dropped before the first line is compared with the header.
    RegTextRead withBom =
        Read("\xEF\xBB\xBFWindows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"b\"\n");
    EXPECT_EQ(withBom.problem, "");
    EXPECT_NE(Find(withBom.branch, "K", "a"), nullptr);

    // Broken UTF-16 is still read, and reported.
    for (std::string broken : {Utf16File(export16) + "\x41", Utf16File(export16 + u"\"x\"=\"\xD800\"\r\n")}) {
        // Two kinds of damage: an extra byte that leaves half a unit at the end, and a high
        // surrogate without its partner. Scores comes before both and must survive.
        RegTextRead damaged = Read(broken);
        EXPECT_EQ(damaged.problem, "broken UTF-16 text");
        EXPECT_NE(Find(damaged.branch, "Software\\Orbisk\\Tanzuri", "Scores"), nullptr);
    }
}

// Each bad part sits between two good values of key K, from line 4; the bad
// line is reported and skipped, and everything else is read.
TEST(RegText, ABadLineIsSkippedAndTheRestRead) {
    struct Case {
        std::string_view bad;
        size_t line = 4;
    };
    const Case cases[] = {
        {"junk"},
        {"\"bad\"=hex:0g"},
        {"\"bad\"=hex:00,,01"},
        {"\"bad\"=hex:100"},
        {"\"bad\"=hex(zz):00,\\\n  01,02"},
        {"\"bad\"=hex:00,\\\n  01,0g"},
        {"\"bad\"=\"a\\q\""},
        {"\"bad\"=\"unterminated"},
        {"\"bad\"=\"a\" trailing"},
        {"\"bad\"=dword:123456789"},
        {"\"bad\"=dword:"},
        {"\"bad\"=-5"},
        {"\"bad\"=word:1"},
        {"\"bad\""},
        {"\"bad=\"1\""},
        {"[HKEY_LOCAL_MACHINE\\K]\n\"bad\"=\"1\""},
        {"[HKEY_CURRENT_USER\\a\\\\b]\n\"bad\"=\"1\""},
        {"[HKEY_CURRENT_USER\\]\n\"bad\"=\"1\""},
        {"[HKEY_CURRENT_USER\\K\n\"bad\"=\"1\""},
        {"[-HKEY_CURRENT_USER]"},
        {"[-HKEY_CURRENT_USER\\Other]\n\"bad\"=\"1\"", 5},
    };
    for (const auto& [bad, line] : cases) {
        const std::string text =
            std::string("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"before\"=\"1\"\n") +
            std::string(bad) + "\n[HKEY_CURRENT_USER\\K]\n\"after\"=\"2\"\n";
        RegTextRead read = Read(text);
        EXPECT_NE(read.problem, "") << bad;
        // A value spread over continuation lines is reported at the line where it starts, even if
        // the bad digit is further down.
        EXPECT_EQ(read.problemLine, line) << bad;
        const StoredKey* key = read.branch.FindKey("K");
        ASSERT_NE(key, nullptr) << bad;
        // Exactly the two good values: a third would mean that part of the bad text was taken in.
        EXPECT_EQ(key->values.size(), 2u) << bad;
        EXPECT_NE(Find(read.branch, "K", "before"), nullptr) << bad;
        EXPECT_NE(Find(read.branch, "K", "after"), nullptr) << bad;
        // The root and K. A refused key line must not leave a key behind.
        EXPECT_EQ(read.branch.keys().size(), 2u) << bad;
    }
}

TEST(RegText, AFileOfBothBranchesReadsOneBranchAtATime) {
    // The two roots take turns and use the same key name, so values put into the wrong branch
    // would show up in K. The machine part also has a continued list and two deletions, which the
    // user pass must step over.
    const std::string text =
        "Windows Registry Editor Version 5.00\n"
        "[HKEY_CURRENT_USER\\K]\n"
        "\"user\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\K]\n"
        "\"machine\"=hex:01,\\\n"
        "  02\n"
        "\"gone\"=-\n"
        "[-hkey_local_machine\\Other]\n"
        "[HKEY_CURRENT_USER\\K]\n"
        "\"more\"=dword:1\n";
    const std::span<const uint8_t> bytes = AsBytes(text);

    // The third argument names roots whose sections are skipped without being reported.
    RegTextRead user = ReadRegText(bytes, CURRENT_USER_ROOT, {LOCAL_MACHINE_ROOT});
    EXPECT_EQ(user.problem, "");
    EXPECT_FALSE(user.deletes) << "the other branch's deletions are not this one's";
    ASSERT_NE(user.branch.FindKey("K"), nullptr);
    EXPECT_EQ(user.branch.FindKey("K")->values.size(), 2u);
    EXPECT_NE(Find(user.branch, "K", "user"), nullptr);
    EXPECT_NE(Find(user.branch, "K", "more"), nullptr);

    RegTextRead machine = ReadRegText(bytes, LOCAL_MACHINE_ROOT, {CURRENT_USER_ROOT});
    EXPECT_EQ(machine.problem, "");
    EXPECT_TRUE(machine.deletes);
    ASSERT_NE(machine.branch.FindKey("K"), nullptr);
    // Only machine remains: gone is a deletion and leaves no value, though it does set deletes.
    EXPECT_EQ(machine.branch.FindKey("K")->values.size(), 1u);
    ASSERT_NE(Find(machine.branch, "K", "machine"), nullptr);
    EXPECT_EQ(Find(machine.branch, "K", "machine")->data, Bytes("\x01\x02"));

    // Without passOver the other branch stays a problem, and so does a root
    // passOver does not name, or a broken line in a passed-over section.
    EXPECT_EQ(Read(text).problem, "key outside this branch");
    const std::string third = text + "[HKEY_CLASSES_ROOT\\K]\n";
    // The text has ten lines, so the added key line is the eleventh. Only the roots listed are
    // passed over; this one is not.
    EXPECT_EQ(ReadRegText(AsBytes(third), CURRENT_USER_ROOT, {LOCAL_MACHINE_ROOT}).problemLine, 11u);
    const std::string broken = text + "[HKEY_LOCAL_MACHINE\\K]\n\"bad\"=hex:0g\n";
    EXPECT_EQ(ReadRegText(AsBytes(broken), CURRENT_USER_ROOT, {LOCAL_MACHINE_ROOT}).problemLine, 12u);
}

TEST(RegText, DeletionsAreNoted) {
    // The flag follows what the text says, not what it changes: deleting a value or key that does
    // not exist sets it as well.
    const struct {
        std::string_view line;
        bool deletes;
    } cases[] = {
        {"\"x\"=\"1\"", false},
        {"\"x\"=-", true},
        {"\"never\"=-", true},
        {"[-HKEY_CURRENT_USER\\K]", true},
        {"[-HKEY_CURRENT_USER\\Never]", true},
    };
    for (const auto& c : cases) {
        const std::string text = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"x\"=\"1\"\n" + std::string(c.line) + "\n";
        EXPECT_EQ(Read(text).deletes, c.deletes) << c.line;
    }
}

TEST(RegText, AValueCutOffWhereTheTextEndsIsAProblem) {
    const std::string head = "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"first\"=\"1\"\n";
    // Without a line end, dword:0000 may be the front part of a longer number, so a value on an
    // unfinished last line is not accepted. Key lines, comments and blanks carry no data that
    // could be cut short and may end the file.
    const struct {
        const char* what;
        std::string tail;
        bool cut;
    } cases[] = {
        {"a number", "\"n\"=dword:0000", true},
        {"a byte list", "\"b\"=hex:01,02,0", true},
        {"a list continued on no line", "\"b\"=hex:01,02,\\\n", true},
        {"a continued list's last line", "\"b\"=hex:01,\\\n  02", true},
        {"a deletion", "\"first\"=-", true},
        {"a whole value", "\"n\"=dword:0000\n", false},
        {"CRLF", "\"n\"=dword:0000\r\n", false},
        {"a key line", "[HKEY_CURRENT_USER\\L]", false},
        {"a comment", "; the end", false},
        {"blanks", "\n  ", false},
    };
    for (const auto& c : cases) {
        const RegTextRead read = Read(head + c.tail);
        EXPECT_EQ(read.problem, c.cut ? "the file ends inside a value" : "") << c.what;
        EXPECT_EQ(read.problemLine, c.cut ? 4u : 0u) << c.what;
        // Holds for the cut-off deletion too: "first"=- without a line end must not remove the
        // value.
        EXPECT_NE(Find(read.branch, "K", "first"), nullptr) << c.what;
    }
}

TEST(RegText, TextWithoutAHeaderIsNotRead) {
    RegTextRead noHeader = Read("[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"\n");
    EXPECT_EQ(noHeader.problem, "not a registry file");
    EXPECT_EQ(noHeader.branch, Branch());

    for (std::string_view blank : {"", "\n\n", " \r\n\t\r\n"}) {
        RegTextRead read = Read(blank);
        EXPECT_EQ(read.problem, "not a registry file") << blank;
        // There is no line to blame in a blank text, so the number stays 0.
        EXPECT_EQ(read.problemLine, 0u) << blank;
    }
    // A header alone is a valid, empty file. It may lack a line end or have blanks around it.
    for (std::string_view empty : {"REGEDIT4", "  Windows Registry Editor Version 5.00  \r\n"}) {
        RegTextRead read = Read(empty);
        EXPECT_EQ(read.problem, "") << empty;
        EXPECT_EQ(read.branch, Branch()) << empty;
    }
}

TEST(RegText, HostileSizesAreCappedAndWhatFitsIsKept) {
    const std::string head = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"first\"=\"1\"\n";
    // Every byte takes three characters, "00,". With wrap set, a backslash and a new line follow
    // each 25th byte. The list ends in a comma, which the reader accepts, as the value at the
    // exact cap shows.
    auto hexValue = [](std::string_view name, size_t bytes, bool wrap) {
        std::string line = "\"" + std::string(name) + "\"=hex:";
        for (size_t i = 0; i < bytes; ++i) line += (i % 25 == 24 && wrap) ? "00,\\\n  " : "00,";
        return line + "\n";
    };
    struct Case {
        std::string_view what;
        std::string body;
        std::string_view lastName;  // a value after the hostile part; "" when the part ends the file
    };
    std::string deepKey = "[HKEY_CURRENT_USER";
    // Runs up to and including MAX_KEY_DEPTH, which makes the path one level too deep.
    for (size_t i = 0; i <= MAX_KEY_DEPTH; ++i) deepKey += "\\d";
    std::string manyKeys;
    // With the root and K already there, these keys come to two more than MAX_KEYS.
    for (size_t i = 0; i < MAX_KEYS; ++i) manyKeys += "[HKEY_CURRENT_USER\\K\\" + std::to_string(i) + "]\n";
    // MAX_REG_LINE_BYTES / 3 + 1 bytes at three characters each are just over the line cap. The
    // wrapped form has short lines but the same list, so the cap has to hold for the joined line
    // too.
    const Case cases[] = {
        {"line too long", hexValue("long", MAX_REG_LINE_BYTES / 3 + 1, false), "last"},
        {"line too long", hexValue("long", MAX_REG_LINE_BYTES / 3 + 1, true), "last"},
        {"data too long", hexValue("big", MAX_VALUE_BYTES + 1, true), "last"},
        {"key too deep", deepKey + "]\n\"x\"=\"1\"\n", ""},
        {"too many keys", manyKeys, ""},
        {"file too long", std::string(MAX_REG_FILE_BYTES, ';') + "\n\"x\"=\"1\"\n", ""},
    };
    for (const Case& c : cases) {
        std::string text = head + c.body;
        // The extra value shows that reading goes on after the oversized one, in the same key.
        if (!c.lastName.empty()) text += "\"" + std::string(c.lastName) + "\"=\"2\"\n";
        RegTextRead read = Read(text);
        EXPECT_NE(read.problem, "") << c.what;
        EXPECT_NE(Find(read.branch, "K", "first"), nullptr) << c.what;
        if (!c.lastName.empty()) {
            EXPECT_NE(Find(read.branch, "K", c.lastName), nullptr) << c.what;
        }
        // In three cases x must be missing for different reasons: its key was refused, it lies
        // past the file cap, or it was not there to begin with.
        EXPECT_EQ(Find(read.branch, "K", "x"), nullptr) << c.what;
        EXPECT_LE(read.branch.keys().size(), MAX_KEYS) << c.what;
    }
    // At the cap exactly, a value still fits.
    RegTextRead full = Read(head + hexValue("full", MAX_VALUE_BYTES, true));
    EXPECT_EQ(full.problem, "");
    ASSERT_NE(Find(full.branch, "K", "full"), nullptr);
    EXPECT_EQ(Find(full.branch, "K", "full")->data.size(), MAX_VALUE_BYTES);
}
