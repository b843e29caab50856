#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

// The page behind a BrowserPane. It reports every navigation before the engine starts it, and
// every followed "javascript:" link, which Chromium runs inside the page without any navigation
// request: a small script injected into each main-frame document, in a world of its own that the
// page's scripts cannot reach, watches clicks on such links and reports their href as a console
// message with a marker. A page could write such a message itself, but that tells the program no
// more than clicking a link of its own would.
//
// What pages may do is narrowed here too: no script opens a window without a click, no local page
// reads local files through file://, and nothing is fetched ahead or pinged; the policy of each
// local page (LocalPages) does the rest.
//
// Threading and lifetime: user-interface thread only; the page uses the default profile, which
// outlives it.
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
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;

private:
    void installLinkScript();
};
