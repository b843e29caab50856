#pragma once

#include <QPoint>

// Dragging the floating navigation panel: the panel moves by exactly the distance the cursor
// moves while a button is held, with no limit on where it goes.
class PanelDrag {
public:
    void press(QPoint cursor, QPoint panelTopLeft) {
        m_dragging = true;
        m_dx = cursor.x() - panelTopLeft.x();
        m_dy = cursor.y() - panelTopLeft.y();
    }
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }
    // The panel's new top-left for a cursor position.
    QPoint follow(QPoint cursor) const { return QPoint(cursor.x() - m_dx, cursor.y() - m_dy); }

private:
    bool m_dragging = false;
    int m_dx = 0;
    int m_dy = 0;
};
