#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class BrowserPage;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;

// A browser pane over QWebEngineView that offers the three operations and five events the
// windows are written against.
//
// Addresses in events are text:
// - a local file is given as its path ("/opt/qingwu/tmp/3.html"), the form Navigate takes, unless
//   it carries a query or fragment, when it is the whole file URL;
// - a page shown from "about:" + HTML is given as "about:" + that HTML, also when history brings
//   it back; the empty page ("about:blank", or "about:" alone) as "about:blank";
// - a "javascript:" link is given as its href exactly as written in the page;
// - every other address as its URL, with non-ASCII characters shown as themselves.
//
// Local pages cannot read or send what is not theirs: they are shown through a scheme of our own
// with a Content-Security-Policy (LocalPages), served only from the program folder's own folders.
// They cannot leave for the web either (BrowserPage): a web link the user clicks in one opens in
// the desktop's browser, and anything else that would take the pane to the web (a script, a
// refresh) is refused. Only a user's click on a web link opens a window. The context menu offers
// copying and selecting all.
//
// Threading and lifetime: user-interface thread only. Events are raised from inside the engine's
// callbacks: handlers may call Navigate (see there), must not delete the pane, and must not let
// an exception escape, since it would cross Chromium's stack. The pane uses the default
// off-the-record profile, or one its window gives it, so nothing is cached on disk.
class BrowserPane : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPane(QWidget* parent = nullptr);
    // A pane on a profile of the caller's, which must outlive it.
    BrowserPane(QWebEngineProfile* profile, QWidget* parent);
    ~BrowserPane() override;

    // An absolute file path (relative links such as "../html/style.css" resolve against the file's
    // folder), "about:" followed by HTML (shown as that HTML, with no base address, so it should
    // not refer to local files; "about:blank" is the empty page), or a web address.
    // "about:" HTML travels as a data: URL, which the engine limits to 2 MB.
    // May be called from inside a handler of any of the pane's events: the load then starts once
    // the outermost handler has returned and control is back in the event loop; a further call
    // made before that replaces the waiting address.
    void Navigate(const QString& address);
    // One step through the pane's history; nothing happens at either end.
    void GoBack();
    void GoForward();

    // The page on show; a local page as its file: URL.
    QUrl currentUrl() const;
    // Web addresses (ending in "/") or local folders (absolute, or relative to the page's folder)
    // that pictures of local pages may come from,
    // besides the "html/" and "hanzi/" folders beside the page's own folder. Shared by every pane
    // of the profile; pages loaded afterwards follow it.
    void setPictureSources(const QStringList& sources);
    // The folder whose html/, tmp/, hanzi/ and zi2/ local pages may be shown from, and load from;
    // the executable's folder until set. Shared by every pane of the profile.
    // An installed copy writes its pages and pictures into `writableFolder` instead.
    void setProgramFolder(const QString& folder, const QString& writableFolder = QString());
    QWebEngineView* view() const { return m_view; }
    // Schemes of the program's own that another window shows: a link to one is not followed in
    // this pane; a click on it raises ProgramLinkClicked instead.
    void setProgramLinkSchemes(const QStringList& schemes);

    // The commands of CommandStateChange.
    static constexpr int kForwardCommand = 1;
    static constexpr int kBackCommand = 2;
    // What a window does with CommandStateChange: enables its back or forward button; any other
    // command changes nothing.
    static void enableHistoryButton(int command, bool enable, QWidget* backButton, QWidget* forwardButton);

signals:
    // Every navigation the pane starts (Navigate calls, followed links, history steps, reloads,
    // sub-frame loads; not server redirects), raised before the load starts; and every
    // "javascript:" link followed in the main frame, raised shortly after the page has run it (a
    // link whose click a page handler cancelled is not reported). Handlers cannot stop a
    // navigation; the pane refuses some itself (above), which are not raised.
    void BeforeNavigate2(const QString& url);
    // kForwardCommand or kBackCommand; both are raised whenever the history's abilities may have changed,
    // also when they stayed the same.
    void CommandStateChange(int command, bool enable);
    // The address of the link under the pointer; empty when the pointer leaves it.
    void StatusTextChange(const QString& text);
    // The user clicked a web link that asks for a new window (target "_blank"). Set *cancel =
    // true to stop it; otherwise the link's address opens in the desktop's browser. Windows that
    // scripts ask for are dropped without this event.
    void NewWindow2(bool* cancel);
    // A link to one of the program's link schemes (setProgramLinkSchemes) was clicked; raised
    // from the event loop, after the engine refused the navigation.
    void ProgramLinkClicked(const QString& url);
    // A load of the main frame finished, successfully or not.
    void DownloadComplete();
    // The main frame now stands on another address: a page navigated to, or one that a history
    // step brings back. Raised as the address changes, before the page has finished loading.
    void NavigateComplete2(const QString& url);

private:
    void navigateNow(const QString& address);
    void scheduleDeferred();
    void navigateDeferred();
    // Raises an event with Navigate calls deferred until the outermost event has been handled.
    void raise(const std::function<void()>& emitEvent);
    void reportHistoryState();
    void onNewWindowRequested(QWebEngineNewWindowRequest& request);

    QWebEngineView* m_view;
    BrowserPage* m_page;
    bool m_inEngineCallback = false;
    bool m_deferredPending = false; // m_deferredAddress waits to be loaded
    bool m_deferredArmed = false;   // a timer will call navigateDeferred
    QString m_deferredAddress;
};
