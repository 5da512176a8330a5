/*
 * Checks that two processes can write to the same registry file at once. The test forks the
 * writers, each with its own Registry over the same folders, and meanwhile reads the file again
 * and again without a lock to see that it always parses. Once both writers have ended, a new
 * Registry reads the folders and must find every value.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "tests/platform/registry/temp_folder.h"

namespace {

constexpr int WRITERS = 2;
constexpr uint32_t WRITES = 150;
constexpr std::string_view KEY_PATH = "Software\\Orbisk\\Tanzuri";

std::string ValueName(int writer, uint32_t write) { return "w" + std::to_string(writer) + "-" + std::to_string(write); }
std::string LastName(int writer) { return "last" + std::to_string(writer); }

// Runs in a child process. Every value it writes has its own name, so a lost
// update shows as a missing value.
int Writer(const RegistryFolders& folders, int id) {
    Registry registry(folders);
    RegKey key;
    // A status other than ERROR_SUCCESS, which is 0, ends the writer. The separate exit codes show
    // which call failed.
    if (registry.CreateKey(HKEY_LOCAL_MACHINE, KEY_PATH, "Orbisk", &key)) return 10;
    for (uint32_t i = 0; i < WRITES; ++i) {
        if (registry.SetValue(key, ValueName(id, i), REG_DWORD, &i, sizeof i)) return 11;
        // This name is overwritten on every pass, so the run mixes replacing with adding. It must
        // end at WRITES - 1, that is 149.
        if (registry.SetValue(key, LastName(id), REG_DWORD, &i, sizeof i)) return 12;
    }
    return 0;
}

}  // namespace

TEST(RegistryProcesses, TwoWritersNeverCorruptOrLoseEachOthersValues) {
    TempFolder temp;
    const RegistryFolders folders{temp.path() / "user", temp.path() / "machine"};
    const std::filesystem::path file = folders.machine / "machine.reg";

    pid_t writers[WRITERS];
    for (int id = 0; id < WRITERS; ++id) {
        writers[id] = fork();
        ASSERT_GE(writers[id], 0);
        // The child leaves through _exit so that it neither returns into the test nor runs the
        // parent's cleanup, such as the destructor of temp.
        if (writers[id] == 0) _exit(Writer(folders, id));
    }

    // Meanwhile every look at the file, without a lock, must find a whole,
    // sound branch.
    int exitStatus[WRITERS];
    bool exited[WRITERS] = {};
    auto running = [&] {
        bool any = false;
        for (int id = 0; id < WRITERS; ++id) {
            // With WNOHANG waitpid returns 0 while the child runs. A child that was collected must
            // not be asked for again: the call would fail, the flag would fall back to false and
            // the loop would not end.
            if (!exited[id]) exited[id] = waitpid(writers[id], &exitStatus[id], WNOHANG) == writers[id];
            any = any || !exited[id];
        }
        return any;
    };
    int reads = 0, unsound = 0;
    for (bool more = true; more;) {
        // Taken before the read, so the file is read once more after both writers have ended.
        more = running();
        const std::string text = ReadWholeFile(file);
        // Nothing to judge until a writer has first saved the file.
        if (text.empty()) continue;
        ++reads;
        RegTextRead read =
            ReadRegText({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, LOCAL_MACHINE_ROOT);
        unsound += !read.problem.empty();
    }
    EXPECT_EQ(unsound, 0) << "of " << reads << " reads";
    for (int status : exitStatus) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    Registry registry(folders);
    RegKey key;
    ASSERT_EQ(registry.CreateKey(HKEY_LOCAL_MACHINE, KEY_PATH, "", &key), ERROR_SUCCESS);
    for (int id = 0; id < WRITERS; ++id) {
        for (uint32_t i = 0; i < WRITES; ++i) {
            uint32_t value = 0, size = 4;
            ASSERT_EQ(registry.QueryValue(key, ValueName(id, i), nullptr, &value, &size), ERROR_SUCCESS)
                << ValueName(id, i);
            EXPECT_EQ(value, i);
        }
        uint32_t last = 0, size = 4;
        ASSERT_EQ(registry.QueryValue(key, LastName(id), nullptr, &last, &size), ERROR_SUCCESS);
        EXPECT_EQ(last, WRITES - 1);
    }
}
