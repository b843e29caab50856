// The list's mark while the pane shows the home page at first start: none, since no entry is on
// show. The list still stands on its first row, so marking that row moves nothing in the list;
// the entry is then shown as for any row the list stands on without marking it.
#include "MainWindow.h"

#include <QItemSelectionModel>
#include <QTableView>

void MainWindow::unmarkListForHomePage() {
    m_staleRow = resultQuery.recordCount() > 0 ? resultQuery.currentRow() : -1;
    resultGrid->selectionModel()->clear();
}
