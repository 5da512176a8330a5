/*
 * Turns SIGTERM and SIGHUP into a callback on Qt's loop: the handler writes one byte to a pipe,
 * and a socket notifier on the other end empties it and calls onEnd_.
 */
#include "platform/ui/qt/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// Where the handler writes: all it may do is a write(2).
volatile sig_atomic_t writeEnd = -1;

void OnSignal(int) {
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    if (writeEnd >= 0 && write(writeEnd, &byte, 1) < 0) {
        // A full pipe already holds a request.
    }
    errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    int ends[2];
    // Returning here leaves write_ empty, so the destructor won't touch handlers another object
    // installed.
    if (writeEnd >= 0 || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    read_ = UniqueFd(ends[0]);
    write_ = UniqueFd(ends[1]);
    readable_ = std::make_unique<QSocketNotifier>(read_.get(), QSocketNotifier::Read);
    QObject::connect(readable_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        // Signals that pile up before the loop runs give one call; O_NONBLOCK ends the loop once
        // the pipe is empty.
        while (read(read_.get(), bytes, sizeof bytes) > 0) {
        }
        if (onEnd_) onEnd_();
    });
    // Set before the handlers go in, so the first signal already finds the pipe.
    writeEnd = write_.get();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

EndSignals::~EndSignals() {
    if (!write_) return;
    for (int signal : kSignals) std::signal(signal, SIG_DFL);
    writeEnd = -1;
}
