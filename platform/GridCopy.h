#pragma once

#include <QString>

class QTableView;

// The grid's copy key: Ctrl+C (the platform's copy sequence) puts the current row's cell of the
// column titled `columnTitle` on the clipboard, whichever cell of the row is current and
// whether or not that column is hidden. A grid without such a column copies nothing.
namespace GridCopy {

void install(QTableView* grid, const QString& columnTitle);

// The text Ctrl+C copies: empty when there is no current row or no column of that title.
QString copiedText(const QTableView* grid, const QString& columnTitle);

} // namespace GridCopy
