#include "AddOnScheme.h"

#include "ChannelPlace.h"
#include "ChannelRequest.h"
#include "VariantAddOn.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
// The engine takes new schemes only before it starts, which a window made later cannot ensure.
void registerAddOnScheme() {
    QWebEngineUrlScheme scheme(VariantAddOn::kScheme);
    // A host makes addresses hierarchical, so the add-on's relative and root links resolve.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    QWebEngineUrlScheme::registerScheme(scheme);
}
Q_COREAPP_STARTUP_FUNCTION(registerAddOnScheme)
} // namespace

AddOnScheme::AddOnScheme(std::function<bool()> mayAsk, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_mayAsk(std::move(mayAsk)) {}

AddOnScheme* AddOnScheme::install(QWebEngineProfile* profile, std::function<bool()> mayAsk) {
    auto* handler = new AddOnScheme(std::move(mayAsk), profile);
    profile->installUrlSchemeHandler(VariantAddOn::kScheme, handler);
    return handler;
}

QByteArray AddOnScheme::channelPath(const QUrl& url) {
    if (!VariantAddOn::isOnSite(url))
        return QByteArray();
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return path;
}

void AddOnScheme::requestStarted(QWebEngineUrlRequestJob* job) {
    const QByteArray path = channelPath(job->requestUrl());
    if (job->requestMethod() != "GET" || path.isEmpty() || !m_mayAsk()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QString why;
    const QString socketPath = ChannelPlace::socketPath(&why);
    if (socketPath.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestFailed);
        return;
    }
    // The request is the job's child: a job the engine drops takes its connection with it.
    auto* request = new ChannelRequest(socketPath, path, job);
    connect(request, &ChannelRequest::finished, job, [job, request] {
        if (request->outcome() != ChannelRequest::Outcome::Answered) {
            job->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        const ChannelAnswer& answer = request->answer();
        // A page that is not there comes with a page of its own, which is shown as a browser
        // shows a server's 404 page.
        if (answer.status != 200 && answer.body.isEmpty()) {
            job->fail(answer.status == 404 ? QWebEngineUrlRequestJob::UrlNotFound
                                           : QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        // The job owns the reply; the engine reads it after this call. The engine reads the
        // charset from a type written without spaces.
        auto* reply = new QBuffer(job);
        reply->setData(answer.body);
        job->reply(QByteArray(answer.mimeType).replace(' ', QByteArray()), reply);
    });
    request->start();
}
