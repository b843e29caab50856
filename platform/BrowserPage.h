#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

class BrowserLinkBridge;
class QWebChannel;

// The page behind a BrowserPane. It reports every navigation before the engine starts it, and
// every followed "javascript:" link, which Chromium runs inside the page without any navigation
// request: a script injected into each main-frame document, in a world of its own that the page's
// scripts cannot reach, watches clicks on such links and reports their href through QWebChannel.
//
// Threading and lifetime: user-interface thread only; the page owns its channel and bridge and
// uses the default profile, which outlives it.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit BrowserPage(QObject* parent = nullptr);

signals:
    // Raised synchronously from inside the engine's navigation check, for the main frame and for
    // sub-frames, for every kind of navigation except server redirects. The navigation always
    // goes ahead. Receivers must not start another load on this page before returning.
    void navigationStarting(const QUrl& url);

    // Raised some time after the click, once the page's own click handlers have run and left the
    // default action alone; href is the link's attribute as written.
    void javascriptLinkFollowed(const QString& href);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void installLinkScript();

    QWebChannel* m_channel;
    BrowserLinkBridge* m_bridge;
};
