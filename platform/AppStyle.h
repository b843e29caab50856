#pragma once

#include <QString>

// Applies one of the program's own style sheets, carried as the resource ":/styles/<name>.qss",
// to the whole application. A missing style shows "Style '<name>' not found" in an error box and
// leaves the platform's own look.
bool applyAppStyle(const QString& name);
