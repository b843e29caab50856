#include "FramePlacement.h"

#include <QEvent>
#include <QWidget>

FramePlacement::FramePlacement(QWidget* window) : QObject(window), m_window(window) {
    setObjectName(QStringLiteral("framePlacement"));
    window->installEventFilter(this);
}

FramePlacement* FramePlacement::of(QWidget* window) {
    auto* placement =
        window->findChild<FramePlacement*>(QStringLiteral("framePlacement"), Qt::FindDirectChildrenOnly);
    return placement ? placement : new FramePlacement(window);
}

void FramePlacement::moveFrameTo(QWidget* window, const QPoint& topLeft) {
    of(window)->place([topLeft](const QSize&) { return topLeft; });
}

void FramePlacement::centreFrameIn(QWidget* window, const QRect& area) {
    of(window)->place([area](const QSize& frame) {
        return area.topLeft() +
               QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2);
    });
}

void FramePlacement::place(std::function<QPoint(const QSize& frame)> target) {
    m_target = std::move(target);
    m_pending = true;
    apply();
}

QMargins FramePlacement::margins() const {
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void FramePlacement::apply() {
    m_appliedWith = margins();
    // A window's position is its frame's, as far as the toolkit knows the frame.
    m_window->move(m_target(m_window->frameGeometry().size()));
    if (!m_appliedWith.isNull())
        m_pending = false;
}

bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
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
        if (margins() != m_appliedWith)
            apply();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
