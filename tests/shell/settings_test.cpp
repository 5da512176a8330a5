/*
 * Checks how settings are read from and written to a registry that is kept as files in a temporary
 * folder. A test builds a Sandbox, puts raw values or a hand-written branch file into it, loads,
 * and compares the result with what the stored bytes should mean. The saving tests go the other
 * way and look at the file itself, at a second registry over the same folders, or at the file
 * system events a save causes. Two tables of names and members let the tests run the same check
 * over whole groups of settings.
 */
#include "shell/settings.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/registry/c_registry.h"
#include "platform/registry/reg_text.h"
#include "tests/platform/files/file_size_limit.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

// Ties the name of a stored value to the member it belongs to, so that one loop can store under
// the name, check the member and name the setting in a failure message.
template <typename Value>
struct Field {
    const char* name;
    Value Settings::*member;
};

// Settings stored as "Yes" or "No" text. A setting left out of this table escapes the loops below
// and ExpectSameSettings as well.
const Field<bool> ON_OFF_FIELDS[] = {
    {"Sound", &Settings::Sound},
    {"Hints", &Settings::Hints},
    {"RightButtonHints", &Settings::RightButtonHints},
    {"Cheat", &Settings::Cheat},
    {"BitmapBackground", &Settings::BitmapBackground},
    {"DemoAtStart", &Settings::DemoAtStart},
    {"FullScreen", &Settings::FullScreen},
    {"ToolBar", &Settings::ToolBar},
    {"StatusBar", &Settings::StatusBar},
    {"OutlineTiles", &Settings::OutlineTiles},
    {"SmoothTiles", &Settings::SmoothTiles},
    {"WinnableOnly", &Settings::WinnableOnly},
    {"PauseWhenMinimized", &Settings::PauseWhenMinimized},
    {"ResumeGame", &Settings::ResumeGame},
};

// Settings stored as dwords. Unlike the on/off ones, they load as 0 when their value is absent,
// whatever default a fresh Settings holds.
const Field<int32_t> NUMBER_FIELDS[] = {
    {"BackgroundColor", &Settings::BackgroundColor},
    {"Size", &Settings::Size},
    {"PosX", &Settings::PosX},
    {"PosY", &Settings::PosY},
    {"PosW", &Settings::PosW},
    {"PosH", &Settings::PosH},
};

// Goes through both tables and then the three strings. A member that is in neither table nor among
// those strings is not compared, so a new setting has to be added to one of them. EXPECT rather
// than ASSERT lets one run report all the differences.
void ExpectSameSettings(const Settings& actual, const Settings& expected) {
    for (const auto& field : ON_OFF_FIELDS) EXPECT_EQ(actual.*field.member, expected.*field.member) << field.name;
    for (const auto& field : NUMBER_FIELDS) EXPECT_EQ(actual.*field.member, expected.*field.member) << field.name;
    EXPECT_EQ(actual.BackgroundFile, expected.BackgroundFile);
    EXPECT_EQ(actual.TileSet, expected.TileSet);
    EXPECT_EQ(actual.LastName, expected.LastName);
}

// A value as it lies in the registry.
struct Stored {
    uint32_t type;
    // The exact bytes, any closing NUL included. Their count is what gets stored as the size, so a
    // NUL inside or a missing one at the end can be put to the test.
    std::string bytes;
};

// Adds the closing NUL to the stored bytes, so "Yes" takes four bytes and an empty text one. The
// size limits tested below count that byte.
Stored Text(const std::string& text) { return {REG_SZ, text + '\0'}; }

// Lays the number out low byte first, as a REG_DWORD is stored: 0x00FF8040 becomes 40 80 FF 00.
// Several cases depend on which byte comes first.
Stored Dword(uint32_t number) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(number >> (8 * i));
    return {REG_DWORD, bytes};
}

// One pair of branch folders with its registry.
struct Sandbox {
    RegistryFolders Folders() const { return {folder.path() / "user", folder.path() / "machine"}; }
    // A second registry over the same folders, which shows what has reached the disk rather than
    // what the first one remembers. Its warnings are dropped.
    std::unique_ptr<Registry> OpenAnother() const {
        return std::make_unique<Registry>(Folders(), [](auto&) {});
    }

