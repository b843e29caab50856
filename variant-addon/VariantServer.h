#pragma once

#include <QAbstractHttpServer>
#include <QHostAddress>

class VariantSite;

// Serves a VariantSite over HTTP on the loopback address only. The toolkit parses every request;
// this class only answers: a page for GET, 404 for a path that is no page, 405 for any other
// method.
// Lifetime: the site must outlive the server. Threading: the thread that created it.
class VariantServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit VariantServer(const VariantSite* site, QObject* parent = nullptr);

    // Listens on 127.0.0.1 at `port`; false with the reason when the port cannot be had.
    bool listenOnLoopback(quint16 port, QString* error);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    const VariantSite* m_site;
};
