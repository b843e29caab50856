#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Stands between the variant window's pane and everything it would load: only the add-on's own
// site may be reached, and only while the add-on has proved that it is ours. Pages, styles,
// pictures, scripts and frames from anywhere else, the program's local pages included, are
// refused, so even a page that got into the pane reads and sends nothing. The window's own
// messages are data: pages, which the pane loads without asking the network.
// Lifetime: a child of the window, set on its pane's page only. Threading: user-interface thread.
class AddOnRequestGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    explicit AddOnRequestGuard(QObject* parent = nullptr);

    // Whether what answers on the add-on's channel has proved that it is ours.
    void setTrusted(bool trusted) { m_trusted = trusted; }
    bool trusted() const { return m_trusted; }

    // The rule itself: whether a request for `url` may go ahead.
    static bool allows(const QUrl& url, bool trusted, bool mainFrame);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    bool m_trusted = false;
};
