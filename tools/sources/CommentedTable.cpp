/*
 * Splits a hand-kept table into rows of blank-separated fields, each of which must end in a "#"
 * comment. Faults become BuildErrors that carry the table's name and line number.
 */
#include "CommentedTable.h"

#include "BuildError.h"

#include <QRegularExpression>

namespace CommentedTable {

void Row::fail(const QString& why) const {
    throw BuildError(QStringLiteral("%1, line %2: %3").arg(origin).arg(number).arg(why));
}

QVector<Row> rows(QStringView text, const QString& origin, const QString& missingComment) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QVector<Row> out;
    int number = 0;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        // Counted before the skip, so the numbers match the file's own lines, blank and comment
        // lines included.
        ++number;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Row row{origin, number, {}};
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash < 0 || line.mid(hash + 1).trimmed().isEmpty())
            row.fail(missingComment);
        row.fields = line.left(hash).toString().split(blanks, Qt::SkipEmptyParts);
        out.append(row);
    }
    return out;
}

} // namespace CommentedTable
