#pragma once

#include <QString>

// The check at start that the dictionary in the program folder is one complete build: the
// completion stamp is there, both database files and the folders carry the stamp's build id,
// and the main file opens with the key and answers. A dictionary damaged by a stopped build, a
// hand-mixed set of files or a stale write-ahead log left beside a new file is then named once,
// with what to run, instead of showing an empty list.
// Error policy: problem() never throws; it returns one message, or an empty string when the
// dictionary is whole.
// Threading: any one thread; it opens connections of its own and closes them.
namespace DictionaryBuildCheck {

// `readOnly`: the copy is installed and opens its dictionaries read-only (and cannot rebuild
// them itself).
QString problem(const QString& programFolder, const QString& databaseKey, bool readOnly);

} // namespace DictionaryBuildCheck
