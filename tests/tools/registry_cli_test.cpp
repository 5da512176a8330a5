// The companion's commands on the stored branches: listing the high scores
// and importing a .reg export, run as the real program over temporary
// branch folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/registry/temp_folder.h"
#include "tests/platform/registry/utf16_file.h"
#include "tests/tools/cli_run.h"

namespace {

// One stored score entry: little-endian fields, then the Windows-1251 name
// with its zero byte, padded to 68 bytes.
std::vector<uint8_t> Entry(int32_t hours, int32_t minutes, int32_t seconds, uint16_t year, uint8_t month, uint8_t day,
                           uint16_t game, std::string_view name) {
    std::vector<uint8_t> bytes;
    auto put = [&](uint32_t value, int size) {
        // 12345 is 0x3039 and is written as 39 30.
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // The cast keeps the bits, so the -1 of an empty entry becomes four FF bytes.
    put(static_cast<uint32_t>(hours), 4);
    put(static_cast<uint32_t>(minutes), 4);
    put(static_cast<uint32_t>(seconds), 4);
    put(year, 2);
    put(month, 1);
    put(day, 1);
    put(game, 2);
    bytes.insert(bytes.end(), name.begin(), name.end());
    // The fields take 4 + 4 + 4 + 2 + 1 + 1 + 2 = 18 bytes, which leaves 50 for the name and its
    // zero byte. The padding also supplies that zero, so a name may have at most 49 bytes here.
    bytes.resize(68, 0);
    return bytes;
}

// A "Scores" value of 30 entries: these, then empty ones.
std::u16string ScoresLine(const std::vector<std::vector<uint8_t>>& entries) {
    std::vector<uint8_t> value;
    for (const auto& entry : entries) value.insert(value.end(), entry.begin(), entry.end());
    // 2040 is 30 entries of 68 bytes. An entry with -1 hours stands for an empty place.
    while (value.size() < 2040) {
        const std::vector<uint8_t> empty = Entry(-1, 0, 0, 0, 0, 0, 0, "");
        value.insert(value.end(), empty.begin(), empty.end());
    }
    std::u16string line = u"\"Scores\"=hex:";
    for (size_t i = 0; i < value.size(); ++i) {
        static const char16_t digits[] = u"0123456789abcdef";
        // A new line after every 25 bytes, written as the registry editor does it: a comma, a
        // backslash, CR LF and two spaces. The import therefore has to join some eighty lines into
        // one value.
        if (i) line += i % 25 == 0 ? u",\\\r\n  " : u",";
        // High half first: 0xC2 is written as "c2".
        line += digits[value[i] >> 4];
        line += digits[value[i] & 15];
    }
    return line + u"\r\n";
}

// Gives each test its own branch folders and runs the real program on them. `Import` and `Cli`
// change or list what is stored, and `BranchFolders` takes a snapshot, so a test can show that a
// command left the files alone.
class RegistryCli : public testing::Test {
protected:
    std::filesystem::path UserFile() const { return temp.path() / "user" / "user.reg"; }

    CliRun Cli(const std::string& args) {
        // Both folders are set on every run, so the program works on the test's branches and not
        // on those of whoever runs the tests.
        const std::string environment = "TANZURI_USER_DIR='" + (temp.path() / "user").string() +
                                        "' TANZURI_MACHINE_DIR='" + (temp.path() / "machine").string() + "'";
        return RunCli(args, (temp.path() / "stderr.txt").string(), environment);
    }

    CliRun Import(std::string_view fileBytes) {
        // The file lies beside the branch folders, not in them, so it does not show up in a
        // snapshot.
        const std::filesystem::path file = temp.path() / "import.reg";
        WriteWholeFile(file, fileBytes);
        return Cli("import-reg '" + file.string() + "'");
    }

    // Every file in the branch folders, with its contents.
    std::map<std::string, std::string> BranchFolders() const {
        std::map<std::string, std::string> files;
        for (const char* folder : {"user", "machine"}) {
            // A missing folder adds nothing to the map instead of making the iterator throw.
            // Because the paths are the keys, a file added or removed shows as clearly as one
            // changed.
            if (!std::filesystem::exists(temp.path() / folder)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(temp.path() / folder))
                files[entry.path().string()] = ReadWholeFile(entry.path());
        }
        return files;
    }

    // googletest builds a new fixture object for each test, so nothing stored by one is seen by
    // the next.
    TempFolder temp;
};

const char16_t HEADER[] = u"Windows Registry Editor Version 5.00\r\n\r\n";

}  // namespace

TEST_F(RegistryCli, AWindowsExportIsImportedAndItsScoresListed) {
    // Already here before the import, and kept by it.
    ASSERT_EQ(Import("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\n\"Hints\"=\"Yes\"\n\"Sound\"=\"Yes\"\n")
                  .status,
              0);

    const std::u16string text =
        std::u16string(HEADER) +
        u"[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\r\n"
        u"\"Sound\"=\"No\"\r\n"
        u"\"Version\"=dword:00000232\r\n"
        u"\"BackgroundFile\"=\"C:\\\\Картинки\\\\фон.jpg\"\r\n"
        u"\r\n"
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orbisk\\Tanzuri]\r\n" +
        ScoresLine({
            Entry(0, 4, 2, 2024, 3, 15, 12345, "\xC2\xE0\xF1\xFF"),  // Вася
            Entry(0, 4, 2, 2023, 12, 31, 7, "O\"Neil\\"), Entry(0, 61, 0, 2023, 1, 1, 8, "broken minutes"),
            Entry(1, 0, 0, 1999, 7, 4, 65535, "\xC0\xED\xEE\xED\xE8\xEC\xED\xEE"),  // Анонимно
        });
    const CliRun imported = Import(Utf16File(text));
    EXPECT_EQ(imported.status, 0) << imported.err;
    // The counts are those of the imported file: three user values, although the branch now holds
    // four with the "Hints" kept from before.
    EXPECT_EQ(imported.out, "{\"ok\":true,\"user\":{\"keys\":1,\"values\":3},\"machine\":{\"keys\":1,\"values\":1}}\n");

