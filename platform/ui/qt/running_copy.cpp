#include "platform/ui/qt/running_copy.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>

#include <unistd.h>

#include "platform/ui/qt/qt_convert.h"

namespace {

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;
constexpr qsizetype kMaxRequest = 4096;

QString Safe(const QString& text) {
    QString out;
    for (QChar c : text) out += c.isLetterOrNumber() && c.unicode() < 0x80 ? c : (c == u'.' || c == u'-' ? c : u'_');
    return out.left(40);
}

}  // namespace

QString RunningCopyLink::SocketPath(std::string_view className) {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) display = QGuiApplication::platformName();
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::tempPath();
    const QString name =
        QStringLiteral("tanzuri-%1-%2-%3").arg(Safe(ToQString(className))).arg(getuid()).arg(Safe(display));
    return QDir(folder).filePath(name);
}

RunningCopyLink::RunningCopyLink(std::string_view className, Restore restore)
    : path_(SocketPath(className)), restore_(std::move(restore)) {}

bool RunningCopyLink::AskRunningCopy(std::string_view title) {
    if (server_ && server_->isListening()) return false;  // we are the first copy
    for (int attempt = 0; attempt < 2; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(path_);
        if (socket.waitForConnected(kConnectMs)) {
            socket.write(QByteArray(title.data(), qsizetype(title.size())) + '\n');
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
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest) socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kMaxRequest).chopped(1);
            const bool found = restore_ && restore_(line.toStdString());
            socket->write(found ? "1\n" : "0\n");
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}
