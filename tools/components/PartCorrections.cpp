#include "PartCorrections.h"

#include "BuildError.h"
#include "CharBlocks.h"

#include <QRegularExpression>

void PartCorrections::addText(QStringView text, const QString& origin) {
    int number = 0;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        ++number;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&](const char* why) {
            throw BuildError(
                QStringLiteral("%1, line %2: %3").arg(origin).arg(number).arg(QLatin1String(why)));
        };
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash < 0 || line.mid(hash + 1).trimmed().isEmpty())
            fail("a correction needs a comment that says why");
        const QStringList fields =
            line.left(hash).toString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.size() < 2 || CharBlocks::singleCodePoint(fields[0]) == 0)
            fail("expected a character and its corrections");
        const QString& character = fields[0];
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const QString part = fields[i].mid(1);
            if (CharBlocks::singleCodePoint(part) == 0 || part == character)
                fail("a correction is + or - and one other character");
            if (fields[i].startsWith(QLatin1Char('-')))
                m_removed[character].append(part);
            else if (fields[i].startsWith(QLatin1Char('+')))
                m_added[character].append(part);
            else
                fail("a correction is + or - and one other character");
        }
        ++m_lines;
    }
}
