// The machine-wide branch lies in a folder every member of a group may
// write: what one member leaves there must not hang, mislead or lock out
// the others, nor show one member's files to another.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/files/file_error.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

constexpr std::string_view KEY_PATH = "Software\\Orbisk\\Tanzuri";
constexpr uint32_t SOME_NUMBER = 1234;

// Each test gets its own TempFolder, with the machine-wide and the user's branch in separate
// subfolders. Registries made by Open() append to warnings through the captured this, so they must
// not outlive the fixture; the tests keep them as locals.
class SharedFolder : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(machine());
        std::filesystem::create_directories(user());
        // A hang is a failure, not a test run that never ends.
        alarm(20);
    }
    // Cancels the pending SIGALRM, whose default action ends the process. Otherwise a later test
    // in the same process that sets no alarm could be killed by this one's 20 seconds.
    void TearDown() override { alarm(0); }

    std::filesystem::path machine() const { return temp.path() / "machine"; }
    std::filesystem::path user() const { return temp.path() / "user"; }
    std::filesystem::path MachineFile() const { return machine() / "machine.reg"; }

    std::unique_ptr<Registry> Open() {
        return std::make_unique<Registry>(RegistryFolders{user(), machine()},
                                          [this](const std::string& line) { warnings.push_back(line); });
    }

    // Stores a number in the machine-wide branch: its result and the reason.
    std::pair<LSTATUS, int> Store(Registry& registry) {
        RegKey key;
        LSTATUS status = registry.CreateKey(HKEY_LOCAL_MACHINE, KEY_PATH, "Orbisk", &key);
        // The value is written only after the key was created, so status holds the first failure.
        // The 4 is the size in bytes of the uint32_t passed.
        if (status == ERROR_SUCCESS) status = registry.SetValue(key, "Number", REG_DWORD, &SOME_NUMBER, 4);
        return {status, registry.LastFileError()};
    }

    // The names of the folder's entries beginning with the branch file's, with
    // what kind of entry each is.
    std::map<std::string, std::string> Entries(const std::filesystem::path& folder) {
        std::map<std::string, std::string> kinds;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat status;
            // lstat describes a link itself where stat would describe its target, so a symbolic
            // link shows up as "link".
            lstat(entry.path().c_str(), &status);
            const std::string name = entry.path().filename().string();
            const bool kept = name.starts_with("machine.reg.broken-");
            kinds[kept ? "machine.reg.broken-*" : name] = S_ISLNK(status.st_mode)    ? "link"
                                                          : S_ISFIFO(status.st_mode) ? "fifo"
                                                          : S_ISREG(status.st_mode)  ? "file"
                                                                                     : "other";
        }
        return kinds;
    }

    TempFolder temp;
    std::vector<std::string> warnings;
};

// Masks off the file type, leaving the permission bits with set-user-ID, set-group-ID and sticky.
// A file that can't be examined gives 0, which matches none of the modes expected here.
mode_t ModeOf(const std::filesystem::path& file) {
    struct stat status;
    return lstat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Sets the umask for as long as it lives.
class Umask {
public:
    // umask() sets the new mask and returns the old one, which the destructor puts back. The mask
    // belongs to the whole process, so objects must end in reverse order of creation, as nested
    // scopes ensure.
    explicit Umask(mode_t mask) : old_(umask(mask)) {}
    ~Umask() { umask(old_); }

private:
    mode_t old_;
};

}  // namespace

TEST_F(SharedFolder, ALinkInPlaceOfTheBranchIsKeptAsideItselfAndNeverFollowed) {
    TempFolder elsewhere;
    const std::filesystem::path secret = elsewhere.path() / "secret.reg";
    // A well-formed branch with a key of its own: had the link been followed, opening Secret would
    // succeed instead of giving ERROR_FILE_NOT_FOUND.
    const std::string secretText = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Secret]\n";
    WriteWholeFile(secret, secretText);
    chmod(secret.c_str(), 0600);
    std::filesystem::create_symlink(secret, MachineFile());

    auto registry = Open();
    RegKey key;
    EXPECT_EQ(registry->OpenKey(HKEY_LOCAL_MACHINE, "Secret", &key), ERROR_FILE_NOT_FOUND) << "the link was followed";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("symbolic link"), std::string::npos) << warnings[0];

    ASSERT_EQ(Store(*registry), std::make_pair(ERROR_SUCCESS, 0));
    // Storing puts a regular file under the branch's name, while the link survives under another
    // name, still a link. The checks below show that it points where it did and that its target
    // kept its text and mode.
    EXPECT_EQ(Entries(machine()),
              (std::map<std::string, std::string>{
                  {"machine.reg", "file"}, {"machine.reg.broken-*", "link"}, {"machine.reg.lock", "file"}}));
    for (const auto& entry : std::filesystem::directory_iterator(machine())) {
        if (entry.path().filename().string().starts_with("machine.reg.broken-")) {
            EXPECT_EQ(std::filesystem::read_symlink(entry.path()), secret);
        }
    }
    EXPECT_EQ(ReadWholeFile(secret), secretText);
    EXPECT_EQ(ModeOf(secret), 0600u);
    EXPECT_EQ(ReadWholeFile(MachineFile()).find("Secret"), std::string::npos);
}

