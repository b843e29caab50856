#include "SingleInstance.h"

#include "InstanceMessage.h"
#include "PrivateRuntimeFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace {

QString baseName(const QString& programFolder) {
    const QFileInfo info(programFolder);
    const QString canonical = info.canonicalFilePath().isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                                                 : info.canonicalFilePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("qingwu-") + QString::fromLatin1(hash.left(24));
}

// Empty when there is no private folder: the start then runs on its own.
QString inRuntimeFolder(const QString& name) {
    const QString folder = PrivateRuntimeFolder::locate();
    return folder.isEmpty() ? QString() : folder + name;
}

} // namespace

SingleInstance::SingleInstance(const QString& programFolder, QObject* parent)
    : QObject(parent), m_lockPath(inRuntimeFolder(baseName(programFolder) + QStringLiteral(".lock"))),
      m_serverName(inRuntimeFolder(baseName(programFolder) + QStringLiteral(".socket"))), m_lock(m_lockPath) {
    // The lock is held for the whole run, however long: only a dead holder makes it stale.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() {
    m_server.close();
}

bool SingleInstance::claim(const QString& lookUp) {
    if (m_lock.isLocked() || m_lockPath.isEmpty())
        return true;
    if (m_lock.tryLock(0)) {
        listen();
        return true;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return true; // no lock can be written here: run on our own
    // A lock that is not this user's own file was not made by this user's program: never obeyed.
    if (PrivateRuntimeFolder::isOwnEntry(m_lockPath) && askRunningInstance(InstanceMessage::encode(lookUp)))
        return false;
    // The lock names a live process, yet nothing answers on the socket: the holder died and its
    // process id went to another process of the same name, or a start is stuck before it could
    // listen. Either way no window of this folder is coming, so this start takes the lock over.
    if (m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        listen();
    // Even without the lock the start goes on: the user asked for a window.
    return true;
}

void SingleInstance::listen() {
    // A socket file left by a holder that died would make listen() fail.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Without the socket a later start cannot raise the window, yet it still stays away.
    m_server.listen(m_serverName);
}

bool SingleInstance::askRunningInstance(const QByteArray& request) {
    // Only a socket of this user's own is asked; the folder is private, this is its second guard.
    if (QFileInfo::exists(m_serverName) && !PrivateRuntimeFolder::isOwnEntry(m_serverName))
        return false;
    // The holder may be between taking the lock and listening; give it a moment.
    const QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())))) {
            socket.write(request);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            return sent;
        }
        if (socket.error() != QLocalSocket::ServerNotFoundError &&
            socket.error() != QLocalSocket::ConnectionRefusedError)
            return false;
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // The line may have come with the connection, before readyRead was connected.
        readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket* socket) {
    // A start sends one line; anything else is ignored.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > InstanceMessage::kMaxLine)
            socket->disconnectFromServer();
        return;
    }
    const auto lookUp = InstanceMessage::decode(socket->readLine(InstanceMessage::kMaxLine + 1));
    socket->disconnectFromServer();
    if (!lookUp)
        return;
    if (!lookUp->isEmpty())
        emit lookUpRequested(*lookUp);
    bringWindowToFront();
    emit activationRequested();
}

void SingleInstance::bringWindowToFront() {
    if (!m_window)
        return;
    m_window->show();
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->raise();
    m_window->activateWindow();
}
