/*
 * Searches the grid's visible cells for a text, starting below the current row and wrapping round.
 * Ctrl+F asks for the text in a dialog and makes the found row current.
 */
#include "GridFind.h"

#include "QueryTableModel.h"

#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QShortcut>
#include <QTableView>

namespace GridFind {

int findRow(const QTableView* grid, const QString& text, int afterRow) {
    const QAbstractItemModel* model = grid->model();
    // An empty model has zero rows, so the loop below never runs and -1 follows.
    if (!model || text.isEmpty())
        return -1;
    const int rows = model->rowCount();
    for (int step = 1; step <= rows; ++step) {
        // With 5 rows and afterRow 3 the rows checked are 4, 0, 1, 2, then 3, so the current row
        // comes last; afterRow -1 (no current row) starts at row 0.
        const int row = (afterRow + step) % rows;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            if (model->index(row, column).data().toString().contains(text, Qt::CaseInsensitive))
                return row;
        }
    }
    return -1;
}

void install(QTableView* grid) {
    auto* shortcut =
        new QShortcut(QKeySequence::Find, grid, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, grid, [grid] {
        bool ok = false;
        const QString text = QInputDialog::getText(grid, QStringLiteral("查找"), QStringLiteral("查找内容:"),
                                                   QLineEdit::Normal, QString(), &ok);
        // A cancelled dialog or a text found nowhere leaves the current row as it was.
        if (!ok)
            return;
        const int row = findRow(grid, text, grid->currentIndex().row());
        if (row < 0)
            return;
        // The whole row is selected and the first visible column made current, replacing any
        // earlier selection.
        grid->selectionModel()->setCurrentIndex(
            grid->model()->index(row, QueryTableModel::firstVisibleColumn(grid)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

} // namespace GridFind
