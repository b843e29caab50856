/*
 * Turns the query's rows into header and item rectangles, measures the area they cover, and finds
 * the arrow-key neighbour of an item. layout() walks the entries once, starting a header whenever
 * the stroke text changes. It stacks each group below the rows of the one before. neighbour()
 * works only on item rectangles in reading order and compares row tops, so it depends on every
 * item of a row sharing one top, as layout() gives them.
 */
#include "PickerGrid.h"

namespace PickerGrid {

namespace {
constexpr int kFirstTop = 6;
constexpr int kHeaderLeft = 10;
} // namespace

QVector<Button> layout(const QVector<Entry>& entries, const Shape& shape) {
    QVector<Button> buttons;
    QString previous;
    int groupTop = kFirstTop;
    // Kept across a group change, so the next group's top is known from how many rows the previous
    // group used.
    int row = 0; // the row of the last item placed, from 1; 0 before any
    int indexInGroup = 0;
    int headers = 0;
    int items = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries.at(i);
        // previous starts empty, so leading rows with empty stroke text open no group and are
        // placed from kFirstTop.
        const bool newGroup = entry.strokes != previous;
        // The limit is checked before the row is placed. With kRadicals, a 28th stroke count or a
        // 413th item ends the grid.
        if ((newGroup && headers == shape.maxHeaders) || items == shape.maxItems)
            break;
        if (newGroup) {
            // For example, a first group of 25 items at 20 per row ends with row 2, so the next
            // group's top is 5 + 24 × 2 − 1 = 52. For the first group, row is still 0, which gives
            // 6 − 1 = 5.
            groupTop += kButtonHeight * row - 1;
            indexInGroup = 0;
            Button header;
            header.header = true;
            header.geometry = QRect(kHeaderLeft, groupTop, kButtonWidth, kButtonHeight);
            header.caption = entry.strokes;
            header.headerIndex = headers++;
            buttons.append(header);
        }
        // With 20 per row, the 23rd item of a group (index 22) goes to column 2 of row 2.
        const int column = indexInGroup % shape.itemsPerRow;
        row = indexInGroup / shape.itemsPerRow + 1;
        Button item;
        item.geometry = QRect(kItemsLeft + shape.columnStep * column, groupTop + kButtonHeight * (row - 1),
                              kButtonWidth, kButtonHeight);
        item.caption = entry.caption;
        item.entry = i;
        buttons.append(item);
        ++items;
        ++indexInGroup;
        previous = entry.strokes;
    }
    return buttons;
}

// QRect's union ignores a null rectangle, so the first button's rectangle starts the union.
QSize extent(const QVector<Button>& buttons) {
    QRect all;
    for (const Button& b : buttons)
        all |= b.geometry;
    // An empty list gives an invalid size rather than one pixel.
    return all.isNull() ? QSize() : QSize(all.right() + 1, all.bottom() + 1);
}

// An index out of range comes back unchanged for every direction.
int neighbour(const QVector<QRect>& items, int from, Direction direction) {
    if (from < 0 || from >= items.size())
        return from;
    switch (direction) {
    case Direction::Left:
        return from > 0 ? from - 1 : from;
    case Direction::Right:
        return from + 1 < items.size() ? from + 1 : from;
    case Direction::Up:
    case Direction::Down:
        break;
    }
    const bool up = direction == Direction::Up;
    const QRect& here = items.at(from);
    // Rows of consecutive groups overlap by a pixel, so a row is told by its top alone.
    int rowTop = -1;
    bool found = false;
    for (const QRect& r : items) {
        const bool beyond = up ? r.top() < here.top() : r.top() > here.top();
        // Keeps the nearest top strictly beyond the current one: the largest top above when going
        // up, the smallest below when going down.
        if (beyond && (!found || (up ? r.top() > rowTop : r.top() < rowTop))) {
            rowTop = r.top();
            found = true;
        }
    }
    if (!found)
        return from;
    int best = from;
    int bestDistance = 0;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).top() != rowTop)
            continue;
        const int distance = qAbs(items.at(i).center().x() - here.center().x());
        // On equal distances the first item in reading order wins, since only a strictly smaller
        // distance replaces it. For example, from column 12 up into a 5-item row, the answer is
        // that row's last item.
        if (best == from || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace PickerGrid
