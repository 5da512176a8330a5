// Storage faults, with the real registry, settings, scores and saved-game
// code: writers killed at any point, a full disk, a folder that cannot be
// written, and several writers of one branch at once. The old file must
// stay whole, the player be told, and no result be lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/flow.h"
#include "platform/files/whole_file.h"
#include "platform/registry/reg_text.h"
#include "records/game_file_commands.h"
#include "records/saved_game.h"
#include "records/score_dialogs.h"
#include "shell/dialogs.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "tests/records/score_tables.h"
#include "tests/shell/full_disk.h"
#include "tests/shell/headless_shell.h"
#include "tests/tools/cli_run.h"
#include "tools/cli/quiet_host.h"

namespace {

void Quiet(const std::string&) {}

// Sorted because a directory iterator gives no fixed order, and the results are compared with
// literal lists. Subfolders are not entered, and a folder that does not exist throws.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The tests tell results apart by game number alone, so each must be entered under its own. A
// result stored twice counts once here.
std::set<int> Games(const ScoreTable& table) {
    std::set<int> games;
    for (const tzScore& entry : table)
        if (!IsEmptyScore(entry)) games.insert(entry.gameNumber);
    return games;
}

// A .reg export holding these results as the machine's table.
std::string ScoresExport(const std::vector<tzScore>& results) {
    Branch branch;
    std::string key;
    bool created = false;
    branch.CreateKey("", SCORES_KEY_PATH, &key, &created);
    const ScoresImage image = EncodeScores(Table(results));
    branch.SetValue(key, SCORES_VALUE_NAME, REG_BINARY, std::vector<uint8_t>(image.begin(), image.end()));
    return WriteRegText(branch, LOCAL_MACHINE_ROOT);
}

// Runs body in a child process, killed with SIGKILL after the given time.
void KillDuring(const std::function<void()>& body, std::chrono::microseconds after) {
    // The child is a copy of the whole test process, so it leaves through _exit and never runs the
    // rest of the test or its destructors. With a delay of 0 it may be killed before body has done
    // anything, so callers put a valid file in place first.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(0);
    }
    std::this_thread::sleep_for(after);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting reaps the child and proves it gone, so the caller can read the files with no writer
    // left. How it ended is not checked.
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

}  // namespace

