/*
 * Paints a whole picker grid from PickerGrid buttons and turns mouse and keys into picks.
 * setButtons() splits the buttons into item and header index lists. Current, hovered and pressed
 * are item indices, not button indices. Painting draws a cell it has not checked in the base font
 * and queues it. A zero-interval single-shot timer then checks the queue in slices through
 * FontFallback and repaints only the cells whose face differs. Events repaint just the item
 * rectangles they touch, report picks through picked, and report keyboard moves through
 * currentMoved.
 */
#include "PickerGridView.h"

#include "FontFallback.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The plain look of a system button, which the pickers keep under the application's style:
// black items, red headers, hover, press and focus colours.
const QColor kFace(0xf0, 0xf0, 0xf0);
const QColor kBorder(0xad, 0xad, 0xad);
const QColor kHoverFace(0xe5, 0xf1, 0xfb);
const QColor kHoverBorder(0x00, 0x78, 0xd7);
const QColor kPressedFace(0xcc, 0xe4, 0xf7);
const QColor kPressedBorder(0x00, 0x54, 0x99);
} // namespace

PickerGridView::PickerGridView(QWidget* parent) : QWidget(parent) {
    // Strong focus lets both Tab and a click give the grid the keyboard, and mouse tracking lets
    // hover follow the pointer with no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_fontCheck = new QTimer(this);
    m_fontCheck->setSingleShot(true);
    // An interval of zero runs the check once the events already waiting, such as the rest of a
    // paint, have been handled.
    m_fontCheck->setInterval(0);
    connect(m_fontCheck, &QTimer::timeout, this, &PickerGridView::checkPendingFonts);
}

void PickerGridView::setFonts(const QFont& itemFont, const QFont& headerFont) {
    // Hinting ran each glyph's own program in the font, which took most of the first painting;
    // at these sizes the outlines need no fitting to the pixel grid.
    m_itemFont = itemFont;
    m_itemFont.setHintingPreference(QFont::PreferNoHinting);
    m_headerFont = headerFont;
    m_headerFont.setHintingPreference(QFont::PreferNoHinting);
    // Every checked face was derived from the old base fonts, so all of them are dropped and every
    // cell is queued again when painted.
    m_fonts.fill(std::nullopt);
    m_pendingFonts.clear();
    m_queued.fill(false);
    update();
}

void PickerGridView::setButtons(const QVector<PickerGrid::Button>& buttons) {
    // A new layout of the same entries keeps the faces already chosen.
    QVector<std::optional<QFont>> fonts(buttons.size());
    // Faces are reused only index by index, when each cell has the same caption and kind. A
    // relayout for a new row length moves geometry only, so it keeps them all.
    if (buttons.size() == m_buttons.size())
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons.at(i).caption == m_buttons.at(i).caption &&
                buttons.at(i).header == m_buttons.at(i).header)
                fonts[i] = m_fonts.at(i);
    m_buttons = buttons;
    m_fonts = fonts;
    // Cells are queued again when they are next painted, since the old queue held indices of the
    // old buttons.
    m_pendingFonts.clear();
    m_queued.fill(false, buttons.size());
    m_items.clear();
    m_headers.clear();
    m_itemRects.clear();
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i).header) {
            m_headers.append(i);
        } else {
            m_items.append(i);
            m_itemRects.append(m_buttons.at(i).geometry);
        }
    }
    // Both hover and press are dropped, since old indices may point at other cells.
    m_hovered = m_pressed = -1;
    // The keyboard starts on the first item.
    m_current = qBound(-1, qMax(m_current, 0), itemCount() - 1);
    const QSize extent = PickerGrid::extent(m_buttons);
    // The same margin below the last row as above the first.
    resize(extent.isEmpty() ? QSize() : extent + QSize(0, 5));
    // sizeHint() returns the size just set, so the scroll area has to be told it changed.
    updateGeometry();
    update();
}

// Out-of-range items give an empty caption, a null rectangle and −1 in these three accessors.
QString PickerGridView::itemCaption(int item) const {
    return item >= 0 && item < itemCount() ? m_buttons.at(m_items.at(item)).caption : QString();
}

QRect PickerGridView::itemRect(int item) const {
    return item >= 0 && item < itemCount() ? m_itemRects.at(item) : QRect();
}

