#pragma once

#include <QString>

// Where the add-on's channel lies: a socket of fixed name in the user's private runtime folder
// (PrivateRuntimeFolder), which no other user can enter, so no one else can listen there or
// reach the add-on that does. Nothing of the path comes from outside input.
// Error policy: an empty string when no private folder can be had, with the reason in `why`.
// Threading: any thread.
namespace ChannelPlace {

inline constexpr char kSocketName[] = "qingwu-variants.socket";

QString socketPath(QString* why = nullptr);

} // namespace ChannelPlace