    const std::string user = ReadWholeFile(UserFile());
    // "Sound" was "Yes" and must now be "No". The path arrived in UTF-16 and is looked for in the
    // stored file as UTF-8.
    for (const char* line : {"\"Sound\"=\"No\"", "\"Hints\"=\"Yes\"", "\"Version\"=dword:00000232",
                             "\"BackgroundFile\"=\"C:\\\\Картинки\\\\фон.jpg\""})
        EXPECT_NE(user.find(line), std::string::npos) << line << " in\n" << user;

    const CliRun scores = Cli("scores");
    EXPECT_EQ(scores.status, 0);
    // The entry with 61 minutes and the 26 empty ones are left out, and the rest keep their stored
    // order. Names turn from Windows-1251 into UTF-8, with the quote and the backslash escaped for
    // JSON. Game number 65535 checks that the two bytes are read without a sign.
    EXPECT_EQ(scores.out,
              "{\"scores\":["
              "{\"time\":[0,4,2],\"date\":\"2024-03-15\",\"game\":12345,\"name\":\"Вася\"},"
              "{\"time\":[0,4,2],\"date\":\"2023-12-31\",\"game\":7,\"name\":\"O\\\"Neil\\\\\"},"
              "{\"time\":[1,0,0],\"date\":\"1999-07-04\",\"game\":65535,\"name\":\"Анонимно\"}]}\n");
    EXPECT_TRUE(scores.err.empty()) << scores.err;
}

TEST_F(RegistryCli, KeysBelowTheProgramsKeyAndAnyLetterCaseAreTaken) {
    // The first key lies above the program's own and is accepted because it holds no values. The
    // keys also come with the deeper one before its parent.
    const CliRun run = Import(
        "REGEDIT4\n"
        "[hkey_current_user\\SOFTWARE]\n"
        "[HKEY_CURRENT_USER\\software\\orbisk\\TANZURI\\Sub\\Deeper]\n"
        "\"a\"=\"1\"\n"
        "\"b\"=hex(7):61,00,00\n"
        "[HKEY_CURRENT_USER\\software\\orbisk\\TANZURI]\n"
        "\"c\"=dword:1\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // Three keys with the empty one counted, and the values a, b and c.
    EXPECT_EQ(run.out, "{\"ok\":true,\"user\":{\"keys\":3,\"values\":3},\"machine\":{\"keys\":0,\"values\":0}}\n");
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "machine")) << "a branch the file does not hold is not touched";
}

