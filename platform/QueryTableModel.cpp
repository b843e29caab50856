/*
 * Puts a Query's fetched result in a table model: rows and columns come from the query's record
 * and field counts, cells from valueText and headers from its field names. The query's
 * resultAboutToChange and resultChanged enclose a model reset, after which column fonts are
 * dropped and the grid's current row is set from the query's. attachView links the two current
 * rows both ways: a grid row change calls moveTo, and the query's afterScroll moves the grid.
 */
#include "QueryTableModel.h"

#include "Query.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

QueryTableModel::QueryTableModel(Query* query, QObject* parent)
    : QAbstractTableModel(parent), m_query(query) {
    connect(query, &Query::resultAboutToChange, this, [this] { beginResetModel(); });
    // followQueryRow runs after endResetModel, so the row it selects already exists in the grid.
    connect(query, &Query::resultChanged, this, [this] {
        m_columnFonts.clear();
        endResetModel();
        followQueryRow();
    });
    connect(query, &Query::afterScroll, this, &QueryTableModel::followQueryRow);
}

void QueryTableModel::attachView(QTableView* view) {
    m_view = view;
    view->setModel(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index, as when the grid's current cell is cleared, leaves the query's
                // row where it is.
                if (current.isValid())
                    m_query->moveTo(current.row());
            });
    // The grid builds its columns afresh for each result: earlier hiding and widths do not carry over.
    connect(this, &QAbstractItemModel::modelReset, view, [view] {
        QHeaderView* header = view->horizontalHeader();
        for (int c = 0; c < header->count(); ++c) {
            header->setSectionHidden(c, false);
            header->resizeSection(c, header->defaultSectionSize());
        }
    });
}

void QueryTableModel::followQueryRow() {
    // With no grid attached or no rows there is nothing to select.
    if (!m_view || m_query->recordCount() == 0)
        return;
    const int row = m_query->currentRow();
    QItemSelectionModel* selection = m_view->selectionModel();
    // Setting the current index calls moveTo through currentRowChanged, and that raises
    // afterScroll again; this check ends that round trip.
    if (selection->currentIndex().row() == row)
        return;
    selection->setCurrentIndex(index(row, firstVisibleColumn(m_view)),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int QueryTableModel::firstVisibleColumn(const QTableView* view) {
    const int columns = view->model() ? view->model()->columnCount() : 0;
    int column = 0;
    // With three columns all hidden, the loop stops at column 2, because 2 + 1 < 3 fails.
    while (column + 1 < columns && view->isColumnHidden(column))
        ++column;
    return column;
}

void QueryTableModel::setColumnFont(int column, const QFont& font) {
    m_columnFonts.insert(column, font);
    // With no rows, index(0, column) and index(-1, column) would be invalid, so no change is
    // signalled.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::FontRole});
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_query->recordCount();
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_query->fieldCount();
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_query->valueText(index.row(), index.column());
    if (role == Qt::FontRole) {
        const auto it = m_columnFonts.constFind(index.column());
        if (it != m_columnFonts.constEnd())
            return *it;
    }
    return {};
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_query->fieldNames().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
