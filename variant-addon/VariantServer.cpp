#include "VariantServer.h"

#include "AddOnIdentity.h"
#include "IdleTimeoutTcpServer.h"
#include "VariantAddOn.h"
#include "VariantSite.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

using Status = QHttpServerResponder::StatusCode;

const char kHtml[] = "text/html; charset=utf-8";
const char kNotFound[] =
    "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>404</title>"
    "</head><body><p>没有这一页。<a href=\"/index.htm\">异体字字典首页</a></p></body></html>\n";

struct Answer {
    Status status = Status::Ok;
    QByteArray body;
    QByteArray mimeType = "application/x-empty";
    bool noStore = false;
};

// Whether the client asked to close the connection after this answer: "close" among the
// comma-separated tokens of its Connection header.
bool wantsClose(const QHttpServerRequest& request) {
    for (const QByteArray& token : request.value(QByteArrayLiteral("Connection")).split(',')) {
        if (token.trimmed().compare(QByteArrayLiteral("close"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool hasOwnHost(const QHttpServerRequest& request) {
    return request.value(QByteArrayLiteral("Host"))
               .compare(VariantAddOn::hostHeader(), Qt::CaseInsensitive) == 0;
}

} // namespace

VariantServer::VariantServer(const VariantSite* site, QByteArray secret, QObject* parent)
    : QAbstractHttpServer(parent), m_site(site), m_secret(std::move(secret)) {}

bool VariantServer::listenOnLoopback(quint16 port, QString* error, int idleMilliseconds) {
    auto* server = new IdleTimeoutTcpServer(idleMilliseconds, this);
    if (!server->listen(QHostAddress(QHostAddress::LocalHost), port)) {
        *error = server->errorString();
        delete server;
        return false;
    }
    bind(server);
    return true;
}

bool VariantServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    const QHttpServerRequest::Method method = request.method();
    const bool head = method == QHttpServerRequest::Method::Head;
    Answer answer;
    if (!hasOwnHost(request)) {
        answer.status = Status::MisdirectedRequest;
    } else if (method != QHttpServerRequest::Method::Get && !head) {
        answer.status = Status::MethodNotAllowed;
    } else if (request.url().path() == QLatin1String(AddOnIdentity::kPath)) {
        const QByteArray nonce =
            request.query().queryItemValue(QLatin1String(AddOnIdentity::kNonceKey)).toLatin1();
        if (AddOnIdentity::isNonce(nonce)) {
            answer.body = AddOnIdentity::proof(m_secret, nonce);
            answer.mimeType = "text/plain";
            answer.noStore = true;
        } else {
            answer.status = Status::BadRequest;
        }
    } else if (const auto page = m_site->page(request.url().path(QUrl::FullyEncoded))) {
        // The path as sent, percent-encoding kept: an encoded dot or slash is never a page.
        answer.body = page->body;
        answer.mimeType = page->mimeType;
    } else {
        answer.status = Status::NotFound;
        answer.body = kNotFound;
        answer.mimeType = kHtml;
    }

    const bool close = wantsClose(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(answer.status);
    responder.writeHeader(QByteArrayLiteral("Content-Type"), answer.mimeType);
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(answer.body.size()));
    if (answer.status == Status::MethodNotAllowed)
        responder.writeHeader(QByteArrayLiteral("Allow"), QByteArrayLiteral("GET, HEAD"));
    if (answer.noStore)
        responder.writeHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    if (close)
        responder.writeHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    // The first call ends the headers, also when there is no body to follow.
    responder.writeBody(head ? QByteArray() : answer.body);
    // The socket sends what it holds before it closes.
    if (close)
        socket->disconnectFromHost();
    return true;
}

void VariantServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(Status::NotFound);
}