TEST_F(RegistryCli, ARefusedFileChangesNoBranch) {
    // Both branches get a value first, so a change to either would show in the snapshot.
    ASSERT_EQ(Import("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\n\"Sound\"=\"Yes\"\n"
                     "[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Tanzuri]\n\"Scores\"=hex:01\n")
                  .status,
              0);
    const std::map<std::string, std::string> before = BranchFolders();
    ASSERT_EQ(before.size(), 4u) << "two branch files and their locks";

    // Each file starts with a good part that would change both branches.
    const std::string good =
        "Windows Registry Editor Version 5.00\n"
        "[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\n\"Sound\"=\"No\"\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Tanzuri]\n\"Scores\"=hex:02\n";
    // Every refusal that begins with `good` has its fault after valid changes to both branches. A
    // program that stored keys as it read them would already have written "No" and 02 by then. The
    // broken UTF-16 is a high surrogate with no low one after it. The last case adds 4 MiB of
    // semicolons, which is a comment in a .reg file, so its length is the only thing wrong with
    // it.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"another key of the user", good + "[HKEY_CURRENT_USER\\Software\\Other]\n\"x\"=\"1\"\n"},
        {"another key of the machine", good + "[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Other]\n"},
        {"a name that only begins like the program's", good + "[HKEY_CURRENT_USER\\Software\\Orbisk\\TanzuriX]\n"},
        {"a value above the program's key", good + "[HKEY_CURRENT_USER\\Software\\Orbisk]\n\"x\"=\"1\"\n"},
        {"a value in a root", good + "[HKEY_LOCAL_MACHINE]\n\"x\"=\"1\"\n"},
        {"a root we do not keep", good + "[HKEY_CLASSES_ROOT\\Software\\Orbisk\\Tanzuri]\n\"x\"=\"1\"\n"},
        {"a key deleted", good + "[-HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\n"},
        {"a value deleted", good + "[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Tanzuri]\n\"Scores\"=-\n"},
        {"a broken line at the end", good + "\"Sound\"=hex:zz\n"},
        {"no header", good.substr(good.find('\n') + 1)},
        {"an empty file", ""},
        {"only blank lines", "\r\n\r\n  \n"},
        {"broken UTF-16",
         Utf16File(u"REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\r\n\"Sound\"=\"\xD800\"\r\n")},
        {"longer than a branch file may be", good + std::string(4 << 20, ';')},
    };
    for (const auto& c : cases) {
        const CliRun run = Import(c.file);
        EXPECT_EQ(run.status, 1) << c.what;
        // `rfind` with position 0 matches at the start of the text only, so this checks how the
        // output begins; the reason itself is left open.
        EXPECT_EQ(run.out.rfind("{\"ok\":false,\"error\":\"", 0), 0u) << c.what << ": " << run.out;
        EXPECT_EQ(BranchFolders(), before) << c.what;
    }

    // One path names nothing, the other a folder.
    for (const std::string& path : {(temp.path() / "missing.reg").string(), temp.path().string()}) {
        const CliRun run = Cli("import-reg '" + path + "'");
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(BranchFolders(), before) << path;
    }
}

// A FIFO where the machine's lock belongs, or a file where its folder
// belongs: refused at once, the reason in words.
TEST_F(RegistryCli, AnImportThatCannotBeStoredSaysWhyAndDoesNotWait) {
    // Holds the machine's branch alone, so the error can come from no other.
    const std::string file = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Tanzuri]\n\"Number\"=dword:00000001\n";
    const struct {
        const char* what;
        // Called inside the loop, after the folder of the case before has been removed. It returns
        // nothing, as an ASSERT inside it requires; such a failure leaves the lambda and not the
        // test.
        std::function<void()> make;
        std::string error;
    } cases[] = {
        {"a FIFO as the lock",
         [&] {
             std::filesystem::create_directories(temp.path() / "machine");
             // Opening a FIFO can wait for the other end, which never comes here, so a plain open
             // of the lock could hang the import.
             ASSERT_EQ(mkfifo((temp.path() / "machine" / "machine.reg.lock").c_str(), 0666), 0);
         },
         "HKEY_LOCAL_MACHINE could not be written: Not a regular file"},
        {"a file as the folder", [&] { WriteWholeFile(temp.path() / "machine", "x"); },
         "HKEY_LOCAL_MACHINE could not be written: Not a directory"},
    };
    for (const auto& c : cases) {
        // The second case needs this name free for a plain file.
        std::filesystem::remove_all(temp.path() / "machine");
        c.make();
        const CliRun run = Import(file);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.out, "{\"ok\":false,\"error\":\"" + c.error + "\"}\n") << c.what;
    }
}

TEST_F(RegistryCli, ListingTheScoresNeverWrites) {
    const std::filesystem::path machine = temp.path() / "machine" / "machine.reg";
    const std::string withScores = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Tanzuri]\n\"Scores\"=hex:";
    const struct {
        const char* what;
        std::optional<std::string> file;  // none: no machine folder at all
    } cases[] = {
        {"no folder", std::nullopt},
        {"an empty file", ""},
        {"a header only", "Windows Registry Editor Version 5.00\n"},
        {"another key only", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n"},
        {"a damaged file", withScores + "zz\n"},
        {"a file cut short", withScores + "00,00,\\\n"},
        {"not a registry file", "GIF89a"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(temp.path() / "machine");
        if (c.file) WriteWholeFile(machine, *c.file);
        // Taken after the case's file is written, so that any difference later comes from the
        // command.
        const std::map<std::string, std::string> before = BranchFolders();
        const CliRun run = Cli("scores");
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.out, "{\"scores\":[]}\n") << c.what;
        // Reading must not leave a lock file behind either, since the snapshot holds every file in
        // the folders.
        EXPECT_EQ(BranchFolders(), before) << c.what;
        // The folder exists only if the case made it; listing must not create it.
        EXPECT_EQ(std::filesystem::exists(temp.path() / "machine"), c.file.has_value()) << c.what;
    }
}

TEST_F(RegistryCli, ScoresOfNoTableAndBadArguments) {
    // A new player has no branch folders at all, and that is an empty table, not an error.
    const CliRun empty = Cli("scores");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "{\"scores\":[]}\n");

    // Too many arguments, too few, and too many again for the command that takes one.
    for (const char* args : {"scores extra", "import-reg", "import-reg a.reg b.reg"}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        // One line break means one line of usage; standard output stays empty, so a caller that
        // parses JSON gets none.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args;
    }
}