// Results come from two forked copies and three runs of the command-line tool. Import i brings
// games 900 + 3i to 902 + 3i, so 900 to 908 over the three, and the copies win 100 to 109 and 200
// to 209: 29 different numbers in all, and each must be in the table at the end.
TEST(StorageFaults, TwoCopiesOfTheGameAndImportsLoseNoResult) {
    TempFolder temp;
    const RegistryFolders folders{temp.path() / "user", temp.path() / "machine"};
    // The same two folders the copies open, so that the tool and the copies write to one table.
    // The quotes keep a path with spaces in one piece.
    const std::string environment =
        "TANZURI_USER_DIR='" + folders.user.string() + "' TANZURI_MACHINE_DIR='" + folders.machine.string() + "'";
    std::set<int> expected;
    auto import = [&](int i) {
        std::vector<tzScore> imported;
        for (int j = 0; j < 3; ++j) {
            imported.push_back(Result(0, 40 + i, j, uint16_t(900 + 3 * i + j)));
            expected.insert(900 + 3 * i + j);
        }
        const std::filesystem::path file = temp.path() / ("import" + std::to_string(i) + ".reg");
        WriteWholeFile(file, ScoresExport(imported));
        const CliRun run =
            RunCli("import-reg '" + file.string() + "'", (temp.path() / "err.txt").string(), environment);
        EXPECT_EQ(run.status, 0) << run.out << run.err;
    };
    // Opens the folders anew on each call and keeps nothing between calls. The loop that polls it
    // waits for eight results: the three of import(0) and five of the copies' twenty.
    auto stored = [&] {
        Registry registry(folders, Quiet);
        ScoreTable table;
        EXPECT_TRUE(ReadScores(registry, table));
        return Games(table);
    };

    import(0);  // before the copies start
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        // Filled in the parent before the fork, since anything a child added to the set would stay
        // in the child's own memory.
        for (int k = 0; k < 10; ++k) expected.insert(100 * (copy + 1) + k);
        copies[copy] = fork();
        ASSERT_GE(copies[copy], 0);
        if (copies[copy] == 0) {
            // Opened after the fork, so each copy has a Registry of its own, as two separately
            // started programs would.
            Registry registry(folders, Quiet);
            ScoreTable table;
            ReadScores(registry, table);
            ScoreTable agreed = table;
            for (int k = 0; k < 10; ++k) {
                // Copy 0 enters clocks with 0 to 9 in the middle field and copy 1 with 10 to 19,
                // while the imports use 40 to 42, so results differ in time as well as in number.
                EnterScore(
                    registry, table, agreed, GameClock{0, 10 * copy + k, 7}, uint16_t(100 * (copy + 1) + k),
                    [] { return std::string("Копия"); },
                    [] {
                        return ScoreDate{2026, 12, 18};
                    });
                // Spreads the ten wins over at least 50 ms, so that the two copies and import(1)
                // have time to overlap.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            _exit(0);
        }
    }
    // While both copies are winning.
    while (stored().size() < 8) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    import(1);
    // Both copies must be reaped before import(2), which is to find a table nobody else is
    // writing. A copy that crashed shows here and not merely as missing results.
    for (pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    import(2);  // after both have ended
    EXPECT_EQ(stored(), expected);
}

TEST(StorageFaults, AKilledSettingsWriterLeavesOneWholeSave) {
    TempFolder temp;
    const RegistryFolders folders{temp.path() / "user", temp.path() / "machine"};
    const std::filesystem::path file = folders.user / "user.reg";
    {
        Registry registry(folders, Quiet);
        Settings first;
        // Six equal values are a whole save by the check in the loop, so a round killed before its
        // first save still passes. Defaults that differed from each other would not.
        first.BackgroundColor = first.Size = first.PosX = first.PosY = first.PosW = first.PosH = 0;
        ASSERT_EQ(SaveSettings(registry, first), ERROR_SUCCESS);
    }
    // The fixed seed gives the same delays, 0 to 3999 microseconds, on each run. Where in a write
    // the kill falls still depends on scheduling.
    std::mt19937 random(18);
    constexpr int ROUNDS = 300;
    int killsDuringAWrite = 0;  // a temporary file was left
    for (int round = 1; round <= ROUNDS; ++round) {
        KillDuring(
            [&] {
                Registry registry(folders, Quiet);
                Settings settings;
                for (int32_t save = 1;; ++save) {
                    // One number for all six fields, different for each save: save 12 of round 3
                    // writes 300012. Two saves mixed in one file would then show as unequal
                    // fields. Round 300 gives about 30 million, well within int32_t.
                    const int32_t mark = round * 100000 + save;
                    settings.BackgroundColor = settings.Size = settings.PosX = settings.PosY = settings.PosW =
                        settings.PosH = mark;
                    SaveSettings(registry, settings);
                }
            },
            std::chrono::microseconds(random() % 4000));

        // The raw text is parsed first, so a file cut short is reported as such before any
        // Registry opens the folder.
        const std::string bytes = ReadWholeFile(file);
        const RegTextRead read =
            ReadRegText({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, CURRENT_USER_ROOT);
        ASSERT_EQ(read.problem, "") << "round " << round;
        Registry fresh(folders, Quiet);
        Settings loaded;
        LoadSettings(fresh, loaded);
        // Which save survived does not matter, the last one or one before it, as long as all six
        // values come from the same one.
        for (int32_t value : {loaded.Size, loaded.PosX, loaded.PosY, loaded.PosW, loaded.PosH})
            ASSERT_EQ(value, loaded.BackgroundColor) << "values of two saves mixed in round " << round;
        // user.reg and user.reg.lock make two names, so a third is a temporary file. This counts
        // rounds that ended with one, not the files.
        killsDuringAWrite += FolderNames(folders.user).size() > 2;
    }
    RecordProperty("kills_during_a_write", killsDuringAWrite);
    // Without this the test could pass with every kill landing between writes, and would have
    // shown nothing about a write cut short.
    EXPECT_GT(killsDuringAWrite, 0) << "no kill came while a file was being written";
    // The temporary files left stand in no one's way, and the next writer,
    // holding the branch's lock, clears them away.
    Registry registry(folders, Quiet);
    Settings last;
    // The marks above start at 100001, so 4242 cannot be a value left from one of the rounds.
    last.PosX = 4242;
    ASSERT_EQ(SaveSettings(registry, last), ERROR_SUCCESS);
    Settings loaded;
    LoadSettings(registry, loaded);
    EXPECT_EQ(loaded.PosX, 4242);
    EXPECT_EQ(FolderNames(folders.user), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
}

// Two saved games take turns in one file, and after each kill the file must equal one of them byte
// for byte. Both images are encoded before the first fork, so the children do nothing but write.
TEST(StorageFaults, AKilledGameSaverLeavesOneWholeGame) {
    QuietHost host;
    Game game(host);
    StartGame(game, 1);
    const SavedGameImage first = EncodeSavedGame(game);
    StartGame(game, 2);
    const SavedGameImage second = EncodeSavedGame(game);
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "game.tzs";
    auto asText = [](const SavedGameImage& image) {
        return std::string(reinterpret_cast<const char*>(image.data()), image.size());
    };
    ASSERT_EQ(ReplaceFileContents(file, asText(first)), 0);
    std::mt19937 random(19);
    for (int round = 1; round <= 300; ++round) {
        KillDuring(
            [&] {
                // The file starts with the first game and save 0 writes the second, so each save
                // in a round after that changes the contents. Only the kill ends the loop.
                for (int save = 0;; ++save) ReplaceFileContents(file, asText(save % 2 ? first : second));
            },
            std::chrono::microseconds(random() % 3000));
        const std::string bytes = ReadWholeFile(file);
        ASSERT_TRUE(bytes == asText(first) || bytes == asText(second)) << "round " << round;
        ASSERT_TRUE(DecodeSavedGame({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}).game);
    }
    // A saver must still get through after 300 killed ones, whatever they left in the folder.
    EXPECT_EQ(ReplaceFileContents(file, asText(first)), 0);
    EXPECT_EQ(ReadWholeFile(file), asText(first));
}

// The same player's session under each fault: what is told and what is kept.
class StoredFiles : public testing::Test, protected HeadlessShell {
protected:
    // Stores the settings, two results and a game file while writing still works, so the fault has
    // to be set up after this. The snapshots come last, to take in every file these saves made.
    void SetUp() override {
        ASSERT_TRUE(OpenMainWindow());
        StartGame(game, 777);
        ASSERT_EQ(SaveSettings(registry, settings), ERROR_SUCCESS);
        ScoreTable agreed = Table({});
        shell.scores = Table({Result(0, 3, 0, 1), Result(0, 4, 0, 2)});
        ASSERT_TRUE(SaveScores(registry, shell.scores, agreed));
        // Session tells a stored result by comparing these two tables, so they must start equal.
        shell.storedScores = shell.scores;
        // Not a real saved game: only its bytes are compared, to show that the failed save left
        // them alone.
        WriteWholeFile(gameFile(), "the player's old game");
        for (const std::filesystem::path& folder : Folders()) before_.push_back(Snapshot(folder));
    }

    std::filesystem::path gameFile() const { return games.path() / "old.tzs"; }
    // The order is relied on: before_[i] is the snapshot of the i-th folder here.
    std::vector<std::filesystem::path> Folders() const {
        return {userFolder.path(), machineFolder.path(), games.path()};
    }
    // Maps names to contents, so a file added, removed or altered makes two snapshots differ, and
    // so does a temporary file left behind.
    static std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
        std::map<std::string, std::string> files;
        for (const std::string& name : FolderNames(folder)) files[name] = ReadWholeFile(folder / name);
        return files;
    }

    // Changes the settings, saves the game over the old one, wins, then
    // runs the program to its end; tells every box, the standard error and
    // whether every file is as it was.
    std::string Session() {
        std::string told;
        // Answers are queued before the call that opens the dialog or box, here and below, because
        // the call does not return until it has been answered.
        desktop.AnswerDialog({HeadlessDesktop::Step::Press(118), HeadlessDesktop::Step::Press(IDOK)});
        desktop.AnswerMessageBox(IDOK);
        SetupDialog(shell);
        desktop.AnswerSaveFile(gameFile().string());
        desktop.AnswerMessageBox(IDOK);
        told += SaveGame(desktop, game, shell.savedGamesFolder) ? "game saved\n" : "game not saved\n";
        desktop.AnswerDialog(
            {HeadlessDesktop::Step::Type(IDC_PLAYER_NAME, "Маша"), HeadlessDesktop::Step::Press(IDOK)});
        desktop.AnswerMessageBox(IDOK);
        desktop.SetToday({2026, 12, 18});
        host.EnterScore(GameClock{0, 1, 0}, 9);
        // A failed write leaves the new result in shell.scores but not in storedScores. The next
        // line checks that the player still sees game 9, which is neither of the stored games 1
        // and 2.
        told += shell.scores == shell.storedScores ? "result stored\n" : "result not stored\n";
        told += Games(shell.scores).contains(9) ? "result kept\n" : "result lost\n";
        for (const HeadlessDesktop::Records::Box& box : desktop.Seen().boxes)
            told += "box: " + box.text + " | " + box.caption + " | " + std::to_string(box.flags) + "\n";
        // Expected has no such line, so any failure the headless desktop notes breaks the
        // comparison.
        for (const std::string& failure : desktop.Seen().failures) told += "failure: " + failure + "\n";

        HeadlessDesktop again;
        // Closes the window as soon as the program waits for input, so that RunProgram returns and
        // its saving at exit is put to the test as well.
        again.Then([&again] { again.PressCloseBox(); });
        testing::internal::CaptureStderr();
        RunProgram(again, registry, program);
        told += "stderr: " + testing::internal::GetCapturedStderr();
        for (const std::string& failure : again.Seen().failures) told += "failure: " + failure + "\n";

        const auto folders = Folders();
        // Checked after the program has ended, so the saves at exit are covered too. An untouched
        // folder adds nothing to the text.
        for (size_t i = 0; i < folders.size(); ++i)
            if (Snapshot(folders[i]) != before_[i]) told += folders[i].filename().string() + " changed\n";
        return told;
    }

    // What Session tells when every write fails for this reason, in the
    // boxes' words and in strerror's.
    static std::string Expected(const std::string& reasonLine, const std::string& reasonWords,
                                const std::string& strerror) {
        // The lines stand in the order Session gathers them: the verdicts first, then the boxes in
        // the order they came up, settings, game and scores, then the standard error. With no
        // "changed" or "failure" line, equality also demands that every file is as it was.
        return "game not saved\n"
               "result not stored\n"
               "result kept\n"
               "box: Не удалось сохранить настройки!\n" +
               reasonLine +
               " | Velmora Tanzuri - ошибка | 48\n"
               "box: Не удалось сохранить игру!\n" +
               reasonLine +
               " | Velmora Tanzuri - ошибка | 48\n"
               "box: Не удалось сохранить таблицу рекордов: " +
               reasonWords +
               " | Velmora Tanzuri - ошибка | 48\n"
               "stderr: velmora-tanzuri: the settings and the window's place could not be saved: " +
               strerror + "\n";
    }
    const std::string full = Expected("Нет места на диске", "нет места на диске", "No space left on device");

    TempFolder games;
    std::vector<std::map<std::string, std::string>> before_;
};

// The same on a real full file system: each folder a small tmpfs, filled to
// the brim once the old files are in. Only where the test may mount one.
class StoredFilesOnAFullDisk : public StoredFiles {
protected:
    void SetUp() override {
        // Mounted before the old files are written, since a mount made afterwards would hide them.
        for (const std::filesystem::path& folder : Folders()) {
            if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) {
                TearDown();
                GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
            }
            // Noted only once the mount has succeeded, so TearDown unmounts just what was mounted,
            // also when a later folder fails and the test is skipped.
            mounted_.push_back(folder);
        }
        StoredFiles::SetUp();
        const auto folders = Folders();
        for (size_t i = 0; i < folders.size(); ++i) {
            const int fd = open((folders[i] / "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(fd, 0);
            const std::vector<char> block(1024, 'x');
            // Writes until the file system takes no more. The errno check after it makes sure that
            // lack of space ended the loop and not some other error.
            while (write(fd, block.data(), block.size()) > 0) {
            }
            ASSERT_EQ(errno, ENOSPC);
            close(fd);
            // Taken again because the filler is now one of the files, and would otherwise be told
            // as a change.
            before_[i] = Snapshot(folders[i]);
        }
    }
    void TearDown() override {
        // MNT_DETACH lets go of the folder even while a file in it is still open. It must happen
        // before the folders are removed, as a mount point cannot be. Clearing the list lets
        // TearDown run a second time after a skip and do nothing.
        for (const std::filesystem::path& folder : mounted_) umount2(folder.c_str(), MNT_DETACH);
        mounted_.clear();
    }

    std::vector<std::filesystem::path> mounted_;
};

TEST_F(StoredFilesOnAFullDisk, KeepsEveryOldFileAndTellsThePlayer) { EXPECT_EQ(Session(), full); }

TEST_F(StoredFiles, AFullDiskKeepsEveryOldFileAndTellsThePlayer) {
    // Made after SetUp has stored the old files, which need a working disk.
    FullDisk disk;
    EXPECT_EQ(Session(), full);
}

// A write that breaks off part way must look the same as one that never began, both to the player
// and in the files, hence the same expected text.
TEST_F(StoredFiles, AFullDiskPartWayThroughAWriteKeepsEveryOldFile) {
    FullDisk disk(200);
    EXPECT_EQ(Session(), full);
}

TEST_F(StoredFiles, AFolderThatCannotBeWrittenKeepsEveryOldFileAndTellsThePlayer) {
    // 0555 takes away the right to create, rename or remove files in the folder, yet lets any user
    // list and enter it, which the child needs once it is no longer root.
    for (const std::filesystem::path& folder : Folders()) chmod(folder.c_str(), 0555);
    // Root writes anywhere, so the session runs as nobody then.
    int pipe[2];
    // The session may run under another user in a child, whose test results would be lost with it.
    // It sends its text back through the pipe and the parent does the comparing.
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe[0]);
        // The player's own files, 0600, are his to read.
        if (geteuid() == 0)
            for (const std::filesystem::path& folder : Folders())
                for (const auto& entry : std::filesystem::directory_iterator(folder))
                    if (lchown(entry.path().c_str(), 65534, 65534) != 0) _exit(5);
        // The group goes first, because after setuid the process may no longer change it. The
        // files were handed over before this for the same reason.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::string told = Session();
        if (write(pipe[1], told.data(), told.size()) != ssize_t(told.size())) _exit(4);
        _exit(0);
    }
    // The parent's own writing end must be closed, or the read loop would never see the end of the
    // text.
    close(pipe[1]);
    std::string told;
    char buffer[4096];
    // Read to the end before waiting: a child whose text overfilled the pipe would block in write,
    // and waitpid would never return.
    for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;) told.append(buffer, size_t(n));
    close(pipe[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Gives the write permission back so that the temporary folders can be emptied and removed.
    for (const std::filesystem::path& folder : Folders()) chmod(folder.c_str(), 0700);
    // The child's exit codes name the step that failed: 3 changing user, 4 sending the text, 5
    // handing over the files. The status printed is the raw one, so code 3 appears as 768.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(told, Expected("Нет прав доступа", "нет прав доступа", "Permission denied"));
}
