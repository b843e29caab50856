#include "AppSettings.h"
#include "ComponentSearch.h"
#include "Connection.h"
#include "DbError.h"
#include "FaultVfs.h"
#include "ProgramFolder.h"
#include "Query.h"
#include "QueryRows.h"
#include "StatementExecutor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QtTest>
#include <memory>

// Every fault of a dictionary file as one row: the program's own sequence of work (open the
// main dictionary, load the full list, run a component search that rewrites `tmp`; or show an
// entry body) meets one clear error and stops. Afterwards, with the fault gone, no file was
// created or changed, and `tmp` holds either its old rows or the new ones, never a mix.
class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void faults_data();
    void faults();

private:
    struct Outcome {
        QStringList errors;
        bool scratchWritten = false;
    };
    // The program's work on the main dictionary; the first error ends it, as it ends a handler.
    static Outcome mainDictionaryWork(const QString& file, const QString& key);
    static Outcome bodiesWork(const QString& file);
    // The first column of a statement's rows, read from a main dictionary file.
    static QStringList mainFileColumn(const QString& file, const QString& sql);
    // A digest of every row of every table of the main dictionary.
    static QByteArray rowsDigest(const QString& file);
    // Every file of the folder with a digest of its content.
    static QMap<QString, QByteArray> snapshot(const QString& folder);
    // Counts the writes of a scratch rewrite that succeeds.
    int writesOfOneRewrite();

    int m_rewriteWrites = 0;
};

namespace {

// In the order of "order by zi".
const QStringList kOldRows = {QStringLiteral("old"), QStringLiteral("旧")};
const QStringList kNewRows = {QStringLiteral("保"), QStringLiteral("呆"), QStringLiteral("木"),
                              QStringLiteral("杏"), QStringLiteral("束")};

enum class Damage { None, Missing, Empty, Truncated, Garbage };

void keyMain(Connection& c, const QString& key) {
    c.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    c.setSpecificOption(QStringLiteral("EncryptionKey"), key);
}

QString defaultKey() {
    return AppSettings::defaults().databaseKey;
}

void damage(const QString& path, Damage how) {
    QFile f(path);
    switch (how) {
    case Damage::None:
        return;
    case Damage::Missing:
        QFile::remove(path);
        return;
    case Damage::Empty:
        f.resize(0);
        return;
    case Damage::Truncated:
        f.resize(f.size() / 2);
        return;
    case Damage::Garbage: {
        QByteArray bytes(16384, Qt::Uninitialized);
        QRandomGenerator random(7);
        for (char& b : bytes)
            b = char(random.bounded(256));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        return;
    }
    }
}

} // namespace

void TestFaults::initTestCase() {
    FaultVfs::install();
    m_rewriteWrites = writesOfOneRewrite();
    QVERIFY2(m_rewriteWrites > 2, qPrintable(QString::number(m_rewriteWrites)));
    qInfo("a rewrite of tmp makes %d writes", m_rewriteWrites);
}

