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

} // namespace VariantAddOn
