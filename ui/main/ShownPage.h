#pragma once

#include "CurrentEntry.h"

#include <QString>

// What the main window said about one page of the pane when it put the page there: the entry it
// belongs to and the captions around it. When the pane's history brings the page back, the window
// says the same again, so that the caption, the footer and the list's mark follow the page on
// show, and the pane's history brings back the list that went with the page. A page file that is written
// again gets the new record, as its content is the new one.
struct ShownPage {
    QString id;         // the entry's character id; empty for a page of no entry (home, not found)
    CurrentEntry entry; // its pageNumber is not restored: the rotation goes on
    QString frameTitle;
    QString websiteCaption;
    QString kangxiCaption;
    QString shuowenCaption;
    QString hanyuCaption;
    int listSerial = 0; // the result list it went with (ShownList)
};
