#pragma once

#include "ChannelAnswer.h"

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

// The add-on's end of the channel: a local socket that only its own user may connect to, which
// answers each connection's one request (ChannelProtocol) through a handler and then closes it.
// A request longer than the protocol's bound, or malformed, is dropped before more of it is
// read; a connection idle for the given time is dropped too, so that clients left open cannot
// use up the add-on's handles.
// Lifetime: the socket file is removed when the server is destroyed. Threading: the thread that
// created it.
class ChannelServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdleMilliseconds = 10000;

    // Gets the request's path as sent (percent-encoding kept, query included).
    using Handler = std::function<ChannelAnswer(const QByteArray& path)>;

    explicit ChannelServer(Handler handler, QObject* parent = nullptr);
    ~ChannelServer() override;

    // Listens at `socketPath`, which must lie in a private folder of this user. A socket file
    // left there by an add-on that has ended is replaced; one that still answers is not, and
    // false comes back with the reason, as for any other failure.
    bool listen(const QString& socketPath, QString* error, int idleMilliseconds = kIdleMilliseconds);

private:
    // What one connection has sent so far.
    struct Connection {
        QByteArray received;
        bool answered = false;
    };

    void onNewConnection();
    void serve(QLocalSocket* socket, Connection* connection);

    Handler m_handler;
    QLocalServer* m_server;
    int m_idleMilliseconds = kIdleMilliseconds;
};
