#pragma once

#include "PickerGrid.h"
#include "Query.h"

#include <QFont>
#include <QWidget>
#include <functional>

class MainWindow;
class PickerGridView;
class QScrollArea;

// What the radical picker and the component picker share: a fixed-size tool window whose grid
// of items is read once, at creation, from a table of the main dictionary. Its size hint is its
// designed client size; the main window may fix it smaller to fit a small screen: the grid then
// puts fewer items in a row and scrolls down.
// By keyboard: the arrows, Tab and Shift+Tab move between the items, Enter or Space picks one,
// Esc closes.
//
// Errors: a failing query shows the error box during creation; the picker then holds the items
// of the rows read before the failure (none, as every row is fetched at once).
// Lifetime: the main window must outlive the picker. Threading: user-interface thread only.
class PickerWindow : public QWidget {
    Q_OBJECT
public:
    struct Design {
        QString caption;
        QSize clientSize;
        QFont font;
        QFont itemFont;
        QFont headerFont;
        QString statement;
        PickerGrid::Shape shape;
        // The rows as read, turned into the grid's entries; the rows themselves where empty.
        std::function<QVector<PickerGrid::Entry>(const QVector<PickerGrid::Entry>&)> arrange;
    };

    // The picker's own query over the main window's connection.
    Query pickerQuery;

    PickerGridView* grid() const { return m_grid; }
    QScrollArea* scrollArea() const { return m_scroll; }

    QSize sizeHint() const override { return m_design.clientSize; }

protected:
    PickerWindow(MainWindow* main, QWidget* parent, const Design& design);

    // An item picked by click or key.
    virtual void onItemPicked(const QString& caption) = 0;
    // A bar above the grid, as wide as the window; the picker takes it over.
    void setTopBar(QWidget* bar);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    MainWindow* m_main;

private:
    void loadEntries();
    // Lays the grid out for the width the window has.
    void layOutGrid();
    int itemsPerRow() const;

    Design m_design;
    QWidget* m_topBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    PickerGridView* m_grid = nullptr;
    QVector<PickerGrid::Entry> m_entries;
    int m_laidOutPerRow = -1;
};
