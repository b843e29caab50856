#pragma once

#include <QString>
#include <QStringList>

// The free space of the folders the program writes into, checked at start: on a nearly full
// disk the first sign would otherwise be a crash deep in a library that maps a file it cannot
// grow (a SIGBUS), before any message of the program's own.
// Threading: plain functions, any thread.
namespace FreeSpace {

// What the program writes at start and in a session: entry pages, glyph pictures, the web
// engine's files.
inline constexpr qint64 kNeeded = 32 * 1024 * 1024;

// One message naming each of `folders` (or, for one not made yet, the nearest existing folder
// above it) with less than `needed` bytes free; empty when all have enough.
QString shortage(const QStringList& folders, qint64 needed = kNeeded);

} // namespace FreeSpace
