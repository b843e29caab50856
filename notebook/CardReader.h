#pragma once

#include "NotebookCard.h"

#include <QString>
#include <QStringList>

class Connection;

// Reads what the notebook keeps of an indexed character from the main dictionary: its readings,
// English gloss, first Chinese sense and strokes.
// Error policy: a failing statement throws DbError; a table that an older dictionary lacks (the
// 國語小字典's) only leaves the sense empty.
// Lifetime: the connection must outlive the reader. Threading: the connection's thread.
class CardReader {
public:
    explicit CardReader(Connection* dictionary) : m_dictionary(dictionary) {}

    // The card of the character with this id; an empty card when there is none.
    NotebookCard card(const QString& id) const;
    // The readings with tone marks alone, for the history.
    QString readings(const QString& id) const;

    // The English gloss from the dictionary's explanation lines (CR LF between them), on one line.
    static QString glossOf(const QString& explanation, const QString& readings);
    // The name the sense's source goes by in the export.
    static QString guoyuSourceName();
    // The readings with tone marks among the dictionary's spellings, in their order: each reading
    // is stored marked, then numbered, then bare ("jiāng", "jiang1", "jiang"; a bare spelling is
    // stored once), so the marked one is the spelling before each numbered one.
    static QStringList markedReadings(const QStringList& spellings);
    // The first sense of a 國語小字典 text, its own characters in their order without the zhuyin
    // that follows each of them and without its sense number.
    static QString firstGuoyuSense(const QString& markup);

private:
    QString guoyuText(const QString& character) const;

    Connection* m_dictionary;
};