int PickerGridView::itemEntry(int item) const {
    return item >= 0 && item < itemCount() ? m_buttons.at(m_items.at(item)).entry : -1;
}

QStringList PickerGridView::headerCaptions() const {
    QStringList captions;
    for (int i : m_headers)
        captions << m_buttons.at(i).caption;
    return captions;
}

QVector<QRect> PickerGridView::headerRects() const {
    QVector<QRect> rects;
    for (int i : m_headers)
        rects << m_buttons.at(i).geometry;
    return rects;
}

// The item or header index must be in range, as it indexes the list unchecked. Unlike painting,
// this runs the face check at once.
QFont PickerGridView::itemFont(int item) {
    return cellFont(m_items.at(item));
}

QFont PickerGridView::headerFont(int header) {
    return cellFont(m_headers.at(header));
}

// The face found is kept in m_fonts, so FontFallback runs at most once per cell until the fonts or
// buttons change.
QFont PickerGridView::cellFont(int button) {
    std::optional<QFont>& font = m_fonts[button];
    if (!font) {
        const PickerGrid::Button& b = m_buttons.at(button);
        // A rare component that the face lacks, or lists with an empty outline, takes a face
        // that draws it.
        font = FontFallback::forText(b.header ? m_headerFont : m_itemFont, b.caption);
    }
    return *font;
}

QFont PickerGridView::paintingFont(int button) {
    if (m_fonts.at(button))
        return *m_fonts.at(button);
    // m_queued keeps a cell that is painted several times from entering the queue twice.
    if (!m_queued.at(button)) {
        m_queued[button] = true;
        m_pendingFonts.append(button);
    }
    // start() on a running single-shot timer restarts it, so the check waits until painting stops
    // asking.
    m_fontCheck->start();
    return m_buttons.at(button).header ? m_headerFont : m_itemFont;
}

void PickerGridView::checkPendingFonts() {
    // A slice at a time, so that the window answers between them.
    constexpr int kPerSlice = 64;
    // For example, 812 freshly painted cells are checked in 13 slices: twelve of 64 and one of 44.
    const int count = qMin(kPerSlice, int(m_pendingFonts.size()));
    for (int i = 0; i < count; ++i) {
        const int button = m_pendingFonts.at(i);
        const PickerGrid::Button& b = m_buttons.at(button);
        const QFont& base = b.header ? m_headerFont : m_itemFont;
        // A cell whose face turns out to be the base font is already drawn right and is not
        // repainted.
        if (cellFont(button) != base)
            update(b.geometry);
    }
    m_pendingFonts.remove(0, count);
    if (!m_pendingFonts.isEmpty())
        m_fontCheck->start();
}

void PickerGridView::setCurrentItem(int item) {
    // An index out of range, or the item already current, changes nothing and repaints nothing.
    if (item < 0 || item >= itemCount() || item == m_current)
        return;
    const int previous = m_current;
    m_current = item;
    // The old item is repainted to drop its frame; updateItem() ignores −1.
    updateItem(previous);
    updateItem(item);
}

void PickerGridView::moveCurrent(int item) {
    setCurrentItem(item);
    // The signal goes out even when the item stayed, as at the last item with the Right arrow.
    if (m_current >= 0)
        emit currentMoved(itemRect(m_current));
}

// The first item whose rectangle holds the point wins; headers and gaps give −1.
int PickerGridView::itemAt(const QPoint& point) const {
    for (int i = 0; i < m_itemRects.size(); ++i)
        if (m_itemRects.at(i).contains(point))
            return i;
    return -1;
}

QSize PickerGridView::sizeHint() const {
    // The grid is sized by setButtons(), and the scroll area, which does not resize its widget,
    // shows it at that size.
    return size();
}

void PickerGridView::updateItem(int item) {
    if (item >= 0 && item < itemCount())
        update(m_itemRects.at(item));
}

void PickerGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    // Counted before the dirty test, so it stays the item index of every button, including buttons
    // that are skipped.
    int itemNumber = -1;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const PickerGrid::Button& b = m_buttons.at(i);
        if (!b.header)
            ++itemNumber;
        if (!b.geometry.intersects(dirty))
            continue;
        // A pressed item shows pressed only while the pointer is still over it.
        const bool pressed = !b.header && itemNumber == m_pressed && itemNumber == m_hovered;
        const bool hovered = !b.header && itemNumber == m_hovered;
        const bool focused = !b.header && itemNumber == m_current && hasFocus();
        const QRect r = b.geometry;
        painter.fillRect(r, pressed ? kPressedFace : (hovered || focused) ? kHoverFace : kFace);
        painter.setPen(pressed ? kPressedBorder : (hovered || focused) ? kHoverBorder : kBorder);
        // Shrinking by one pixel keeps the one-pixel pen inside the cell, since drawRect reaches
        // one pixel past the right and bottom edges.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        if (focused)
            painter.drawRect(r.adjusted(1, 1, -2, -2));
        painter.setPen(b.header ? Qt::red : Qt::black);
        painter.setFont(paintingFont(i));
        // No clipping, so a large glyph may spill past its cell rather than be cut.
        painter.drawText(r, Qt::AlignCenter | Qt::TextDontClip, b.caption);
    }
}

void PickerGridView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // A press on a header or a gap leaves m_pressed at −1, so the release picks nothing.
    m_pressed = itemAt(event->position().toPoint());
    m_hovered = m_pressed;
    updateItem(m_pressed);
}

void PickerGridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int pressed = m_pressed;
    m_pressed = -1;
    updateItem(pressed);
    // A click counts only when it is released over the item it was pressed on, and it also moves
    // the keyboard's current item there.
    if (pressed >= 0 && itemAt(event->position().toPoint()) == pressed) {
        setCurrentItem(pressed);
        emit picked(pressed);
    }
}

void PickerGridView::mouseMoveEvent(QMouseEvent* event) {
    const int hovered = itemAt(event->position().toPoint());
    // Repaints and the cursor change only when the pointer crosses into another item, a header or
    // a gap.
    if (hovered == m_hovered)
        return;
    updateItem(m_hovered);
    m_hovered = hovered;
    updateItem(m_hovered);
    // Only items get the hand cursor; headers and gaps take no click.
    setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PickerGridView::leaveEvent(QEvent* event) {
    updateItem(m_hovered);
    m_hovered = -1;
    QWidget::leaveEvent(event);
}

void PickerGridView::keyPressEvent(QKeyEvent* event) {
    // Any modifier other than keypad goes on to the window, such as Shift or Ctrl with an arrow.
    // Keypad arrows carry KeypadModifier and still move.
    if (itemCount() == 0 || (event->modifiers() & ~Qt::KeypadModifier))
        return QWidget::keyPressEvent(event);
    // Without a current item, a key starts from the first one.
    if (m_current < 0)
        m_current = 0;
    using PickerGrid::Direction;
    Direction direction;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit picked(m_current);
        return;
    case Qt::Key_Left:
        direction = Direction::Left;
        break;
    case Qt::Key_Right:
        direction = Direction::Right;
        break;
    case Qt::Key_Up:
        direction = Direction::Up;
        break;
    case Qt::Key_Down:
        direction = Direction::Down;
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    // At an edge neighbour() returns the same index, so the item stays and is only scrolled into
    // sight again.
    moveCurrent(PickerGrid::neighbour(m_itemRects, m_current, direction));
}

bool PickerGridView::focusNextPrevChild(bool next) {
    // Tab walks the items as it walked the buttons, and leaves the grid past either end.
    const int to = m_current + (next ? 1 : -1);
    // For example, Shift+Tab on item 0 gives −1, and Tab on the last item gives itemCount(); both
    // fall through and take the focus out of the grid.
    if (hasFocus() && m_current >= 0 && to >= 0 && to < itemCount()) {
        moveCurrent(to);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void PickerGridView::focusInEvent(QFocusEvent* event) {
    // Focus given before any key or click still frames the first item.
    if (m_current < 0 && itemCount() > 0)
        m_current = 0;
    updateItem(m_current);
    QWidget::focusInEvent(event);
}

void PickerGridView::focusOutEvent(QFocusEvent* event) {
    // The current item is repainted without its focus frame, which paintEvent draws only while
    // hasFocus().
    updateItem(m_current);
    QWidget::focusOutEvent(event);
}
