// SIGTERM and SIGHUP (a desktop session that ends, a kill) as a request to
// end the program, heard from Qt's loop rather than inside the handler.
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

#include "platform/handover/handover_socket.h"

class EndSignals {
public:
    // onEnd runs from the loop after each of the signals. While one object
    // exists the signals are its; a second one made meanwhile hears nothing.
    explicit EndSignals(std::function<void()> onEnd);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    std::function<void()> onEnd_;
    UniqueFd read_;
    UniqueFd write_;
    std::unique_ptr<QSocketNotifier> readable_;
};
