#pragma once

#include "NotebookCard.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The 生字本 as a flashcard file: UTF-8, one character a row, fields separated by tabs, which
// Anki and spreadsheets import as they are. The columns: the character, its readings with tone
// marks, the English gloss, the first Chinese sense, the name of that sense's source, the total
// strokes. Three lines starting with "#" come first: Anki reads them as its import settings
// (tab separated, plain text, the column names); a spreadsheet shows them as notes above the table.
// Error policy: read() and save() return false with one sentence naming the file.
namespace NotebookTsv {

QByteArray format(const QList<NotebookCard>& cards);
// Lines starting with "#" and empty lines are skipped; a row needs its first field, the rest may
// be missing. A field may be quoted with '"', as spreadsheets write one that holds a quote.
QList<NotebookCard> parse(const QByteArray& text, bool* isText = nullptr);

// Writes the whole file or leaves the old one as it was.
bool save(const QString& fileName, const QList<NotebookCard>& cards, QString* error);
bool read(const QString& fileName, QList<NotebookCard>* cards, QString* error);

} // namespace NotebookTsv
