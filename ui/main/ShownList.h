#pragma once

#include <QString>
#include <QVariantList>

class Connection;

// What the result list held when a page was shown, enough to list it again when the pane's
// history brings the page back. Lists are told apart by `serial`, which every loading of the
// list raises; a list is listed again by its statement, which gives the same rows as long as the
// dictionary is the same, except a list of the component search, whose statement reads the
// scratch table that the next such search fills anew: that one keeps its characters' ids
// (ListReplay).
struct ShownList {
    int serial = 0; // 0: no list was loaded
    QString sql;
    QVariantList params;
    QString probe;
    Connection* connection = nullptr; // the main dictionary when null
    QString status;                   // the line under the list
};
