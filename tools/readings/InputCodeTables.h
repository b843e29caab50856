#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The rime tables (*.dict.yaml: a YAML header ending in "...", then "text<TAB>code[<TAB>...]"
// lines) reduced to one code per single character.
namespace InputCodeTables {

// stroke.dict.yaml → stroke order in digits: h s p n z (横 竖 撇 捺 折) become 1 2 3 4 5.
// The table has a Taiwan section first and a mainland section after it, separated by comment
// lines; the mainland code wins, else the Taiwan one. The placeholder code that the table
// gives characters it lacks, and codes with other letters, are dropped.
QHash<QString, QString> strokeOrders(QStringView text);

// The same table with its two sections apart, every valid code of a character in file order.
struct StrokeSections {
    QHash<QString, QStringList> mainland;
    QHash<QString, QStringList> taiwan;
};
StrokeSections strokeOrderSections(QStringView text);

// One stroke code in letters → digits; empty when it holds any other letter.
QString strokeDigits(QStringView letters);

// wubi86.dict.yaml → for each character its longest code that does not start with "z"
// (those are the table's pinyin look-ups); on a tie the first in file order; upper case.
QHash<QString, QString> wubiCodes(QStringView text);

// cangjie5.dict.yaml → the first code of each character that does not start with "x" or "z"
// (the table's extra and look-up codes); upper case.
QHash<QString, QString> cangjieCodes(QStringView text);

} // namespace InputCodeTables
