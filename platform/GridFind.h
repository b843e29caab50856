#pragma once

#include <QString>

class QAbstractItemModel;
class QTableView;

// The grid's find dialog: Ctrl+F asks for a text and moves to the next row, after the current
// one and wrapping round, whose visible cells contain it (without regard to case).
namespace GridFind {

void install(QTableView* grid);

// The row found, or -1; hidden columns are not searched.
int findRow(const QTableView* grid, const QString& text, int afterRow);

} // namespace GridFind
