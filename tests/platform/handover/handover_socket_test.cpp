// The handover socket without Qt: the private folder's checks on chmod and
// symlink fixtures, the request's lines, and copies meeting under the lock,
// in this process and as child processes started at one instant.
#include "platform/handover/handover_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    // mkdtemp writes the chosen name over the X's, so it needs a string it may change. The folder
    // it makes has mode 0700.
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "handover-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }
    // A folder of exactly that mode, whatever the umask.
    std::string Folder(const std::string& name, mode_t mode) const {
        const std::string folder = *this / name;
        EXPECT_EQ(mkdir(folder.c_str(), 0700), 0) << folder;
        // mkdir takes the umask off the mode it is given and chmod does not: under 022, 0777 would
        // otherwise become 0755.
        EXPECT_EQ(chmod(folder.c_str(), mode), 0) << folder;
        return folder;
    }

private:
    fs::path path_;
};

// lstat reports on a symlink itself instead of following it to its target.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// What the far end of a connection has sent, once it is closed.
std::string AllSent(int fd) {
    // A return of 0 from recv means that the far end has closed, and EAGAIN that a non-blocking
    // socket has nothing yet. Any other error ends the reading just as a close does.
    std::string bytes;
    char buffer[256];
    for (;;) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            bytes.append(buffer, size_t(got));
        } else if (got < 0 && errno == EAGAIN) {
            pollfd readable{fd, POLLIN, 0};
            // Two seconds without data or a close add a marker, so a connection left open fails
            // the comparison instead of hanging the test.
            if (poll(&readable, 1, 2000) <= 0) return bytes + "<no end>";
        } else {
            return bytes;
        }
    }
}

TEST(HandoverFolder, OnlyAFolderOfTheUserThatNoOneElseMayEnterIsPrivate) {
    ScratchFolder scratch;
    const std::string own = scratch.Folder("own", 0700);
    const std::string open = scratch.Folder("open", 0755);
    const std::string groupOnly = scratch.Folder("group", 0710);
    const std::string link = scratch / "link";
    ASSERT_EQ(symlink(own.c_str(), link.c_str()), 0);
    const std::string file = scratch / "file";
    std::ofstream(file) << "x";
    // With mode 0700 the file can be refused only for not being a folder.
    ASSERT_EQ(chmod(file.c_str(), 0700), 0);

    // The link leads to a folder that passes by itself, so it is the link that is judged. Mode
    // 0710 lets the group pass through without listing, and that is already too much. The last
    // case is the good folder again, with a different owner expected.
    const struct {
        std::string path;
        uid_t owner;
        bool isPrivate;
    } cases[] = {
        {own, getuid(), true},      {open, getuid(), false}, {groupOnly, getuid(), false},
        {link, getuid(), false},    {file, getuid(), false}, {scratch / "missing", getuid(), false},
        {own, getuid() + 1, false},
    };
    for (const auto& c : cases) {
        const std::string fault = PrivateFolderFault(c.path, c.owner);
        EXPECT_EQ(fault.empty(), c.isPrivate) << c.path << " as uid " << c.owner << ": " << fault;
        if (!c.isPrivate) {
            EXPECT_NE(fault.find(c.path), std::string::npos) << "the fault names the folder";
        }
    }
}

TEST(HandoverFolder, TheRuntimeFolderWhenPrivateElseTheFallbackMadePrivate) {
    ScratchFolder scratch;
    const std::string runtime = scratch.Folder("run", 0700);
    const std::string openRuntime = scratch.Folder("open-run", 0777);
    // None of these three levels exists yet, so the parents have to be made as well.
    const std::string fallback = scratch / "cache/deeper/velmora-tanzuri";

    EXPECT_EQ(ChooseHandoverFolder(runtime.c_str(), fallback, getuid()).path, runtime);
    EXPECT_FALSE(fs::exists(fallback)) << "nothing made while the runtime folder will do";
    for (const char* unusable :
         {static_cast<const char*>(nullptr), "", "relative/run", openRuntime.c_str(), "/nonexistent-runtime-folder"}) {
        // The first pass makes the fallback; the later ones find it there and must accept it as it
        // is.
        const HandoverFolder chosen = ChooseHandoverFolder(unusable, fallback, getuid());
        EXPECT_EQ(chosen.path, fallback) << (unusable ? unusable : "(unset)") << ": " << chosen.fault;
    }
    EXPECT_EQ(ModeOf(fallback), 0700u);
    EXPECT_EQ(ModeOf(scratch / "cache"), 0700u) << "missing parents are made as private";
}

