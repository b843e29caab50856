/*
 * Gathers commonness evidence from a frequency list and from Unihan fields, then turns it into one
 * dense ranking. The add methods fill three maps keyed by code point; ranks() reads them to give
 * each character a (source, value) key and orders by it.
 */
#include "CommonnessRank.h"

#include "CharBlocks.h"

#include <algorithm>
#include <numeric>

void CommonnessRank::addFrequencyList(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        const QList<QStringView> fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            continue;
        // The character is the second tab field; a field that is not a single code point gives 0
        // and the line is skipped.
        const char32_t cp = CharBlocks::singleCodePoint(fields.at(1).trimmed());
        if (cp == 0 || m_listPlace.contains(cp))
            continue;
        // A place is one more than the count so far, so the first distinct character gets 1 and
        // repeats leave no gap.
        m_listPlace.insert(cp, m_listPlace.size() + 1);
    }
}

void CommonnessRank::addUnihanText(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        const qsizetype tab1 = line.indexOf(QLatin1Char('\t'));
        // Lines are "U+6C5F<TAB>field<TAB>value"; a line without two tabs, a blank one for
        // instance, is skipped.
        const qsizetype tab2 = tab1 < 0 ? -1 : line.indexOf(QLatin1Char('\t'), tab1 + 1);
        if (tab2 < 0)
            continue;
        const QStringView field = line.mid(tab1 + 1, tab2 - tab1 - 1);
        const bool frequency = field == QLatin1String("kFrequency");
        if (!frequency && field != QLatin1String("kTGH"))
            continue;
        const char32_t cp = CharBlocks::parseCodePoint(line.left(tab1));
        const QStringView value = line.mid(tab2 + 1).trimmed();
        if (cp == 0)
            continue;
        if (frequency) {
            // A later kFrequency line for the same code point replaces the earlier value.
            if (const int n = value.toInt(); n > 0)
                m_frequency.insert(cp, n);
            continue;
        }
        // "2013:577"; of two numbers the first counts.
        const int number =
            value.mid(value.indexOf(QLatin1Char(':')) + 1).split(QLatin1Char(' ')).value(0).toInt();
        if (number > 0 && !m_tghLevel.contains(cp))
            m_tghLevel.insert(cp, number <= kLevelOneLast ? 1 : number <= kLevelTwoLast ? 2 : 3);
    }
}

QVector<int> CommonnessRank::ranks(const std::vector<char32_t>& codePoints) const {
    // (source, value within it); the id order settles the rest through the stable sort.
    const auto key = [this](char32_t cp) {
        // No map stores 0, so 0 means absent; each lower source is consulted only when the higher
        // ones have nothing.
        if (const int place = m_listPlace.value(cp))
            return std::pair{0, place};
        if (const int frequency = m_frequency.value(cp))
            return std::pair{1, frequency};
        if (const int level = m_tghLevel.value(cp))
            return std::pair{2, level};
        // Pairs compare source first, then value. Keys (0,5), (2,1) and (1,3) sort as list, then
        // kFrequency, then kTGH.
        return std::pair{3, 0};
    };
    std::vector<std::pair<int, int>> keys;
    keys.reserve(codePoints.size());
    for (char32_t cp : codePoints)
        keys.push_back(key(cp));
    std::vector<int> order(codePoints.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps equal keys in index order, which is the id order of the input.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    QVector<int> out(static_cast<int>(codePoints.size()));
    for (int rank = 0; rank < static_cast<int>(order.size()); ++rank)
        out[order[rank]] = rank + 1;
    return out;
}
