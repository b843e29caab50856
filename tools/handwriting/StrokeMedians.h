#pragma once

#include "Ink.h"

#include <QString>
#include <QStringList>

// The stroke medians of the npm package hanzi-writer-data: one file "<character>.json" per
// character, whose "medians" hold each stroke's centre line in drawing order, on a 1024-unit
// square whose y axis points up (from -124 at the bottom to 900 at the top).
// Error policy: a missing folder gives an empty list; a file that cannot be read or holds no
// medians gives an empty Ink.
namespace StrokeMedians {

inline constexpr double kSide = 1024.0;

// Every character with a file in `dir`, in code point order.
QStringList characters(const QString& dir);

// The medians of `character` on a kSide × kSide canvas with y pointing down.
Ink read(const QString& dir, const QString& character);

} // namespace StrokeMedians
