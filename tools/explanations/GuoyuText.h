#pragma once

#include "GuoyuDictionary.h"

#include <QHash>
#include <QString>
#include <QVector>

// The explanation text of the 國語小字典 with its own markup: every character is followed by its
// zhuyin, the pair between "&&" marks ("(1)&&大ㄉㄚˋ&&的˙ㄉㄜ&&河ㄏㄜˊ&&流ㄌㄧㄡˊ&&。"); what lies
// outside such pairs is plain text (punctuation, sense numbers, line breaks between senses). A
// character the source has no code for is a picture reference ("&153142.gif;ㄇㄧˋ").
//
// The text is under a no-derivatives licence: what is shown is the source's own characters in
// their order, nothing rewritten; only its markup is rendered (the zhuyin as ruby).
namespace GuoyuText {

struct Segment {
    enum Kind { Plain, Annotated, Picture };
    Kind kind = Plain;
    QString text;       // the characters, or the picture reference "&153142.gif;"
    QString annotation; // the zhuyin, as the source writes it
};

QVector<Segment> parse(const QString& markup);

// The text as HTML: annotated characters as <ruby>, plain text escaped, each line of the source
// a paragraph of its own, each sub-sense marker ("A>") the label of a line of its own. A picture
// that `pictures` knows (reference → the character it draws) is shown as that character; any
// other as its reference, since the program does not have the picture.
QString html(const QString& markup, const QHash<QString, QString>& pictures = {});

// The characters alone, without the zhuyin, sub-sense markers and unknown picture references:
// what the explanation search reads. Line breaks become spaces.
QString plainText(const QString& markup, const QHash<QString, QString>& pictures = {});

// The pictures that draw a headword: those an entry annotates with its own reading
// ("&153142.gif;ㄇㄧˋ" in the entry of 汨 ㄇㄧˋ), each with its character.
QHash<QString, QString> headwordPictures(const QVector<GuoyuEntry>& entries);

} // namespace GuoyuText
