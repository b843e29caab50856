#pragma once

#include "Ink.h"

// What one character may hold before it reaches the recogniser. The library's time and memory
// grow far faster than the number of points: one stroke looping twenty times round a circle
// (1,200 points) made it pass 4 GB. A stroke with more points than a character's stroke needs
// is reduced, never refused: first points closer than kMinStep to the last kept one are
// dropped, then, when still too many, the stroke is resampled at equal distances along its
// length. Short strokes, as drawn for real characters, pass unchanged.
namespace InkBounds {

// Points one stroke keeps. The stroke medians the model was trained on have a few dozen at most.
inline constexpr int kMaxPoints = 64;
// Strokes one character keeps (the most complex characters have about 60); later ones are dropped.
inline constexpr int kMaxStrokes = 64;
// Points closer than this to the last kept one are dropped first, in the canvas's units.
inline constexpr double kMinStep = 1.0;

// `stroke` with at most `maxPoints` points (at least 2), its ends kept.
QVector<QPointF> reduced(const QVector<QPointF>& stroke, int maxPoints = kMaxPoints,
                         double minStep = kMinStep);

// `ink` with at most kMaxStrokes strokes of at most kMaxPoints points each. `minStep` is in
// the units of `ink`'s canvas.
Ink bounded(const Ink& ink, double minStep = kMinStep);

} // namespace InkBounds
