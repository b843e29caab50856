#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// "qingwu --export-notebook FILE": writes the 生字本 as its flashcard file and ends, without a
// window (so without a display), before the application object is made.
namespace NotebookCommandLine {

// The exit status when the arguments ask for an export (0, or 1 with one line on standard error),
// nothing when they do not. `notebookFile` is the notebook to read.
std::optional<int> run(const QStringList& arguments, const QString& notebookFile);
// The same for the process's own arguments and the user's notebook.
std::optional<int> run(int argc, char** argv);

} // namespace NotebookCommandLine
