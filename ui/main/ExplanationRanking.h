#pragma once

#include "SearchStatements.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The order of mode 反查: how well a character's text answers the search text, read from the
// structure the text shows. The text the search reads is the English senses, one a line
// ("jiāng　river"), then the 國語小字典 entries, one a line, their senses numbered "(1) … (2) …",
// each a definition that may end in examples (如：「…」、「…」).
//
// Keys, in order:
// 1. the character is the text itself, or a simplified form of it (鸟 for 鸟 and for 鳥);
// 2. where the text is: in a first sense (the first English line of a reading, the first
//    numbered sense of an entry, which defines the character) before a later sense, and in a
//    definition before only in an example;
// 3. how it is there: in English as a whole gloss ("river", "to go up") before as a word
//    ("tributary of a river") before inside a word ("riverside"); in Chinese as the kind the
//    sense's first sentence ends in ("動物名", "一種鳥類", "哺乳類動物") before anywhere else;
// 4. the commonness rank.
// A rare character whose sense is the text ("river") goes before a common one that only
// mentions it ("branch of a river"): it answers the question.
// The text is matched as the search matches it: "%" and "_" as wildcards, Latin letters in either
// case, a simplified character also as its traditional forms.
class ExplanationRanking {
public:
    ExplanationRanking(const QString& searchText, const SearchStatements::TraditionalForms& traditionalForms);

    struct Key {
        int self = 1;  // 0: the character is the text
        int place = 4; // 0 first sense, 1 later sense, 2 example, 3 elsewhere (across lines)
        // English: 0 whole gloss, 1 word, 2 inside a word; Chinese: 0 names what the character
        // is (動物名), 1 otherwise.
        int fit = 2;
        qint64 rank = 0; // commonness, 1 the most common
        qint64 id = 0;
        bool operator<(const Key& other) const;
    };

    Key key(const QString& character, const QString& text, qint64 rank, qint64 id) const;

private:
    QRegularExpression m_pattern;
    QStringList m_self; // SearchStatements::selfForms, one character each
};
