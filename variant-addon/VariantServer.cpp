#include "VariantServer.h"

#include "VariantSite.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>

namespace {
const char kNotFound[] =
    "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>404</title>"
    "</head><body><p>没有这一页。<a href=\"/index.htm\">异体字字典首页</a></p></body></html>\n";
}

VariantServer::VariantServer(const VariantSite* site, QObject* parent)
    : QAbstractHttpServer(parent), m_site(site) {}

bool VariantServer::listenOnLoopback(quint16 port, QString* error) {
    auto* server = new QTcpServer(this);
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), port)) {
        *error = server->errorString();
        delete server;
        return false;
    }
    bind(server);
    return true;
}

bool VariantServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QHttpServerResponder responder = makeResponder(request, socket);
    if (request.method() != QHttpServerRequest::Method::Get) {
        responder.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    // The path as sent, percent-encoding kept: an encoded dot or slash is never a page.
    const QString path = request.url().path(QUrl::FullyEncoded);
    if (const auto page = m_site->page(path)) {
        responder.write(page->body, page->mimeType);
        return true;
    }
    responder.write(QByteArray(kNotFound), QByteArrayLiteral("text/html; charset=utf-8"),
                    QHttpServerResponder::StatusCode::NotFound);
    return true;
}

void VariantServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
