/*
 * Reads CJKRadicals.txt lines into a map from radical number to the text of the unified ideograph
 * named in the third field.
 */
#include "RadicalTable.h"

#include "CharBlocks.h"

void RadicalTable::addText(QStringView text) {
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fields = line.split(QLatin1Char(';'));
        if (fields.size() < 3)
            continue;
        // A third field that does not parse (0) skips the line; a number listed again replaces the
        // earlier ideograph.
        const char32_t cp = CharBlocks::parseCodePoint(QStringLiteral("U+") + fields[2].trimmed().toString());
        if (cp != 0)
            m_ideographs.insert(fields[0].trimmed().toString(), CharBlocks::characterText(cp));
    }
}

QString RadicalTable::ideograph(const QString& radicalNumber) const {
    return m_ideographs.value(radicalNumber);
}
