// The first copy serving later starts from Qt's loop: a request answered
// and its file handed on, clients that say nothing dropped, and the socket
// listening again after the listener failed.
#include "platform/ui/qt/running_copy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::string TestClass(const char* what) {
    return std::string("tanzuri-copy-test-") + what + "-" + std::to_string(QCoreApplication::applicationPid());
}

void Serve(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// True once the far end has closed the connection.
bool Closed(int fd) {
    char byte;
    return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// A later start's request, and what it hears while this thread's loop serves the first copy.
std::string AskServed(const HandoverPlace& place, const std::string& request) {
    const Meeting later = ConnectOrListen(place, getuid());
    if (!later.connection) return "no connection: " + later.fault;
    if (send(later.connection.get(), request.data(), request.size(), 0) != ssize_t(request.size())) return "unsent";
    std::string answer;
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        char bytes[8];
        const ssize_t got = recv(later.connection.get(), bytes, sizeof bytes, MSG_DONTWAIT);
        if (got == 0) return answer;
        if (got > 0) answer.append(bytes, size_t(got));
    }
    return answer + "<no end>";
}

struct FirstCopy {
    explicit FirstCopy(const std::string& windowClass)
        : link(windowClass, [this](const std::string& file) { files.push_back(file); }),
          place(RunningCopyLink::Place(windowClass)) {}
    std::vector<std::string> files;
    RunningCopyLink link;
    HandoverPlace place;
};

TEST(RunningCopy, TheFirstCopyAnswersItsClassAndTakesTheFile) {
    const std::string windowClass = TestClass("answers");
    FirstCopy first(windowClass);
    ASSERT_FALSE(first.link.AskRunningCopy("")) << "nobody listened before";
    EXPECT_EQ(AskServed(first.place, EncodeRequest("another class", "/tmp/other.tzs")), "0\n");
    EXPECT_TRUE(first.files.empty());
    EXPECT_EQ(AskServed(first.place, EncodeRequest(windowClass, "/tmp/a game.tzs")), "1\n");
    EXPECT_EQ(first.files, std::vector<std::string>{"/tmp/a game.tzs"});
    EXPECT_FALSE(first.link.AskRunningCopy("")) << "asked again, the first copy stays first";
}

TEST(RunningCopy, ClientsThatSayNothingAreDroppedAndDoNotKeepTheNextStartOut) {
    const std::string windowClass = TestClass("idle");
    FirstCopy first(windowClass);
    ASSERT_FALSE(first.link.AskRunningCopy(""));
    std::vector<Meeting> idle;
    for (size_t i = 0; i < 4 * RunningCopyLink::kMaxClients; ++i) {
        idle.push_back(ConnectOrListen(first.place, getuid()));
        ASSERT_TRUE(idle.back().connection) << idle.back().fault;
        if (i % 8 == 7) Serve(5);  // taken in as they come, as a real burst is
    }
    Serve(50);
    EXPECT_TRUE(Closed(idle.front().connection.get())) << "the oldest made room";
    EXPECT_EQ(AskServed(first.place, EncodeRequest(windowClass, "/tmp/x.tzs")), "1\n");
    EXPECT_EQ(first.files, std::vector<std::string>{"/tmp/x.tzs"});
    EXPECT_FALSE(Closed(idle.back().connection.get())) << "a new client has its time";
    Serve(RunningCopyLink::kIdleMs + 500);
    for (const Meeting& client : idle) EXPECT_TRUE(Closed(client.connection.get()));
}

TEST(RunningCopy, AfterTheListenerFailsTheFirstCopyListensAgain) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' own checks open a pipe on the way; with no descriptor
    // left they report the program's objects as broken.
    GTEST_SKIP() << "no descriptors for the sanitizers' checks";
#endif
    const std::string windowClass = TestClass("again");
    FirstCopy first(windowClass);
    ASSERT_FALSE(first.link.AskRunningCopy(""));
    const Meeting waiting = ConnectOrListen(first.place, getuid());
    ASSERT_TRUE(waiting.connection);
    // No descriptor left for the client it takes in: accept fails.
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limits), 0);
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit tight = limits;
    tight.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    Serve(100);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limits), 0);

    Serve(RunningCopyLink::kRelistenMs + 300);
    EXPECT_EQ(AskServed(first.place, EncodeRequest(windowClass, "/tmp/later.tzs")), "1\n");
    EXPECT_EQ(first.files, std::vector<std::string>{"/tmp/later.tzs"});
}

}  // namespace
