#pragma once

#include <QHash>
#include <QString>

// How much each reading of a character is used in common words: every word of a dictionary
// whose syllables line up with its characters adds its frequency (at least 1) to the reading
// the character has in it ("银行 yin2 hang2" counts for 行 háng). A character read one way in
// many frequent words is read that way first.
class ReadingUse {
public:
    // `numberedReading` as CC-CEDICT writes it ("yin2 hang2"); words of one character and
    // words whose syllables do not match their characters one to one add nothing.
    void addWord(const QString& simplified, const QString& traditional, const QString& numberedReading,
                 qint64 frequency);

    // Reading with tone marks → weight; empty for a character in no word.
    QHash<QString, qint64> of(const QString& character) const { return m_use.value(character); }

private:
    QHash<QString, QHash<QString, qint64>> m_use;
};
