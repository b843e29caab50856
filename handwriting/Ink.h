#pragma once

#include <QPointF>
#include <QSizeF>
#include <QVector>

// A drawn character: its strokes in drawing order, each a run of points in the coordinates of
// a canvas of the given size (x to the right, y downwards).
struct Ink {
    QSizeF canvas;
    QVector<QVector<QPointF>> strokes;

    bool isEmpty() const { return strokes.isEmpty(); }
};
