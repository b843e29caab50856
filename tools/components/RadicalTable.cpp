/*
 * Reads "number; character; ideograph" lines into a list kept in file order, plus a hash from
 * number to list position. Lookups go through find, so a repeated number resolves to its last
 * line, while radicals() still returns every line.
 */
#include "RadicalTable.h"

#include "CharBlocks.h"

namespace {
char32_t hexCodePoint(QStringView field) {
    return CharBlocks::parseCodePoint(QStringLiteral("U+") + field.trimmed().toString());
}
} // namespace

void RadicalTable::addText(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fields = line.split(QLatin1Char(';'));
        if (fields.size() < 3)
            continue;
        Radical radical;
        radical.number = fields[0].trimmed().toString();
        // An empty second field gives character 0.
        radical.character = fields[1].trimmed().isEmpty() ? 0 : hexCodePoint(fields[1]);
        radical.ideograph = hexCodePoint(fields[2]);
        // Inserting before the append makes the stored index equal the new element's position; a
        // repeated number is repointed at its latest line.
        m_byNumber.insert(radical.number, m_radicals.size());
        m_radicals.append(radical);
    }
}

const RadicalTable::Radical* RadicalTable::find(const QString& radicalNumber) const {
    const auto found = m_byNumber.constFind(radicalNumber);
    return found == m_byNumber.constEnd() ? nullptr : &m_radicals[*found];
}

QString RadicalTable::ideograph(const QString& radicalNumber) const {
    const Radical* radical = find(radicalNumber);
    return radical && radical->ideograph != 0 ? CharBlocks::characterText(radical->ideograph) : QString();
}

char32_t RadicalTable::character(const QString& radicalNumber) const {
    const Radical* radical = find(radicalNumber);
    return radical ? radical->character : 0;
}