TEST_F(SharedFolder, AFifoOrFolderInPlaceOfTheLockOrBranchIsRefusedAtOnce) {
    struct Case {
        const char* name;
        const char* fifo;    // made a FIFO
        const char* folder;  // made a folder
        int reason;
    };
    const Case cases[] = {
        {"a FIFO as the lock", "machine.reg.lock", nullptr, NOT_A_REGULAR_FILE},
        {"a folder as the lock", nullptr, "machine.reg.lock", NOT_A_REGULAR_FILE},
        {"a FIFO as the branch", "machine.reg", nullptr, NOT_A_REGULAR_FILE},
        {"a folder as the branch", nullptr, "machine.reg", NOT_A_REGULAR_FILE},
    };
    for (const Case& c : cases) {
        // Clears what the last case planted, so each case has just one odd entry.
        std::filesystem::remove_all(machine());
        std::filesystem::create_directories(machine());
        if (c.fifo) {
            // Opening a FIFO in blocking mode for reading alone or writing alone waits for the
            // other end. Nobody opens that here, so such an open would hang until the alarm.
            ASSERT_EQ(mkfifo((machine() / c.fifo).c_str(), 0666), 0);
        }
        if (c.folder) std::filesystem::create_directory(machine() / c.folder);
        auto registry = Open();
        const auto [status, reason] = Store(*registry);
        EXPECT_NE(status, ERROR_SUCCESS) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name << ": " << FileErrorText(reason);
        // The user's own branch is elsewhere and goes on working.
        RegKey key;
        EXPECT_EQ(registry->CreateKey(HKEY_CURRENT_USER, KEY_PATH, "Orbisk", &key), ERROR_SUCCESS) << c.name;
    }
    EXPECT_EQ(FileErrorText(NOT_A_REGULAR_FILE), "Not a regular file");
}

TEST_F(SharedFolder, ASparseHugeDamagedBranchIsRenamedAsideNotCopied) {
    constexpr off_t GIB = off_t{1} << 30;
    const int fd = open(MachineFile().c_str(), O_WRONLY | O_CREAT | O_EXCL, 0664);
    ASSERT_GE(fd, 0);
    const std::string start = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Kept]\n\"x\"=hex:zz\n";
    ASSERT_EQ(write(fd, start.data(), start.size()), ssize_t(start.size()));
    // Extends the file to 1 GiB with a hole, which reads as zero bytes but takes almost no blocks
    // where the file system supports holes. The text before it has one good key and a value whose
    // hex digits are invalid.
    ASSERT_EQ(ftruncate(fd, GIB), 0);
    close(fd);
    struct stat before;
    ASSERT_EQ(stat(MachineFile().c_str(), &before), 0);

    auto registry = Open();
    ASSERT_EQ(Store(*registry), std::make_pair(ERROR_SUCCESS, 0));
    blkcnt_t blocks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(machine())) {
        struct stat status;
        ASSERT_EQ(lstat(entry.path().c_str(), &status), 0);
        blocks += status.st_blocks;
        if (entry.path().filename().string().starts_with("machine.reg.broken-")) {
            // Renaming keeps the inode number, while a copy beside the original would have a new
            // one.
            EXPECT_EQ(status.st_ino, before.st_ino) << "the damaged file itself is kept";
            EXPECT_EQ(status.st_size, GIB);
        }
    }
    // st_blocks counts units of 512 bytes, so the limit is 1 MiB for all entries together. A full
    // copy of the 1 GiB file would add 2,097,152 blocks.
    EXPECT_LT(blocks * 512, 1 << 20) << "the folder takes no more room on the disk than before";
    RegKey key;
    EXPECT_EQ(registry->OpenKey(HKEY_LOCAL_MACHINE, "Kept", &key), ERROR_SUCCESS) << "what was read is kept";
}

TEST_F(SharedFolder, NewFilesServeTheWholeGroupWhateverTheUmask) {
    // This mask cuts a requested 0664 down to 0600, since 0664 & ~0077 is 0600, so the group's
    // bits below can't come from the mode given at creation alone.
    Umask strict(077);
    auto registry = Open();
    ASSERT_EQ(Store(*registry), std::make_pair(ERROR_SUCCESS, 0));
    RegKey key;
    ASSERT_EQ(registry->CreateKey(HKEY_CURRENT_USER, KEY_PATH, "Orbisk", &key), ERROR_SUCCESS);
    EXPECT_EQ(ModeOf(MachineFile()), 0664u);
    EXPECT_EQ(ModeOf(machine() / "machine.reg.lock"), 0664u);
    EXPECT_EQ(ModeOf(user() / "user.reg"), 0600u);
    EXPECT_EQ(ModeOf(user() / "user.reg.lock"), 0600u);

    // A table an older writer left 0600 keeps its other bits, and the group
    // gets reading and writing back: no member is locked out of the scores.
    chmod(MachineFile().c_str(), 0600);
    {
        // With no mask, a file given the default 0664 would show it. The expected 0660 is the old
        // 0600 with 0060 added, so others still get no access.
        Umask loose(0);
        ASSERT_EQ(registry->SetValue(HKEY_LOCAL_MACHINE, "Other", REG_DWORD, &SOME_NUMBER, 4), ERROR_SUCCESS);
    }
    EXPECT_EQ(ModeOf(MachineFile()), 0660u);
}

TEST_F(SharedFolder, NewFilesTakeTheFoldersGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the folder a group of another";
    constexpr gid_t NOGROUP = 65534;
    // On Linux a new file normally takes its creator's group unless the folder has the
    // set-group-ID bit, so a group unlike root's own shows that the folder's group was passed on.
    ASSERT_EQ(chown(machine().c_str(), 0, NOGROUP), 0);
    auto registry = Open();
    ASSERT_EQ(Store(*registry), std::make_pair(ERROR_SUCCESS, 0));
    for (const char* name : {"machine.reg", "machine.reg.lock"}) {
        struct stat status;
        ASSERT_EQ(stat((machine() / name).c_str(), &status), 0);
        EXPECT_EQ(status.st_gid, NOGROUP) << name;
    }
}
