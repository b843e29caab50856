#include "IdleTimeoutTcpServer.h"

#include "IdleDrop.h"

#include <QTcpSocket>
#include <memory>

IdleTimeoutTcpServer::IdleTimeoutTcpServer(int idleMilliseconds, QObject* parent)
    : QTcpServer(parent), m_idleMilliseconds(idleMilliseconds) {}

void IdleTimeoutTcpServer::incomingConnection(qintptr socketDescriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // Connected before the HTTP server's own reader, so that a request too large is cut off
    // before the server buffers it. The add-on answers GET and HEAD only: no request it serves
    // has a body, and its headers fit in a few hundred bytes. The count starts again with
    // each answer written; a request that never ends (a body of a gigabyte announced, a header
    // without end, a chunked body) is dropped once it passes the bound. The socket reads no
    // more than the bound ahead from the system either.
    socket->setReadBufferSize(kMaxRequestBytes);
    auto received = std::make_shared<qint64>(0);
    connect(socket, &QTcpSocket::readyRead, socket, [socket, received] {
        *received += socket->bytesAvailable();
        if (*received > kMaxRequestBytes)
            socket->abort();
    });
    connect(socket, &QTcpSocket::bytesWritten, socket, [received] { *received = 0; });
    IdleDrop::arm(socket, m_idleMilliseconds);
    addPendingConnection(socket);
}
