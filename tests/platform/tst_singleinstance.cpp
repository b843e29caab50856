#include "SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

// One instance per program folder. The second start is played by this test program itself,
// started again with "--claim <folder> [text]": it claims the folder (to look the text up), prints
// what it got and, when it holds the folder, stays until killed.
namespace {
int claimAndReport(const QString& folder, const QString& lookUp) {
    SingleInstance instance(folder);
    const bool claimed = instance.claim(lookUp);
    QTextStream(stdout) << (claimed ? "claimed" : "deferred") << Qt::endl;
    if (!claimed)
        return 1;
    return QCoreApplication::exec();
}

// Plays a process that took over a dead holder's process id: it has the holder's name and is
// alive, and the lock file names it, yet it neither holds the lock nor listens.
int poseAsHolder(const QString& lockPath) {
    QTemporaryDir scratch;
    QLockFile own(scratch.filePath(QStringLiteral("own.lock")));
    if (!own.tryLock(0))
        return 2;
    QFile written(scratch.filePath(QStringLiteral("own.lock")));
    QFile lock(lockPath);
    if (!written.open(QIODevice::ReadOnly) || !lock.open(QIODevice::WriteOnly))
        return 2;
    lock.write(written.readAll());
    lock.close();
    QTextStream(stdout) << "posing" << Qt::endl;
    return QCoreApplication::exec();
}
} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondStartInSameFolderRaisesFirstAndExits();
    void otherFolderIsIndependent();
    void releasedWhenTheHolderEnds();
    void lockOfAKilledHolderIsTakenOver();
    void lockOfAProcessThatDoesNotAnswerIsTakenOver();
    void secondStartHandsOverItsLookUp();
    void whatIsNoRequestIsDropped();

private:
    // Starts another process on `folder` and returns the line it prints: "claimed" (it then
    // stays until killed) or "deferred" (it has ended).
    static QString startOther(QProcess& process, const QString& folder);
    QTemporaryDir m_a;
    QTemporaryDir m_b;
};

QString TestSingleInstance::startOther(QProcess& process, const QString& folder) {
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--claim"), folder});
    if (!process.waitForReadyRead(30000))
        return QString();
    return QString::fromUtf8(process.readLine()).trimmed();
}

void TestSingleInstance::secondStartInSameFolderRaisesFirstAndExits() {
    QWidget window;
    window.showMinimized();
    SingleInstance first(m_a.path());
    first.setWindow(&window);
    QVERIFY(first.claim());
    QSignalSpy raised(&first, &SingleInstance::activationRequested);

    // The request of the second start is read while this event loop runs.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--claim"), m_a.path()});
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 30000);
    // It may already have ended while the event loop ran, which waitForFinished counts as failure.
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), QStringLiteral("deferred"));
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));

    // The same path written differently is the same folder.
    SingleInstance again(m_a.path() + QStringLiteral("/./"));
    QVERIFY(!again.claim());
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 2, 30000);
}

void TestSingleInstance::otherFolderIsIndependent() {
    SingleInstance first(m_a.path());
    QVERIFY(first.claim());
    QVERIFY(first.lockFilePath() != SingleInstance(m_b.path()).lockFilePath());
    QProcess second;
    QCOMPARE(startOther(second, m_b.path()), QStringLiteral("claimed"));
    second.kill();
    second.waitForFinished();
}

void TestSingleInstance::releasedWhenTheHolderEnds() {
    {
        SingleInstance first(m_a.path());
        QVERIFY(first.claim());
    }
    QProcess second;
    QCOMPARE(startOther(second, m_a.path()), QStringLiteral("claimed"));
    second.kill();
    second.waitForFinished();
}

void TestSingleInstance::lockOfAKilledHolderIsTakenOver() {
    QProcess holder;
    QCOMPARE(startOther(holder, m_a.path()), QStringLiteral("claimed"));
    holder.kill(); // no chance to remove its lock or its socket
    QVERIFY(holder.waitForFinished(30000));

    SingleInstance next(m_a.path());
    QVERIFY(QFile::exists(next.lockFilePath()));
    QVERIFY(next.claim());
    QSignalSpy raised(&next, &SingleInstance::activationRequested);
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--claim"), m_a.path()});
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 30000);
    // It may already have ended while the event loop ran, which waitForFinished counts as failure.
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(second.exitCode(), 1);
}

void TestSingleInstance::lockOfAProcessThatDoesNotAnswerIsTakenOver() {
    SingleInstance next(m_a.path());
    QProcess poser;
    poser.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pose"), next.lockFilePath()});
    QVERIFY(poser.waitForReadyRead(30000));
    QCOMPARE(QString::fromUtf8(poser.readLine()).trimmed(), QStringLiteral("posing"));
    QLockFile probe(next.lockFilePath());
    probe.setStaleLockTime(0);
    QVERIFY(!probe.tryLock(0)); // the lock looks held by a live process of our name

    // The start waits for an answer, gets none, and goes on with the lock.
    QVERIFY(next.claim());
    qint64 pid = 0;
    QVERIFY(probe.getLockInfo(&pid, nullptr, nullptr));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    // And it is the instance now: a later start raises it.
    QSignalSpy raised(&next, &SingleInstance::activationRequested);
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--claim"), m_a.path()});
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(second.exitCode(), 1);
    poser.kill();
    poser.waitForFinished();
}

// "qingwu 江" against the running instance: it looks 江 up, then comes forward; a start without
// a text only brings it forward.
void TestSingleInstance::secondStartHandsOverItsLookUp() {
    QWidget window;
    window.showMinimized();
    SingleInstance first(m_a.path());
    first.setWindow(&window);
    QVERIFY(first.claim());
    QSignalSpy lookUps(&first, &SingleInstance::lookUpRequested);
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--claim"), m_a.path(), QStringLiteral("江")});
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 30000);
    QCOMPARE(lookUps.count(), 1);
    QCOMPARE(lookUps.first().first().toString(), QStringLiteral("江"));
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
    QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), QStringLiteral("deferred"));

    SingleInstance again(m_a.path());
    QVERIFY(!again.claim());
    QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 2, 30000);
    QCOMPARE(lookUps.count(), 1);
}

// Whatever else reaches the socket neither raises the window nor looks anything up, and a
// sender that never ends its line is cut off.
void TestSingleInstance::whatIsNoRequestIsDropped() {
    QWidget window;
    SingleInstance first(m_a.path());
    first.setWindow(&window);
    QVERIFY(first.claim());
    QSignalSpy lookUps(&first, &SingleInstance::lookUpRequested);
    QSignalSpy raised(&first, &SingleInstance::activationRequested);
    for (const QByteArray& sent :
         {QByteArray("lookup 江\n"), QByteArray("raise please\n"), QByteArray(5000, 'a')}) {
        QLocalSocket socket;
        socket.connectToServer(first.serverName());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(sent);
        QVERIFY(socket.waitForBytesWritten(5000));
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 30000);
    }
    QCOMPARE(raised.count(), 0);
    QCOMPARE(lookUps.count(), 0);
    QVERIFY(!window.isVisible());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if ((argc == 3 || argc == 4) && QByteArray(argv[1]) == "--claim")
        return claimAndReport(QString::fromLocal8Bit(argv[2]),
                              argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (argc == 3 && QByteArray(argv[1]) == "--pose")
        return poseAsHolder(QString::fromLocal8Bit(argv[2]));
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
