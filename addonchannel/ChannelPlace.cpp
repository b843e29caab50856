/*
 * Builds the channel's socket path in the user's private runtime folder, or gives an empty string
 * and passes on the reason.
 */
#include "ChannelPlace.h"

#include "PrivateRuntimeFolder.h"

namespace ChannelPlace {

QString socketPath(QString* why) {
    QString reason;
    const QString folder = PrivateRuntimeFolder::locate(&reason);
    if (folder.isEmpty()) {
        if (why)
            *why = reason;
        return QString();
    }
    return folder + QLatin1String(kSocketName);
}

} // namespace ChannelPlace
