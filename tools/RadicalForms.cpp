/*
 * Builds the set of shapes a radical takes as unified ideographs from three Unicode data texts.
 * addRadicals maps each radical number to its Kangxi radical character and its ideograph. addNames
 * keeps the names of characters in the radical blocks, and addEquivalents maps radical code points
 * to unified ideographs. forms() joins all three by name, so every adder should have run before it
 * is asked; each adder only inserts, so a key met again replaces the earlier value.
 */
#include "RadicalForms.h"

#include "CharBlocks.h"

#include <algorithm>

namespace {

// Fields hold bare hex such as "2F54"; the "U+" prefix is added so CharBlocks::parseCodePoint can
// read them, and surrounding spaces are trimmed first.
char32_t hexCodePoint(QStringView field) {
    return CharBlocks::parseCodePoint(QStringLiteral("U+") + field.trimmed().toString());
}

// U+2E80..U+2FDF spans the CJK Radicals Supplement and Kangxi Radicals blocks, so m_names keeps
// only names that forms() can use.
bool isRadicalCharacter(char32_t cp) {
    return cp >= 0x2E80 && cp <= 0x2FDF;
}

} // namespace

void RadicalForms::addRadicals(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fields = line.split(QLatin1Char(';'));
        if (fields.size() < 3)
            continue;
        // The number is kept as text so that a primed number such as "120'" stays distinct from
        // "120".
        const QString number = fields[0].trimmed().toString();
        m_radicalChar.insert(number, hexCodePoint(fields[1]));
        m_ideograph.insert(number, hexCodePoint(fields[2]));
    }
}

void RadicalForms::addNames(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        // Lines are "2F54;KANGXI RADICAL WATER;So;…"; only the first two fields are read.
        const auto fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2)
            continue;
        const char32_t cp = hexCodePoint(fields[0]);
        if (isRadicalCharacter(cp))
            m_names.insert(cp, fields[1].toString());
    }
}

void RadicalForms::addEquivalents(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        // Everything from '#' on is a comment; cutting it before splitting keeps a trailing note
        // out of the fields.
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line = line.left(hash);
        const auto fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2)
            continue;
        // "2EBE..2EC0 ; 8279": three forms of the grass radical share one ideograph.
        const auto range = fields[0].toString().split(QStringLiteral(".."));
        // A single code point yields a one-element list, so first equals last and the loop below
        // runs once.
        const char32_t first = hexCodePoint(range.first());
        const char32_t last = hexCodePoint(range.last());
        const char32_t to = hexCodePoint(fields[1]);
        // Skips unparsed fields (0) and reversed ranges, and keeps only ranges of at most 17 code
        // points.
        if (first == 0 || to == 0 || last < first || last - first > 16)
            continue;
        for (char32_t cp = first; cp <= last; ++cp)
            m_equivalents.insert(cp, to);
    }
}

QStringList RadicalForms::forms(const QString& radicalNumber) const {
    // An unknown number gives 0 here, and so an empty list.
    const char32_t own = m_ideograph.value(radicalNumber);
    if (own == 0)
        return {};
    QStringList out{CharBlocks::characterText(own)};
    if (radicalNumber.contains(QLatin1Char('\'')))
        return out;
    // A number whose Kangxi character has no name, or a name outside the Kangxi form, gets only
    // its own ideograph.
    const QString name = m_names.value(m_radicalChar.value(radicalNumber));
    if (!name.startsWith(QLatin1String("KANGXI RADICAL ")))
        return out;
    // "KANGXI RADICAL WATER" → "CJK RADICAL WATER", "CJK RADICAL WATER ONE", … The simplified
    // forms ("CJK RADICAL C-SIMPLIFIED …") belong to the primed numbers and are left out.
    const QString stem = QStringLiteral("CJK RADICAL ") + name.mid(15);
    std::vector<char32_t> supplement;
    for (auto it = m_names.constBegin(); it != m_names.constEnd(); ++it) {
        const QString& n = it.value();
        // The name must be the stem exactly, or the stem plus one of ONE to FOUR. "CJK RADICAL
        // WATER ONE" passes, while a C-SIMPLIFIED name or a longer name that only begins with the
        // stem does not.
        if (n == stem || (n.startsWith(stem + QLatin1Char(' ')) &&
                          QStringList{QStringLiteral("ONE"), QStringLiteral("TWO"), QStringLiteral("THREE"),
                                      QStringLiteral("FOUR")}
                              .contains(n.mid(stem.size() + 1))))
            supplement.push_back(it.key());
    }
    // QHash iteration order is unspecified; sorting by code point makes the order of the extra
    // forms repeatable.
    std::sort(supplement.begin(), supplement.end());
    for (char32_t cp : supplement) {
        // A supplement character without an equivalent is skipped; a form equal to one already in
        // the list is added only once.
        const char32_t unified = m_equivalents.value(cp);
        if (unified == 0)
            continue;
        const QString form = CharBlocks::characterText(unified);
        if (!out.contains(form))
            out.append(form);
    }
    return out;
}
