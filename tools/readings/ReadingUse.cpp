#include "ReadingUse.h"

#include "Pinyin.h"
#include "TextCharacters.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

void ReadingUse::addWord(const QString& simplified, const QString& traditional,
                         const QString& numberedReading, qint64 frequency) {
    const QStringList syllables = numberedReading.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Proper names ("Yin2 hang2") say little about everyday use.
    if (syllables.size() < 2 || syllables.front().front().isUpper())
        return;
    const qint64 weight = std::max<qint64>(frequency, 1);
    // Each character of the word once, in either script (行 in 银行 and 銀行).
    QSet<QString> counted;
    for (const QString& form : {simplified, traditional}) {
        const QStringList chars = TextCharacters::split(form);
        if (chars.size() != syllables.size())
            continue;
        for (int i = 0; i < chars.size(); ++i) {
            const QString marked = Pinyin::markedSyllable(syllables.at(i).toLower());
            const QString key = chars.at(i) + QLatin1Char(' ') + marked;
            if (counted.contains(key))
                continue;
            counted.insert(key);
            m_use[chars.at(i)][marked] += weight;
        }
    }
}
