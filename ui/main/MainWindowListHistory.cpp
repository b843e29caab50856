// The main window's result list as the pane's history brings pages back: each page goes with the
// list it was shown with, and that list returns with it.
#include "MainWindow.h"

#include "ErrorBox.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QSet>
#include <QTableView>

void MainWindow::keepList(const ShownList& list) {
    m_lists.insert(list.serial, list);
    QSet<int> used{m_currentList};
    for (const ShownPage& page : std::as_const(m_shownPages))
        used.insert(page.listSerial);
    for (auto it = m_lists.begin(); it != m_lists.end();)
        it = used.contains(it.key()) ? std::next(it) : m_lists.erase(it);
}

void MainWindow::restoreList(const ShownList& list) {
    // The page is on show already: opening the list must not show its first row's entry.
    m_markingRow = true;
    m_staleRow = -1;
    const bool opened = runHandler(this, [&] {
        resultQuery.clearSql();
        if (list.sql.isEmpty())
            return;
        resultQuery.setConnection(list.connection ? list.connection : &mainDictionary);
        resultQuery.setSql(list.sql);
        resultQuery.setBindValues(list.params);
        resultQuery.open();
    });
    m_markingRow = false;
    m_currentList = list.serial;
    if (opened && resultQuery.isOpen())
        showListColumns();
    resultStatusLabel->setText(list.status);
}

void MainWindow::onResultGridRowPicked(int row) {
    // A move of the list's own row shows its entry through the query; only the row the list
    // already stood on needs this.
    if (m_staleRow >= 0 && row == m_staleRow && row == resultQuery.currentRow())
        onResultRowChanged();
}
