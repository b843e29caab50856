// A rebuild that cannot damage the dictionary: the tool removes the write-ahead log of a file it
// replaces, and the program's check at start names a dictionary whose pieces are not one
// complete build, with what to run.
#include "AppSettings.h"
#include "Connection.h"
#include "DictionaryBuildCheck.h"
#include "DictionaryBuildId.h"
#include "FixtureSources.h"
#include "Query.h"
#include "StatementExecutor.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The default database key from the settings; it opens the tool's encrypted files and is the key
// handed to every check.
const QString kKey = AppSettings::defaults().databaseKey;

// The sample sources and the tool's output folder, in a temporary folder of their own.
struct Build {
    // Members are initialised in declaration order, so the temporary folder exists before the
    // sources and output path are taken from it, and everything is removed when the Build goes out
    // of scope.
    QTemporaryDir dir;
    SourcePaths sources = FixtureSources::write(dir.path() + QStringLiteral("/sources"));
    QString out = dir.path() + QStringLiteral("/dist");

    // Runs the dictionary tool at the path fixed at build time, passing the parent of the package
    // folder as --sources. It is true only if the tool finishes within 120 seconds, exits normally
    // and returns code 0, so a hang or crash fails the test.
    bool run() const {
        QProcess tool;
        tool.start(QStringLiteral(QW_MAKEDICT_PATH),
                   {QStringLiteral("--sources"), QFileInfo(sources.hanziPackageDir).absolutePath(),
                    QStringLiteral("--out"), out, QStringLiteral("--unicode"), sources.unicodeDir,
                    QStringLiteral("--rime"), sources.rimeDir, QStringLiteral("--ids"), sources.idsDir});
        return tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit &&
               tool.exitCode() == 0;
    }
    QString path(const QString& name) const { return out + QLatin1Char('/') + name; }
};

// Sets the file and the encryption options on the connection without opening it; every read or
// write of the tool's main file here goes through it.
void keyed(Connection& c, const QString& path) {
    c.setDatabase(path);
    c.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    c.setSpecificOption(QStringLiteral("EncryptionKey"), kKey);
}

// QFile::copy refuses to overwrite an existing file, so the target is removed first; a missing
// target is not an error.
bool copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to);
}
} // namespace

class TestDictionaryBuildCheck : public QObject {
    Q_OBJECT
private slots:
    void wholeBuildPasses();
    void rebuildAfterAKilledProgramKeepsTheNewFile();
    void mixedOrMissingPiecesAreNamed_data();
    void mixedOrMissingPiecesAreNamed();
};

// Both values of the third argument must pass on a fresh build, and the stamp file and
// zi2/build-id must carry the same non-empty id.
void TestDictionaryBuildCheck::wholeBuildPasses() {
    Build b;
    QVERIFY(b.run());
    QCOMPARE(DictionaryBuildCheck::problem(b.out, kKey, false), QString());
    QCOMPARE(DictionaryBuildCheck::problem(b.out, kKey, true), QString());
    // A wrong key is left to the main window's message about the key setting.
    QCOMPARE(DictionaryBuildCheck::problem(b.out, QStringLiteral("not the key"), false), QString());
    const QString id =
        DictionaryBuildId::readFile(b.path(QString::fromLatin1(DictionaryBuildId::kStampFile)));
    QVERIFY(!id.isEmpty());
    QCOMPARE(DictionaryBuildId::readFile(b.path(QStringLiteral("zi2/build-id"))), id);
}

