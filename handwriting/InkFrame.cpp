/*
 * Finds the bounding box of all points in one pass, then maps every point by the same shift and
 * scale into a kSide square, so the strokes keep their shapes relative to one another.
 */
#include "InkFrame.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace InkFrame {

Ink framed(const Ink& ink) {
    Ink out;
    out.canvas = QSizeF(kSide, kSide);
    double left = 0, top = 0, right = 0, bottom = 0;
    // Without any point, the box stays at zero and scale is 1, so only the empty strokes are
    // copied.
    bool first = true;
    for (const auto& stroke : ink.strokes) {
        for (const QPointF& p : stroke) {
            if (first) {
                left = right = p.x();
                top = bottom = p.y();
                first = false;
            } else {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
        }
    }
    const double extent = std::max(right - left, bottom - top);
    // Example: a box 200 wide and 100 tall gets scale 1000 × 0.8 / 200 = 4. Its longer side then
    // spans 800 and its shorter side 400, centred on (500, 500).
    const double scale = extent > 0 ? kSide * kFill / extent : 1.0;
    const QPointF centre((left + right) / 2, (top + bottom) / 2);
    const QPointF middle(kSide / 2, kSide / 2);
    out.strokes.reserve(ink.strokes.size());
    for (const auto& stroke : ink.strokes) {
        QVector<QPointF> placed;
        placed.reserve(stroke.size());
        for (const QPointF& p : stroke)
            placed.append(middle + (p - centre) * scale);
        out.strokes.append(placed);
    }
    return out;
}

} // namespace InkFrame
