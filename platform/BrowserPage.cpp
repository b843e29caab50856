#include "BrowserPage.h"

#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace {
// Starts every report of a followed link in the console; the href follows it.
const QLatin1String kLinkMarker("\x01qingwu-javascript-link\x01");

// Runs once per main-frame document, before the page's own scripts. The click listener sits on
// the window in the capture phase so that no page handler can hide the click from it; whether the
// link is then followed is only known after the whole dispatch, so the report waits for a task.
// Clicks reach it from the page world too, so the page's own handling of the click is untouched.
// The console of this world is its own, so a page that replaces console.log changes nothing.
const char* const kLinkScript = R"JS(
(function () {
    'use strict';
    var report = console.log.bind(console);
    window.addEventListener('click', function (event) {
        var target = event.target;
        var link = target && target.closest ? target.closest('a[href], area[href]') : null;
        if (!link) {
            return;
        }
        var href = link.getAttribute('href');
        if (!/^[\s\x00-\x20]*javascript:/i.test(href)) {
            return;
        }
        setTimeout(function () {
            if (!event.defaultPrevented) {
                report('\x01qingwu-javascript-link\x01' + href);
            }
        }, 0);
    }, true);
})();
)JS";
} // namespace

BrowserPage::BrowserPage(QObject* parent) : QWebEnginePage(parent) {
    QWebEngineSettings* s = settings();
    // Local pages come through our own scheme; a file:// page, should one ever be shown, must
    // not read other files through scripts, nor reach remote addresses.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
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
}

void BrowserPage::installLinkScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("qingwu-link-watch"));
    script.setSourceCode(QString::fromUtf8(kLinkScript));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    scripts().insert(script);
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    Q_UNUSED(isMainFrame);
    if (type != NavigationTypeRedirect) {
        emit navigationStarting(url);
    }
    return true;
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                           int lineNumber, const QString& sourceId) {
    if (message.startsWith(kLinkMarker)) {
        emit javascriptLinkFollowed(message.mid(kLinkMarker.size()));
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceId);
}
