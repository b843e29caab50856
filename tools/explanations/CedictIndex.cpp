/*
 * Parses CC-CEDICT lines into a vector of entries and indexes single-character entries under both
 * of their forms. Reads "word,count" lines into a frequency hash that keeps each word's highest
 * count. index() then picks one entry per listed word of two to four characters and, for each
 * character, keeps the most frequent of those words, stored as positions in the entry vector. The
 * lookups return pointers into that vector, so index() needs both inputs added first.
 */
#include "CedictIndex.h"

#include "CharBlocks.h"

#include <QSet>
#include <algorithm>

namespace {
// Splits a text into its characters, keeping surrogate pairs together.
QStringList characters(const QString& text) {
    QStringList out;
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate at the very end has no partner and is kept alone, as is a lone low
        // surrogate.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
            out.append(text.mid(i, 2));
            ++i;
        } else {
            out.append(text.mid(i, 1));
        }
    }
    return out;
}
} // namespace

void CedictIndex::addDictionary(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // For "傳統 传统 [chuan2 tong3] /tradition/", the two spaces bound the forms, the '[' is
        // searched after the second space and the first '/' after the ']'. A line missing any of
        // these is skipped.
        const int space1 = line.indexOf(QLatin1Char(' '));
        const int space2 = space1 < 0 ? -1 : line.indexOf(QLatin1Char(' '), space1 + 1);
        const int open = line.indexOf(QLatin1Char('['), space2 + 1);
        const int close = open < 0 ? -1 : line.indexOf(QLatin1Char(']'), open + 1);
        const int slash = close < 0 ? -1 : line.indexOf(QLatin1Char('/'), close + 1);
        if (space2 < 0 || slash < 0)
            continue;
        Entry e;
        e.traditional = line.left(space1).toString();
        e.simplified = line.mid(space1 + 1, space2 - space1 - 1).toString();
        e.reading = line.mid(open + 1, close - open - 1).toString();
        // line.mid(slash) starts at the first '/'. Empty pieces are dropped and the rest trimmed,
        // and an entry left with no sense is not stored.
        for (QStringView sense : line.mid(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            sense = sense.trimmed();
            if (!sense.isEmpty())
                e.senses.append(sense.toString());
        }
        if (e.senses.isEmpty())
            continue;
        const int index = m_entries.size();
        m_entries.append(e);
        // Only entries whose traditional form is one code point are indexed by character. The
        // simplified form is indexed only when it differs, so no list holds the same entry twice.
        if (CharBlocks::singleCodePoint(e.traditional) != 0) {
            m_byCharacter[e.traditional].append(index);
            if (e.simplified != e.traditional)
                m_byCharacter[e.simplified].append(index);
        }
    }
}

void CedictIndex::addFrequencies(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        // lastIndexOf lets the word itself contain a comma. No comma, a leading comma or a count
        // that is not a positive integer skips the line.
        const int comma = line.lastIndexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        bool ok = false;
        const qint64 count = line.mid(comma + 1).trimmed().toLongLong(&ok);
        if (ok && count > 0) {
            qint64& f = m_frequency[line.left(comma).toString()];
            // A word listed twice keeps its larger count.
            f = std::max(f, count);
        }
    }
}

QString CedictIndex::gloss(const Entry& entry) {
    for (const QString& sense : entry.senses) {
        if (sense.startsWith(QLatin1String("see ")) || sense.startsWith(QLatin1String("variant of ")) ||
            sense.startsWith(QLatin1String("old variant of ")) || sense.startsWith(QLatin1String("surname ")))
            continue;
        return sense;
    }
    return QString();
}

void CedictIndex::index(int wordsPerCharacter) {
    // A word may be listed several times, as a name and as a common word: the one that stands
    // for it is the first common (lower-case) entry with a gloss of its own.
    auto rank = [this](int i) {
        const Entry& e = m_entries[i];
        const bool common = !e.reading.isEmpty() && e.reading.at(0).isLower();
        // A lower-case reading scores 2 and a gloss 1, so a common entry without a gloss (2) beats
        // a proper name with one (1). Since only a strictly higher rank replaces the current
        // choice, ties keep the earlier entry.
        return (common ? 2 : 0) + (gloss(e).isEmpty() ? 0 : 1);
    };
    QHash<QString, int> entryOfWord;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const int length = characters(e.simplified).size();
        // Length counts code points rather than UTF-16 units, and words missing from the frequency
        // list are dropped here.
        if (length < 2 || length > 4 || m_frequency.value(e.simplified) <= 0)
            continue;
        const auto it = entryOfWord.constFind(e.simplified);
        if (it == entryOfWord.constEnd() || rank(i) > rank(it.value()))
            entryOfWord.insert(e.simplified, i);
    }

    QHash<QString, QVector<QPair<qint64, int>>> ranked;
    for (auto it = entryOfWord.constBegin(); it != entryOfWord.constEnd(); ++it) {
        const Entry& e = m_entries[it.value()];
        if (gloss(e).isEmpty())
            continue;
        const qint64 frequency = m_frequency.value(e.simplified);
        QSet<QString> seen;
        // seen stops a character that repeats within the word, or that both forms share, from
        // listing the same word twice.
        for (const QString& c : characters(e.simplified) + characters(e.traditional)) {
            if (!seen.contains(c)) {
                seen.insert(c);
                ranked[c].append({frequency, it.value()});
            }
        }
    }
    m_words.clear();
    for (auto it = ranked.begin(); it != ranked.end(); ++it) {
        auto& list = it.value();
        // Most frequent first; equal frequencies in file order, so the result does not depend
        // on hash order.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        QVector<int> chosen;
        // A wordsPerCharacter of 0 or less leaves every list empty.
        for (int i = 0; i < list.size() && i < wordsPerCharacter; ++i)
            chosen.append(list[i].second);
        m_words.insert(it.key(), chosen);
    }
}

QVector<const CedictIndex::Entry*> CedictIndex::characterEntries(const QString& character) const {
    QVector<const Entry*> out;
    for (int i : m_byCharacter.value(character))
        out.append(&m_entries[i]);
    return out;
}

QVector<const CedictIndex::Entry*> CedictIndex::words(const QString& character) const {
    QVector<const Entry*> out;
    for (int i : m_words.value(character))
        out.append(&m_entries[i]);
    return out;
}
