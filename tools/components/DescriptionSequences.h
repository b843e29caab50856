#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The ideographic description sequences of Unicode's USourceData.txt ("UTC-00418;ExtG;U+3052B;
// 64.13;;⿰扌頓;…"): the one open source that describes some of the newest ideographs, those the
// Unicode Technical Committee submitted. Unihan itself has none for them.
class DescriptionSequences {
public:
    void addUSourceText(QStringView text);

    // The characters the sequence is made of, in order, once each, with how often each occurs;
    // the description characters (⿰…⿻) and unknown parts ("？") are left out. Empty when the
    // code point has no sequence.
    QList<QPair<QString, int>> parts(char32_t codePoint) const;

private:
    QHash<char32_t, QString> m_sequences;
};
