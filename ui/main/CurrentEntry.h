#pragma once

#include <QString>

// The program-wide description of the entry on show: written by the entry display, read by it
// and by the outbound links. The text values start empty; kangxiKey, shuowenKey and hanyuKey are never
// emptied, so an entry without such a page leaves the previous key in place.
struct CurrentEntry {
    QString character;
    QString codePoint;
    QString dictionaryKey;
    QString kangxiKey;
    QString shuowenKey;
    QString hanyuKey;
    // Number of the page file written last; seeded with 0..9 at start, then 1..50 in rotation.
    int pageNumber = 0;
};
