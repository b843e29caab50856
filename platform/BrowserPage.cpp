#include "BrowserPage.h"

#include "BrowserLinkBridge.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtDebug>

namespace {
// The script below reaches the bridge under this name.
const char* const kBridgeName = "qingwuLinks";

// Runs once per main-frame document, before the page's own scripts. The click listener sits on
// the window in the capture phase so that no page handler can hide the click from it; whether the
// link is then followed is only known after the whole dispatch, so the report waits for a task.
// Clicks reach it from the page world too, so the page's own handling of the click is untouched.
const char* const kLinkScript = R"JS(
(function () {
    'use strict';
    if (typeof qt === 'undefined' || !qt.webChannelTransport) {
        return;
    }
    var bridge = null;
    var waiting = [];
    new QWebChannel(qt.webChannelTransport, function (channel) {
        bridge = channel.objects.qingwuLinks;
        waiting.splice(0).forEach(function (href) { bridge.followed(href); });
    });
    function report(href) {
        if (bridge) {
            bridge.followed(href);
        } else {
            waiting.push(href);
        }
    }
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
                report(href);
            }
        }, 0);
    }, true);
})();
)JS";
} // namespace

BrowserPage::BrowserPage(QObject* parent)
    : QWebEnginePage(parent), m_channel(new QWebChannel(this)), m_bridge(new BrowserLinkBridge(this)) {
    m_channel->registerObject(QString::fromLatin1(kBridgeName), m_bridge);
    setWebChannel(m_channel, QWebEngineScript::ApplicationWorld);
    // Queued, so that the report reaches its receivers outside the channel's message handling.
    connect(m_bridge, &BrowserLinkBridge::javascriptLinkFollowed, this, &BrowserPage::javascriptLinkFollowed,
            Qt::QueuedConnection);
    installLinkScript();
}

void BrowserPage::installLinkScript() {
    // The channel's client library is compiled into Qt WebChannel as a resource.
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!library.open(QIODevice::ReadOnly)) {
        qWarning("BrowserPage: qwebchannel.js is missing; javascript: links will not be reported");
        return;
    }
    QWebEngineScript script;
    script.setName(QStringLiteral("qingwu-link-watch"));
    script.setSourceCode(QString::fromUtf8(library.readAll()) + QString::fromUtf8(kLinkScript));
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
