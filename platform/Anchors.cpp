#include "Anchors.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

namespace {
// One axis: returns the new start and length.
std::pair<int, int> placeAxis(int start, int length, bool nearEdge, bool farEdge, int designParent, int parent) {
    const int growth = parent - designParent;
    if (nearEdge && farEdge)
        return {start, length + growth};
    if (farEdge)
        return {start + growth, length};
    if (nearEdge)
        return {start, length};
    // No anchor on this axis: the centre keeps its fraction of the parent's extent.
    const double centre = start + length / 2.0;
    const int newCentre = static_cast<int>(std::lround(centre * parent / designParent));
    return {newCentre - length / 2, length};
}

// The inverse of placeAxis for a child that was moved at the current parent size.
int designStart(int start, int length, bool nearEdge, bool farEdge, int designParent, int parent) {
    const int growth = parent - designParent;
    if (farEdge && !nearEdge)
        return start - growth;
    if (!nearEdge && !farEdge)
        return static_cast<int>(std::lround((start + length / 2.0) * designParent / parent - length / 2.0));
    return start;
}
} // namespace

Anchors::Anchors(QWidget* parent, QSize designSize) : QObject(parent), m_parent(parent), m_designSize(designSize) {
    parent->installEventFilter(this);
}

void Anchors::add(QWidget* child, int edges) {
    m_entries.insert(child, Entry{child->geometry(), edges, false});
}

void Anchors::alignBottom(QWidget* child) {
    m_entries.insert(child, Entry{child->geometry(), Left | Right | Bottom, true});
}

void Anchors::childMoved(QWidget* child) {
    auto it = m_entries.find(child);
    if (it == m_entries.end())
        return;
    const QRect now = child->geometry();
    const QSize parent = m_parent->size();
    const int e = it->edges;
    const int x = designStart(now.x(), now.width(), e & Left, e & Right, m_designSize.width(), parent.width());
    const int y = designStart(now.y(), now.height(), e & Top, e & Bottom, m_designSize.height(), parent.height());
    const int w = (e & Left) && (e & Right) ? now.width() - (parent.width() - m_designSize.width()) : now.width();
    const int h = (e & Top) && (e & Bottom) ? now.height() - (parent.height() - m_designSize.height()) : now.height();
    it->design = QRect(x, y, w, h);
}

QRect Anchors::place(const QRect& design, int edges, QSize designParent, QSize parent) {
    const auto [x, w] = placeAxis(design.x(), design.width(), edges & Left, edges & Right, designParent.width(),
                                  parent.width());
    const auto [y, h] = placeAxis(design.y(), design.height(), edges & Top, edges & Bottom,
                                  designParent.height(), parent.height());
    return QRect(x, y, w, h);
}

void Anchors::apply() {
    const QSize parent = m_parent->size();
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        QWidget* child = it.key();
        if (it->alignBottom) {
            const int h = it->design.height();
            child->setGeometry(0, parent.height() - h, parent.width(), h);
        } else {
            child->setGeometry(place(it->design, it->edges, m_designSize, parent));
        }
    }
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parent && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}
