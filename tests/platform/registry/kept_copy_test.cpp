// Where the file system cannot rename without replacing, a damaged branch is
// kept aside as a copy of the bytes that were read. The test program is
// linked with -Wl,--wrap=renameat2, so that rename can be made to fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "tests/platform/files/file_size_limit.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

// While false, the wrapper passes calls straight through, so other tests in the same program
// rename as usual.
bool g_noRename = false;

}  // namespace

extern "C" int __real_renameat2(int, const char*, int, const char*, unsigned);

// As a file system without RENAME_NOREPLACE answers.
extern "C" int __wrap_renameat2(int oldFolder, const char* oldName, int newFolder, const char* newName,
                                unsigned flags) {
    // The flags are not looked at: while the switch is on, every renameat2 call that the linker
    // redirected here fails.
    if (g_noRename) {
        errno = EINVAL;
        return -1;
    }
    return __real_renameat2(oldFolder, oldName, newFolder, newName, flags);
}

namespace {

// Turns the failing rename on for the length of each test. TearDown also runs after a failed
// ASSERT, so the switch does not leak into the next test.
class KeptCopy : public testing::Test {
protected:
    void SetUp() override { g_noRename = true; }
    void TearDown() override { g_noRename = false; }

    // Each kept copy's bytes and mode.
    std::vector<std::pair<std::string, mode_t>> Copies(const std::filesystem::path& folder, const char* prefix) {
        std::vector<std::pair<std::string, mode_t>> copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // The prefix leaves out the branch file itself, which the store may have written anew
            // beside the copy.
            if (!entry.path().filename().string().starts_with(prefix)) continue;
            struct stat status;
            stat(entry.path().c_str(), &status);
            copies.emplace_back(ReadWholeFile(entry.path()), status.st_mode & 07777);
        }
        return copies;
    }

    // Storing one value is enough to make the registry read the damaged branch and deal with it
    // before saving.
    LSTATUS Store(Registry& registry, RegKey root) {
        const uint32_t number = 7;
        return registry.SetValue(root, "Number", REG_DWORD, &number, sizeof number);
    }

    TempFolder temp;
    // Must stay below temp: members are initialised in the order of declaration, and this one uses
    // temp's path.
    RegistryFolders folders{temp.path() / "user", temp.path() / "machine"};
};

void Quiet(const std::string&) {}

// A damaged branch file far longer than any reader takes: its start, then
// nothing to the end.
std::string MakeLongDamagedFile(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // The "zz" after "hex:" is not hexadecimal, so the text is damaged near its start.
    const std::string start = "Windows Registry Editor Version 5.00\n\n\"x\"=hex:zz\n";
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, start.data(), start.size()), ssize_t(start.size()));
    // Extends the file to 64 MiB of zeros without writing them, which most file systems store as a
    // hole.
    EXPECT_EQ(ftruncate(fd, off_t{64} << 20), 0);
    close(fd);
    return start;
}

}  // namespace

TEST_F(KeptCopy, HoldsOnlyTheBytesReadWithTheModeOfItsFolder) {
    struct Case {
        RegKey root;
        std::filesystem::path file;
        const char* prefix;
        mode_t mode;
    };
    const Case cases[] = {
        {HKEY_CURRENT_USER, folders.user / "user.reg", "user.reg.broken-", 0600},
        {HKEY_LOCAL_MACHINE, folders.machine / "machine.reg", "machine.reg.broken-", 0660},
    };
    for (const Case& c : cases) {
        const std::string start = MakeLongDamagedFile(c.file);
        Registry registry(folders, Quiet);
        ASSERT_EQ(Store(registry, c.root), ERROR_SUCCESS) << c.prefix;
        const auto copies = Copies(c.file.parent_path(), c.prefix);
        ASSERT_EQ(copies.size(), 1u) << c.prefix;
        // One byte past the limit is enough to know that the file is too long, so the copy holds
        // that much and not the 64 MiB.
        EXPECT_EQ(copies[0].first.size(), MAX_REG_FILE_BYTES + 1) << c.prefix;
        EXPECT_EQ(copies[0].first.substr(0, start.size()), start) << c.prefix;
        // The damaged file was created with at most 0644, so 0660 in the machine folder cannot
        // have been taken over from it.
        EXPECT_EQ(copies[0].second, c.mode) << c.prefix;
    }
}

TEST_F(KeptCopy, ACopyThatCannotBeWrittenWholeIsRemovedAndTheBranchKept) {
    const std::filesystem::path file = folders.user / "user.reg";
    // Has to come before the cap, which would make ftruncate fail as well.
    MakeLongDamagedFile(file);
    struct stat before;
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    Registry registry(folders, Quiet);
    {
        FileSizeLimit full(1 << 20);
        EXPECT_NE(Store(registry, HKEY_CURRENT_USER), ERROR_SUCCESS);
        EXPECT_EQ(registry.LastFileError(), EFBIG);
    }
    EXPECT_TRUE(Copies(folders.user, "user.reg.broken-").empty()) << "a part copy was left";
    EXPECT_TRUE(Copies(folders.user, "user.reg.tmp-").empty());
    struct stat after;
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // Replacing the file by a rename would give the name another inode, so an equal number and
    // size show that the branch was left in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
}
