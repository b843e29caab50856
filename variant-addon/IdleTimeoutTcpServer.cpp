#include "IdleTimeoutTcpServer.h"

#include <QTcpSocket>
#include <QTimer>

IdleTimeoutTcpServer::IdleTimeoutTcpServer(int idleMilliseconds, QObject* parent)
    : QTcpServer(parent), m_idleMilliseconds(idleMilliseconds) {}

void IdleTimeoutTcpServer::incomingConnection(qintptr socketDescriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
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
