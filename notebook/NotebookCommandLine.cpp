/*
 * The export path: run(argc, argv) turns the process arguments into a list and stops early unless
 * the flag is there. The list overload then takes the argument after the flag as the output file,
 * opens the notebook store, reads its cards newest first and writes them with NotebookTsv::save. A
 * failure at any step, whether a missing name, a store that cannot open, a failed write or a
 * DbError while reading, becomes one line on standard error and status 1.
 */
#include "NotebookCommandLine.h"

#include "DbError.h"
#include "NotebookStore.h"
#include "NotebookTsv.h"

#include <cstdio>

namespace NotebookCommandLine {

namespace {

int fail(const QString& message) {
    // One line: a message that holds a line break (an engine's) is joined.
    QString line = message;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "qingwu: %s\n", line.toLocal8Bit().constData());
    return 1;
}

} // namespace

std::optional<int> run(const QStringList& arguments, const QString& notebookFile) {
    const int at = arguments.indexOf(QStringLiteral("--export-notebook"));
    if (at < 0)
        return std::nullopt;
    // The file name is the argument right after the flag, so a flag given last, or followed by an
    // empty string, is an error.
    if (at + 1 >= arguments.size() || arguments.at(at + 1).isEmpty())
        return fail(QStringLiteral("--export-notebook needs the name of the file to write"));
    NotebookStore store(notebookFile);
    if (!store.open())
        return fail(store.error());
    QString error;
    try {
        // Reading the cards may throw DbError, while a failed write only comes back as false with
        // the sentence in `error`.
        if (!NotebookTsv::save(arguments.at(at + 1), store.cards(), &error))
            return fail(error);
    } catch (const DbError& e) {
        return fail(QStringLiteral("The notebook \"%1\" cannot be read: %2").arg(notebookFile, e.message()));
    }
    return 0;
}

std::optional<int> run(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Asked first, so that an ordinary start reads no notebook here.
    if (!arguments.contains(QStringLiteral("--export-notebook")))
        return std::nullopt;
    return run(arguments, NotebookStore::defaultFileName());
}

} // namespace NotebookCommandLine
