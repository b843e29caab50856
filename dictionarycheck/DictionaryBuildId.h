#pragma once

#include <QString>
#include <QStringList>

class StatementExecutor;

// The mark that ties the pieces of one dictionary build together. The dictionary tool makes one
// id per build and writes it into each piece: a one-row table in both database files, a file in
// each folder it fills, and the completion stamp, written last. Pieces of different builds
// (a build stopped between its renames, a file copied in by hand) then carry different ids.
// Error policy: the readers give an empty string for a piece without an id; writeFile() returns
// false with `error` set; writeTable() throws DbError.
// Threading: plain functions, any thread.
namespace DictionaryBuildId {

// The completion stamp in the program folder: "build <id>\n".
inline constexpr char kStampFile[] = "dictionary.complete";
// The table holding the id, in each database file.
inline constexpr char kTable[] = "build";
// The file holding the id, in each folder the build fills.
inline constexpr char kFolderFile[] = "build-id";
// The folders of the program folder that carry the id.
QStringList folders();

// A new id: the time and a random part, never the same for two builds.
QString make();

// Creates the id's table in the file `exec` writes, and stores `id` in it. Throws DbError.
void writeTable(StatementExecutor& exec, const QString& id);

// "build <id>\n", the stamp's and the folders' text.
QByteArray fileText(const QString& id);
// The id in a stamp or folder file; empty when missing or not of that form.
QString readFile(const QString& path);
bool writeFile(const QString& path, const QString& id, QString* error);

} // namespace DictionaryBuildId
