#include "ReadingUse.h"

#include "Pinyin.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {
QStringList characters(const QString& text) {
    QStringList out;
    for (int i = 0; i < text.size(); ++i) {
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        out.append(text.mid(i, length));
        i += length - 1;
    }
    return out;
}
} // namespace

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
        const QStringList chars = characters(form);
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
