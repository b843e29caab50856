#pragma once

#include "SearchStatements.h"

#include <QString>

// What the window tells about each search mode: a short example for the empty search box, and
// the hint shown when a search of that mode finds nothing.
namespace SearchHints {

QString example(SearchStatements::Mode mode);
QString notFoundHint(SearchStatements::Mode mode);

} // namespace SearchHints
