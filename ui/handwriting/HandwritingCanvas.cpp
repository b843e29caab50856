#include "HandwritingCanvas.h"

#include "InkBounds.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabletEvent>
#include <QTouchEvent>

HandwritingCanvas::HandwritingCanvas(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSide, kSide);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::NoFocus);
}

Ink HandwritingCanvas::ink() const {
    Ink ink;
    ink.canvas = size();
    ink.strokes = m_strokes;
    return ink;
}

void HandwritingCanvas::undoStroke() {
    if (m_strokes.isEmpty())
        return;
    m_strokes.removeLast();
    m_drawing = false;
    update();
    emit inkChanged();
}

void HandwritingCanvas::clear() {
    if (m_strokes.isEmpty())
        return;
    m_strokes.clear();
    m_drawing = false;
    update();
    emit inkChanged();
}

void HandwritingCanvas::beginStroke(const QPointF& at) {
    // The recogniser reads no more strokes than this; more would only hold memory.
    if (m_strokes.size() >= InkBounds::kMaxStrokes)
        return;
    m_strokes.append({at});
    m_drawing = true;
    update();
}

void HandwritingCanvas::extendStroke(const QPointF& at) {
    if (!m_drawing)
        return;
    // A pen reports far more points than a shape needs; a point closer than a pixel adds none.
    const QPointF last = m_strokes.last().last();
    if (std::abs(at.x() - last.x()) + std::abs(at.y() - last.y()) < 1.0)
        return;
    m_strokes.last().append(at);
    // A stroke drawn round and round for long is thinned as it grows, so what the pad holds
    // and paints stays bounded; the recogniser reduces it further.
    if (m_strokes.last().size() > kMaxPoints)
        m_strokes.last() = InkBounds::reduced(m_strokes.last(), kMaxPoints / 2, 2.0);
    update();
}

void HandwritingCanvas::endStroke(const QPointF& at) {
    if (!m_drawing)
        return;
    extendStroke(at);
    m_drawing = false;
    emit inkChanged();
}

void HandwritingCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        beginStroke(event->position());
}

void HandwritingCanvas::mouseMoveEvent(QMouseEvent* event) {
    extendStroke(event->position());
}

void HandwritingCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        endStroke(event->position());
}

void HandwritingCanvas::tabletEvent(QTabletEvent* event) {
    // Accepted, so that the toolkit does not also send the same stroke as mouse events.
    event->accept();
    switch (event->type()) {
    case QEvent::TabletPress:
        beginStroke(event->position());
        break;
    case QEvent::TabletMove:
        extendStroke(event->position());
        break;
    case QEvent::TabletRelease:
        endStroke(event->position());
        break;
    default:
        break;
    }
}

bool HandwritingCanvas::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        // One finger draws; a second one on the pad is ignored.
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            return true;
        const QPointF at = touch->points().first().position();
        if (event->type() == QEvent::TouchBegin)
            beginStroke(at);
        else if (event->type() == QEvent::TouchUpdate)
            extendStroke(at);
        else
            endStroke(at);
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        if (m_drawing) {
            m_strokes.removeLast();
            m_drawing = false;
            update();
        }
        return true;
    default:
        return QWidget::event(event);
    }
}

void HandwritingCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // The guide lines of a writing square: the two halves and the two diagonals.
    QPen guide(QColor(0xd8, 0xb8, 0xb8));
    guide.setStyle(Qt::DashLine);
    painter.setPen(guide);
    const qreal w = width() - 1, h = height() - 1;
    painter.drawLine(QPointF(w / 2, 0), QPointF(w / 2, h));
    painter.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
    painter.drawLine(QPointF(0, 0), QPointF(w, h));
    painter.drawLine(QPointF(w, 0), QPointF(0, h));
    painter.setPen(QPen(QColor(0xb0, 0x80, 0x80)));
    painter.drawRect(QRectF(0, 0, w, h));

    QPen ink(Qt::black, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(ink);
    for (const auto& stroke : m_strokes) {
        if (stroke.size() == 1) {
            painter.drawPoint(stroke.first());
            continue;
        }
        QPainterPath path(stroke.first());
        for (int i = 1; i < stroke.size(); ++i)
            path.lineTo(stroke[i]);
        painter.drawPath(path);
    }
}
