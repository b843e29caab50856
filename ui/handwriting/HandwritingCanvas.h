#pragma once

#include "Ink.h"

#include <QWidget>

class QTabletEvent;

// The square pad a character is drawn on, with the mouse, a pen or a finger. It keeps the
// strokes and says when they change; what they are is asked of the recogniser elsewhere.
// Threading: user-interface thread.
class HandwritingCanvas : public QWidget {
    Q_OBJECT
public:
    explicit HandwritingCanvas(QWidget* parent = nullptr);

    // The strokes so far, on a canvas of this widget's size.
    Ink ink() const;
    int strokeCount() const { return int(m_strokes.size()); }

    void undoStroke();
    void clear();

    QSize sizeHint() const override { return QSize(kSide, kSide); }

signals:
    // After a stroke is finished, taken back, or all are cleared.
    void inkChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;

private:
    static constexpr int kSide = 320;
    // Points one stroke holds on the pad before it is thinned to half as many.
    static constexpr int kMaxPoints = 2048;

    void beginStroke(const QPointF& at);
    void extendStroke(const QPointF& at);
    void endStroke(const QPointF& at);

    QVector<QVector<QPointF>> m_strokes;
    bool m_drawing = false;
};
