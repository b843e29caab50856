#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QPointer>

class Query;
class QTableView;

// The data source between a Query and a grid: shows the query's rows, one column per field
// titled with the field's name, and keeps the grid's current row and the query's current row
// together in both directions (moving the grid's row moves the query and raises its afterScroll).
// Column fonts set here are dropped whenever the query's result changes, like every other
// column setting: whoever loads a new result sets them up again.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(Query* query, QObject* parent = nullptr);

    void attachView(QTableView* view);
    // The first column the grid shows (the last one when all are hidden), where a selected
    // row's current cell goes.
    static int firstVisibleColumn(const QTableView* view);
    void setColumnFont(int column, const QFont& font);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void followQueryRow();

    Query* m_query;
    QPointer<QTableView> m_view;
    QHash<int, QFont> m_columnFonts;
};
