#pragma once

#include "PickerGrid.h"

#include <QFont>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <optional>

// A picker's grid of stroke-count headers and items, painted as one widget. A widget per item
// (eight hundred and more in the component picker) took most of the picker's first showing to
// make and dress; painting only the cells an update touches costs a fraction of that.
//
// It looks and answers as the buttons did: a hand pointer, hover and press colours and a click
// on an item; red headers that take no click. By keyboard the grid holds one current item,
// framed while the grid has the focus: the arrows move it (PickerGrid::neighbour), Tab and
// Shift+Tab step to the next and previous item and leave the grid past its ends, Enter and
// Space pick it. Other keys go on to the window.
//
// Each caption's face (FontFallback) is checked after the cell was first painted, a batch at a
// time while the window is idle, and the few cells that need another face are painted again:
// the check reads every glyph's outline, which at the first showing cost as much as painting.
// The faces are kept for the life of the grid: one font per cell at most.
// Threading: user-interface thread only.
class PickerGridView : public QWidget {
    Q_OBJECT
public:
    explicit PickerGridView(QWidget* parent = nullptr);

    void setFonts(const QFont& itemFont, const QFont& headerFont);
    // Replaces the cells; the current item keeps its index where the new grid has it.
    void setButtons(const QVector<PickerGrid::Button>& buttons);

    int itemCount() const { return int(m_items.size()); }
    QString itemCaption(int item) const;
    QRect itemRect(int item) const;
    // The entry (PickerGrid::Button::entry) an item shows.
    int itemEntry(int item) const;
    QStringList headerCaptions() const;
    QVector<QRect> headerRects() const;
    // The face an item's or a header's caption is drawn in.
    QFont itemFont(int item);
    QFont headerFont(int header);

    int currentItem() const { return m_current; }
    void setCurrentItem(int item);
    // The item under a point of the grid, or -1.
    int itemAt(const QPoint& point) const;

    QSize sizeHint() const override;

signals:
    // An item was picked, by mouse or keyboard.
    void picked(int item);
    // The current item moved to `rect`, to be scrolled into sight.
    void currentMoved(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The face checked for a cell's caption; paintingFont() does not wait for the check.
    QFont cellFont(int button);
    QFont paintingFont(int button);
    void checkPendingFonts();
    void updateItem(int item);
    void moveCurrent(int item);

    QVector<PickerGrid::Button> m_buttons;
    QVector<int> m_items;   // index into m_buttons of each item, in reading order
    QVector<int> m_headers; // index into m_buttons of each header
    QVector<QRect> m_itemRects;
    QVector<std::optional<QFont>> m_fonts; // per button, once checked
    QVector<int> m_pendingFonts;           // buttons painted but not yet checked
    QVector<bool> m_queued;                // per button: in m_pendingFonts
    QTimer* m_fontCheck = nullptr;
    QFont m_itemFont;
    QFont m_headerFont;
    int m_current = -1;
    int m_hovered = -1;
    int m_pressed = -1;
};
