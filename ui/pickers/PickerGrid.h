#pragma once

#include <QRect>
#include <QString>
#include <QVector>

// Where the buttons of a picker window go: one header button per group of rows with the same
// stroke count, then the group's items left to right in rows of fixed length. Pure geometry,
// so that it is tested without windows.
//
// A new group starts 24 × (rows of the previous group) − 1 pixels below the previous group's
// top, so consecutive groups overlap by one pixel; the first group stands at top 5. Rows at the
// start whose stroke count is empty belong to no group: they get no header and stand at top 6.
// Every header reads its group's stroke count.
namespace PickerGrid {

struct Entry {
    QString strokes; // column bhs, as text
    QString caption; // column bs
};

struct Shape {
    int itemsPerRow;
    int columnStep;
    // The grid holds the rows of the table up to the first one that would need one header or
    // one item more than these; the rest of the table is left out.
    int maxHeaders;
    int maxItems;
};

constexpr Shape kRadicals{20, 32, 27, 412};
constexpr Shape kComponents{30, 30, 27, 812};

constexpr int kButtonWidth = 30;
// The left edge of every row of items.
constexpr int kItemsLeft = 42;
constexpr int kButtonHeight = 24;
// The item captions' character size: a radical or component must be legible at a glance, so
// it fills most of the button's height (the window's own font would draw it about 10 px high).
constexpr int kCaptionPixels = 22;

struct Button {
    bool header = false;
    QRect geometry;
    QString caption;
    int headerIndex = -1; // headers: 0 for the first header of the grid
    int entry = -1;       // items: index into the entries
};

// Headers come before the first item of their group.
QVector<Button> layout(const QVector<Entry>& entries, const Shape& shape);

// The smallest size from the origin that holds every button.
QSize extent(const QVector<Button>& buttons);

// Moving through the item buttons by the arrow keys. Left and right go to the previous and next
// item in reading order, on across rows and groups; up and down go to the nearest row above or
// below, to the item whose centre is nearest across (the last of a short row, for instance).
// `items` are the items' geometries in reading order; the answer is an index into them, or
// `from` itself where there is nothing further that way.
enum class Direction { Left, Right, Up, Down };
int neighbour(const QVector<QRect>& items, int from, Direction direction);

} // namespace PickerGrid
