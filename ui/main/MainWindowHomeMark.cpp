// The list's mark while the pane shows the home page at first start: none, since no entry is on
// show. The list still stands on its first row, so marking that row moves nothing in the list;
// the entry is then shown here, as a move to it would show it.
#include "MainWindow.h"

#include <QItemSelectionModel>
#include <QTableView>

void MainWindow::unmarkListForHomePage() {
    m_unmarkedRow = resultQuery.recordCount() > 0 ? resultQuery.currentRow() : -1;
    resultGrid->selectionModel()->clear();
}

void MainWindow::onResultRowMarked(const QModelIndex& current) {
    if (m_unmarkedRow < 0 || !current.isValid())
        return;
    const int unmarked = m_unmarkedRow;
    m_unmarkedRow = -1;
    // Any other row is a move of the list, which shows its entry itself.
    if (current.row() == unmarked && resultQuery.currentRow() == unmarked)
        onResultRowChanged();
}
