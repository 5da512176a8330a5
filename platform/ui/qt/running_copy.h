// The single running copy: the first copy listens on a local socket that
// belongs to the user and the display; a later copy connects, names the
// window it looks for, and learns whether the first copy had it.
#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class RunningCopyLink {
public:
    // Returns whether it found and restored a window of that title.
    using Restore = std::function<bool(const std::string& title)>;

    RunningCopyLink(std::string_view className, Restore restore);

    // True when another copy answered; otherwise this copy starts listening.
    bool AskRunningCopy(std::string_view title);

    // The socket's path: per user and per display, named after the class.
    static QString SocketPath(std::string_view className);

private:
    bool Listen();
    void Serve();

    QString path_;
    Restore restore_;
    std::unique_ptr<QLocalServer> server_;
};
