/*
 * Exercises whole-file saving on a real folder that each test makes for itself. Results are judged
 * from outside: by the error number returned, the contents read back, the permission bits, and a
 * listing of the folder, where a forgotten temporary shows up as an extra name. Writes that run
 * out of room are provoked by capping the file size of the process, and concurrent saves by
 * forking two writers while the parent reads.
 */
#include "platform/files/whole_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/files/file_size_limit.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

// Sorted because directory_iterator promises no order. Expected lists must be in byte order too:
// "user.reg.lock" comes before "user.regx.tmp-1", since '.' is less than 'x'.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(ReplaceFileContents, TwoWritersOfOneFileEachWriteWholeFiles) {
    TempFolder temp;
    const std::filesystem::path file = temp.path() / "game.tzs";
    // Lengths differ, so a mixed or partly written file shows.
    const std::string contents[] = {std::string(5000, 'a'), std::string(70000, 'b')};
    // The file must exist before the fork, or the parent's first reads could find nothing and
    // count as wrong.
    ASSERT_EQ(ReplaceFileContents(file, contents[0]), 0);

    constexpr int WRITES = 300;
    pid_t writers[2];
    for (int id = 0; id < 2; ++id) {
        writers[id] = fork();
        ASSERT_GE(writers[id], 0);
        if (writers[id] == 0) {
            int failures = 0;
            for (int i = 0; i < WRITES; ++i) failures += ReplaceFileContents(file, contents[id]) != 0;
            // An exit status keeps only eight bits, so 256 failures out of 300 would read as 0,
            // hence the cap. _exit also keeps the child from running on into the parent's checks.
            _exit(failures > 255 ? 255 : failures);
        }
    }
    int wrongReads = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string read = ReadWholeFile(file);
        // Wrong reads are counted, not asserted on, so that the parent still goes on to wait for
        // both children.
        wrongReads += read != contents[0] && read != contents[1];
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    EXPECT_EQ(wrongReads, 0);
    EXPECT_EQ(FolderNames(temp.path()), std::vector<std::string>{"game.tzs"}) << "no temporary file is left";
}

TEST(ReplaceFileContents, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempFolder temp;
    const std::filesystem::path file = temp.path() / "game.tzs";
    WriteWholeFile(file, "the old game");
    {
        FileSizeLimit full(100);
        EXPECT_EQ(ReplaceFileContents(file, std::string(1000, 'x')), EFBIG);
    }
    EXPECT_EQ(ReadWholeFile(file), "the old game");
    EXPECT_EQ(FolderNames(temp.path()), std::vector<std::string>{"game.tzs"});
    EXPECT_EQ(ReplaceFileContents(temp.path() / "no folder" / "game.tzs", "x"), ENOENT);
}

TEST(ReplaceFileContents, StaleTemporaryFilesDoNotStandInTheWay) {
    TempFolder temp;
    const std::filesystem::path file = temp.path() / "game.tzs";
    // What a writer killed half-way, or another user, may leave behind.
    std::filesystem::create_directory(temp.path() / "game.tzs.tmp");
    WriteWholeFile(temp.path() / "game.tzs.tmp-000000000000", "half");
    // A plain file cannot be renamed over a directory, so this save succeeds only if it does not
    // insist on the name "game.tzs.tmp".
    ASSERT_EQ(ReplaceFileContents(file, "new"), 0);
    EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST(RemoveLeftTemporaries, RemovesOnlyTheFilesOwnTemporaries) {
    TempFolder temp;
    const std::filesystem::path file = temp.path() / "user.reg";
    for (const char* name : {"user.reg", "user.reg.tmp-0123456789ab", "user.reg.tmp-x", "user.reg.lock",
                             "user.reg.broken-20261218-210000", "machine.reg.tmp-0123456789ab", "user.regx.tmp-1"})
        WriteWholeFile(temp.path() / name, "x");
    // Whatever follows "user.reg.tmp-" goes, "x" as well as twelve digits. The lock, the broken
    // copy and the temporaries of other files stay.
    RemoveLeftTemporaries(file);
    EXPECT_EQ(FolderNames(temp.path()),
              (std::vector<std::string>{"machine.reg.tmp-0123456789ab", "user.reg", "user.reg.broken-20261218-210000",
                                        "user.reg.lock", "user.regx.tmp-1"}));
}

TEST(ReplaceFileContents, AReplacedFileKeepsItsModeAndANewOneIsThePlayersAlone) {
    TempFolder temp;
    // With no mask the modes below come from the code alone; under 022 a wanted 0664 could come
    // out as 0644.
    const mode_t oldMask = umask(0);
    struct Case {
        mode_t before;  // 0: no file yet
        FileSharing sharing;
        mode_t after;
    };
    // A mode already on the file wins over the sharing: 0644 stays 0644 under Private. The sharing
    // decides only where before is 0, giving 0600 or 0664.
    const Case cases[] = {
        {0600, FileSharing::Private, 0600}, {0640, FileSharing::Private, 0640}, {0644, FileSharing::Private, 0644},
        {0, FileSharing::Private, 0600},    {0660, FileSharing::Group, 0660},   {0, FileSharing::Group, 0664},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::filesystem::path file = temp.path() / ("file" + std::to_string(++number));
        if (c.before) {
            WriteWholeFile(file, "old");
            chmod(file.c_str(), c.before);
        }
        ASSERT_EQ(ReplaceFileContents(file, "new", c.sharing), 0);
        struct stat status;
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, c.after) << std::oct << c.before;
    }
    umask(oldMask);
}

TEST(CreateWholeFile, MakesOnlyANewFileAndLeavesNoPartOne) {
    TempFolder temp;
    const std::filesystem::path file = temp.path() / "copy";
    ASSERT_EQ(CreateWholeFile(file, "kept", 0660, FileSharing::Group), 0);
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0660u);
    EXPECT_EQ(CreateWholeFile(file, "other", 0600, FileSharing::Private), EEXIST);
    EXPECT_EQ(ReadWholeFile(file), "kept");
    {
        FileSizeLimit full(100);
        // The write breaks off after at most 100 of 1000 bytes, and the listing below shows that
        // "big" was removed again.
        EXPECT_EQ(CreateWholeFile(temp.path() / "big", std::string(1000, 'x'), 0600, FileSharing::Private), EFBIG);
    }
    EXPECT_EQ(FolderNames(temp.path()), std::vector<std::string>{"copy"});
}
