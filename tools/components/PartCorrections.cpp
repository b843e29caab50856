/*
 * Reads the correction table row by row through CommentedTable, given the message for a row
 * without a comment, and files each "-X" or "+X" field under the row's character in the removed or
 * added list.
 */
#include "PartCorrections.h"

#include "CharBlocks.h"
#include "CommentedTable.h"

void PartCorrections::addText(QStringView text, const QString& origin) {
    const QString notOneCorrection = QStringLiteral("a correction is + or - and one other character");
    for (const CommentedTable::Row& row :
         CommentedTable::rows(text, origin, QStringLiteral("a correction needs a comment that says why"))) {
        const QStringList& fields = row.fields;
        if (fields.size() < 2 || CharBlocks::singleCodePoint(fields[0]) == 0)
            row.fail(QStringLiteral("expected a character and its corrections"));
        const QString& character = fields[0];
        for (qsizetype i = 1; i < fields.size(); ++i) {
            // The part is checked before its sign, so each field must be one code point after its
            // first character and differ from the row's character; a repeated field is stored
            // twice.
            const QString part = fields[i].mid(1);
            if (CharBlocks::singleCodePoint(part) == 0 || part == character)
                row.fail(notOneCorrection);
            if (fields[i].startsWith(QLatin1Char('-')))
                m_removed[character].append(part);
            else if (fields[i].startsWith(QLatin1Char('+')))
                m_added[character].append(part);
            else
                row.fail(notOneCorrection);
        }
        ++m_lines;
    }
}
