#include "BrowserPage.h"

#include "LocalPages.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {
// Kinds of report, after the marker: a followed "javascript:" link with its href as written; a
// user's click on any other link with the address it leads to; that click cancelled by the page.
const QLatin1String kJavascriptLink("javascript\x01");
const QLatin1String kUserLink("link\x01");
const QLatin1String kUserLinkCancelled("cancelled\x01");

// Runs once per main-frame document, before the page's own scripts. The click listener sits on
// the window in the capture phase so that no page handler can hide the click from it. Whether a
// "javascript:" link is then followed is only known after the whole dispatch, so that report waits
// for a task. Any other link is reported at once, before the click's default action asks for the
// navigation or the window, and withdrawn afterwards if the page cancelled it; only clicks of the
// user count (isTrusted), never a script's. The console of this world is its own, so a page that
// replaces console.log changes nothing. MARKER is replaced by the page's marker, PROGRAM_SCHEMES by
// the program's link schemes (with their ":", as an array).
const char* const kLinkScript = R"JS(
(function () {
    'use strict';
    var report = console.log.bind(console);
    var marker = 'MARKER';
    var programSchemes = PROGRAM_SCHEMES;
    function watch(event) {
        var target = event.target;
        var link = target && target.closest ? target.closest('a[href], area[href]') : null;
        if (!link) {
            return;
        }
        var href = link.getAttribute('href');
        if (/^[\s\x00-\x20]*javascript:/i.test(href)) {
            if (event.type === 'click') {
                setTimeout(function () {
                    if (!event.defaultPrevented) {
                        report(marker + 'javascript\x01' + href);
                    }
                }, 0);
            }
            return;
        }
        if (!event.isTrusted || link.protocol === 'javascript:') {
            return;
        }
        // A scheme another window of the program shows: this page never goes there itself.
        if (programSchemes.indexOf(link.protocol) >= 0) {
            event.preventDefault();
        }
        report(marker + 'link\x01' + link.href);
        setTimeout(function () {
            if (event.defaultPrevented) {
                report(marker + 'cancelled\x01');
            }
        }, 0);
    }
    window.addEventListener('click', watch, true);
    window.addEventListener('auxclick', watch, true);
})();
)JS";

// The engine reads its flags when it starts, after the application object is made.
void addEngineFlags() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // WebRTC would let page scripts send UDP datagrams that no Content-Security-Policy governs.
    // With this policy and no proxy the engine gathers no candidates at all.
    flags += " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    // Every entry display is a new document. With the script engine's defaults, made for pages
    // that run much script, some 30 left documents piled up between collections: the page
    // process swung by 25 MB from one display to the next and stood some 60 MB higher than our
    // pages, which run a few small scripts, need. A user's own script engine flags stand.
    if (!flags.contains("--js-flags"))
        flags += " --js-flags=--optimize-for-size";
    // The engine's GPU process keeps no shader cache on disk: a cache written through a mapped
    // file ends the program with SIGBUS on a nearly full disk (see also app/main.cpp for Mesa's).
    flags += " --disable-gpu-shader-disk-cache";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}
Q_COREAPP_STARTUP_FUNCTION(addEngineFlags)

QString newMarker() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString marker = QStringLiteral("\x01qingwu-");
    for (const quint32 word : words) {
        marker += QString::number(word, 16);
    }
    return marker + QLatin1Char('\x01');
}
} // namespace

BrowserPage::BrowserPage(QObject* parent) : BrowserPage(QWebEngineProfile::defaultProfile(), parent) {}

BrowserPage::BrowserPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), m_marker(newMarker()) {
    QWebEngineSettings* s = settings();
    // Local pages come through our own scheme, which the engine counts as local like file://, and
    // read no file through it. They may show pictures of the maker's image server: what else they
    // reach of the web is up to each page's Content-Security-Policy, which allows pictures alone.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // Only a click may open a window (which the pane hands to the desktop browser).
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    // Requests that no Content-Security-Policy governs.
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    // A file dropped on the pane would be shown as a file:// page, outside every policy.
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    installLinkScript();
    // A click on the page before is no reason to let the next document go anywhere.
    connect(this, &QWebEnginePage::urlChanged, this, [this] { m_userLink.clear(); });
}

void BrowserPage::setProgramLinkSchemes(const QStringList& schemes) {
    m_programLinkSchemes = schemes;
    // Documents made from now on get the new list.
    installLinkScript();
}

void BrowserPage::installLinkScript() {
    const QString name = QStringLiteral("qingwu-link-watch");
    for (const QWebEngineScript& old : scripts().find(name))
        scripts().remove(old);
    QWebEngineScript script;
    script.setName(name);
    QString source = QString::fromUtf8(kLinkScript);
    // The marker's control characters written as the script's escapes.
    QString marker = m_marker;
    marker.replace(QLatin1Char('\x01'), QLatin1String("\\x01"));
    source.replace(QLatin1String("MARKER"), marker);
    // Scheme names are letters, digits, "+", "-" and "."; nothing else goes into the script.
    QStringList protocols;
    for (const QString& scheme : m_programLinkSchemes) {
        if (!scheme.isEmpty() &&
            QRegularExpression(QStringLiteral("^[a-z][a-z0-9+.-]*$")).match(scheme).hasMatch())
            protocols << QLatin1Char('\'') + scheme + QStringLiteral(":'");
    }
    source.replace(QLatin1String("PROGRAM_SCHEMES"),
                   QLatin1Char('[') + protocols.join(QLatin1Char(',')) + QLatin1Char(']'));
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    scripts().insert(script);
}

bool BrowserPage::takeUserLink(const QUrl& url) {
    const QString scheme = url.scheme();
    if (m_userLink.isEmpty() || url != m_userLink ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    m_userLink.clear();
    return true;
}

bool BrowserPage::showsLocalPage() const {
    const QUrl shown = url();
    const QString scheme = shown.scheme();
    return shown.isEmpty() || LocalPages::isPageUrl(shown) || scheme == QLatin1String("about") ||
           scheme == QLatin1String("data");
}

bool BrowserPage::mayShow(const QUrl& url, NavigationType type) const {
    // The program's own loads, and steps through the history that they made.
    if (type == NavigationTypeTyped || type == NavigationTypeBackForward || type == NavigationTypeReload) {
        return true;
    }
    // A local page may lead to another, which the scheme serves only from the program's folders.
    // A web page that the program showed is left to the window that showed it.
    return LocalPages::isPageUrl(url) || !showsLocalPage();
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isMainFrame && !mayShow(url, type)) {
        emit navigationRefused(url);
        if (takeUserLink(url)) {
            emit webLinkClicked(url);
        }
        return false;
    }
    if (type != NavigationTypeRedirect) {
        emit navigationStarting(url);
    }
    return true;
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                           int lineNumber, const QString& sourceId) {
    if (!message.startsWith(m_marker)) {
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
        return;
    }
    const QStringView report = QStringView(message).mid(m_marker.size());
    if (report.startsWith(kJavascriptLink)) {
        emit javascriptLinkFollowed(report.mid(kJavascriptLink.size()).toString());
    } else if (report.startsWith(kUserLink)) {
        const QUrl link(report.mid(kUserLink.size()).toString());
        // The engine never asks about a link to a scheme that this page's profile does not
        // serve, so such a click is known only from here.
        if (m_programLinkSchemes.contains(link.scheme())) {
            emit programLinkClicked(link);
        } else {
            m_userLink = link;
        }
    } else if (report.startsWith(kUserLinkCancelled)) {
        m_userLink.clear();
    }
}