    // Creates the key if it is not there yet, so the first Store also ends the state of a first
    // start. The ASSERTs leave only this helper: after a failed store the test is marked as failed
    // but runs on.
    void Store(RegKey root, const char* name, const Stored& value) {
        CRegistry key(registry);
        ASSERT_EQ(registry.CreateKey(root, SETTINGS_KEY_PATH, SETTINGS_KEY_CLASS, &key.hKey), ERROR_SUCCESS);
        ASSERT_EQ(registry.SetValue(key.hKey, name, value.type, value.bytes.data(),
                                    static_cast<uint32_t>(value.bytes.size())),
                  ERROR_SUCCESS);
    }
    void Store(const char* name, const Stored& value) { Store(HKEY_CURRENT_USER, name, value); }

    // Whether the value is on disk now, seen by a registry of its own.
    bool HasValue(RegKey root, const char* name) const {
        auto other = OpenAnother();
        CRegistry key(*other);
        // CreateKey makes a missing key instead of failing, so asking can itself leave an empty
        // key behind. Ask after the load or save being tested, not before.
        if (other->CreateKey(root, SETTINGS_KEY_PATH, SETTINGS_KEY_CLASS, &key.hKey) != ERROR_SUCCESS) return false;
        uint32_t size = 0;
        // With no buffer for the data only the size is asked for, and success means that the value
        // exists, whatever its type.
        return other->QueryValue(key.hKey, name, nullptr, nullptr, &size) == ERROR_SUCCESS;
    }

    // Loads into a record whose paths are not the default, to show they are reset.
    Settings Load() {
        // The result of LoadSettings, which tells a first start from a later one, is dropped here.
        // Tests that need it call LoadSettings themselves.
        Settings settings;
        settings.BackgroundFile = settings.TileSet = "left over";
        LoadSettings(registry, settings);
        return settings;
    }

    // The order of these members matters. The registry is built from Folders(), which needs the
    // folder, and its callback writes to warnings, so both must be constructed before it and
    // destroyed after it.
    TempFolder folder;
    std::vector<std::string> warnings;
    Registry registry{Folders(), [this](const std::string& line) { warnings.push_back(line); }};
};

// Stands for "the default of the field stays". It lies outside 0 and 1, so it cannot be taken for
// an expected value.
constexpr int UNCHANGED = -1;

}  // namespace

TEST(LoadSettings, NoKeyIsAFirstStartThatWritesNothingAndKeepsOnlyTheOnOffDefaults) {
    Sandbox sandbox;
    Settings loaded;
    EXPECT_TRUE(LoadSettings(sandbox.registry, loaded));  // a first start

    // The numbers do not keep their defaults when there is no key: BackgroundColor is 0x808080 in
    // a fresh Settings but has to load as 0. The on/off fields and the strings are expected to
    // equal a fresh Settings.
    Settings expected;
    for (const auto& field : NUMBER_FIELDS) expected.*field.member = 0;
    ExpectSameSettings(loaded, expected);
    EXPECT_FALSE(std::filesystem::exists(sandbox.Folders().user)) << "nothing written before there is something to";
    // A start that ends without saving leaves the next one a first start too.
    Settings again;
    EXPECT_TRUE(LoadSettings(sandbox.registry, again));
    ExpectSameSettings(again, expected);

    // Once an empty key is there, the next start is no first one.
    auto other = sandbox.OpenAnother();
    CRegistry key(*other);
    ASSERT_EQ(other->CreateKey(HKEY_CURRENT_USER, SETTINGS_KEY_PATH, "", &key.hKey), ERROR_SUCCESS);
    EXPECT_FALSE(LoadSettings(sandbox.registry, again));
    ExpectSameSettings(again, expected);
}

