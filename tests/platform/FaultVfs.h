#pragma once

#include <QString>

// A test VFS over SQLite's own interface, registered as the default so that the program's
// connections use it unchanged. It passes everything to the system's VFS and injects one fault
// at a time into the files whose name begins with the watched path (the database and its
// journals):
// - writes are counted, and the Nth one (or every one from the Nth on) fails;
// - the database opens read-only, as the system VFS does for a file without write permission;
// - no journal can be created or deleted beside it, as in a folder without write permission.
// Threading: one test at a time; the counters are plain globals.
namespace FaultVfs {

enum class Fault { None, FailNthWrite, FailFromNthWrite, ReadOnlyFile, ReadOnlyFolder };

void install();
void watch(const QString& databasePath);
void setFault(Fault fault, int n = 0);
// Writes to watched files since the last setFault().
int writes();

} // namespace FaultVfs
