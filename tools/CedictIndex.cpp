/*
 * Builds a per-character word index from CC-CEDICT lines and a word-frequency list.
 * `addDictionary` stores each entry and files single-character entries under both forms.
 * `addFrequencies` keeps one count per word. `index` needs both loaded first; it picks, for each
 * character, the most frequent words of two to four characters. The lookups return pointers into
 * the stored entries, which last only while no further entries are appended.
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
        // A high surrogate takes the next unit with it; one left at the very end stays alone.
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
    // A line reads "traditional simplified [reading] /sense/sense/"; lines starting with # are
    // comments.
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Each search starts after the previous find and is -1 once an earlier piece is missing,
        // so one test of `space2` and `slash` rejects every malformed line.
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
        // Splitting from the first slash on and skipping empty pieces drops the leading and
        // trailing slashes.
        for (QStringView sense : line.mid(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            sense = sense.trimmed();
            if (!sense.isEmpty())
                e.senses.append(sense.toString());
        }
        // An entry whose senses are all blank is not stored at all.
        if (e.senses.isEmpty())
            continue;
        const int index = m_entries.size();
        m_entries.append(e);
        // Only single-character entries are indexed by character; the simplified key is added only
        // when it differs, so no entry is listed twice under one key.
        if (CharBlocks::singleCodePoint(e.traditional) != 0) {
            m_byCharacter[e.traditional].append(index);
            if (e.simplified != e.traditional)
                m_byCharacter[e.simplified].append(index);
        }
    }
}

void CedictIndex::addFrequencies(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        // The last comma splits word from count; a line without a comma, or with an empty word, is
        // skipped.
        const int comma = line.lastIndexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        bool ok = false;
        const qint64 count = line.mid(comma + 1).trimmed().toLongLong(&ok);
        if (ok && count > 0) {
            qint64& f = m_frequency[line.left(comma).toString()];
            // A word listed more than once keeps its largest count.
            f = std::max(f, count);
        }
    }
}

void CedictIndex::index(int wordsPerCharacter) {
    QHash<QString, QVector<QPair<qint64, int>>> ranked;
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        const QStringList simplified = characters(e.simplified);
        // The length is counted in characters of the simplified form, so surrogate pairs count as
        // one.
        if (simplified.size() < 2 || simplified.size() > 4)
            continue;
        const qint64 frequency = m_frequency.value(e.simplified);
        if (frequency <= 0)
            continue;
        // Each character gets the word once, even when it occurs twice or in both forms.
        QSet<QString> seen;
        // Both forms' characters are ranked, so a traditional-only character also finds the word.
        for (const QString& c : simplified + characters(e.traditional)) {
            if (!seen.contains(c)) {
                seen.insert(c);
                ranked[c].append({frequency, i});
            }
        }
    }
    // Clearing makes a second call replace the lists instead of adding to them.
    m_words.clear();
    for (auto it = ranked.begin(); it != ranked.end(); ++it) {
        auto& list = it.value();
        // Stable sort by falling frequency; equal frequencies keep file order, so the earlier
        // entry's reading wins.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        QVector<int> chosen;
        QSet<QString> words;
        for (const auto& [frequency, index] : list) {
            // With `wordsPerCharacter` at 0 each character still gets an empty list.
            if (chosen.size() >= wordsPerCharacter)
                break;
            // A word with several readings is listed once, with its first.
            if (words.contains(m_entries[index].simplified))
                continue;
            words.insert(m_entries[index].simplified);
            chosen.append(index);
        }
        m_words.insert(it.key(), chosen);
    }
}

// Entries come back in file order, both forms' entries under either key.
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
