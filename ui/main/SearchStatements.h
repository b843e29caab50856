#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The statements of the ten search modes that list characters straight from one table, and the
// full list. The user's text goes through the mode's rule (SearchTextRules) and is bound as
// values, never written into the statement: a quote is just a character that finds nothing. The
// LIKE modes bind the text with "%" around it as the mode needs, so a "%" or "_" typed by the
// user still acts as a wildcard.
//
// Order: where the mode's own order leaves characters level (the same code, stroke count or
// reading), the more common comes first, by the commonness rank `cypm`; in mode 拼音, whose
// reading is shared by characters of every rarity, that rank comes first. The explanation
// search's statement finds the characters; ExplanationSearch puts them in order of relevance.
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
    Radical,
    Components // the component search builds its own statements (ComponentSearch)
};

// The most rows the capped modes list.
inline constexpr int kListCap = 2000;

struct Statement {
    QString sql;
    QVariantList params;
    // For a mode that stops at kListCap rows: a statement over the same params that returns a
    // row when more than kListCap match. Empty for the other modes.
    QString probe;
};

// Every indexed character by ascending id.
QString fullList();

// Simplified characters with their traditional forms written one after another ("发" → "發髮").
using TraditionalForms = QHash<QString, QString>;

// The statement of a mode for a trimmed, non-empty search text; Components gives none. The explanation search
// finds the text as typed (LIKE, letters in either case) and, through `traditionalForms`, a simplified query
// in the traditional text of the 國語小字典: its second parameter is a GLOB pattern in which each such
// character stands for its traditional forms, or NULL when the text has none; its third, selfForms() where it
// has any, finds the character that is the text even where its own text does not name it. It lists every
// match, unordered, with the text and the rank the order needs: ID1, ID, 汉字, jb, cypm.
Statement forMode(Mode mode, const QString& searchText, const TraditionalForms& traditionalForms = {});

// That GLOB pattern: "头发" → "*頭[發髮]*" (a character with one form is that form, a literal
// that the matcher can search for as it stands); "%" and "_"
// keep their LIKE meaning (any text, any one character), letters match in either case, GLOB's own
// wildcards match themselves. NULL when no character of the text has a traditional form.
QVariant traditionalPattern(const QString& searchText, const TraditionalForms& traditionalForms);

// The characters that count as the text itself in the explanation search: a text of one
// character, and every simplified character that has it as a traditional form (鳥 → 鳥鸟).
// Empty for any other text.
QString selfForms(const QString& searchText, const TraditionalForms& traditionalForms);

// The search box's text without leading and trailing characters of code 32 or below.
QString searchText(const QString& boxText);

} // namespace SearchStatements
