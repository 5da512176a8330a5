// The single running copy: the first copy listens on a local socket that
// belongs to the user and the display; a later copy connects, names the
// window class it looks for, and learns whether the first copy has it.
//
// A request is lines of UTF-8 ending in '\n': optionally "open\t" and the
// percent-encoded absolute path of a file to open, then the window class.
// The answer is "1\n" (found) or "0\n".
#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class RunningCopyLink {
public:
    // Brings this copy's window to the front and opens the file (empty: none).
    using Restore = std::function<void(const std::string& fileToOpen)>;

    RunningCopyLink(std::string_view windowClass, Restore restore);

    // True when another copy answered; otherwise this copy starts listening.
    bool AskRunningCopy(std::string_view fileToOpen);

    // The socket's path: per user and per display, named after the class.
    static QString SocketPath(std::string_view windowClass);

private:
    bool Listen();
    void Serve();

    std::string windowClass_;
    QString path_;
    Restore restore_;
    std::unique_ptr<QLocalServer> server_;
};
