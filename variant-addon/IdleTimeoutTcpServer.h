#pragma once

#include <QTcpServer>

// A TCP server whose connections are dropped once nothing has been read from them or written
// to them for a while, so that connections left open by clients cannot use up the process's
// file handles, and once a request passes kMaxRequestBytes, so that none can use up its memory.
// The HTTP server bound to it takes the connections as usual.
// Threading: the thread that created it.
class IdleTimeoutTcpServer : public QTcpServer {
    Q_OBJECT
public:
    // What one request may send, headers and body, before its answer.
    static constexpr qint64 kMaxRequestBytes = 8 * 1024;

    explicit IdleTimeoutTcpServer(int idleMilliseconds, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    int m_idleMilliseconds;
};
