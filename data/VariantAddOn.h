#pragma once

#include <QString>
#include <QUrl>

// Where the variant add-on that comes with the program answers.
//
// The program reaches it over the user's own channel (ChannelPlace): its panes address the
// add-on's site under a scheme of the program's own, "qingwu-variants://site/", whose requests
// the variant window's pane hands to the channel. No other user can listen there, and no web
// page can reach it.
//
// Run alone, the add-on serves the same pages over HTTP at one fixed port of 127.0.0.1, for a
// browser. The address is the literal one the add-on binds: a name such as "localhost" may
// resolve to [::1] first, where any local process could be listening instead.
namespace VariantAddOn {

inline constexpr char kScheme[] = "qingwu-variants";
inline constexpr char kSiteHost[] = "site";

// The add-on's home as the panes address it, ending in "/".
inline QString home() {
    return QLatin1String(kScheme) + QStringLiteral("://") + QLatin1String(kSiteHost) + QLatin1Char('/');
}

// Whether `url` is on the add-on's site: the program's scheme, its one host, nothing else.
inline bool isOnSite(const QUrl& url) {
    return url.scheme() == QLatin1String(kScheme) && url.host() == QLatin1String(kSiteHost) &&
           url.port() == -1 && url.userInfo().isEmpty();
}

// The add-on running alone: its HTTP port.
inline constexpr quint16 kPort = 8868;
inline constexpr char kHost[] = "127.0.0.1";

// Its home over HTTP, ending in "/".
inline QString httpHome() {
    return QStringLiteral("http://%1:%2/").arg(QLatin1String(kHost)).arg(kPort);
}

// The Host header of an HTTP request meant for the add-on.
inline QByteArray hostHeader() {
    return QByteArray(kHost) + ':' + QByteArray::number(kPort);
}

// A character's page on the add-on's site, relative to its home, from the character's page name
// (lower-case hex): "9580" → "yiti9/fr9/fr9580.htm".
inline QString characterPagePath(const QString& name) {
    const QString letter = name.left(1);
    return QStringLiteral("yiti") + letter + QStringLiteral("/fr") + letter + QStringLiteral("/fr") + name +
           QStringLiteral(".htm");
}

} // namespace VariantAddOn
