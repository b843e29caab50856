// The folder of the single-instance lock and socket: the user's runtime folder only when it is
// private, otherwise a folder of the user's own with mode 0700; one that another user made
// first, or left open, is never used, and nothing laid there by another user is obeyed.
#include "PrivateRuntimeFolder.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr uid_t kOtherUser = 65534; // nobody

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

bool makeFolder(const QString& path, mode_t mode) {
    return ::mkdir(QFile::encodeName(path).constData(), mode) == 0 &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
} // namespace

class TestPrivateRuntimeFolder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void chosenFolder_data();
    void chosenFolder();
    void squattedFolderIsNotObeyed();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_expectedTemporary;
    QString m_expectedCache;
};

void TestPrivateRuntimeFolder::init() {
    // Under the temporary folder the test started with, not the last case's: socket names are
    // short.
    static const QString start = QDir::tempPath();
    m_root = std::make_unique<QTemporaryDir>(start + QStringLiteral("/rt-XXXXXX"));
    QVERIFY(QDir().mkpath(m_root->filePath(QStringLiteral("tmp"))));
    qputenv("TMPDIR", QFile::encodeName(m_root->filePath(QStringLiteral("tmp"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_root->filePath(QStringLiteral("cache"))));
    m_expectedTemporary = m_root->filePath(QStringLiteral("tmp/qingwu-%1/").arg(::geteuid()));
    m_expectedCache = m_root->filePath(QStringLiteral("cache/qingwu/run/"));
}

void TestPrivateRuntimeFolder::chosenFolder_data() {
    QTest::addColumn<QString>("runtime");   // what XDG_RUNTIME_DIR names, relative to the root
    QTest::addColumn<int>("runtimeMode");   // its mode, 0 for none made
    QTest::addColumn<int>("temporaryMode"); // the fallback's mode when made beforehand, 0 for none
    QTest::addColumn<bool>("temporaryIsOthers");
    QTest::addColumn<QString>("expected"); // "runtime", "temporary" or "cache"
    QTest::newRow("private runtime folder") << "run" << 0700 << 0 << false << "runtime";
    QTest::newRow("unset") << "" << 0 << 0 << false << "temporary";
    QTest::newRow("runtime folder open to all") << "run" << 0777 << 0 << false << "temporary";
    QTest::newRow("runtime folder missing") << "missing" << 0 << 0 << false << "temporary";
    QTest::newRow("own fallback left open is narrowed") << "" << 0 << 0755 << false << "temporary";
    QTest::newRow("fallback made first by another user") << "" << 0 << 0777 << true << "cache";
    QTest::newRow("fallback of another user, private") << "" << 0 << 0700 << true << "cache";
}

void TestPrivateRuntimeFolder::chosenFolder() {
    QFETCH(QString, runtime);
    QFETCH(int, runtimeMode);
    QFETCH(int, temporaryMode);
    QFETCH(bool, temporaryIsOthers);
    QFETCH(QString, expected);
    if (temporaryIsOthers && ::geteuid() != 0)
        QSKIP("making a folder of another user needs root");
    const QString runtimePath = runtime.isEmpty() ? QString() : m_root->filePath(runtime);
    if (runtimeMode != 0)
        QVERIFY(makeFolder(runtimePath, mode_t(runtimeMode)));
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimePath));
    const QString temporary = m_expectedTemporary.chopped(1);
    if (temporaryMode != 0) {
        QVERIFY(makeFolder(temporary, mode_t(temporaryMode)));
        if (temporaryIsOthers)
            QCOMPARE(::chown(QFile::encodeName(temporary).constData(), kOtherUser, kOtherUser), 0);
    }

    const QString folder = PrivateRuntimeFolder::locate();
    const QString want = expected == QLatin1String("runtime")     ? runtimePath + QLatin1Char('/')
                         : expected == QLatin1String("temporary") ? m_expectedTemporary
                                                                  : m_expectedCache;
    QCOMPARE(folder, want);
    QVERIFY(PrivateRuntimeFolder::isPrivateFolder(folder));
    QCOMPARE(modeOf(folder.chopped(1)), mode_t(0700));
    // The lock and the socket go there.
    SingleInstance instance(m_root->path());
    QVERIFY(instance.lockFilePath().startsWith(folder));
    QVERIFY(instance.serverName().startsWith(folder));
}

// Another user listens where the lock and socket used to go, with a matching lock: the start
// does not defer to it, and holds its own lock in its own folder.
void TestPrivateRuntimeFolder::squattedFolderIsNotObeyed() {
    if (::geteuid() != 0)
        QSKIP("playing another user needs root");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString temporary = m_expectedTemporary.chopped(1);
    QVERIFY(makeFolder(temporary, 0777));
    QTemporaryDir program;
    // What the squatter lays: the names a start would have used there, a live lock and a socket.
    SingleInstance probe(program.path());
    const QString lockName = QFileInfo(probe.lockFilePath()).fileName();
    const QString socketName = QFileInfo(probe.serverName()).fileName();
    QFile lock(temporary + QLatin1Char('/') + lockName);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(QCoreApplication::applicationPid()) + "\nqingwu\nhost\n");
    lock.close();
    QLocalServer squatter;
    QVERIFY2(squatter.listen(temporary + QLatin1Char('/') + socketName), qPrintable(squatter.errorString()));
    for (const QString& path : {temporary, lock.fileName(), squatter.fullServerName()})
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), kOtherUser, kOtherUser), 0);

    SingleInstance instance(program.path());
    QVERIFY(!instance.lockFilePath().startsWith(temporary));
    QVERIFY(instance.claim());
    QVERIFY(!squatter.hasPendingConnections());
    QVERIFY(PrivateRuntimeFolder::isOwnEntry(instance.lockFilePath()));
}

QTEST_MAIN(TestPrivateRuntimeFolder)
#include "tst_privateruntimefolder.moc"
