// The single running copy on Qt: the first copy listens on the handover
// socket (handover_socket.h) of the user and the display; a later copy
// connects, names the window class it looks for, and learns whether the
// first copy has it. The listener's sockets are watched from Qt's loop.
#pragma once

#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/handover/handover_socket.h"

class RunningCopyLink {
public:
    // Brings this copy's window to the front and opens the file (empty: none).
    using Restore = std::function<void(const std::string& fileToOpen)>;

    RunningCopyLink(std::string_view windowClass, Restore restore);
    ~RunningCopyLink();
    RunningCopyLink(const RunningCopyLink&) = delete;
    RunningCopyLink& operator=(const RunningCopyLink&) = delete;

    // True when another copy answered; otherwise this copy starts listening.
    // Whatever keeps this copy from asking or listening is one line on
    // standard error, and this copy runs on.
    bool AskRunningCopy(std::string_view fileToOpen);

    // The socket and lock for this user and display; empty paths and why
    // when no private folder will do.
    static HandoverPlace Place(std::string_view windowClass, std::string* fault = nullptr);

    // A client that sends nothing whole in this time is dropped.
    static constexpr int kIdleMs = 3000;
    // At most this many clients at once; a newer one drops the oldest.
    static constexpr size_t kMaxClients = 16;
    // After an error of the listener, the pause before it listens again.
    static constexpr int kRelistenMs = 1000;

private:
    struct Client {
        UniqueFd socket;
        std::string received;
        std::unique_ptr<QSocketNotifier> readable;
        std::unique_ptr<QTimer> idle;
    };

    void Listen(UniqueFd listener);
    void StopListening();
    void ListenAgain();
    void AcceptClients();
    void Read(std::list<Client>::iterator client);
    void Drop(std::list<Client>::iterator client);

    std::string windowClass_;
    HandoverPlace place_;
    Restore restore_;
    UniqueFd listener_;
    std::unique_ptr<QSocketNotifier> listening_;
    std::list<Client> clients_;
    QTimer relisten_;
};