// A value of up to four bytes counts as on when its first byte is 'Y', which is 89, and as off
// otherwise, even when it has no bytes. A value of five bytes or more is not taken, and the
// default stays. The type plays no part: the dword 0x12345659 is stored with 0x59, again 89, in
// front and so reads as on.
TEST(LoadSettings, OnOffValuesReadTheirFirstByteWhateverTheirType) {
    struct Case {
        const char* what;
        std::optional<Stored> stored;
        int expected;  // 0, 1 or UNCHANGED
    };
    const Case cases[] = {
        {"absent", std::nullopt, UNCHANGED},
        {"Yes", Text("Yes"), 1},
        {"Y", Text("Y"), 1},
        {"Yx", Text("Yx"), 1},
        {"yes", Text("yes"), 0},
        {"No", Text("No"), 0},
        {"empty string", Text(""), 0},
        {"Yess, five bytes", Text("Yess"), UNCHANGED},
        {"dword 89", Dword(89), 1},
        {"dword with low byte 89", Dword(0x12345659), 1},
        {"dword 1", Dword(1), 0},
        {"binary Y", Stored{REG_BINARY, "Y"}, 1},
        {"no bytes at all", Stored{REG_SZ, ""}, 0},
        {"five binary bytes", Stored{REG_BINARY, "YYYYY"}, UNCHANGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox sandbox;
        // Makes sure the key exists even in the "absent" case, which is about a missing value and
        // not a missing key.
        sandbox.Store("Version", Dword(SETTINGS_VERSION));
        if (c.stored)
            for (const auto& field : ON_OFF_FIELDS) sandbox.Store(field.name, *c.stored);
        const Settings loaded = sandbox.Load();
        // The defaults differ from field to field, so an unchanged field is compared with its own
        // member of a fresh Settings.
        for (const auto& field : ON_OFF_FIELDS)
            EXPECT_EQ(loaded.*field.member, c.expected == UNCHANGED ? Settings{}.*field.member : c.expected)
                << field.name;
    }
}

// The test above stores the same value under all the names and would not notice two names swapped.
// Here one value at a time is set to the opposite of its default, so a value that lands in the
// wrong member shows up twice: in the field that should have changed and in the one that did.
TEST(LoadSettings, EachOnOffValueLandsInItsOwnField) {
    for (const auto& changed : ON_OFF_FIELDS) {
        SCOPED_TRACE(changed.name);
        Sandbox sandbox;
        const bool initiallyOn = Settings{}.*changed.member;
        sandbox.Store(changed.name, Text(initiallyOn ? "No" : "Yes"));
        const Settings loaded = sandbox.Load();
        for (const auto& field : ON_OFF_FIELDS) {
            const int32_t initial = Settings{}.*field.member;
            EXPECT_EQ(loaded.*field.member, field.member == changed.member ? !initial : initial) << field.name;
        }
    }
}

// Both the type REG_DWORD and a size of exactly four bytes are required; anything else gives 0.
// The bits are taken as a signed number, so 0xFFFFFFF6, which is 2^32 - 10, loads as -10.
TEST(LoadSettings, NumbersAreFourByteDwordsOrZero) {
    struct Case {
        const char* what;
        std::optional<Stored> stored;
        int32_t expected;
    };
    // The byte strings with NULs inside are given an explicit length, since a plain literal would
    // end at its first NUL and store fewer bytes than the case is meant to have.
    const Case cases[] = {
        {"absent", std::nullopt, 0},
        {"dword", Dword(0x00FF8040), 0x00FF8040},
        {"dword above 2^31", Dword(0xFFFFFFF6), -10},
        {"binary of four bytes", Stored{REG_BINARY, Dword(0x00FF8040).bytes}, 0},
        {"string", Text("123"), 0},
        {"dword type of eight bytes", Stored{REG_DWORD, std::string("\x01\0\0\0\0\0\0\0", 8)}, 0},
        {"dword type of two bytes", Stored{REG_DWORD, std::string("\x01\x02", 2)}, 0},
        {"qword", Stored{REG_QWORD, std::string("\x01\0\0\0\0\0\0\0", 8)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox sandbox;
        if (c.stored)
            for (const auto& field : NUMBER_FIELDS) sandbox.Store(field.name, *c.stored);
        const Settings loaded = sandbox.Load();
        for (const auto& field : NUMBER_FIELDS) EXPECT_EQ(loaded.*field.member, c.expected) << field.name;
    }
}

TEST(LoadSettings, PathsAreStoredBytesUpToTheFirstNulWithin259) {
    // Text() adds a NUL, so these make values of 258, 259 and 260 bytes. The limit applies to the
    // stored size and not to the length of the path: 258 letters and a NUL just fit, 259 letters
    // fit only without a NUL, and 259 letters with one give the default path.
    const std::string a257(257, 'a'), a258(258, 'a'), a259(259, 'a');
    struct Case {
        const char* what;
        std::optional<Stored> stored;
        std::string expected;
    };
    // The type is ignored here too: the dword 0x00636261 lies on disk as 61 62 63 00 and reads as
    // "abc". A lone NUL is an empty path, while a value with no bytes at all gives the default.
    const Case cases[] = {
        {"absent", std::nullopt, DEFAULT_PATH},
        {"a path", Text("C:\\Pictures\\sky.jpg"), "C:\\Pictures\\sky.jpg"},
        {"UTF-8", Text("/home/игрок/фон.jpg"), "/home/игрок/фон.jpg"},
        {"Windows-1251 bytes", Text("\xCF\xF3\xF2\xFC"), "\xCF\xF3\xF2\xFC"},
        {"258 bytes", Text(a257), a257},
        {"259 bytes", Text(a258), a258},
        {"260 bytes", Text(a259), DEFAULT_PATH},
        {"empty string", Text(""), ""},
        {"no bytes at all", Stored{REG_SZ, ""}, DEFAULT_PATH},
        {"inner NUL", Stored{REG_SZ, std::string("ab\0cd\0", 6)}, "ab"},
        {"no NUL", Stored{REG_BINARY, "abc"}, "abc"},
        {"259 bytes with no NUL", Stored{REG_BINARY, a259}, a259},
        {"dword", Dword(0x00636261), "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox sandbox;
        if (c.stored) {
            // Both paths get the same bytes, so the two have to follow the same rules.
            sandbox.Store("BackgroundFile", *c.stored);
            sandbox.Store("TileSet", *c.stored);
        }
        const Settings loaded = sandbox.Load();
        EXPECT_EQ(loaded.BackgroundFile, c.expected);
        EXPECT_EQ(loaded.TileSet, c.expected);
    }
}

TEST(LoadSettings, VersionDecidesWhatIsReadAndWhatIsDeleted) {
    struct Case {
        const char* what;
        std::optional<Stored> version;
        bool read;
        bool settingsKept;
        bool scoresKept;
    };
    // The stored version picks one of four outcomes. 562 is read and nothing is deleted; 0 and 404
    // lose the settings but keep the scores; 405 and 561 keep the settings but lose the scores;
    // 563 and above lose both. A version that is absent, or is not a four-byte dword, is treated
    // like 562, so "404" as a string does no harm.
    const Case cases[] = {
        {"562", Dword(562), true, true, true},
        {"404", Dword(404), false, false, true},
        {"0", Dword(0), false, false, true},
        {"405", Dword(405), false, true, false},
        {"561", Dword(561), false, true, false},
        {"563", Dword(563), false, false, false},
        {"0xFFFFFFFF", Dword(0xFFFFFFFF), false, false, false},
        {"absent", std::nullopt, true, true, true},
        {"string 404", Text("404"), true, true, true},
        {"binary 404", Stored{REG_BINARY, Dword(404).bytes}, true, true, true},
        {"dword type of eight bytes", Stored{REG_DWORD, Dword(404).bytes + std::string(4, '\0')}, true, true, true},
        {"dword type of two bytes", Stored{REG_DWORD, Dword(404).bytes.substr(0, 2)}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sandbox sandbox;
        if (c.version) sandbox.Store("Version", *c.version);
        sandbox.Store("Sound", Text("No"));
        sandbox.Store("BackgroundColor", Dword(0x123456));
        sandbox.Store("TileSet", Text("/games/jade.tzt"));
        // The scores lie in the machine branch and the settings in the user branch, so deleting
        // one and keeping the other touches two different files.
        sandbox.Store(HKEY_LOCAL_MACHINE, "Scores", Stored{REG_BINARY, std::string(2040, '\0')});

        const Settings loaded = sandbox.Load();

        if (c.read) {
            EXPECT_EQ(loaded.Sound, 0);
            EXPECT_EQ(loaded.BackgroundColor, 0x123456);
            EXPECT_EQ(loaded.TileSet, "/games/jade.tzt");
        } else {
            // When the version stops the load, the numbers keep their defaults as well, unlike a
            // load with no key, where they become 0.
            ExpectSameSettings(loaded, Settings{});
        }
        // Sound stands for all the settings here. This has to come after the load, as HasValue
        // would create the key anew.
        EXPECT_EQ(sandbox.HasValue(HKEY_CURRENT_USER, "Sound"), c.settingsKept);
        EXPECT_EQ(sandbox.HasValue(HKEY_LOCAL_MACHINE, "Scores"), c.scoresKept);
    }
}

TEST(LoadSettings, StaleVersionStopsEvenWhenTheScoresCannotBeDeleted) {
    Sandbox sandbox;
    sandbox.Store(HKEY_LOCAL_MACHINE, "Scores", Stored{REG_BINARY, std::string(2040, '\0')});
    sandbox.Store("Version", Dword(405));
    sandbox.Store("Sound", Text("No"));
    {
        // The limit lasts to the end of this block, so it covers the load with its attempt to
        // delete the scores but not the check that follows.
        FileSizeLimit full(1);  // no branch file can be written
        ExpectSameSettings(sandbox.Load(), Settings{});
    }
    // Shows that the deletion really failed. Without this the test could pass with the scores gone
    // and would say nothing about the failing case.
    EXPECT_TRUE(sandbox.HasValue(HKEY_LOCAL_MACHINE, "Scores"));
}

// Nothing stored can be read: the start is a first one, and saving fails
// without touching what lies there.
TEST(LoadSettings, BranchThatCannotBeOpenedIsReadAsNoKey) {
    Sandbox sandbox;
    // A plain file takes the place of the folder, so no branch file can be opened or created
    // beneath it.
    WriteWholeFile(sandbox.Folders().user, "not a folder");

    Settings expected;
    for (const auto& field : NUMBER_FIELDS) expected.*field.member = 0;
    ExpectSameSettings(sandbox.Load(), expected);
    Settings settings;
    EXPECT_TRUE(LoadSettings(sandbox.registry, settings));
    EXPECT_NE(SaveSettings(sandbox.registry, Settings{}), ERROR_SUCCESS);
    EXPECT_EQ(ReadWholeFile(sandbox.Folders().user), "not a folder");
}

TEST(LoadSettings, BrokenBranchFileIsReadAsFarAsItGoes) {
    Sandbox sandbox;
    // The good lines come before the broken ones and must survive them. The TileSet bytes spell
    // "/t.tzt" with no closing NUL, and PosX is written in hexadecimal, so 00000020 is 0x20. PosY
    // has no valid digits and ends up as 0, the same as an absent number.
    WriteWholeFile(sandbox.Folders().user / "user.reg",
                   "Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\r\n"
                   "\"Sound\"=\"No\"\r\n"
                   "\"PosX\"=dword:00000020\r\n"
                   "\"TileSet\"=hex:2f,74,2e,74,7a,74\r\n"
                   "\"PosY\"=dword:zz\x01\xff\r\n"
                   "\"Hints\"=hex(1):4e,00,\\\r\n");

    const Settings loaded = sandbox.Load();
    EXPECT_EQ(loaded.Sound, 0);
    EXPECT_EQ(loaded.PosX, 0x20);
    EXPECT_EQ(loaded.TileSet, "/t.tzt");
    EXPECT_EQ(loaded.PosY, 0);
}

// A player who never chose is dealt winnable games, has the clock stop while
// the window is minimised and gets an unfinished game back; a stored "No" stays.
TEST(LoadSettings, SwitchesThatStartOnUnlessStoredOff) {
    // The first entry spells out std::pair because the type of the list is deduced from it; the
    // bare braces after it could not supply one.
    for (const auto& [name, member] : {std::pair{"WinnableOnly", &Settings::WinnableOnly},
                                       {"PauseWhenMinimized", &Settings::PauseWhenMinimized},
                                       {"ResumeGame", &Settings::ResumeGame}}) {
        SCOPED_TRACE(name);
        Sandbox sandbox;
        sandbox.Store("Version", Dword(SETTINGS_VERSION));
        sandbox.Store("Sound", Text("No"));  // a key that holds settings, but not this one
        // The sandbox is loaded twice, first with the value missing and then with "No" stored, so
        // the only thing that differs between the two results is that value.
        EXPECT_TRUE(sandbox.Load().*member);
        sandbox.Store(name, Text("No"));
        EXPECT_FALSE(sandbox.Load().*member);
    }
}

TEST(SaveSettings, WritesExactlyTheTwentyFourValues) {
    Sandbox sandbox;
    Settings settings;
    settings.Cheat = 1;
    settings.Sound = 0;
    ASSERT_EQ(SaveSettings(sandbox.registry, settings), ERROR_SUCCESS);

    // Reads the file itself rather than loading it, since a load would not show a surplus value, a
    // wrong type or another spelling of a name.
    const std::string file = ReadWholeFile(sandbox.Folders().user / "user.reg");
    const RegTextRead read =
        ReadRegText({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, CURRENT_USER_ROOT);
    ASSERT_EQ(read.problem, "");
    const StoredKey* key = nullptr;
    for (const auto& [folded, stored] : read.branch.keys())
        if (stored.path == SETTINGS_KEY_PATH) key = &stored;
    // Has to be an ASSERT, as the key is dereferenced right after it.
    ASSERT_NE(key, nullptr);

    std::set<std::string> names;
    std::map<std::string, RegValue> byName;
    for (const auto& [folded, value] : key->values) {
        // Takes the name as written and not the folded key of the map, so the comparison below
        // also checks upper and lower case.
        names.insert(value.name);
        byName[value.name] = value;
    }
    // Written out by hand instead of built from the tables above, so that a value added to the
    // save or dropped from it is noticed. The path is saved as "Tileset", while the loading tests
    // store it as "TileSet".
    const std::set<std::string> expected = {"Sound",
                                            "Hints",
                                            "RightButtonHints",
                                            "Cheat",
                                            "BitmapBackground",
                                            "DemoAtStart",
                                            "FullScreen",
                                            "ToolBar",
                                            "StatusBar",
                                            "OutlineTiles",
                                            "SmoothTiles",
                                            "WinnableOnly",
                                            "PauseWhenMinimized",
                                            "ResumeGame",
                                            "BackgroundColor",
                                            "Size",
                                            "PosX",
                                            "PosY",
                                            "PosW",
                                            "PosH",
                                            "Version",
                                            "Tileset",
                                            "BackgroundFile",
                                            "LastName"};
    EXPECT_EQ(names, expected);

    // The views below are given a length one more than the visible text, which takes in the
    // closing NUL: "Yes" is four bytes and "No" three. An empty LastName is still written, as a
    // single NUL.
    auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    EXPECT_EQ(byName["Cheat"], (RegValue{"Cheat", REG_SZ, bytes(std::string_view("Yes", 4))}));
    EXPECT_EQ(byName["Sound"], (RegValue{"Sound", REG_SZ, bytes(std::string_view("No", 3))}));
    EXPECT_EQ(byName["SmoothTiles"], (RegValue{"SmoothTiles", REG_SZ, bytes(std::string_view("Yes", 4))}));
    EXPECT_EQ(byName["WinnableOnly"], (RegValue{"WinnableOnly", REG_SZ, bytes(std::string_view("Yes", 4))}));
    EXPECT_EQ(byName["LastName"], (RegValue{"LastName", REG_SZ, bytes(std::string_view("", 1))}));
    // Low byte first, 0x32 0x02 is 0x0232, or 562, the version that the loading test above
    // accepts.
    EXPECT_EQ(byName["Version"], (RegValue{"Version", REG_DWORD, {0x32, 0x02, 0, 0}}));
    EXPECT_EQ(byName["BackgroundColor"], (RegValue{"BackgroundColor", REG_DWORD, {0x80, 0x80, 0x80, 0}}));
    EXPECT_EQ(byName["Tileset"], (RegValue{"Tileset", REG_SZ, bytes(std::string_view("*DEFAULT*", 10))}));
}

TEST(SaveSettings, AllValuesOrNoneReachTheDisk) {
    Sandbox full;
    full.Load();  // no key yet, as at a first start
    const std::filesystem::path file = full.Folders().user / "user.reg";
    // Nothing has been written yet. Whatever ReadWholeFile gives in this state, it has to give
    // again after the failed save.
    const std::string before = ReadWholeFile(file);
    constexpr size_t ROOM = 300;  // the key and a few values, not all of them
    {
        FileSizeLimit limit(ROOM);
        EXPECT_NE(SaveSettings(full.registry, Settings{}), ERROR_SUCCESS);
    }
    EXPECT_EQ(ReadWholeFile(file), before);
    Settings next;
    EXPECT_TRUE(LoadSettings(full.registry, next)) << "no empty key left: the next start is a first one still";
    // The same registry must be able to save once there is room. If the failed attempt left it
    // believing that the values were already stored, this save would write too little.
    ASSERT_EQ(SaveSettings(full.registry, Settings{}), ERROR_SUCCESS);
    // Proves that the limit was tight enough to matter. Should the whole branch ever fit into ROOM
    // bytes, the save above would no longer fail for lack of space, and ROOM would have to be
    // lowered.
    EXPECT_GT(ReadWholeFile(file).size(), ROOM);
}

// How often a file in the folder is put in place of the file named, while
// the action runs. Each time is a write flushed to the disk.
int Replacements(const std::filesystem::path& folder, const std::string& name, const std::function<void()>& action) {
    // Non-blocking, so that reading stops once the queued events are used up instead of waiting
    // for more. If the watch cannot be set up the result is -1, which matches neither count the
    // test expects.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Both ends of each rename: the kernel folds a run of equal events into one.
    if (watcher < 0 || inotify_add_watch(watcher, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0) return -1;
    // The watch is already in place, so the kernel queues the events while the action runs and
    // they can be read afterwards.
    action();
    int count = 0;
    // The events are read in place through a cast pointer, so the buffer needs the alignment of
    // the event structure.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(watcher, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_MOVED_TO) && event->len > 0 && name == event->name) ++count;
            // Events vary in length: a fixed header, then len bytes of name padded with NULs. For
            // "user.reg" the name and its NUL take 9 bytes, padded to 16, so with the 16-byte
            // header the next event starts 32 bytes on.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    close(watcher);
    return count;
}

// All the values in one write, not one each: on a slow disk each write
// kept a closing program alive for tens of milliseconds.
TEST(SaveSettings, WritesTheBranchFileOnceAndNotAtAllWhenNothingChanged) {
    Sandbox sandbox;
    Settings settings;
    ASSERT_EQ(SaveSettings(sandbox.registry, settings), ERROR_SUCCESS);  // creates the key, too
    // The watch needs an existing folder, which is why the first save is done before any counting
    // starts.
    const std::filesystem::path folder = sandbox.Folders().user;

    settings.PosX = 40;
    settings.Sound = 0;
    settings.TileSet = "/home/игрок/фишки.tzt";
    LSTATUS status = ERROR_SUCCESS;
    // The action returns nothing, so the result of the save is handed out through status and
    // checked after each count.
    const auto save = [&] { status = SaveSettings(sandbox.registry, settings); };
    // Three values of different kinds have changed, yet the file is replaced once. The same save
    // repeated finds nothing new and must leave the file alone while still reporting success.
    EXPECT_EQ(Replacements(folder, "user.reg", save), 1);
    EXPECT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(Replacements(folder, "user.reg", save), 0);
    EXPECT_EQ(status, ERROR_SUCCESS);
    auto fresh = sandbox.OpenAnother();
    Settings loaded;
    LoadSettings(*fresh, loaded);
    ExpectSameSettings(loaded, settings);
}

TEST(SaveSettings, WhatIsSavedLoadsBack) {
    Settings saved;
    // Turns each switch away from its default, so a value that was not saved, or not loaded,
    // cannot pass by happening to equal the default.
    for (const auto& field : ON_OFF_FIELDS) saved.*field.member = !(saved.*field.member);
    saved.BackgroundColor = 0x00EEFFC0;
    saved.Size = 3;
    // Negative on purpose: it is stored as an unsigned dword, 0xFFFFFFF8, and has to come back
    // with its sign.
    saved.PosX = -8;
    saved.PosY = 1200;
    saved.PosW = 1024;
    saved.PosH = 768;
    saved.BackgroundFile = "/home/игрок/Картинки/фон.jpg";
    saved.TileSet = std::string(258, 't');  // the longest that loads
    saved.LastName = "Маша";

    Sandbox sandbox;
    ASSERT_EQ(SaveSettings(sandbox.registry, saved), ERROR_SUCCESS);
    auto fresh = sandbox.OpenAnother();
    Settings loaded;
    LoadSettings(*fresh, loaded);
    ExpectSameSettings(loaded, saved);

    // Saving over a key that already holds settings replaces them.
    Settings changed = saved;
    changed.PosX = 5;
    // Replaces a value of 259 bytes with a much shorter one, of which no old tail may remain.
    changed.TileSet = DEFAULT_PATH;
    changed.Hints = 1;
    ASSERT_EQ(SaveSettings(sandbox.registry, changed), ERROR_SUCCESS);
    // This registry has already loaded the earlier values, so it must notice that another one has
    // since changed the file. The record still holds the old settings too, so a changed value that
    // was not read again would show.
    LoadSettings(*fresh, loaded);
    ExpectSameSettings(loaded, changed);
}
