#include "ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Where pages, glyph pictures and settings go for a portable copy and for an installed one.
class TestProgramFolders : public QObject {
    Q_OBJECT
private slots:
    void portableCopyWritesBesideItself();
    void readOnlyCopyWritesPerUser_data();
    void readOnlyCopyWritesPerUser();
    void perUserPagesFindTheProgramsFiles();
    void unwritableCacheIsNamed();
};

void TestProgramFolders::portableCopyWritesBesideItself() {
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkdir(QStringLiteral("tmp")));
    const ProgramFolders folders =
        ProgramFolders::locate(program.path(), {QStringLiteral("HOME=/nonexistent/home")});
    QVERIFY(!folders.isPerUser());
    QCOMPARE(folders.writableFolder(), program.path() + QStringLiteral("/"));
    QCOMPARE(folders.pageFolder(), program.path() + QStringLiteral("/tmp/"));
    QCOMPARE(folders.glyphFolder(), program.path() + QStringLiteral("/hanzi/"));
    QCOMPARE(folders.settingsFiles(), QStringList{program.path() + QStringLiteral("/qingwu.ini")});
    QCOMPARE(folders.makeWritable(), QString());
    QVERIFY(QFileInfo(folders.glyphFolder()).isDir());
}

// A program folder without a writable tmp/: the package's, or a copy on a read-only medium.
void TestProgramFolders::readOnlyCopyWritesPerUser_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<QString>("settings");
    QTest::newRow("defaults below home") << QStringList{QStringLiteral("HOME=/home/u")} << "/home/u/.cache/qingwu/"
                                         << "/home/u/.config/qingwu/qingwu.ini";
    QTest::newRow("XDG folders") << QStringList{QStringLiteral("HOME=/home/u"), QStringLiteral("XDG_CACHE_HOME=/c"),
                                                QStringLiteral("XDG_CONFIG_HOME=/k/")}
                                 << "/c/qingwu/"
                                 << "/k/qingwu/qingwu.ini";
    // A relative value is not a base folder and is ignored.
    QTest::newRow("relative XDG ignored")
        << QStringList{QStringLiteral("HOME=/home/u"), QStringLiteral("XDG_CACHE_HOME=cache"),
                       QStringLiteral("XDG_CONFIG_HOME=../etc")}
        << "/home/u/.cache/qingwu/"
        << "/home/u/.config/qingwu/qingwu.ini";
}

void TestProgramFolders::readOnlyCopyWritesPerUser() {
    QFETCH(QStringList, environment);
    QFETCH(QString, cache);
    QFETCH(QString, settings);
    QTemporaryDir program; // no tmp/ in it
    const ProgramFolders folders = ProgramFolders::locate(program.path(), environment);
    QVERIFY(folders.isPerUser());
    QCOMPARE(folders.programFolder(), program.path() + QStringLiteral("/"));
    QCOMPARE(folders.writableFolder(), cache);
    QCOMPARE(folders.pageFolder(), cache + QStringLiteral("tmp/"));
    QCOMPARE(folders.settingsFiles(), (QStringList{program.path() + QStringLiteral("/qingwu.ini"), settings}));
}

// Per user, a page file in the cache finds html/ and zi2/ one folder up, as in the program
// folder; a link left by another copy is pointed at this one.
void TestProgramFolders::perUserPagesFindTheProgramsFiles() {
    QTemporaryDir program;
    QTemporaryDir other;
    QTemporaryDir home;
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("html")));
    QFile style(program.filePath(QStringLiteral("html/style.css")));
    QVERIFY(style.open(QIODevice::WriteOnly));
    style.close();
    const QString cache = home.path() + QStringLiteral("/.cache/qingwu/");
    QVERIFY(QDir().mkpath(cache));
    QVERIFY(QFile::link(other.path(), cache + QStringLiteral("html")));

    const ProgramFolders folders = ProgramFolders::locate(program.path(), {QStringLiteral("HOME=") + home.path()});
    QCOMPARE(folders.makeWritable(), QString());
    QVERIFY(QFileInfo(folders.pageFolder()).isDir());
    QVERIFY(QFileInfo(folders.glyphFolder()).isDir());
    QVERIFY(QFileInfo::exists(folders.pageFolder() + QStringLiteral("../html/style.css")));
    QCOMPARE(QFileInfo(cache + QStringLiteral("zi2")).symLinkTarget(), program.filePath(QStringLiteral("zi2")));
    // Run again: nothing to change, nothing fails.
    QCOMPARE(folders.makeWritable(), QString());
}

void TestProgramFolders::unwritableCacheIsNamed() {
    // A home that is a plain file: no folder can be made below it, whoever runs the test.
    QTemporaryDir program;
    QTemporaryDir scratch;
    const QString home = scratch.filePath(QStringLiteral("home"));
    QFile file(home);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const ProgramFolders folders = ProgramFolders::locate(program.path(), {QStringLiteral("HOME=") + home});
    QVERIFY(folders.isPerUser());
    const QString problem = folders.makeWritable();
    QVERIFY2(problem.contains(home + QStringLiteral("/.cache/qingwu/tmp")), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestProgramFolders)
#include "tst_programfolders.moc"
