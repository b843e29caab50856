/*
 * Anchors keeps, for each child, a design rectangle in design-size coordinates and the rectangle
 * it last applied. A resize of the parent runs apply, which maps every design rectangle to the
 * current size through place and placeAxis and sets the geometry. When a watched child's move or
 * resize leaves it somewhere other than the applied rectangle, childMoved maps it back through
 * designStart, so the new place is kept on later resizes. Bottom-aligned children skip this
 * mapping.
 */
#include "Anchors.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

namespace {
// One axis: returns the new start and length.
std::pair<int, int> placeAxis(int start, int length, bool nearEdge, bool farEdge, int designParent,
                              int parent) {
    // With a design width of 400 and a parent of 500, growth is 100: both edges widen the child by
    // 100, and the right edge alone shifts it by 100.
    const int growth = parent - designParent;
    if (nearEdge && farEdge)
        return {start, length + growth};
    if (farEdge)
        return {start + growth, length};
    if (nearEdge)
        return {start, length};
    // No anchor on this axis: the centre keeps its fraction of the parent's extent.
    const double centre = start + length / 2.0;
    // With start 100, length 50, design 400 and parent 800, the centre 125 becomes 250, so the new
    // start is 250 - 25 = 225.
    const int newCentre = static_cast<int>(std::lround(centre * parent / designParent));
    return {newCentre - length / 2, length};
}

// The inverse of placeAxis for a child that was moved at the current parent size.
int designStart(int start, int length, bool nearEdge, bool farEdge, int designParent, int parent) {
    const int growth = parent - designParent;
    // It undoes the shift of a right-only anchor. With both edges or the near edge alone the start
    // never moved; childMoved undoes the stretched width itself.
    if (farEdge && !nearEdge)
        return start - growth;
    if (!nearEdge && !farEdge)
        return static_cast<int>(std::lround((start + length / 2.0) * designParent / parent - length / 2.0));
    return start;
}
} // namespace

Anchors::Anchors(QWidget* parent, QSize designSize)
    : QObject(parent), m_parent(parent), m_designSize(designSize) {
    parent->installEventFilter(this);
}

void Anchors::add(QWidget* child, int edges) {
    // Design and applied both start as the current geometry, so an event that reports that same
    // geometry is not taken as the program's own move.
    m_entries.insert(child, Entry{child->geometry(), child->geometry(), edges, false});
    child->installEventFilter(this);
}

void Anchors::alignBottom(QWidget* child) {
    // No event filter is installed here, so such a child's moves never change its design. Only the
    // height it has now is used later.
    m_entries.insert(child, Entry{child->geometry(), child->geometry(), Left | Right | Bottom, true});
}

void Anchors::childMoved(QWidget* child) {
    auto it = m_entries.find(child);
    if (it == m_entries.end())
        return;
    const QRect now = child->geometry();
    const QSize parent = m_parent->size();
    const int e = it->edges;
    const int x =
        designStart(now.x(), now.width(), e & Left, e & Right, m_designSize.width(), parent.width());
    const int y =
        designStart(now.y(), now.height(), e & Top, e & Bottom, m_designSize.height(), parent.height());
    // A child anchored on both edges was widened by the growth, so the growth is subtracted to get
    // its design width.
    const int w =
        (e & Left) && (e & Right) ? now.width() - (parent.width() - m_designSize.width()) : now.width();
    const int h =
        (e & Top) && (e & Bottom) ? now.height() - (parent.height() - m_designSize.height()) : now.height();
    it->design = QRect(x, y, w, h);
    // Recording the current place as applied keeps the events of this same geometry from being
    // taken for another move.
    it->applied = now;
}

QRect Anchors::place(const QRect& design, int edges, QSize designParent, QSize parent) {
    const auto [x, w] = placeAxis(design.x(), design.width(), edges & Left, edges & Right,
                                  designParent.width(), parent.width());
    const auto [y, h] = placeAxis(design.y(), design.height(), edges & Top, edges & Bottom,
                                  designParent.height(), parent.height());
    return QRect(x, y, w, h);
}

void Anchors::apply() {
    const QSize parent = m_parent->size();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        const int h = it->design.height();
        it->applied = it->alignBottom ? QRect(0, parent.height() - h, parent.width(), h)
                                      : place(it->design, it->edges, m_designSize, parent);
        it.key()->setGeometry(it->applied);
    }
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parent && event->type() == QEvent::Resize) {
        apply();
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        // Events of the anchors' own placing arrive here too, also late for hidden children;
        // only a place other than the one applied is the program's own move.
        auto* child = static_cast<QWidget*>(watched);
        const auto it = m_entries.constFind(child);
        if (it != m_entries.constEnd() && !it->alignBottom && child->geometry() != it->applied)
            childMoved(child);
    }
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}