TestFaults::Outcome TestFaults::mainDictionaryWork(const QString& file, const QString& key) {
    Outcome outcome;
    try {
        Connection c(file);
        keyMain(c, key);
        Query list(&c);
        list.setSql(QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex order by id asc"));
        list.open();
        ComponentSearch search(&c, QCollator(QLocale::c()));
        const auto found = search.candidates(QStringLiteral("木"), false, [] { return true; });
        if (!found)
            throw DbError(QStringLiteral("the search was abandoned"));
        search.writeScratch(*found);
        outcome.scratchWritten = true;
    } catch (const DbError& e) {
        outcome.errors << e.message();
    }
    return outcome;
}

TestFaults::Outcome TestFaults::bodiesWork(const QString& file) {
    Outcome outcome;
    try {
        Connection c(file);
        Query body(&c);
        body.setSql(QStringLiteral("select * from hanzi where id=?"));
        body.setBindValues({QStringLiteral("7776")});
        body.open();
        body.fieldText(QStringLiteral("body"));
    } catch (const DbError& e) {
        outcome.errors << e.message();
    }
    return outcome;
}

QStringList TestFaults::mainFileColumn(const QString& file, const QString& sql) {
    Connection c(file);
    keyMain(c, defaultKey());
    return firstColumn(c, sql);
}

QByteArray TestFaults::rowsDigest(const QString& file) {
    Connection c(file);
    keyMain(c, defaultKey());
    Query tables(&c);
    tables.setSql(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    tables.open();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int t = 0; t < tables.recordCount(); ++t) {
        Query rows(&c);
        rows.setSql(QStringLiteral("select * from \"%1\" order by rowid").arg(tables.valueText(t, 0)));
        rows.open();
        hash.addData(tables.valueText(t, 0).toUtf8());
        for (int r = 0; r < rows.recordCount(); ++r)
            for (int f = 0; f < rows.fieldCount(); ++f)
                hash.addData(rows.valueText(r, f).toUtf8() + '\x1f');
    }
    return hash.result();
}

QMap<QString, QByteArray> TestFaults::snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return files;
}

int TestFaults::writesOfOneRewrite() {
    ProgramFolder folder;
    const QString file = folder.file(QStringLiteral("hanzi.dbx"));
    FaultVfs::watch(file);
    FaultVfs::setFault(FaultVfs::Fault::None);
    const Outcome outcome = mainDictionaryWork(file, defaultKey());
    const int writes = FaultVfs::writes();
    FaultVfs::watch(QString());
    return outcome.errors.isEmpty() ? writes : -1;
}

void TestFaults::faults_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("error"); // empty: none expected

    const QString main = QStringLiteral("hanzi.dbx");
    const QString bodies = QStringLiteral("hanzidb.dbx");
    const QString key = defaultKey();
    const int none = int(FaultVfs::Fault::None);
    QTest::newRow("main: sound") << main << int(Damage::None) << key << none << 0 << QString();
    QTest::newRow("main: missing") << main << int(Damage::Missing) << key << none << 0 << "does not exist";
    QTest::newRow("main: empty") << main << int(Damage::Empty) << key << none << 0 << "is empty";
    QTest::newRow("main: truncated") << main << int(Damage::Truncated) << key << none << 0
                                     << "damaged or cut short";
    QTest::newRow("main: garbage") << main << int(Damage::Garbage) << key << none << 0 << "not a database";
    QTest::newRow("main: wrong key") << main << int(Damage::None) << QStringLiteral("not the key") << none
                                     << 0 << "wrong key";
    QTest::newRow("main: read-only file")
        << main << int(Damage::None) << key << int(FaultVfs::Fault::ReadOnlyFile) << 0 << "readonly";
    QTest::newRow("main: read-only folder")
        << main << int(Damage::None) << key << int(FaultVfs::Fault::ReadOnlyFolder) << 0 << "unable to open";
    QTest::newRow("main: disk full from the first write")
        << main << int(Damage::None) << key << int(FaultVfs::Fault::FailFromNthWrite) << 1 << "full";
    QTest::newRow("main: disk full from the last write")
        << main << int(Damage::None) << key << int(FaultVfs::Fault::FailFromNthWrite) << -1 << "full";
    // A write that fails part-way: each single write of a rewrite of `tmp` in turn.
    for (int i = 1; i <= m_rewriteWrites; ++i)
        QTest::addRow("main: write %d of %d fails", i, m_rewriteWrites)
            << main << int(Damage::None) << key << int(FaultVfs::Fault::FailNthWrite) << i << "full";
    QTest::newRow("bodies: sound") << bodies << int(Damage::None) << QString() << none << 0 << QString();
    QTest::newRow("bodies: missing") << bodies << int(Damage::Missing) << QString() << none << 0
                                     << "does not exist";
    QTest::newRow("bodies: empty") << bodies << int(Damage::Empty) << QString() << none << 0 << "is empty";
    QTest::newRow("bodies: truncated")
        << bodies << int(Damage::Truncated) << QString() << none << 0 << "damaged or cut short";
    QTest::newRow("bodies: garbage") << bodies << int(Damage::Garbage) << QString() << none << 0
                                     << "not a database";
}

