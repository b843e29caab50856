#include "InkBounds.h"

#include <QLineF>
#include <algorithm>

namespace InkBounds {

namespace {

QVector<QPointF> withoutCloseSteps(const QVector<QPointF>& stroke, double minStep) {
    QVector<QPointF> kept;
    kept.reserve(std::min<int>(stroke.size(), 4096));
    for (const QPointF& p : stroke) {
        if (kept.isEmpty() || QLineF(kept.last(), p).length() >= minStep)
            kept.append(p);
    }
    // The stroke ends where it was drawn to, even when its last step was short.
    if (stroke.size() > 1 && kept.size() > 1 && kept.last() != stroke.last())
        kept.last() = stroke.last();
    else if (stroke.size() > 1 && kept.size() == 1)
        kept.append(stroke.last());
    return kept;
}

// `count` points at equal distances along the stroke, its first and last included.
QVector<QPointF> resampled(const QVector<QPointF>& stroke, int count) {
    double length = 0;
    for (int i = 1; i < stroke.size(); ++i)
        length += QLineF(stroke[i - 1], stroke[i]).length();
    QVector<QPointF> out;
    out.reserve(count);
    out.append(stroke.first());
    if (length <= 0) {
        out.append(stroke.last());
        return out;
    }
    const double step = length / (count - 1);
    double next = step; // distance along the stroke of the next point to place
    double walked = 0;  // distance along the stroke at stroke[i - 1]
    for (int i = 1; i < stroke.size() && out.size() < count - 1; ++i) {
        const double segment = QLineF(stroke[i - 1], stroke[i]).length();
        while (segment > 0 && next <= walked + segment && out.size() < count - 1) {
            const double t = (next - walked) / segment;
            out.append(stroke[i - 1] + (stroke[i] - stroke[i - 1]) * t);
            next += step;
        }
        walked += segment;
    }
    out.append(stroke.last());
    return out;
}

} // namespace

QVector<QPointF> reduced(const QVector<QPointF>& stroke, int maxPoints, double minStep) {
    maxPoints = std::max(maxPoints, 2);
    if (stroke.size() <= maxPoints)
        return stroke;
    const QVector<QPointF> spaced = withoutCloseSteps(stroke, minStep);
    if (spaced.size() <= maxPoints)
        return spaced;
    return resampled(spaced, maxPoints);
}

Ink bounded(const Ink& ink, double minStep) {
    Ink out;
    out.canvas = ink.canvas;
    const int strokes = std::min<int>(ink.strokes.size(), kMaxStrokes);
    out.strokes.reserve(strokes);
    for (int s = 0; s < strokes; ++s)
        out.strokes.append(reduced(ink.strokes[s], kMaxPoints, minStep));
    return out;
}

} // namespace InkBounds
