#include "platform/ui/qt/running_copy.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>

#include <unistd.h>

#include <memory>

#include "platform/ui/qt/conversions.h"

namespace {

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;
// A title and a path of the system's longest, every byte percent-encoded.
constexpr qsizetype kMaxRequest = 16 * 1024;
constexpr qsizetype kMaxPath = 4096;
constexpr char kOpen[] = "open\t";

QString Safe(const QString& text) {
    QString out;
    for (QChar c : text) out += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : (c == u'.' || c == u'-' ? c : u'_');
    return out.left(40);
}

// Only an absolute path of a length a file can have; anything else opens nothing.
std::string PathToOpen(const QByteArray& encoded) {
    const QByteArray path = QByteArray::fromPercentEncoding(encoded);
    if (!path.startsWith('/') || path.size() > kMaxPath || path.contains('\0')) return {};
    return path.toStdString();
}

}  // namespace

QString RunningCopyLink::SocketPath(std::string_view windowClass) {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) display = QGuiApplication::platformName();
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::tempPath();
    const QString name =
        QStringLiteral("tanzuri-%1-%2-%3").arg(Safe(ToQString(windowClass))).arg(getuid()).arg(Safe(display));
    return QDir(folder).filePath(name);
}

RunningCopyLink::RunningCopyLink(std::string_view windowClass, Restore restore)
    : windowClass_(windowClass), path_(SocketPath(windowClass)), restore_(std::move(restore)) {}

bool RunningCopyLink::AskRunningCopy(std::string_view fileToOpen) {
    if (server_ && server_->isListening()) return false;  // we are the first copy
    for (int attempt = 0; attempt < 2; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(path_);
        if (socket.waitForConnected(kConnectMs)) {
            if (!fileToOpen.empty())
                socket.write(kOpen + QByteArray(fileToOpen.data(), qsizetype(fileToOpen.size())).toPercentEncoding() +
                             '\n');
            socket.write(QByteArray::fromStdString(windowClass_) + '\n');
            socket.flush();
            // A copy that is busy and never answers still runs: this one gives way.
            if (!socket.waitForReadyRead(kAnswerMs)) return true;
            while (!socket.canReadLine() && socket.waitForReadyRead(kAnswerMs)) {
            }
            return socket.readLine(16).trimmed() == "1";
        }
        if (Listen()) return false;
        // Another copy started listening at the same moment; ask it.
    }
    return false;
}

bool RunningCopyLink::Listen() {
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
        // A socket left by a copy that crashed: nobody answered on it.
        QLocalSocket probe;
        probe.connectToServer(path_);
        if (probe.waitForConnected(kConnectMs)) return false;
        QLocalServer::removeServer(path_);
        if (!server_->listen(path_)) return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] { Serve(); });
    return true;
}

void RunningCopyLink::Serve() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto fileToOpen = std::make_shared<std::string>();  // the request's open line, until its class comes
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, fileToOpen] {
            if (socket->bytesAvailable() > kMaxRequest) {
                socket->abort();
                return;
            }
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().chopped(1);
                if (line.startsWith(kOpen)) {
                    *fileToOpen = PathToOpen(line.mid(qsizetype(sizeof kOpen - 1)));
                    continue;
                }
                const bool found = line.toStdString() == windowClass_;
                if (found && restore_) restore_(*fileToOpen);
                socket->write(found ? "1\n" : "0\n");
                socket->flush();
                socket->disconnectFromServer();
                return;
            }
        });
    }
}