void TestFaults::faults() {
    QFETCH(QString, file);
    QFETCH(int, damage);
    QFETCH(QString, key);
    QFETCH(int, fault);
    QFETCH(int, n);
    QFETCH(QString, error);

    ProgramFolder folder;
    const QString mainFile = folder.file(QStringLiteral("hanzi.dbx"));
    const QString path = folder.file(file);
    {
        Connection c(mainFile);
        keyMain(c, defaultKey());
        StatementExecutor x(&c);
        for (const QString& row : kOldRows)
            x.execute(QStringLiteral("insert into tmp(zi) values (?)"), {row});
    }
    ::damage(path, Damage(damage));
    QMap<QString, QByteArray> before = snapshot(folder.path());
    const QByteArray beforeRows = Damage(damage) == Damage::None && file == QLatin1String("hanzi.dbx")
                                      ? rowsDigest(path)
                                      : QByteArray();

    FaultVfs::watch(path);
    FaultVfs::setFault(FaultVfs::Fault(fault), n < 0 ? m_rewriteWrites : n);
    const Outcome outcome =
        file == QLatin1String("hanzi.dbx") ? mainDictionaryWork(path, key) : bodiesWork(path);
    FaultVfs::setFault(FaultVfs::Fault::None);
    FaultVfs::watch(QString());

    if (error.isEmpty()) {
        QVERIFY2(outcome.errors.isEmpty(), qPrintable(outcome.errors.join('\n')));
    } else {
        QCOMPARE(outcome.errors.size(), 1);
        QVERIFY2(outcome.errors.first().contains(error, Qt::CaseInsensitive),
                 qPrintable(outcome.errors.first()));
        // A dictionary that cannot be opened is named; a failed write gives the engine's one
        // sentence, without a second error from cleaning up after it.
        if (FaultVfs::Fault(fault) == FaultVfs::Fault::None)
            QVERIFY2(outcome.errors.first().contains(file), qPrintable(outcome.errors.first()));
        else
            QVERIFY2(!outcome.errors.first().contains(QLatin1Char('\n')), qPrintable(outcome.errors.first()));
    }

    if (Damage(damage) == Damage::None && file == QLatin1String("hanzi.dbx")) {
        // Reading again replays whatever journal a failed write left, as the next start would.
        QCOMPARE(mainFileColumn(mainFile, QStringLiteral("pragma integrity_check")),
                 QStringList{QStringLiteral("ok")});
        const QStringList rows = mainFileColumn(mainFile, QStringLiteral("select zi from tmp order by zi"));
        QVERIFY2(rows == kOldRows || rows == kNewRows, qPrintable(rows.join(' ')));
        if (outcome.scratchWritten)
            QCOMPARE(rows, kNewRows);
    }
    if (outcome.scratchWritten)
        return;
    QMap<QString, QByteArray> after = snapshot(folder.path());
    QCOMPARE(after.keys(), before.keys());
    const bool writeFailed = FaultVfs::Fault(fault) == FaultVfs::Fault::FailNthWrite ||
                             FaultVfs::Fault(fault) == FaultVfs::Fault::FailFromNthWrite;
    if (writeFailed) {
        // When the pages of the file itself were being written, the engine puts the old ones
        // back from its journal, and the cipher encrypts them afresh: every row is as it was,
        // though not every byte.
        QCOMPARE(rowsDigest(path), beforeRows);
        after.remove(path);
        before.remove(path);
    }
    QCOMPARE(after, before);
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
