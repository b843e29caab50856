#include "LocalPageScheme.h"

#include "LocalPages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {
// The engine takes new schemes only before it starts, which a page made later cannot ensure.
void registerPageScheme() {
    QWebEngineUrlScheme scheme(LocalPages::scheme);
    // A host makes page addresses hierarchical, so relative links resolve, and lets the policy
    // name folders. Not a secure scheme: pictures from an http server would count as mixed content.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    QWebEngineUrlScheme::registerScheme(scheme);
}
Q_COREAPP_STARTUP_FUNCTION(registerPageScheme)
} // namespace

LocalPageScheme::LocalPageScheme(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

LocalPageScheme* LocalPageScheme::of(QWebEngineProfile* profile) {
    const QByteArray name(LocalPages::scheme);
    auto* handler = qobject_cast<LocalPageScheme*>(
        const_cast<QWebEngineUrlSchemeHandler*>(profile->urlSchemeHandler(name)));
    if (!handler) {
        handler = new LocalPageScheme(profile);
        profile->installUrlSchemeHandler(name, handler);
    }
    return handler;
}

void LocalPageScheme::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    const QString path = url.path(QUrl::FullyDecoded);
    const QByteArray type = LocalPages::contentType(path);
    const QFileInfo info(path);
    if (job->requestMethod() != "GET" || url.host() != QLatin1String(LocalPages::host) || type.isEmpty() ||
        !info.isAbsolute() || !info.isFile()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QByteArray content = file.readAll();
    if (type.startsWith("text/html")) {
        content = LocalPages::withPolicy(content, LocalPages::policy(path, m_pictureSources));
    }
    // The job owns the reply; the engine reads it after this call.
    auto* reply = new QBuffer(job);
    reply->setData(content);
    job->reply(type, reply);
}
