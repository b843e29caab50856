// The start's check of free space: a folder with less than is needed is named with what is
// left, a folder not made yet is judged by the folder above it, and enough space says nothing.
#include "FreeSpace.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFreeSpace : public QObject {
    Q_OBJECT
private slots:
    void namesShortFolders();
};

void TestFreeSpace::namesShortFolders() {
    QTemporaryDir dir;
    const QString notYetMade = dir.filePath(QStringLiteral("cache/qingwu"));
    QCOMPARE(FreeSpace::shortage({dir.path(), notYetMade}, 1), QString());
    // No disk has this much free.
    const qint64 tooMuch = qint64(1) << 60;
    const QString message = FreeSpace::shortage({notYetMade}, tooMuch);
    QVERIFY2(message.contains(dir.path()), qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("cache")));
    // Two folders on the same disk, both short, are each named once.
    const QString both = FreeSpace::shortage({dir.path(), dir.path() + QStringLiteral("/")}, tooMuch);
    QCOMPARE(both.count(dir.path()), 1);
}

QTEST_GUILESS_MAIN(TestFreeSpace)
#include "tst_freespace.moc"
