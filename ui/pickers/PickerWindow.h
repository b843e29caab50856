#pragma once

#include "PickerGrid.h"
#include "Query.h"

#include <QFont>
#include <QList>
#include <QWidget>

class MainWindow;
class QPushButton;
class QScrollArea;

// What the radical picker and the component picker share: a fixed-size tool window whose grid
// of buttons is read once, at creation, from a table of the main dictionary, and made when the
// window is first shown. Its size hint is its designed client size; the main window may fix it
// smaller to fit a small screen, and a grid larger than the window scrolls.
// By keyboard: Tab and the arrows move between the items, Enter or Space picks one, Esc closes.
//
// Errors: a failing query shows the error box during creation; the picker then holds the
// buttons of the rows read before the failure (none, as every row is fetched at once).
// Lifetime: the buttons belong to the window and live as long as it; the main window must
// outlive the picker. Threading: user-interface thread only.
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
    };

    // The picker's own query over the main window's connection.
    Query pickerQuery;

    // The buttons are made the first time the picker is shown or asked for them.
    QList<QPushButton*> headerButtons() {
        ensureButtons();
        return m_headers;
    }
    QList<QPushButton*> itemButtons() {
        ensureButtons();
        return m_items;
    }
    QScrollArea* scrollArea() const { return m_scroll; }

    QSize sizeHint() const override { return m_design.clientSize; }

protected:
    PickerWindow(MainWindow* main, QWidget* parent, const Design& design);

    // A click on an item button.
    virtual void onItemClicked(QPushButton* sender) = 0;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    MainWindow* m_main;

private:
    void loadButtons();
    void ensureButtons();
    void placeButtons(const QVector<PickerGrid::Button>& buttons);
    // The arrow keys and Enter on an item button.
    bool itemKeyPress(QPushButton* item, QKeyEvent* event);

    Design m_design;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_grid = nullptr;
    QList<QPushButton*> m_headers;
    QList<QPushButton*> m_items;
    // Read at creation, so that a database error shows during start-up as before; the buttons
    // (over a thousand of them in the two pickers) wait for the first showing.
    QVector<PickerGrid::Button> m_layout;
    bool m_buttonsMade = false;
};
