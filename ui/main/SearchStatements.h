#pragma once

#include <QString>
#include <QVariantList>

// The statements of the ten search modes that list characters straight from one table, and the
// full list. The user's text is bound as the one parameter, never written into the statement:
// a quote is just a character that finds nothing. The LIKE modes bind the text with "%" around
// it as the mode needs, so a "%" or "_" typed by the user still acts as a wildcard.
namespace SearchStatements {

enum class Mode {
    Character,
    CodePoint,
    StrokeOrder,
    Wubi,
    Cangjie,
    FourCorner,
    StrokeCount,
    Explanation,
    Pinyin,
    Radical
};

struct Statement {
    QString sql;
    QVariantList params;
};

// Every indexed character by ascending id.
QString fullList();

// The statement of a mode for a trimmed, non-empty search text.
Statement forMode(Mode mode, const QString& searchText);

// The search box's text without leading and trailing characters of code 32 or below.
QString searchText(const QString& boxText);

} // namespace SearchStatements