// A program killed after a search leaves the main file's write-ahead log beside it; the old log
// replayed into the new file would damage it for good.
void TestDictionaryBuildCheck::rebuildAfterAKilledProgramKeepsTheNewFile() {
    Build b;
    QVERIFY(b.run());
    const QString main = b.path(QStringLiteral("hanzi.dbx"));
    {
        Connection c;
        keyed(c, main);
        StatementExecutor exec(&c);
        // Turning off automatic checkpoints keeps every insert in the -wal file. Fifty rows of
        // about 4000 bytes give roughly 200000 bytes, well past the 100000 checked below.
        exec.execute(QStringLiteral("pragma wal_autocheckpoint=0;"));
        exec.execute(QStringLiteral("create table written_by_a_search (x blob);"));
        for (int i = 0; i < 50; ++i)
            exec.execute(QStringLiteral("insert into written_by_a_search values (randomblob(4000));"));
        QVERIFY(QFileInfo(main + QStringLiteral("-wal")).size() > 100000);
        // What a kill leaves: the log and its index as they were while the program ran.
        QVERIFY(copyFile(main + QStringLiteral("-wal"), b.path(QStringLiteral("kept-wal"))));
        QVERIFY(copyFile(main + QStringLiteral("-shm"), b.path(QStringLiteral("kept-shm"))));
    }
    // After the connection has closed, the kept log and index are put back beside the file, as a
    // killed program would leave them.
    QVERIFY(copyFile(b.path(QStringLiteral("kept-wal")), main + QStringLiteral("-wal")));
    QVERIFY(copyFile(b.path(QStringLiteral("kept-shm")), main + QStringLiteral("-shm")));

    // The second build must remove both leftovers rather than let them be replayed into the file
    // it has just written.
    QVERIFY(b.run());
    QVERIFY(!QFile::exists(main + QStringLiteral("-wal")));
    QVERIFY(!QFile::exists(main + QStringLiteral("-shm")));
    QCOMPARE(DictionaryBuildCheck::problem(b.out, kKey, false), QString());
    Connection c;
    keyed(c, main);
    // A lookup of one known character must return exactly one row, which shows the rebuilt file
    // opens and reads correctly.
    Query q(&c);
    q.setSql(QStringLiteral("select id from ziindex where zi = ?"));
    q.addBindValue(QStringLiteral("江"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
}

// Each row gives the fault to cause and a piece of text the check's message must contain.
void TestDictionaryBuildCheck::mixedOrMissingPiecesAreNamed_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named");
    QTest::newRow("bodies of an earlier build") << "old bodies"
                                                << "hanzidb.dbx 不属于这次生成";
    QTest::newRow("main file of an earlier build") << "old main"
                                                   << "hanzi.dbx 不属于这次生成";
    QTest::newRow("pictures of an earlier build") << "old zi2"
                                                  << "zi2/ 不属于这次生成";
    QTest::newRow("pictures missing") << "no zi2"
                                      << "zi2/ 不属于这次生成";
    QTest::newRow("no stamp") << "no stamp"
                              << "dictionary.complete";
    QTest::newRow("bodies file missing") << "no bodies"
                                         << "hanzidb.dbx 无法读取";
    QTest::newRow("main file damaged") << "damaged main"
                                       << "hanzi.dbx 无法读取";
}

void TestDictionaryBuildCheck::mixedOrMissingPiecesAreNamed() {
    QFETCH(QString, fault);
    QFETCH(QString, named);
    Build b;
    QVERIFY(b.run());
    // The first build's pieces are saved before a second run. The mixed cases rely on the second
    // run's id differing from the first's.
    const QString earlier = b.dir.path() + QStringLiteral("/earlier");
    // The zi2 subfolder is made first because QFile::copy does not create missing folders.
    QVERIFY(QDir().mkpath(earlier + QStringLiteral("/zi2")));
    for (const QString& name :
         {QStringLiteral("hanzi.dbx"), QStringLiteral("hanzidb.dbx"), QStringLiteral("zi2/build-id")})
        QVERIFY(QFile::copy(b.path(name), earlier + QLatin1Char('/') + name));
    QVERIFY(b.run());
    // Before any fault is caused, the second build on its own must pass.
    QCOMPARE(DictionaryBuildCheck::problem(b.out, kKey, false), QString());

    if (fault == QLatin1String("old bodies"))
        QVERIFY(copyFile(earlier + QStringLiteral("/hanzidb.dbx"), b.path(QStringLiteral("hanzidb.dbx"))));
    else if (fault == QLatin1String("old main"))
        QVERIFY(copyFile(earlier + QStringLiteral("/hanzi.dbx"), b.path(QStringLiteral("hanzi.dbx"))));
    else if (fault == QLatin1String("old zi2"))
        QVERIFY(copyFile(earlier + QStringLiteral("/zi2/build-id"), b.path(QStringLiteral("zi2/build-id"))));
    else if (fault == QLatin1String("no zi2"))
        QVERIFY(QDir(b.path(QStringLiteral("zi2"))).removeRecursively());
    else if (fault == QLatin1String("no stamp"))
        QVERIFY(QFile::remove(b.path(QStringLiteral("dictionary.complete"))));
    else if (fault == QLatin1String("no bodies"))
        QVERIFY(QFile::remove(b.path(QStringLiteral("hanzidb.dbx"))));
    else if (fault == QLatin1String("damaged main")) {
        QFile file(b.path(QStringLiteral("hanzi.dbx")));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Cutting the main file to half its size leaves a file that exists but cannot be read as a
        // database.
        QVERIFY(file.resize(file.size() / 2));
    }
    const QString message = DictionaryBuildCheck::problem(b.out, kKey, false);
    // The message must name the faulty piece and point to the layout script; the failure output
    // prints the whole message.
    QVERIFY2(message.contains(named), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("scripts/layout-dist.sh")), qPrintable(message));
    // With the third argument set to true, the message must contain 重新安装 instead.
    QVERIFY2(DictionaryBuildCheck::problem(b.out, kKey, true).contains(QStringLiteral("重新安装")),
             qPrintable(message));
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDictionaryBuildCheck)
#include "tst_dictionarybuildcheck.moc"
