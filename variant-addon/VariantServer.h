#pragma once

#include "SiteAnswers.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHostAddress>

class VariantSite;

// Serves the add-on's answers (SiteAnswers) over HTTP on 127.0.0.1 only, for a user who runs the
// add-on alone with a browser; the program itself asks over its channel (ChannelServer). The
// toolkit parses every request; this class only answers:
// - a request whose Host is not the add-on's own address (a web page that had its name
//   rebound to 127.0.0.1) is refused with 421;
// - GET and HEAD give a page, 404 for a path that is no page, and the identity proof at
//   AddOnIdentity::kPath; HEAD sends the same headers without the body;
// - any other method gets 405;
// - a client that asks with "Connection: close" is disconnected once the answer has gone out,
//   and a connection that stays idle for kIdleMilliseconds is dropped.
// Lifetime: the site must outlive the server. Threading: the thread that created it.
class VariantServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    static constexpr int kIdleMilliseconds = 10000;

    // `secret` is the user's add-on secret (AddOnIdentity); the server proves it holds it.
    VariantServer(const VariantSite* site, QByteArray secret, QObject* parent = nullptr);

    // Listens on 127.0.0.1 at `port`; false with the reason when the port cannot be had.
    bool listenOnLoopback(quint16 port, QString* error, int idleMilliseconds = kIdleMilliseconds);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    SiteAnswers m_answers;
};
