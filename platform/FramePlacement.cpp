/*
 * Places a top-level window by its outer frame through one helper object per window, made as the
 * window's child on first use and found again by its object name. Each public placement stores a
 * target function and applies it at once. Applying measures the frame's margins around the client
 * area, remembers them, and moves the window. An event filter on the window then applies the same
 * target again whenever the margins differ from the ones last applied. This continues until a
 * placement has been made with non-null margins.
 */
#include "FramePlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
// Frame minus client on each side; e.g. frame (0,0)-(99,129) around client (5,30)-(94,124) gives
// left 5, top 30, right 5, bottom 5.
QMargins marginsBetween(const QRect& frame, const QRect& client) {
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}
} // namespace

FramePlacement::FramePlacement(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QStringLiteral("framePlacement"));
    window->installEventFilter(this);
}

// The object name is what lets a later call find the helper a first call made, so each window
// keeps a single one.
FramePlacement* FramePlacement::of(QWidget* window) {
    auto* placement =
        window->findChild<FramePlacement*>(QStringLiteral("framePlacement"), Qt::FindDirectChildrenOnly);
    return placement ? placement : new FramePlacement(window);
}

void FramePlacement::moveFrameTo(QWidget* window, const QPoint& topLeft) {
    of(window)->place([topLeft](const QSize&) { return topLeft; });
}

void FramePlacement::centreFrameIn(QWidget* window, const QRect& area) {
    of(window)->place([area](const QSize& frame) { return centredIn(area, frame); });
}

// Integer division: an area 1000 wide at x 0 and a frame 301 wide give x 349, leaving 349 pixels
// on the left and 350 on the right.
QPoint FramePlacement::centredIn(const QRect& area, const QSize& frame) {
    return area.topLeft() + QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
}

void FramePlacement::placeFrame(QWidget* window, std::function<QPoint(const QSize& frame)> target) {
    of(window)->place(std::move(target));
}

QRect FramePlacement::usableArea(const QScreen* screen) {
    QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    // A ratio of 1.25 differs from its rounding 1, so the area shrinks a pixel on each side; at
    // 2.0 it stays whole.
    if (!qFuzzyCompare(ratio, qreal(qRound(ratio))))
        area.adjust(1, 1, -1, -1);
    return area;
}

QMargins FramePlacement::marginsOf(const QWidget* window) {
    return marginsBetween(frameOf(window), window->geometry());
}

QRect FramePlacement::frameOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    // Before the platform window exists, the widget's own record is the only frame there is.
    return handle && handle->handle() ? handle->frameGeometry() : window->frameGeometry();
}

void FramePlacement::place(std::function<QPoint(const QSize& frame)> target) {
    m_target = std::move(target);
    m_pending = true;
    apply();
}

void FramePlacement::apply() {
    const QRect frame = frameOf(m_window);
    // Margins are recorded before moving, so the filter can later tell that the window manager has
    // framed the window differently.
    m_appliedWith = marginsBetween(frame, m_window->geometry());
    const QPoint topLeft = m_target(frame.size());
    // The widget moves its frame where it knows the frame as well as the window system does
    // (and then at once); otherwise the window is moved by its frame directly.
    QWindow* handle = m_window->windowHandle();
    if (!handle || !handle->handle() || m_window->frameGeometry() == frame)
        m_window->move(topLeft);
    else
        handle->setFramePosition(topLeft);
    // Null margins mean the window has no frame yet, so the placement stays pending for the filter
    // to redo.
    if (!m_appliedWith.isNull())
        m_pending = false;
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
    // Once a framed placement is done, events pass straight through.
    if (watched != m_window || !m_pending)
        return QObject::eventFilter(watched, event);
    // The frame can come without the client area moving at all, so the first sign of it may be
    // a repaint or the activation as much as a move.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Enter:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
    case QEvent::Paint:
        // Only changed margins trigger a redo, so a window the user drags keeps its margins and is
        // not moved back.
        if (marginsBetween(frameOf(m_window), m_window->geometry()) != m_appliedWith)
            apply();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
