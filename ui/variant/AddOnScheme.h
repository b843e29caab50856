#pragma once

#include <QWebEngineUrlSchemeHandler>
#include <functional>

class QWebEngineProfile;

// Serves the add-on's site (VariantAddOn::home) to the variant window's pane: each GET is handed
// to the add-on's channel (ChannelRequest) and its answer given back, without ever waiting on the
// interface thread. Requests off the site, other methods, and every request while `mayAsk` says
// no (the add-on has not proved that it is ours) fail without reaching the channel; so do
// answers that break the channel's bounds.
//
// The scheme is registered with the engine when the application object is made; the handler is
// installed only on the variant window's own profile, so no other pane can reach the add-on.
// Threading and lifetime: user-interface thread; owned by the profile it is installed on.
class AddOnScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    // Installs a handler on `profile`, asking `mayAsk` before each request.
    static AddOnScheme* install(QWebEngineProfile* profile, std::function<bool()> mayAsk);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // What a request for `url` sends on the channel: its path and query as encoded; empty when
    // `url` is not on the add-on's site.
    static QByteArray channelPath(const QUrl& url);

private:
    AddOnScheme(std::function<bool()> mayAsk, QObject* parent);

    std::function<bool()> m_mayAsk;
};
