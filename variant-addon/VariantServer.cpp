/*
 * Answers HTTP requests on the loopback address. It checks the Host header and the method, asks
 * SiteAnswers for the page, and writes the status, headers and body itself. listenOnLoopback must
 * succeed before any request can arrive; it binds a listener that takes an idle timeout and is
 * parented to the server. Each request is answered in full inside handleRequest, and the toolkit
 * is told that every request was handled.
 */
#include "VariantServer.h"

#include "AddOnIdentity.h"
#include "IdleTimeoutTcpServer.h"
#include "VariantAddOn.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

using Status = QHttpServerResponder::StatusCode;

// Whether the client asked to close the connection after this answer: "close" among the
// comma-separated tokens of its Connection header.
bool wantsClose(const QHttpServerRequest& request) {
    // A header "keep-alive, Close" splits into two tokens; the second one, trimmed and compared
    // without regard to case, matches.
    for (const QByteArray& token : request.value(QByteArrayLiteral("Connection")).split(',')) {
        if (token.trimmed().compare(QByteArrayLiteral("close"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Host names ignore case, so this comparison ignores case too.
bool hasOwnHost(const QHttpServerRequest& request) {
    return request.value(QByteArrayLiteral("Host"))
               .compare(VariantAddOn::hostHeader(), Qt::CaseInsensitive) == 0;
}

} // namespace

VariantServer::VariantServer(const VariantSite* site, QByteArray secret, QObject* parent)
    : QAbstractHttpServer(parent), m_answers(site, std::move(secret)) {}

bool VariantServer::listenOnLoopback(quint16 port, QString* error, int idleMilliseconds) {
    auto* server = new IdleTimeoutTcpServer(idleMilliseconds, this);
    // When listening fails, the listener is deleted at once rather than left behind as a child of
    // the server.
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
    // The refusal branches set only the status, so the 421 and 405 answers are sent with this type
    // and whatever body the default answer holds.
    ChannelAnswer answer;
    answer.mimeType = "application/x-empty";
    if (!hasOwnHost(request)) {
        answer.status = int(Status::MisdirectedRequest);
    } else if (method != QHttpServerRequest::Method::Get && !head) {
        answer.status = int(Status::MethodNotAllowed);
    } else {
        // The path is passed on still percent-encoded, so SiteAnswers sees it exactly as the
        // client wrote it.
        answer = m_answers.answer(request.url().path(QUrl::FullyEncoded).toLatin1(), request.query());
    }
    // The identity proof is made afresh for each challenge; nothing may keep it.
    const bool noStore = request.url().path(QUrl::FullyEncoded) == QLatin1String(AddOnIdentity::kPath);

    const bool close = wantsClose(request);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(Status(answer.status));
    responder.writeHeader(QByteArrayLiteral("Content-Type"), answer.mimeType);
    // Content-Length gives the full body size even for HEAD, whose body is then left out below.
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(answer.body.size()));
    if (answer.status == int(Status::MethodNotAllowed))
        responder.writeHeader(QByteArrayLiteral("Allow"), QByteArrayLiteral("GET, HEAD"));
    if (noStore)
        responder.writeHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    if (close)
        responder.writeHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    // The first call ends the headers, also when there is no body to follow.
    responder.writeBody(head ? QByteArray() : answer.body);
    // The socket sends what it holds before it closes.
    if (close)
        socket->disconnectFromHost();
    // This returns true for every request, refused ones included.
    return true;
}

void VariantServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(Status::NotFound);
}
