/*
 * Drives a registry whose two root branches live in .reg text files, then checks the returned
 * status codes, the bytes on disk and the warnings it passes out. Each test gets its own temporary
 * folder, and every instance made through the fixture's Open works on the same two files there, so
 * a second instance shows what was really stored rather than what the first one remembers. Tests
 * of damaged, unreadable or full files put that file in place themselves and then go through the
 * ordinary calls.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "platform/registry/c_registry.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

// Several tests spell this path in another letter case, because key lookup must ignore case.
constexpr std::string_view KEY_PATH = "Software\\Orbisk\\Tanzuri";

// The test framework builds a new fixture object for each test, so neither files nor collected
// warnings carry over from one test to the next.
class RegistryTest : public testing::Test {
protected:
    // Order matters: the user folder comes first, then the machine folder. Neither is created
    // here.
    RegistryFolders Folders() const { return {temp.path() / "user", temp.path() / "machine"}; }
    std::filesystem::path UserFile() const { return temp.path() / "user" / "user.reg"; }

    // All instances opened in one test add to the same warnings list, so the counts checked later
    // cover them together. The callback holds a pointer to the fixture, so an instance must not
    // outlive it.
    std::unique_ptr<Registry> Open() {
        return std::make_unique<Registry>(Folders(), [this](const std::string& line) { warnings.push_back(line); });
    }

    // Creates the key if it is absent and opens it otherwise, so tests also use it to reopen a
    // stored key. The check is an EXPECT because ASSERT only works in functions returning void;
    // after a failure the test runs on with whatever is in key.
    RegKey Key(Registry& registry, RegKey root = HKEY_CURRENT_USER) {
        RegKey key;
        EXPECT_EQ(registry.CreateKey(root, KEY_PATH, "Orbisk", &key), ERROR_SUCCESS);
        return key;
    }

    TempFolder temp;
    std::vector<std::string> warnings;
};

// The size counts the closing zero, so "Yes" is stored as 4 bytes. The text is copied into a
// string first because a string_view need not end in a zero.
LSTATUS SetText(Registry& registry, RegKey key, std::string_view name, std::string_view text) {
    return registry.SetValue(key, name, REG_SZ, std::string(text).c_str(), static_cast<uint32_t>(text.size() + 1));
}

LSTATUS SetNumber(Registry& registry, RegKey key, std::string_view name, uint32_t number) {
    return registry.SetValue(key, name, REG_DWORD, &number, sizeof number);
}

std::string QueryText(Registry& registry, RegKey key, std::string_view name) {
    char buffer[260] = {};
    uint32_t size = sizeof buffer - 1;
    uint32_t type = REG_NONE;
    if (registry.QueryValue(key, name, &type, buffer, &size) != ERROR_SUCCESS || type != REG_SZ) return "<none>";
    return std::string(buffer, size ? size - 1 : 0);
}

}  // namespace

// The size argument works both ways: capacity going in, data size coming out. A buffer that is too
// small gets the needed size and no bytes, a null buffer is a successful size query, and a missing
// value leaves size and type as they were.
TEST_F(RegistryTest, QueryFollowsTheWin32BufferRules) {
    auto registry = Open();
    RegKey key = Key(*registry);
    ASSERT_EQ(SetText(*registry, key, "Tileset", "C:\\t.tzt"), ERROR_SUCCESS);  // 9 bytes with the zero

    struct Case {
        const char* name;
        int capacity;  // -1: a null buffer
        LSTATUS status;
        uint32_t size;
        uint32_t type;
        bool copied;
    };
    // The value takes 9 bytes, so capacity 9 is the exact fit and 8 is one short. The upper-case
    // name checks that value lookup ignores case, and 77 in the last row is the marker that type
    // is set to before each call.
    const Case cases[] = {
        {"Tileset", 9, ERROR_SUCCESS, 9, REG_SZ, true},    {"TILESET", 259, ERROR_SUCCESS, 9, REG_SZ, true},
        {"Tileset", 8, ERROR_MORE_DATA, 9, REG_SZ, false}, {"Tileset", 0, ERROR_MORE_DATA, 9, REG_SZ, false},
        {"Tileset", -1, ERROR_SUCCESS, 9, REG_SZ, false},  {"Missing", 259, ERROR_FILE_NOT_FOUND, 259, 77, false},
    };
    for (const Case& c : cases) {
        char buffer[300];
        // The filler byte does not occur in the stored text, so any byte the query writes where it
        // should not will show up below.
        std::memset(buffer, 0xCC, sizeof buffer);
        // For a null buffer the size starts as 1234, which the call has to ignore as a capacity
        // and replace with 9.
        uint32_t size = c.capacity < 0 ? 1234 : static_cast<uint32_t>(c.capacity);
        uint32_t type = 77;
        const LSTATUS status = registry->QueryValue(key, c.name, &type, c.capacity < 0 ? nullptr : buffer, &size);
        SCOPED_TRACE(std::string(c.name) + " into " + std::to_string(c.capacity));
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(size, c.status == ERROR_FILE_NOT_FOUND ? c.capacity : c.size);
        EXPECT_EQ(type, c.type);
        if (c.copied) {
            EXPECT_EQ(std::string(buffer, 9), std::string("C:\\t.tzt\0", 9));
        }
        // After a copy only the bytes past the ninth must still be filler; in the other cases the
        // whole buffer must be, which rules out a partial copy.
        const size_t untouchedFrom = c.copied ? 9 : 0;
        for (size_t i = untouchedFrom; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], '\xCC') << "byte " << i;
    }
    uint32_t type = 0;
    EXPECT_EQ(registry->QueryValue(key, "Tileset", &type, nullptr, nullptr), ERROR_SUCCESS) << "only the type";
    EXPECT_EQ(type, REG_SZ);
    // With a buffer but no size the call cannot know how much fits, so it must refuse.
    char buffer[4];
    EXPECT_EQ(registry->QueryValue(key, "Tileset", nullptr, buffer, nullptr), ERROR_INVALID_PARAMETER);
}

// The first instance is destroyed at the end of the inner block, so the second can get the values
// only from the files.
TEST_F(RegistryTest, ValuesPersistPerBranchAndAcrossInstances) {
    std::vector<uint8_t> scores(2040);
    // The pattern runs through all 256 byte values about eight times, starting 0x5A, 0x5B, so a
    // byte that does not survive the trip through text would be noticed.
    for (size_t i = 0; i < scores.size(); ++i) scores[i] = static_cast<uint8_t>(i ^ 0x5A);
    {
        auto registry = Open();
        RegKey user = Key(*registry);
        RegKey machine = Key(*registry, HKEY_LOCAL_MACHINE);
        // Backslashes, quotes and non-ASCII letters are the characters most likely to be changed
        // when text is written to the file and read back.
        ASSERT_EQ(SetText(*registry, user, "BackgroundFile", "C:\\Картинки\\\"фон\".jpg"), ERROR_SUCCESS);
        ASSERT_EQ(SetNumber(*registry, user, "Version", 562), ERROR_SUCCESS);
        ASSERT_EQ(registry->SetValue(user, "Empty", REG_BINARY, nullptr, 0), ERROR_SUCCESS);
        ASSERT_EQ(registry->SetValue(machine, "Scores", REG_BINARY, scores.data(), 2040), ERROR_SUCCESS);
        // "Version" exists in both branches with different types and data, so mixing up the
        // branches would show in the reads below.
        ASSERT_EQ(SetText(*registry, machine, "Version", "machine"), ERROR_SUCCESS);
        EXPECT_EQ(registry->CloseKey(user), ERROR_SUCCESS);
        EXPECT_EQ(registry->CloseKey(machine), ERROR_SUCCESS);
    }
    auto registry = Open();
    RegKey user = Key(*registry);
    RegKey machine = Key(*registry, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(QueryText(*registry, user, "backgroundfile"), "C:\\Картинки\\\"фон\".jpg");
    uint32_t number = 0, size = 4, type = 0;
    EXPECT_EQ(registry->QueryValue(user, "Version", &type, &number, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::tuple(type, number, size), std::tuple(REG_DWORD, 562u, 4u));
    // The previous query overwrote size, so it is set again, to something other than the 0 that an
    // empty value must report.
    size = 1;
    EXPECT_EQ(registry->QueryValue(user, "Empty", &type, &number, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::tuple(type, size), std::tuple(REG_BINARY, 0u));

    std::vector<uint8_t> read(2040);
    size = 2040;
    EXPECT_EQ(registry->QueryValue(machine, "Scores", &type, read.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(read, scores);
    EXPECT_EQ(QueryText(*registry, machine, "Version"), "machine");
    EXPECT_EQ(registry->QueryValue(user, "Scores", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(
        ReadWholeFile(temp.path() / "machine" / "machine.reg").find("[HKEY_LOCAL_MACHINE\\Software\\Orbisk\\Tanzuri]"),
        std::string::npos);
    EXPECT_TRUE(warnings.empty());
}

// The disposition tells a new key from an existing one, and a path is resolved against the handle
// it is given, be that a root or an opened key.
TEST_F(RegistryTest, CreateKeyReportsWhatItDidAndOpensKeysRelatively) {
    auto registry = Open();
    RegKey key;
    uint32_t disposition = 0;
    ASSERT_EQ(registry->CreateKey(HKEY_CURRENT_USER, KEY_PATH, "Orbisk", &key, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetText(*registry, key, "Sound", "Yes"), ERROR_SUCCESS);

    // The second instance has to find the key through the file. Its parent exists too, because
    // creating the full path also created the keys along the way.
    auto other = Open();
    RegKey orbisk, tanzuri, same;
    ASSERT_EQ(other->CreateKey(HKEY_CURRENT_USER, "SOFTWARE\\orbisk", "", &orbisk, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    ASSERT_EQ(other->CreateKey(orbisk, "TANZURI", "", &tanzuri, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(QueryText(*other, tanzuri, "sound"), "Yes");
    // An empty path names the key behind the handle itself, and the disposition pointer may be
    // null.
    ASSERT_EQ(other->CreateKey(tanzuri, "", "", &same, nullptr), ERROR_SUCCESS);
    EXPECT_NE(same, tanzuri) << "each open is its own handle";
    EXPECT_EQ(QueryText(*other, same, "Sound"), "Yes");

    // The marker handle shows that a failed call leaves the output alone. The first path fails
    // because two backslashes in a row enclose an empty name, the second call because 999 was
    // never handed out.
    RegKey untouched{12345};
    EXPECT_EQ(registry->CreateKey(HKEY_CURRENT_USER, "bad\\\\path", "", &untouched), ERROR_BAD_PATHNAME);
    EXPECT_EQ(registry->CreateKey(RegKey{999}, "x", "", &untouched), ERROR_INVALID_HANDLE);
    EXPECT_EQ(untouched, RegKey{12345});
    EXPECT_EQ(registry->CreateKey(HKEY_CURRENT_USER, "x", "", nullptr), ERROR_INVALID_PARAMETER);
}

// Both instances are open before anything is written, so each has to notice the other's changes at
// the time of the call.
TEST_F(RegistryTest, ChangesFromAnotherInstanceAreSeen) {
    auto reader = Open();
    auto writer = Open();
    RegKey readKey = Key(*reader);
    RegKey writeKey = Key(*writer);
    EXPECT_EQ(QueryText(*reader, readKey, "Sound"), "<none>");
    // The writes follow each other closely and the last repeats the first text, so an instance
    // that missed one change would return the previous answer.
    for (std::string_view text : {"Yes", "No", "Yes"}) {
        ASSERT_EQ(SetText(*writer, writeKey, "Sound", text), ERROR_SUCCESS);
        EXPECT_EQ(QueryText(*reader, readKey, "Sound"), text);
    }
    ASSERT_EQ(SetText(*reader, readKey, "Hints", "No"), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(*writer, writeKey, "Sound"), "Yes") << "a write keeps what the other instance wrote";
    EXPECT_EQ(QueryText(*writer, writeKey, "Hints"), "No");
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
    auto registry = Open();
    RegKey key = Key(*registry);
    RegKey machine = Key(*registry, HKEY_LOCAL_MACHINE);
    ASSERT_EQ(SetText(*registry, key, "Sound", "Yes"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(*registry, machine, "Scores", "kept"), ERROR_SUCCESS);

    EXPECT_EQ(registry->DeleteValue(key, "SOUND"), ERROR_SUCCESS);
    EXPECT_EQ(registry->DeleteValue(key, "Sound"), ERROR_FILE_NOT_FOUND);
    // The value is put back so that the tree deleted next holds data; the later checks then show
    // that this data is really gone.
    ASSERT_EQ(SetText(*registry, key, "Sound", "Yes"), ERROR_SUCCESS);

    EXPECT_EQ(registry->DeleteTree(HKEY_CURRENT_USER, "software\\orbisk\\tanzuri"), ERROR_SUCCESS);
    EXPECT_EQ(registry->DeleteTree(HKEY_CURRENT_USER, KEY_PATH), ERROR_FILE_NOT_FOUND);
    // An empty path would mean the root itself, which may not be deleted.
    EXPECT_EQ(registry->DeleteTree(HKEY_CURRENT_USER, ""), ERROR_BAD_PATHNAME);
    // The handle is still valid after its key is gone, so the status is "key deleted" and not
    // "invalid handle". A write through it must not bring the key back.
    EXPECT_EQ(registry->QueryValue(key, "Sound", nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(SetText(*registry, key, "Sound", "Yes"), ERROR_KEY_DELETED);
    EXPECT_EQ(QueryText(*registry, machine, "Scores"), "kept") << "the other branch keeps its key";

    auto fresh = Open();
    RegKey orbisk;
    uint32_t disposition = 0;
    ASSERT_EQ(fresh->CreateKey(HKEY_CURRENT_USER, "Software\\Orbisk", "", &orbisk, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY) << "only the named key and what is under it go";
    RegKey again;
    ASSERT_EQ(fresh->CreateKey(orbisk, "Tanzuri", "", &again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // The handle was opened before the deletion and works again once another instance creates the
    // same path. The old "Yes" must not reappear with it.
    EXPECT_EQ(QueryText(*registry, key, "Sound"), "<none>") << "the old handle sees the key made anew";
    EXPECT_EQ(registry->CloseKey(key), ERROR_SUCCESS);
}

// The holder closes the key in its hKey member when it goes out of scope. A copy of the handle is
// kept outside the block to show that the registry no longer accepts it afterwards.
TEST_F(RegistryTest, HandlesAndTheKeyHolder) {
    auto registry = Open();
    RegKey held;
    {
        CRegistry holder(*registry);
        EXPECT_FALSE(holder.hKey);
        ASSERT_EQ(registry->CreateKey(HKEY_CURRENT_USER, KEY_PATH, "Orbisk", &holder.hKey), ERROR_SUCCESS);
        held = holder.hKey;
        EXPECT_TRUE(held);
        EXPECT_EQ(SetText(*registry, held, "Sound", "Yes"), ERROR_SUCCESS);
    }
    EXPECT_EQ(registry->CloseKey(held), ERROR_INVALID_HANDLE) << "the holder closed it";
    EXPECT_EQ(registry->QueryValue(held, "Sound", nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    {
        CRegistry unopened(*registry);  // an open that failed leaves nothing to close
        EXPECT_NE(registry->CreateKey(HKEY_CURRENT_USER, "\\bad", "Orbisk", &unopened.hKey), ERROR_SUCCESS);
    }
    EXPECT_EQ(registry->QueryValue(RegKey{}, "Sound", nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    // Closing a root reports success but has no effect, so code may close whatever handle it has
    // without checking for roots.
    EXPECT_EQ(registry->CloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    RegKey root = HKEY_CURRENT_USER;
    ASSERT_EQ(SetText(*registry, root, "AtRoot", "1"), ERROR_SUCCESS) << "roots stay usable";
    EXPECT_EQ(QueryText(*registry, root, "AtRoot"), "1");
}

TEST_F(RegistryTest, OpeningAnExistingKeyWritesNothing) {
    {
        auto registry = Open();
        ASSERT_EQ(SetText(*registry, Key(*registry), "Sound", "Yes"), ERROR_SUCCESS);
    }
    // The earlier write may have left the lock file behind. Removing it means that finding it
    // later proves a lock was taken since.
    std::filesystem::remove(UserFile().string() + ".lock");
    struct stat before;
    ASSERT_EQ(stat(UserFile().c_str(), &before), 0);

    auto registry = Open();
    RegKey key = Key(*registry);
    EXPECT_EQ(QueryText(*registry, key, "Sound"), "Yes");
    EXPECT_FALSE(std::filesystem::exists(UserFile().string() + ".lock")) << "opening and reading take no lock";
    // This comes after the lock check because a write, unlike a read, may take the lock. Storing
    // identical data must still leave the file itself in place.
    ASSERT_EQ(SetText(*registry, key, "Sound", "Yes"), ERROR_SUCCESS) << "the same data again";
    struct stat after;
    ASSERT_EQ(stat(UserFile().c_str(), &after), 0);
    // A file swapped in by renaming would have another inode number, even with the same content.
    EXPECT_EQ(before.st_ino, after.st_ino) << "the file was not replaced";
}

// The copies kept of damaged files beside file, by name.
std::map<std::string, std::string> KeptCopies(const std::filesystem::path& file) {
    // Keyed by name, so comparing two results checks names and contents together. The folder of
    // the file must exist, as the directory iterator throws otherwise.
    std::map<std::string, std::string> copies;
    const std::string prefix = file.filename().string() + ".broken";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with(prefix))
            copies[entry.path().filename().string()] = ReadWholeFile(entry.path());
    return copies;
}

// Follows a damaged file through reading, the first write, a later clean write and a second round
// of damage.
TEST_F(RegistryTest, ABrokenFileIsReadAndKeptUntilTheFirstWrite) {
    const std::string broken =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Orbisk\\Tanzuri]\n"
        "\"Sound\"=\"No\"\n"
        "\"Cheat\"=hex:zz\n"
        "\"Hints\"=\"No\"\n";
    WriteWholeFile(UserFile(), broken);

    auto registry = Open();
    RegKey key = Key(*registry);
    EXPECT_EQ(QueryText(*registry, key, "Sound"), "No");
    EXPECT_EQ(QueryText(*registry, key, "Hints"), "No");
    EXPECT_EQ(QueryText(*registry, key, "Cheat"), "<none>");
    ASSERT_EQ(warnings.size(), 1u) << "one warning however often the file is read";
    EXPECT_NE(warnings[0].find("user.reg: line 5:"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    EXPECT_EQ(ReadWholeFile(UserFile()), broken) << "reading does not replace it";
    EXPECT_TRUE(KeptCopies(UserFile()).empty());

    ASSERT_EQ(SetText(*registry, key, "Sound", "Yes"), ERROR_SUCCESS);
    // The write replaces the damaged file, so its exact bytes must be set aside or the unreadable
    // value would be lost for good.
    const auto kept = KeptCopies(UserFile());
    ASSERT_EQ(kept.size(), 1u);
    const std::string& name = kept.begin()->first;
    EXPECT_EQ(kept.begin()->second, broken);
    // "user.reg.broken-" and the date and time: 20261218-210503.
    EXPECT_EQ(name.size(), std::string("user.reg.broken-").size() + 15) << name;
    EXPECT_TRUE(std::all_of(name.end() - 15, name.end(), [](char c) { return c == '-' || std::isdigit(c); })) << name;
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("kept as " + name), std::string::npos) << warnings[1];

    const std::string rewritten = ReadWholeFile(UserFile());
    // Parsing the new file directly shows that it is well formed, which the registry's own
    // tolerant reading would not prove.
    RegTextRead check =
        ReadRegText({reinterpret_cast<const uint8_t*>(rewritten.data()), rewritten.size()}, CURRENT_USER_ROOT);
    EXPECT_EQ(check.problem, "");
    EXPECT_EQ(QueryText(*registry, key, "Sound"), "Yes");
    EXPECT_EQ(QueryText(*registry, key, "Hints"), "No") << "what could be read is kept";

    ASSERT_EQ(SetText(*registry, key, "Sound", "No"), ERROR_SUCCESS);
    EXPECT_EQ(KeptCopies(UserFile()), kept) << "a sound file makes no copy";
    EXPECT_EQ(warnings.size(), 2u);

    // Damage found again, even within the same second, keeps a copy of its own.
    const std::string cut = rewritten.substr(0, rewritten.size() - 3);
    WriteWholeFile(UserFile(), cut);
    ASSERT_EQ(SetText(*registry, key, "Sound", "Yes"), ERROR_SUCCESS);
    // The two copies need different names even when made in the same second; otherwise the second
    // would overwrite the first.
    auto both = KeptCopies(UserFile());
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[name], broken);
    // With the first copy removed, the one left must be the second, whichever way the two names
    // sort.
    both.erase(name);
    EXPECT_EQ(both.begin()->second, cut);
}

// A named pipe stands where the file should be. It exists but is not a regular file, and this
// works even when the tests run as root, whom permission bits would not stop. A plain blocking
// open for reading would hang here, as nothing writes to the pipe.
TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverReplaced) {
    std::filesystem::create_directories(UserFile().parent_path());
    ASSERT_EQ(mkfifo(UserFile().c_str(), 0600), 0);
    auto registry = Open();
    RegKey key;
    EXPECT_EQ(registry->CreateKey(HKEY_CURRENT_USER, KEY_PATH, "Orbisk", &key), ERROR_ACCESS_DENIED);
    RegKey root = HKEY_CURRENT_USER;
    // Reads treat the branch as empty, while writes are refused, since storing would replace
    // content that could not be read.
    EXPECT_EQ(registry->QueryValue(root, "Sound", nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SetText(*registry, root, "Sound", "Yes"), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(std::filesystem::is_fifo(UserFile()));
    // Three calls ran into the same file, but it is reported once.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot be read"), std::string::npos) << warnings[0];
}

TEST_F(RegistryTest, AFailedWriteChangesNothing) {
    // An ordinary file sits where a parent folder is needed, so the user folder cannot be created,
    // whatever rights the tests run with.
    WriteWholeFile(temp.path() / "plain-file", "x");
    Registry registry({temp.path() / "plain-file" / "user", temp.path() / "machine"});
    RegKey key;
    EXPECT_NE(registry.CreateKey(HKEY_CURRENT_USER, KEY_PATH, "Orbisk", &key), ERROR_SUCCESS);
    RegKey root = HKEY_CURRENT_USER;
    EXPECT_NE(SetText(registry, root, "Sound", "Yes"), ERROR_SUCCESS);
    // The failed value must not linger in memory either, or this instance would report something
    // that was never stored.
    EXPECT_EQ(QueryText(registry, root, "Sound"), "<none>");
}

TEST_F(RegistryTest, ValuesAndBranchesStayWithinTheirCaps) {
    auto registry = Open();
    RegKey key = Key(*registry);
    // One byte over the cap for a single value. The same data less its last byte is used below as
    // the largest value allowed.
    std::vector<uint8_t> data(MAX_VALUE_BYTES + 1, 0xAB);
    EXPECT_EQ(registry->SetValue(key, "big", REG_BINARY, data.data(), static_cast<uint32_t>(data.size())),
              ERROR_INVALID_PARAMETER);
    // A null pointer is accepted only with size 0, as for the empty value in the persistence test.
    EXPECT_EQ(registry->SetValue(key, "null", REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);

    // A branch file as full as the file cap allows refuses one more value.
    Branch full;
    std::string path;
    bool created = false;
    ASSERT_EQ(full.CreateKey("", KEY_PATH, &path, &created), ERROR_SUCCESS);
    const size_t empty = WriteRegText(full, CURRENT_USER_ROOT).size();
    std::vector<uint8_t> bytes(data.begin(), data.end() - 1);
    ASSERT_EQ(full.SetValue(path, "v0", REG_BINARY, bytes), ERROR_SUCCESS);
    // Measures what one value costs as text, to work out how many fit. With a cap of 10500, an
    // empty key of 100 and 1000 per value, the quotient is 10: v0 to v9 make 10100 bytes, and one
    // more would pass the cap. Longer names such as v10 cost slightly more, so the two size checks
    // below confirm the result.
    const size_t each = WriteRegText(full, CURRENT_USER_ROOT).size() - empty;
    for (size_t i = 1; i < (MAX_REG_FILE_BYTES - empty) / each; ++i)
        ASSERT_EQ(full.SetValue(path, "v" + std::to_string(i), REG_BINARY, bytes), ERROR_SUCCESS);
    const std::string text = WriteRegText(full, CURRENT_USER_ROOT);
    ASSERT_LE(text.size(), MAX_REG_FILE_BYTES);
    ASSERT_GT(text.size() + each, MAX_REG_FILE_BYTES);
    // The file is filled behind the open registry, which must take in the new content before it
    // judges whether another value fits.
    WriteWholeFile(UserFile(), text);

    // This name is longer than "v0", so the value needs at least the measured space and cannot
    // fit. The refusal must leave the file byte for byte as it was.
    EXPECT_EQ(registry->SetValue(key, "one more", REG_BINARY, bytes.data(), static_cast<uint32_t>(bytes.size())),
              ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(ReadWholeFile(UserFile()), text);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RegistryTest, MergedKeysLandInOneChangeOrNotAtAll) {
    auto registry = Open();
    RegKey key = Key(*registry);
    ASSERT_EQ(SetText(*registry, key, "Sound", "No"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(*registry, key, "Kept", "old"), ERROR_SUCCESS);

    // Paths in this branch are relative to the key passed to MergeKeys, here the user root. They
    // differ in case from the stored ones and must still land in the same keys.
    Branch keys;
    std::string path;
    bool created = false;
    ASSERT_EQ(keys.CreateKey("", "SOFTWARE\\orbisk\\Tanzuri", &path, &created), ERROR_SUCCESS);
    // Replaces the stored "Sound" despite the lower-case name, while "Kept", which the merged
    // branch does not mention, has to survive.
    ASSERT_EQ(keys.SetValue(path, "sound", REG_SZ, {'Y', 'e', 's', 0}), ERROR_SUCCESS);
    ASSERT_EQ(keys.CreateKey("", "Software\\Orbisk\\Tanzuri\\Sub", &path, &created), ERROR_SUCCESS);
    ASSERT_EQ(keys.SetValue(path, "n", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
    ASSERT_EQ(registry->MergeKeys(HKEY_CURRENT_USER, keys), ERROR_SUCCESS);

    // A new instance checks the merge, so the results come from the file.
    auto again = Open();
    RegKey reopened = Key(*again);
    EXPECT_EQ(QueryText(*again, reopened, "Sound"), "Yes");
    EXPECT_EQ(QueryText(*again, reopened, "Kept"), "old");
    RegKey sub;
    ASSERT_EQ(again->CreateKey(reopened, "Sub", "", &sub), ERROR_SUCCESS);
    uint32_t number = 0, size = 4;
    EXPECT_EQ(again->QueryValue(sub, "N", nullptr, &number, &size), ERROR_SUCCESS);
    EXPECT_EQ(number, 1u);
    EXPECT_EQ(again->QueryValue(Key(*again, HKEY_LOCAL_MACHINE), "Sound", nullptr, nullptr, nullptr),
              ERROR_FILE_NOT_FOUND);

    // Below a key this deep, the second key would pass the depth cap: the
    // first key's value is not stored either.
    std::string deep = "d";
    // Builds a path one level short of the depth cap. If the cap were 5, this would be four
    // levels: "a" below it reaches 5 and fits, but "b\c" would reach 6.
    for (size_t i = 1; i < MAX_KEY_DEPTH - 1; ++i) deep += "\\d";
    RegKey deepKey;
    ASSERT_EQ(registry->CreateKey(HKEY_CURRENT_USER, deep, "", &deepKey), ERROR_SUCCESS);
    // Taken after the deep key is created, so any difference later can come only from the merge.
    const std::string before = ReadWholeFile(UserFile());
    Branch tooDeep;
    ASSERT_EQ(tooDeep.CreateKey("", "a", &path, &created), ERROR_SUCCESS);
    ASSERT_EQ(tooDeep.SetValue(path, "x", REG_SZ, {0}), ERROR_SUCCESS);
    ASSERT_EQ(tooDeep.CreateKey("", "b\\c", &path, &created), ERROR_SUCCESS);
    EXPECT_EQ(registry->MergeKeys(deepKey, tooDeep), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(ReadWholeFile(UserFile()), before);
    EXPECT_EQ(registry->MergeKeys(RegKey{12345}, keys), ERROR_INVALID_HANDLE);
    EXPECT_TRUE(warnings.empty());
}
