#include "IdleTimeoutTcpServer.h"

#include <QTcpSocket>
#include <QTimer>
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
    // The timer is the socket's child, so it goes with the connection; any traffic either way
    // starts the wait again.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(m_idleMilliseconds);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
    connect(socket, &QTcpSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
    idle->start();
    addPendingConnection(socket);
}
