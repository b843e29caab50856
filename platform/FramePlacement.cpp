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
    if (watched == m_window && m_pending &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        margins() != m_appliedWith)
        apply();
    return QObject::eventFilter(watched, event);
}
