#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>

// The page behind a BrowserPane. It reports every navigation before the engine starts it, and
// every followed "javascript:" link, which Chromium runs inside the page without any navigation
// request: a small script injected into each main-frame document, in a world of its own that the
// page's scripts cannot reach, watches clicks on links and reports them as console messages that
// start with a marker made afresh for each page object. The page's own scripts never see the
// marker, so they cannot write such a message themselves.
//
// What pages may do is narrowed here too. While a local page (or one shown from HTML) is on show,
// the main frame moves only where the program sends it, through its history, or to another local
// page: a script, a refresh or a link cannot take it to the web. A web link the user really
// clicked (with the mouse or the keyboard, not a script's click) is handed out instead, and only
// such a link may open a window. No local page reads local files through file://, nothing is
// fetched ahead or pinged, and page scripts get no UDP through WebRTC; the policy of each local
// page (LocalPages) does the rest. The script engine of every page runs with its memory-saving
// flag, since each entry display is a new document.
//
// Threading and lifetime: user-interface thread only; the page uses the default profile, or the
// one it is given, which must outlive it.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit BrowserPage(QObject* parent = nullptr);
    BrowserPage(QWebEngineProfile* profile, QObject* parent);

    // Schemes of the program's own that another window shows (the variant add-on's site): a link
    // to one of them is never followed here, and a click on it is handed out. Applies to
    // documents loaded afterwards.
    void setProgramLinkSchemes(const QStringList& schemes);

    // True, once, when `url` is where the link that the user clicked last leads, and the click
    // was not cancelled by the page; only http and https links count.
    bool takeUserLink(const QUrl& url);

signals:
    // Raised synchronously from inside the engine's navigation check, for the main frame and for
    // sub-frames, for every navigation that goes ahead except server redirects. Receivers must
    // not start another load on this page before returning.
    void navigationStarting(const QUrl& url);

    // Raised some time after the click, once the page's own click handlers have run and left the
    // default action alone; href is the link's attribute as written.
    void javascriptLinkFollowed(const QString& href);

    // A main-frame navigation that the page did not let happen.
    void navigationRefused(const QUrl& url);
    // The user clicked a link to a web address, which the page was not let go to; raised after
    // navigationRefused.
    void webLinkClicked(const QUrl& url);
    // The user clicked a link to one of the program's link schemes (not a script's click);
    // raised from inside the engine's console handling.
    void programLinkClicked(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;

private:
    void installLinkScript();
    bool showsLocalPage() const;
    bool mayShow(const QUrl& url, NavigationType type) const;

    const QString m_marker;
    QUrl m_userLink;
    QStringList m_programLinkSchemes;
};
