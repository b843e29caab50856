#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

// The small tables kept by hand beside the dictionary tool: each row is fields separated by
// blanks, then "#" and a comment that says why the row is there. Blank lines and lines that
// start with "#" are skipped.
// Error policy: a row without its comment, and every fault a caller finds in a row through
// fail(), throw BuildError naming the table and the line.
namespace CommentedTable {

struct Row {
    QString origin;
    int number = 0;     // of the line, counted from 1
    QStringList fields; // before the comment
    [[noreturn]] void fail(const QString& why) const;
};

// `missingComment`: what a row without a comment is told.
QVector<Row> rows(QStringView text, const QString& origin, const QString& missingComment);

} // namespace CommentedTable
