/*
 * Lets a later copy of the program hand its file to the one already running. AskRunningCopy either
 * sends a request to the copy that listens and takes its answer, or makes this copy the listener.
 * From then on Qt's loop drives the work: AcceptClients gives each client a notifier and an idle
 * timer, and Read gathers bytes until a request parses, answers it and calls restore_. When the
 * listener fails, relisten_ leads back to ConnectOrListen after a pause.
 */
#include "platform/ui/qt/running_copy.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kAnswerMs = 5000;
// A title and a path of the system's longest, every byte percent-encoded.
constexpr size_t kMaxRequest = 16 * 1024;

// The first variable that is not empty wins: with WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 the
// name is "wayland-0".
std::string DisplayName() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return QGuiApplication::platformName().toStdString();
}

void Tell(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), line.c_str());
}

// The notifier or timer whose signal may be running now goes from the loop,
// quiet from now on: its socket closes at once.
void LetGo(std::unique_ptr<QSocketNotifier>& notifier) {
    if (!notifier) return;
    notifier->setEnabled(false);
    // The release leaves the pointer null, so a second call does nothing. Deletion waits for the
    // loop, as the object may still be sending its signal.
    notifier.release()->deleteLater();
}

void LetGo(std::unique_ptr<QTimer>& timer) {
    if (!timer) return;
    timer->stop();
    timer.release()->deleteLater();
}

}  // namespace

HandoverPlace RunningCopyLink::Place(std::string_view windowClass, std::string* fault) {
    const HandoverFolder folder =
        ChooseHandoverFolder(std::getenv("XDG_RUNTIME_DIR"),
                             FallbackHandoverFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")), getuid());
    if (fault) *fault = folder.fault;
    // AskRunningCopy knows this case by the empty socket path.
    if (folder.path.empty()) return {};
    return HandoverPlaceIn(folder.path, windowClass, DisplayName());
}

RunningCopyLink::RunningCopyLink(std::string_view windowClass, Restore restore)
    : windowClass_(windowClass), restore_(std::move(restore)) {
    relisten_.setSingleShot(true);
    relisten_.setInterval(kRelistenMs);
    QObject::connect(&relisten_, &QTimer::timeout, [this] { ListenAgain(); });
}

// No signal of theirs runs now: the notifiers and timers go at once.
RunningCopyLink::~RunningCopyLink() = default;

bool RunningCopyLink::AskRunningCopy(std::string_view fileToOpen) {
    if (listener_) return false;  // we are the first copy
    std::string fault;
    // Kept in the object because ListenAgain meets at the same place.
    place_ = Place(windowClass_, &fault);
    if (place_.socket.empty()) {
        Tell("no single copy: " + fault);
        return false;
    }
    Meeting meeting = ConnectOrListen(place_, getuid());
    if (meeting.listener) {
        Listen(std::move(meeting.listener));
        return false;
    }
    if (!meeting.connection) {
        Tell("no single copy: " + meeting.fault);
        return false;
    }
    // Empty means no answer, false an answer that the window class is another. Both make this copy
    // run on, but only the first is reported.
    const std::optional<bool> found =
        AskOver(meeting.connection.get(), EncodeRequest(windowClass_, fileToOpen), kAnswerMs);
    if (!found) Tell("the copy that runs did not answer; this one runs beside it");
    return found.value_or(false);
}

void RunningCopyLink::Listen(UniqueFd listener) {
    listener_ = std::move(listener);
    listening_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
    QObject::connect(listening_.get(), &QSocketNotifier::activated, [this] { AcceptClients(); });
}

void RunningCopyLink::StopListening() {
    // The notifier goes before its descriptor closes, or it would watch a number that is closed or
    // already used for something else.
    LetGo(listening_);
    listener_ = UniqueFd();
}

// Under the lock again: a copy that started meanwhile may listen by now.
void RunningCopyLink::ListenAgain() {
    // If another copy listens by now, a connection comes back, and this copy neither listens nor
    // tries again.
    Meeting meeting = ConnectOrListen(place_, getuid());
    if (meeting.listener)
        Listen(std::move(meeting.listener));
    else if (!meeting.connection)
        relisten_.start();
}

void RunningCopyLink::AcceptClients() {
    // One activation may stand for several waiting clients, so it accepts until none is left.
    for (;;) {
        Accepted accepted = AcceptClient(listener_.get(), getuid());
        if (accepted.error == EAGAIN || accepted.error == EWOULDBLOCK) return;
        if (accepted.error == EINTR || accepted.error == ECONNABORTED) continue;
        if (accepted.error != 0) {
            // Out of descriptors, or the socket is gone: listen anew in a moment.
            Tell(std::string("the single copy's socket failed: ") + std::strerror(accepted.error));
            // With the notifier left on, a lasting error would wake the loop again and again
            // without a pause.
            StopListening();
            relisten_.start();
            return;
        }
        if (!accepted.client) continue;  // another user's
        // New clients go in at the end, so the first is the oldest. With 16 present it is dropped
        // before the next is added.
        if (clients_.size() >= kMaxClients) Drop(clients_.begin());
        // Taken before the move below, which hands the descriptor over to the list.
        const int fd = accepted.client.get();
        // List iterators stay valid while other clients come and go, so both lambdas can hold this
        // one until Drop.
        auto client = clients_.insert(clients_.end(), Client{std::move(accepted.client), {}, nullptr, nullptr});
        client->readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(client->readable.get(), &QSocketNotifier::activated, [this, client] { Read(client); });
        client->idle = std::make_unique<QTimer>();
        client->idle->setSingleShot(true);
        QObject::connect(client->idle.get(), &QTimer::timeout, [this, client] { Drop(client); });
        // Read never restarts this timer, so 3000 ms is the limit for the whole request, not for a
        // gap between its pieces.
        client->idle->start(kIdleMs);
    }
}

void RunningCopyLink::Read(std::list<Client>::iterator client) {
    char buffer[4096];
    const ssize_t got = recv(client->socket.get(), buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    // Zero bytes mean the other side has closed. The size is checked before appending: 16000 bytes
    // held and 500 more exceed 16384, and the client is dropped.
    if (got <= 0 || client->received.size() + size_t(got) > kMaxRequest) {
        Drop(client);
        return;
    }
    client->received.append(buffer, size_t(got));
    const std::optional<HandoverRequest> request = ParseRequest(client->received);
    // The bytes stay in received, and the next read adds to them.
    if (!request) return;
    const bool found = request->windowClass == windowClass_;
    // Without MSG_NOSIGNAL a client that has already gone could end this process with SIGPIPE.
    send(client->socket.get(), found ? "1\n" : "0\n", 2, MSG_NOSIGNAL);
    Drop(client);
    // Comes last, so the asking copy has its answer before the window and file are dealt with.
    if (found && restore_) restore_(request->fileToOpen);
}

// Often called from the client's own notifier or timer. Erasing the client without LetGo would
// delete that object in the middle of its signal. The iterator is invalid afterwards.
void RunningCopyLink::Drop(std::list<Client>::iterator client) {
    LetGo(client->readable);
    LetGo(client->idle);
    clients_.erase(client);
}
