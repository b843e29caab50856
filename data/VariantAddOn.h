#pragma once

#include <QString>
#include <QUrl>

// Where the variant add-on that comes with the program answers: on this machine only, at one
// fixed port of 127.0.0.1, which the add-on listens on and the windows and entry pages ask. The
// address is the literal one the add-on binds: a name such as "localhost" may resolve to [::1]
// first, where any local process could be listening instead.
namespace VariantAddOn {

inline constexpr quint16 kPort = 8868;
inline constexpr char kHost[] = "127.0.0.1";

// The add-on's home as the panes address it, ending in "/".
inline QString home() {
    return QStringLiteral("http://%1:%2/").arg(QLatin1String(kHost)).arg(kPort);
}

// The Host header of a request meant for the add-on.
inline QByteArray hostHeader() {
    return QByteArray(kHost) + ':' + QByteArray::number(kPort);
}

// Whether `url` is on the add-on's site: plain http at exactly its address and port.
inline bool isOnSite(const QUrl& url) {
    return url.scheme() == QLatin1String("http") && url.host() == QLatin1String(kHost) &&
           url.port() == kPort && url.userInfo().isEmpty();
}

// A character's page on the add-on's site, relative to its home, from the character's page name
// (lower-case hex): "9580" → "yiti9/fr9/fr9580.htm".
inline QString characterPagePath(const QString& name) {
    const QString letter = name.left(1);
    return QStringLiteral("yiti") + letter + QStringLiteral("/fr") + letter + QStringLiteral("/fr") + name +
           QStringLiteral(".htm");
}

} // namespace VariantAddOn
