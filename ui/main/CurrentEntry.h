#pragma once

#include <QString>

// The program-wide description of the entry on show: written by the entry display, read by it
// and by the outbound links. The text values start empty; kxkey, swkey and dzdkey are never
// emptied, so an entry without such a page leaves the previous key in place.
struct CurrentEntry {
    QString curzi;
    QString curucode;
    QString zdkey;
    QString kxkey;
    QString swkey;
    QString dzdkey;
    // Number of the page file written last; seeded with 0..9 at start, then 1..50 in rotation.
    int pageno = 0;
};