TEST(HandoverFolder, AFallbackThatIsALinkOrOpenToOthersIsRefused) {
    ScratchFolder scratch;
    const std::string target = scratch.Folder("target", 0700);
    const std::string link = scratch / "linked";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    const std::string open = scratch.Folder("open", 0770);
    // The link is refused although its target is private. A relative or empty path names no fixed
    // place, so it is refused too.
    for (const std::string& fallback : {link, open, std::string("relative"), std::string()}) {
        const HandoverFolder chosen = ChooseHandoverFolder(nullptr, fallback, getuid());
        EXPECT_TRUE(chosen.path.empty()) << fallback;
        EXPECT_FALSE(chosen.fault.empty()) << fallback;
    }
    EXPECT_EQ(ModeOf(open), 0770u) << "a folder found is not changed";
}

TEST(HandoverFolder, TheFallbackIsUnderTheCacheFolder) {
    // A cache folder that is unset, empty or relative gives way to .cache under the home folder.
    // When that is no absolute path either, the result is empty, which ChooseHandoverFolder
    // refuses with a fault.
    const struct {
        const char* cacheHome;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/c", "/h", "/c/velmora-tanzuri"},
        {nullptr, "/h", "/h/.cache/velmora-tanzuri"},
        {"", "/h", "/h/.cache/velmora-tanzuri"},
        {"relative", "/h", "/h/.cache/velmora-tanzuri"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FallbackHandoverFolder(c.cacheHome, c.home), c.folder)
            << (c.cacheHome ? c.cacheHome : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

TEST(HandoverRequest, TheFileAndClassComeThroughAndOnlyAnAbsolutePathOpens) {
    // A path that may not be opened does not spoil the request: the class still arrives and only
    // the file comes out empty. That happens to a relative path, one of 4097 characters, and one
    // with a NUL inside, which needs the explicit length 4 to get into the string.
    const struct {
        std::string file;
        std::string opened;
    } cases[] = {
        {"/tmp/a game.tzs", "/tmp/a game.tzs"},
        {"/home/игрок/50% done\n\topen\t/x.tzs", "/home/игрок/50% done\n\topen\t/x.tzs"},
        {"", ""},
        {"relative/game.tzs", ""},
        {"/" + std::string(4096, 'a'), ""},
        {std::string("/a\0b", 4), ""},
    };
    for (const auto& c : cases) {
        const std::string encoded = EncodeRequest("Velmora Tanzuri", c.file);
        // The second path holds a newline of its own, yet the count stays at 2, so the newline
        // must travel escaped.
        EXPECT_EQ(std::count(encoded.begin(), encoded.end(), '\n'), c.file.empty() ? 1 : 2) << "one line each";
        const std::optional<HandoverRequest> request = ParseRequest(encoded);
        ASSERT_TRUE(request) << c.file;
        EXPECT_EQ(request->windowClass, "Velmora Tanzuri");
        EXPECT_EQ(request->fileToOpen, c.opened) << c.file;
    }
}

TEST(HandoverRequest, NothingUntilTheClassLineEnds) {
    const std::string whole = EncodeRequest("Velmora Tanzuri", "/tmp/x.tzs");
    // Each shorter piece is refused, even the one lacking just the final newline. A reader can
    // therefore try again after every arrival, and the class line has to come last.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(ParseRequest(whole.substr(0, length))) << length;
    // Stray percent signs and a last one of several open lines.
    const std::optional<HandoverRequest> odd = ParseRequest("open\t/a%2\nopen\t/b%zz%41%\nclass\n");
    ASSERT_TRUE(odd);
    // The second open line replaces the first. In it "%zz" is not hexadecimal and stays, "%41"
    // becomes 'A', and the final '%' has no digits after it and stays.
    EXPECT_EQ(odd->fileToOpen, "/b%zzA%");
    EXPECT_EQ(odd->windowClass, "class");
}

TEST(HandoverMeeting, TheFirstStartListensAndTheNextConnectsAndIsAnswered) {
    ScratchFolder scratch;
    const HandoverPlace place = HandoverPlaceIn(scratch.path(), "Velmora Tanzuri", ":0");
    Meeting first = ConnectOrListen(place, getuid());
    ASSERT_TRUE(first.listener) << first.fault;
    EXPECT_EQ(ModeOf(place.lock), 0600u);

    // The kernel completes a connection to a listening Unix socket before anyone accepts it, so
    // one thread can play both copies in turn.
    Meeting second = ConnectOrListen(place, getuid());
    ASSERT_TRUE(second.connection) << second.fault;
    EXPECT_FALSE(second.listener);
    const std::string request = EncodeRequest("Velmora Tanzuri", "/tmp/x.tzs");
    ASSERT_EQ(send(second.connection.get(), request.data(), request.size(), 0), ssize_t(request.size()));
    Accepted accepted = AcceptClient(first.listener.get(), getuid());
    ASSERT_TRUE(accepted.client) << accepted.error;
    ASSERT_EQ(send(accepted.client.get(), "1\n", 2, 0), 2);
    // The request has gone out already, so nothing more is sent here. The answer "1\n" is waiting
    // in the socket and reads as true.
    EXPECT_EQ(AskOver(second.connection.get(), "", 1000), true);
    accepted.client = UniqueFd();
    second.connection = UniqueFd();

    // No one else waits.
    EXPECT_EQ(AcceptClient(first.listener.get(), getuid()).error, EAGAIN);
}

// Expecting the user id plus one makes the test's own listener look foreign, so no second account
// or root is needed.
TEST(HandoverMeeting, AListenerOfAnotherUserIsToldAndSentNothing) {
    ScratchFolder scratch;
    const HandoverPlace place = HandoverPlaceIn(scratch.path(), "Velmora Tanzuri", ":0");
    Meeting first = ConnectOrListen(place, getuid());
    ASSERT_TRUE(first.listener);
    // The same listener, as a start expecting another user sees it.
    const Meeting stranger = ConnectOrListen(place, getuid() + 1);
    EXPECT_FALSE(stranger.connection);
    EXPECT_FALSE(stranger.listener) << "the name is taken; this start runs without listening";
    EXPECT_NE(stranger.fault.find("another user"), std::string::npos) << stranger.fault;
    // The stranger's connection was queued before it was dropped, so it can still be accepted, and
    // then reads as closed with no bytes.
    Accepted accepted = AcceptClient(first.listener.get(), getuid());
    ASSERT_TRUE(accepted.client);
    EXPECT_EQ(AllSent(accepted.client.get()), "") << "not even the class, let alone the file";
}

TEST(HandoverMeeting, AClientOfAnotherUserIsRefused) {
    ScratchFolder scratch;
    const HandoverPlace place = HandoverPlaceIn(scratch.path(), "Velmora Tanzuri", ":0");
    Meeting first = ConnectOrListen(place, getuid());
    ASSERT_TRUE(first.listener);
    Meeting second = ConnectOrListen(place, getuid());
    ASSERT_TRUE(second.connection);
    const Accepted accepted = AcceptClient(first.listener.get(), getuid() + 1);
    EXPECT_FALSE(accepted.client);
    // Error 0 with no client tells a refusal from an empty queue, which gives EAGAIN.
    EXPECT_EQ(accepted.error, 0);
    EXPECT_EQ(AllSent(second.connection.get()), "") << "closed without an answer";
}

TEST(HandoverMeeting, WhatACopyThatEndedLeftAtTheNameIsTakenOver) {
    ScratchFolder scratch;
    const HandoverPlace place = HandoverPlaceIn(scratch.path(), "Velmora Tanzuri", ":0");
    ConnectOrListen(place, getuid());  // its listener closes at once, its socket file stays
    // Closing a Unix socket does not remove its name from the folder, so the next start finds a
    // socket that nobody listens on.
    ASSERT_TRUE(fs::is_socket(place.socket));
    EXPECT_TRUE(ConnectOrListen(place, getuid()).listener);

    fs::remove(place.socket);
    // An ordinary file at the name must be cleared away as well, since bind fails on any name that
    // exists.
    std::ofstream(place.socket) << "not a socket";
    EXPECT_TRUE(ConnectOrListen(place, getuid()).listener);
}

TEST(HandoverMeeting, AStartWaitsForTheLockAndGivesUpWithAWord) {
    ScratchFolder scratch;
    const HandoverPlace place = HandoverPlaceIn(scratch.path(), "Velmora Tanzuri", ":0");
    // flock locks belong to the opened file, not to the process, so this descriptor blocks
    // ConnectOrListen when it opens the same lock file here.
    UniqueFd held(open(place.lock.c_str(), O_RDWR | O_CREAT, 0600));
    ASSERT_EQ(flock(held.get(), LOCK_EX), 0);
    const Meeting blocked = ConnectOrListen(place, getuid(), 50);
    EXPECT_FALSE(blocked.listener);
    EXPECT_FALSE(blocked.fault.empty());
    // Closing the only descriptor releases the lock, and the same call then succeeds.
    held = UniqueFd();
    EXPECT_TRUE(ConnectOrListen(place, getuid(), 50).listener);

    // A lock that is no regular file is no lock.
    fs::remove(place.lock);
    // Opening a FIFO can block until another process opens its other end, so this also checks that
    // the start comes back at all.
    ASSERT_EQ(mkfifo(place.lock.c_str(), 0600), 0);
    const Meeting fifo = ConnectOrListen(place, getuid(), 50);
    EXPECT_FALSE(fifo.listener);
    EXPECT_NE(fifo.fault.find(place.lock), std::string::npos) << fifo.fault;
}

TEST(HandoverMeeting, APathTooLongForASocketIsAFault) {
    // The folder alone has 125 characters, while a Unix socket address on Linux has room for 108
    // bytes. The call must report that and not bind a shortened name.
    const HandoverPlace place = HandoverPlaceIn("/tmp/" + std::string(120, 'd'), "Velmora Tanzuri", ":0");
    const Meeting meeting = ConnectOrListen(place, getuid());
    EXPECT_FALSE(meeting.listener);
    EXPECT_FALSE(meeting.connection);
    EXPECT_FALSE(meeting.fault.empty());
}

TEST(HandoverMeeting, ExactlyOneOfManyCopiesStartedAtOnceListens) {
    constexpr int kCopies = 8;
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        ScratchFolder scratch;
        const HandoverPlace place = HandoverPlaceIn(scratch.path(), "Velmora Tanzuri", ":0");
        // Nothing is ever written to start or done; closing their write ends is the signal.
        // Through results each copy sends one letter back.
        int start[2], results[2], done[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(results), 0);
        ASSERT_EQ(pipe(done), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Each child drops its own copies of these write ends. If it kept them, its reads
                // would never see the end of the pipe.
                close(start[1]);
                close(done[1]);
                char go;
                if (read(start[0], &go, 1) != 0) _exit(3);  // all go when the pipe closes
                Meeting meeting = ConnectOrListen(place, getuid());
                // L for listening, C for connected, F for neither.
                const char what = meeting.listener ? 'L' : meeting.connection ? 'C' : 'F';
                if (write(results[1], &what, 1) != 1) _exit(4);
                // The listener stays until every copy has reported.
                if (meeting.listener && read(done[0], &go, 1) != 0) _exit(5);
                _exit(0);
            }
            copies.push_back(pid);
        }
        close(start[0]);
        close(done[0]);
        // The parent gives up its write end so that the loop below ends if children die without
        // reporting, instead of waiting for ever.
        close(results[1]);
        // This is the starting shot: the last write end closes and the waiting children go on
        // together.
        close(start[1]);
        std::string reported;
        char what;
        while (reported.size() < size_t(kCopies) && read(results[0], &what, 1) == 1) reported += what;
        // Only now may the listener end. Had it gone earlier, a late copy would have found a dead
        // socket, taken over the name and reported a second L.
        close(done[1]);
        close(results[0]);
        for (pid_t pid : copies) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(std::count(reported.begin(), reported.end(), 'L'), 1) << "round " << round << ": " << reported;
        // Seven of the eight must have connected, which leaves no room for an F.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), 'C'), kCopies - 1) << reported;
    }
}

TEST(HandoverAnswer, OnlyAWholeAnswerCountsAndSilenceEndsInTime) {
    // An empty result means that no valid answer came, which is different from a clear "0\n". A
    // "1" without its newline counts as unfinished.
    const struct {
        std::string answer;
        std::optional<bool> found;
    } cases[] = {
        {"1\n", true}, {"0\n", false}, {"1", std::nullopt}, {"2\n", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        int pair[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, pair), 0);
        UniqueFd asking(pair[0]), answering(pair[1]);
        if (!c.answer.empty()) {
            ASSERT_EQ(send(answering.get(), c.answer.data(), c.answer.size(), 0), ssize_t(c.answer.size()));
        }
        EXPECT_EQ(AskOver(asking.get(), "Velmora Tanzuri\n", 100), c.found) << c.answer;
        // AllSent reads until the far end closes, so the asking end has to be closed first.
        asking = UniqueFd();
        EXPECT_EQ(AllSent(answering.get()), "Velmora Tanzuri\n");
    }
}

}  // namespace
