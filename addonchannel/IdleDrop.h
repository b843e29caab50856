#pragma once

#include <QTimer>

// Drops a connection once nothing has been read from it or written to it for `milliseconds`, so
// that connections left open by clients cannot use up a server's file handles. Works for the
// add-on's TCP and local sockets alike. The timer is the socket's child, so it goes with the
// connection; traffic either way starts the wait again.
// Threading: the socket's thread.
namespace IdleDrop {

template <typename Socket> void arm(Socket* socket, int milliseconds) {
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(milliseconds);
    QObject::connect(idle, &QTimer::timeout, socket, &Socket::abort);
    QObject::connect(socket, &Socket::readyRead, idle, qOverload<>(&QTimer::start));
    QObject::connect(socket, &Socket::bytesWritten, idle, qOverload<>(&QTimer::start));
    idle->start();
}

} // namespace IdleDrop
