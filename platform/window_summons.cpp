#include "platform/window_summons.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// What a second start sends: one line, so that nothing else that finds the
// socket is taken for a call.
constexpr char kCall[] = "GARAGIONA apri\n";
constexpr int kWaitMs = 1000;

// The socket in the user's own runtime folder (XDG_RUNTIME_DIR, 0700), named
// after the lock file's path: one for each folder of the user's files. Empty
// without a runtime folder.
QString SocketPath(const QString& lockPath) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return {};
    }
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(lockPath).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return runtime + QStringLiteral("/garagiona-") + QString::fromLatin1(hash) +
           QStringLiteral(".socket");
}

} // namespace

WindowSummons::WindowSummons(const QString& lockPath, QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this)) {
    const QString path = SocketPath(lockPath);
    if (path.isEmpty()) {
        return;
    }
    // This program holds the lock: a socket there is one a program that
    // ended left behind.
    QLocalServer::removeServer(path);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(path)) {
        connect(m_server, &QLocalServer::newConnection, this, &WindowSummons::OnConnection);
    }
}

WindowSummons::~WindowSummons() = default;

bool WindowSummons::Listening() const {
    return m_server->isListening();
}

void WindowSummons::OnConnection() {
    while (QLocalSocket* caller = m_server->nextPendingConnection()) {
        connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        const auto read = [this, caller] {
            if (!caller->canReadLine()) {
                return;
            }
            if (caller->readLine() == kCall) {
                Q_EMIT summoned();
            }
            caller->disconnectFromServer();
        };
        connect(caller, &QLocalSocket::readyRead, this, read);
        read();
    }
}

bool SummonRunningWindow(const QString& lockPath) {
    const QString path = SocketPath(lockPath);
    if (path.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kWaitMs)) {
        return false;
    }
    socket.write(kCall);
    const bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return sent;
}
