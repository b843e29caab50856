#pragma once

#include "Ink.h"

#include <QString>

// The recogniser library's text form of a character, one per line:
//   (character (value 永) (width 1000) (height 1000) (strokes ((x y) (x y) …) ((x y) …) …))
// (value …) may be left out; the other parts are required, in any order. Coordinates are
// integers, as the recogniser takes them.
namespace InkText {

struct Parsed {
    Ink ink;
    QString value; // empty when the line has no (value …)
};

// Parses one line. On a fault returns false and sets `error` to one sentence saying what is
// wrong and where (the character offset in the line), leaving `out` unspecified.
bool parse(const QString& line, Parsed* out, QString* error);

// The text form of `ink`, points rounded to integers; `value` is left out when empty.
QString format(const Ink& ink, const QString& value = QString());

} // namespace InkText
