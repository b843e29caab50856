/*
 * Builds one map from radical-form text to the unified ideograph it stands for, plus a set of the
 * shapes that came from the shape-forms table. Every source feeds the same map, and the first
 * mapping of a key stands, so the order of calls decides conflicts: radicals, then equivalents,
 * then shape forms.
 */
#include "RadicalEquivalents.h"

#include "CharBlocks.h"
#include "CommentedTable.h"
#include "RadicalTable.h"

namespace {
char32_t hexCodePoint(QStringView text) {
    return CharBlocks::parseCodePoint(QStringLiteral("U+") + text.trimmed().toString());
}
} // namespace

void RadicalEquivalents::add(char32_t radical, char32_t ideograph) {
    // Code points outside the radical block, or an ideograph of 0, add nothing.
    if (!isRadicalForm(radical) || ideograph == 0)
        return;
    const QString key = CharBlocks::characterText(radical);
    // The first pair read stands: the radical table is read before the equivalents.
    if (!m_ideographs.contains(key))
        m_ideographs.insert(key, CharBlocks::characterText(ideograph));
}

void RadicalEquivalents::addRadicals(const RadicalTable& radicals) {
    for (const RadicalTable::Radical& radical : radicals.radicals())
        add(radical.character, radical.ideograph);
}

void RadicalEquivalents::addEquivalents(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line = line.left(hash);
        const int semicolon = line.indexOf(QLatin1Char(';'));
        if (semicolon < 0)
            continue;
        const QStringView range = line.left(semicolon).trimmed();
        const char32_t ideograph = hexCodePoint(line.mid(semicolon + 1));
        // For example, "2F00..2F01 ; …" gives first 0x2F00, last 0x2F01 and two adds, while "2E99
        // ; …" has no dots, so last equals first.
        const int dots = range.indexOf(QLatin1String(".."));
        // A range maps every code point in it to the same ideograph.
        const char32_t first = hexCodePoint(dots < 0 ? range : range.left(dots));
        const char32_t last = dots < 0 ? first : hexCodePoint(range.mid(dots + 2));
        // The loop stops when first is 0, at last, or after 64 code points, whichever comes first;
        // a last below first adds nothing.
        for (char32_t cp = first; cp != 0 && cp <= last && cp - first < 64; ++cp)
            add(cp, ideograph);
    }
}

void RadicalEquivalents::addShapeForms(QStringView text, const QString& origin) {
    const QString expected =
        QStringLiteral("expected a shape, the character it stands for and a comment that says why");
    for (const CommentedTable::Row& row : CommentedTable::rows(text, origin, expected)) {
        const QStringList& fields = row.fields;
        if (fields.size() != 2 || CharBlocks::singleCodePoint(fields[0]) == 0 ||
            CharBlocks::singleCodePoint(fields[1]) == 0 || fields[0] == fields[1])
            row.fail(expected);
        // A shape that is already mapped keeps its mapping and is not marked as a shape form.
        if (!m_ideographs.contains(fields[0])) {
            m_ideographs.insert(fields[0], fields[1]);
            m_shapeForms.insert(fields[0]);
        }
    }
}
