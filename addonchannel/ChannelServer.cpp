#include "ChannelServer.h"

#include "ChannelProtocol.h"
#include "IdleDrop.h"
#include "PrivateRuntimeFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include <memory>

namespace {

// Whether something answers at `path` within a moment: a live add-on, not a stale file.
bool somethingAnswers(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(500);
}

} // namespace

ChannelServer::ChannelServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this)) {
    // Only this user may connect; the folder is the user's own as well.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &ChannelServer::onNewConnection);
}

ChannelServer::~ChannelServer() {
    m_server->close();
}

bool ChannelServer::listen(const QString& socketPath, QString* error, int idleMilliseconds) {
    m_idleMilliseconds = idleMilliseconds;
    const QString folder = QFileInfo(socketPath).absolutePath();
    if (!PrivateRuntimeFolder::isPrivateFolder(folder)) {
        *error = QStringLiteral("%1 is not a private folder of this user").arg(folder);
        return false;
    }
    // The toolkit puts a socket with restricted access in place by renaming it over whatever
    // stands there, so a live add-on's socket is looked for first.
    if (QFileInfo::exists(socketPath) || QFileInfo(socketPath).isSymLink()) {
        if (somethingAnswers(socketPath)) {
            *error = QStringLiteral("another add-on already answers at %1").arg(socketPath);
            return false;
        }
        // A file left by an add-on that ended without removing it. Only our own entry in our
        // own private folder is ever removed.
        if (!PrivateRuntimeFolder::isOwnEntry(socketPath) || !QFile::remove(socketPath)) {
            *error = QStringLiteral("%1 is in the way and cannot be removed").arg(socketPath);
            return false;
        }
    }
    if (!m_server->listen(socketPath)) {
        *error = m_server->errorString();
        return false;
    }
    return true;
}

void ChannelServer::onNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The system reads no more than the bound ahead either.
        socket->setReadBufferSize(ChannelProtocol::kMaxRequestBytes);
        auto state = std::make_shared<Connection>();
        connect(socket, &QLocalSocket::readyRead, socket,
                [this, socket, state] { serve(socket, state.get()); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        IdleDrop::arm(socket, m_idleMilliseconds);
    }
}

void ChannelServer::serve(QLocalSocket* socket, Connection* connection) {
    // One answer per connection; nothing more is read from it.
    if (connection->answered) {
        socket->readAll();
        return;
    }
    // Read only up to the bound: a request that passes it is refused without being kept.
    const qint64 room = ChannelProtocol::kMaxRequestBytes - connection->received.size();
    connection->received += socket->read(std::max<qint64>(room, 1));
    QByteArray path;
    switch (ChannelProtocol::decodeRequest(connection->received, &path)) {
    case ChannelProtocol::Decoded::Incomplete:
        return;
    case ChannelProtocol::Decoded::Invalid:
        connection->received.clear();
        socket->abort();
        return;
    case ChannelProtocol::Decoded::Complete:
        break;
    }
    connection->received.clear();
    connection->answered = true;
    socket->write(ChannelProtocol::encodeAnswer(m_handler(path)));
    // Sends what it holds before it closes.
    socket->disconnectFromServer();
}
