#pragma once

#include <QString>

// One character of the history: the last time its entry was shown, and its reading then.
struct HistoryItem {
    QString character;
    QString reading;
    qint64 shownAt = 0; // milliseconds since the epoch
};
