// qingwu-dictstats: reports on built dictionary files: the row count of every table, how many
// rows of each column hold a value, and optionally every row of one character.
//
//   qingwu-dictstats --dir <folder with hanzi.dbx and hanzidb.dbx> [--ini <qingwu.ini>]
//                    [--char 江 | --sql "<statement on the main dictionary>"]

#include "AppSettings.h"
#include "Connection.h"
#include "DbError.h"
#include "DictionarySchema.h"
#include "Query.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// Writes one line to standard output as UTF-8 with a newline. Every report goes through here,
// while main writes its errors to stderr.
void say(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
}

// Table and column names come from the file's own catalogue, never from the user.
void reportTables(Connection& connection) {
    Query tables(&connection);
    tables.setSql(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    tables.open();
    for (int t = 0; t < tables.recordCount(); ++t) {
        tables.moveTo(t);
        const QString table = tables.fieldText(QStringLiteral("name"));
        Query count(&connection);
        count.setSql(QStringLiteral("select count(*) as n from ") + table);
        count.open();
        // The total is kept as the denominator of every column line printed below.
        const qint64 rows = count.fieldInt(QStringLiteral("n"));
        say(QStringLiteral("%1: %2 rows").arg(table).arg(rows));

        Query columns(&connection);
        columns.setSql(QStringLiteral("pragma table_info(") + table + QStringLiteral(")"));
        columns.open();
        for (int c = 0; c < columns.recordCount(); ++c) {
            columns.moveTo(c);
            const QString column = columns.fieldText(QStringLiteral("name"));
            Query filled(&connection);
            // %2 appears twice, and arg(table, column) fills both places with the column name.
            filled.setSql(QStringLiteral("select count(*) as n from %1 where %2 is not null and %2 <> ''")
                              .arg(table, column));
            filled.open();
            say(QStringLiteral("  %1 %2: %3 / %4")
                    .arg(column, columns.fieldText(QStringLiteral("type")))
                    .arg(filled.fieldInt(QStringLiteral("n")))
                    .arg(rows));
        }
    }
}

void reportCharacter(Connection& main, Connection& bodies, const QString& zi) {
    // Each statement binds the character to its one placeholder on the main file; zibujian is
    // matched on column b rather than zi.
    const char* const statements[] = {"select * from ziindex where zi=?", "select * from zidian where zi=?",
                                      "select * from zipy where zi=?", "select * from zibujian where b=?"};
    // The first non-empty id met across the queries, in the order listed, selects the body in the
    // second file; later ids are ignored.
    QString id;
    for (const char* sql : statements) {
        Query q(&main);
        q.setSql(QString::fromLatin1(sql));
        q.addBindValue(zi);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            q.moveTo(r);
            QStringList cells;
            for (const QString& f : q.fieldNames())
                cells.append(f + QLatin1Char('=') +
                             q.fieldText(f).replace(QLatin1String("\r\n"), QLatin1String(" | ")));
            say(cells.join(QLatin1String("  ")));
            // fieldIndex is negative for a query without an id column, and then that query
            // contributes no id.
            if (id.isEmpty() && q.fieldIndex(QStringLiteral("id")) >= 0)
                id = q.fieldText(QStringLiteral("id"));
        }
    }
    Query body(&bodies);
    body.setSql(QStringLiteral("select body from hanzi where id=?"));
    // An empty id converts to 0, so when no id was found the body lookup runs with id 0.
    body.addBindValue(id.toLongLong());
    body.open();
    if (body.recordCount() > 0)
        say(body.fieldText(QStringLiteral("body")));
}

// Runs a caller-given statement on the main file and prints each row's cells joined by '|', with
// no header line.
void reportStatement(Connection& connection, const QString& sql) {
    Query q(&connection);
    q.setSql(sql);
    q.open();
    for (int r = 0; r < q.recordCount(); ++r) {
        q.moveTo(r);
        QStringList cells;
        for (const QString& f : q.fieldNames())
            cells.append(q.fieldText(f));
        say(cells.join(QLatin1Char('|')));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"), QStringLiteral("Folder of the two files."),
                                       QStringLiteral("dir"), QStringLiteral("."));
    const QCommandLineOption iniOption(QStringLiteral("ini"),
                                       QStringLiteral("qingwu.ini holding the database key."),
                                       QStringLiteral("path"));
    const QCommandLineOption charOption(
        QStringLiteral("char"), QStringLiteral("Show every row of this character."), QStringLiteral("zi"));
    const QCommandLineOption sqlOption(
        QStringLiteral("sql"), QStringLiteral("Run one statement on the main dictionary and print its rows."),
        QStringLiteral("statement"));
    parser.addOptions({dirOption, iniOption, charOption, sqlOption});
    parser.process(app);

    // Without --ini the default settings supply the key; --dir falls back to the current folder.
    const AppSettings settings =
        parser.isSet(iniOption) ? AppSettings::load(parser.value(iniOption)) : AppSettings::defaults();
    const QDir dir(parser.value(dirOption));
    try {
        Connection main(dir.filePath(QString::fromLatin1(DictionarySchema::kMainFile)));
        // Only the main file gets the encryption options; the bodies file is opened without any.
        main.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
        main.setSpecificOption(QStringLiteral("EncryptionKey"), settings.databaseKey);
        Connection bodies(dir.filePath(QString::fromLatin1(DictionarySchema::kBodiesFile)));
        // --sql takes precedence over --char. With neither, both files are reported, each under
        // its file name.
        if (parser.isSet(sqlOption)) {
            reportStatement(main, parser.value(sqlOption));
        } else if (parser.isSet(charOption)) {
            reportCharacter(main, bodies, parser.value(charOption));
        } else {
            say(QString::fromLatin1(DictionarySchema::kMainFile));
            reportTables(main);
            say(QString::fromLatin1(DictionarySchema::kBodiesFile));
            reportTables(bodies);
        }
    } catch (const DbError& e) {
        // Any DbError from opening or querying ends the run with its message on stderr and exit
        // code 1.
        std::fprintf(stderr, "qingwu-dictstats: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
