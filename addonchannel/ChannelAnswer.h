#pragma once

#include <QByteArray>

// One answer on the channel: an HTTP-like status (200, 400, 404), the body's MIME type as it
// would stand in a Content-Type header, and the body.
struct ChannelAnswer {
    int status = 200;
    QByteArray mimeType;
    QByteArray body;
};
