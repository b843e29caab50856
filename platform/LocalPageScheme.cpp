#include "LocalPageScheme.h"

#include "LocalPages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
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
    // Local: a web page may neither load from it nor navigate to it. Local access: its own pages
    // may still use their style sheets, scripts and pictures.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}
Q_COREAPP_STARTUP_FUNCTION(registerPageScheme)
} // namespace

LocalPageScheme::LocalPageScheme(QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), m_programFolder(QCoreApplication::applicationDirPath()) {}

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
    const std::optional<LocalPages::ServedFile> served =
        LocalPages::servedFile(job->requestUrl(), QStringList{m_programFolder, m_writableFolder});
    // The type goes by the name the address gives, which is what the page asked for; the file a
    // link leads to must be of a known type too, so that no link makes a settings file a picture.
    const QByteArray type = served ? LocalPages::contentType(served->path) : QByteArray();
    if (job->requestMethod() != "GET" || type.isEmpty() || LocalPages::contentType(served->file).isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    QFile file(served->file);
    if (!file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QByteArray content = file.readAll();
    if (type.startsWith("text/html")) {
        content = LocalPages::withPolicy(content, LocalPages::policy(served->path, m_pictureSources));
    }
    // The job owns the reply; the engine reads it after this call.
    auto* reply = new QBuffer(job);
    reply->setData(content);
    job->reply(type, reply);
}
