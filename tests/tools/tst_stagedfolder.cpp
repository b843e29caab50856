// A folder that a build fills anew is either the last complete one or the new one, whenever the
// build stops.

#include "BuildError.h"
#include "StagedFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void put(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(content);
}

QStringList names(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

class TestStagedFolder : public QObject {
    Q_OBJECT
private slots:
    void filledFolderReplacesTheOldOne();
    void stoppedWhileFillingLeavesTheOldOne();
    void stoppedBetweenTheSwapsGetsTheOldOneBack();
    void firstBuildHasNoOldOne();
};

void TestStagedFolder::filledFolderReplacesTheOldOne() {
    QTemporaryDir temp;
    const QString folder = temp.filePath("zi2");
    put(folder + "/1.png", "old");
    put(folder + "/2.png", "old");
    StagedFolder staged(folder);
    put(staged.path() + "/1.png", "new");
    // Until the end the old folder is what the program sees.
    QCOMPARE(names(folder), (QStringList{"1.png", "2.png"}));
    staged.commit();
    QCOMPARE(names(folder), QStringList{"1.png"});
    QCOMPARE(names(temp.path()), QStringList{"zi2"});
}

void TestStagedFolder::stoppedWhileFillingLeavesTheOldOne() {
    QTemporaryDir temp;
    const QString folder = temp.filePath("zi2");
    put(folder + "/1.png", "old");
    put(folder + "/2.png", "old");
    {
        StagedFolder killed(folder);
        put(killed.path() + "/1.png", "half");
        // The build ends here without commit(), as a killed one would.
    }
    QCOMPARE(names(folder), (QStringList{"1.png", "2.png"}));
    // The next build starts clean and ends with its own folder alone.
    StagedFolder next(folder);
    QCOMPARE(names(next.path()), QStringList());
    put(next.path() + "/3.png", "new");
    next.commit();
    QCOMPARE(names(folder), QStringList{"3.png"});
    QCOMPARE(names(temp.path()), QStringList{"zi2"});
}

void TestStagedFolder::stoppedBetweenTheSwapsGetsTheOldOneBack() {
    QTemporaryDir temp;
    const QString folder = temp.filePath("strokes");
    // What commit() leaves when stopped after its first step.
    put(folder + ".old/6C5F.js", "old");
    put(folder + ".new/6C5F.js", "new");
    StagedFolder next(folder);
    QCOMPARE(names(folder), QStringList{"6C5F.js"});
    QCOMPARE(names(temp.path()), (QStringList{"strokes", "strokes.new"}));
    QCOMPARE(names(next.path()), QStringList());
}

void TestStagedFolder::firstBuildHasNoOldOne() {
    QTemporaryDir temp;
    const QString folder = temp.filePath("zi2");
    StagedFolder staged(folder);
    put(staged.path() + "/1.png", "new");
    staged.commit();
    QCOMPARE(names(folder), QStringList{"1.png"});
}

QTEST_GUILESS_MAIN(TestStagedFolder)
#include "tst_stagedfolder.moc"
