#pragma once

#include <QString>
#include <QStringList>

// The program-wide description of the entry on show: written by the entry display, read by it
// and by the outbound links. The text values start empty; kangxiKey, shuowenKey and hanyuKey
// belong to the entry on show and are empty while it has no such page.
struct CurrentEntry {
    QString character;
    QString codePoint;
    QString dictionaryKey;
    QString kangxiKey;
    QString shuowenKey;
    QString hanyuKey;
    // The numbered syllable of the first reading on the page, which F5 speaks; empty for none.
    QStringList firstReading;
    // Number of the page file written last; seeded with 0..9 at start, then 1..50 in rotation.
    int pageNumber = 0;
};
