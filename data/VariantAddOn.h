#pragma once

#include <QString>

// Where the variant add-on that comes with the program answers: on this machine only, at one
// fixed port, which the add-on listens on and the windows and entry pages ask.
namespace VariantAddOn {

inline constexpr quint16 kPort = 8868;

// The add-on's home as the panes address it, ending in "/".
inline QString home() {
    return QStringLiteral("http://localhost:%1/").arg(kPort);
}

// A character's page on the add-on's site, relative to its home, from the character's page name
// (lower-case hex): "9580" → "yiti9/fr9/fr9580.htm".
inline QString characterPagePath(const QString& name) {
    const QString letter = name.left(1);
    return QStringLiteral("yiti") + letter + QStringLiteral("/fr") + letter + QStringLiteral("/fr") + name +
           QStringLiteral(".htm");
}

} // namespace VariantAddOn
