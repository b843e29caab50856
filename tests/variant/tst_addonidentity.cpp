// The add-on's secret and its proof: made once, kept from other users, replaced when it is not
// one of ours, and a proof that only the same secret and nonce give.
#include "AddOnIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Every test calls AddOnIdentity's static functions directly, and each test that touches files
// works inside its own QTemporaryDir.
class TestAddOnIdentity : public QObject {
    Q_OBJECT
private slots:
    void madeOnceAndKept();
    void replacedWhenNotOurs_data();
    void replacedWhenNotOurs();
    void unfitKeyFileIsReplacedUnread_data();
    void unfitKeyFileIsReplacedUnread();
    void unwritableFolder();
    void proof();
};

// The key path lies inside a "qingwu" folder that does not exist yet, so the first call must
// create that folder as well as the file.
void TestAddOnIdentity::madeOnceAndKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qingwu/variant-addon.key"));
    QString error;
    const QByteArray secret = AddOnIdentity::loadOrCreateSecret(path, &error);
    QCOMPARE(secret.size(), 64);
    QVERIFY(error.isEmpty());
    // Qt reports the user bits alongside the owner bits for a file the current user owns, so this
    // comparison means read and write for the owner only.
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    // A second call on the same path must return the stored secret unchanged, not generate a new
    // one.
    QCOMPARE(AddOnIdentity::loadOrCreateSecret(path, &error), secret);
    // Another user's secret is another secret.
    QTemporaryDir other;
    // A fresh path gets a freshly generated secret, so two key files never share one.
    QVERIFY(AddOnIdentity::loadOrCreateSecret(other.filePath(QStringLiteral("k")), &error) != secret);
}

// Every row is file content that is not 64 hex characters, which is the shape of the secrets this
// test observes.
void TestAddOnIdentity::replacedWhenNotOurs_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("too short") << QByteArray(63, 'a');
    QTest::newRow("not hex") << QByteArray(64, 'z');
    // The byte count is given explicitly because the data begins with a NUL; without it the
    // QByteArray would stop at the first byte and be empty.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02", 3);
}

void TestAddOnIdentity::replacedWhenNotOurs() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("variant-addon.key"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QString error;
    const QByteArray secret = AddOnIdentity::loadOrCreateSecret(path, &error);
    QCOMPARE(secret.size(), 64);
    // The bad content is not reused as the secret. The next call returns the replacement, which
    // shows the replacement was written back to the file.
    QVERIFY(secret != content);
    QCOMPARE(AddOnIdentity::loadOrCreateSecret(path, &error), secret);
}

// A key others can read proves nothing; a link would carry the secret wherever it points.
void TestAddOnIdentity::unfitKeyFileIsReplacedUnread_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("readable by others (644)") << "644"
                                              << "mode 644";
    QTest::newRow("writable by the group (620)") << "620"
                                                 << "mode 620";
    QTest::newRow("a link to a file") << "link"
                                      << "symbolic link";
    QTest::newRow("a link to nowhere") << "dangling"
                                       << "symbolic link";
    QTest::newRow("a pipe") << "fifo"
                            << "not a plain file";
}

// The link target holds a well-formed secret, so any rejection must come from the file's kind or
// mode, not from its content.
void TestAddOnIdentity::unfitKeyFileIsReplacedUnread() {
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("variant-addon.key"));
    const QString target = dir.filePath(QStringLiteral("target"));
    const QByteArray known(64, 'b'); // a well-formed secret someone else knows
    QFile targetFile(target);
    QVERIFY(targetFile.open(QIODevice::WriteOnly));
    targetFile.write(known + '\n');
    targetFile.close();
    if (kind == QLatin1String("644") || kind == QLatin1String("620")) {
        QVERIFY(QFile::copy(target, path));
        // kind.toInt(nullptr, 8) reads "644" as octal 0644, so the row's name is applied as the
        // file mode.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), kind.toInt(nullptr, 8)) == 0);
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(target, path));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), path));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QString error, replaced;
    // The third argument receives the text explaining why the old key was replaced. Each row
    // checks that this text names the problem.
    const QByteArray secret = AddOnIdentity::loadOrCreateSecret(path, &error, &replaced);
    QCOMPARE(secret.size(), 64);
    QVERIFY(secret != known);
    QVERIFY2(replaced.contains(said), qPrintable(replaced));
    // The new key is a plain file of the user's alone; what a link pointed to is untouched.
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    QVERIFY(targetFile.open(QIODevice::ReadOnly));
    // The file the link pointed to still holds its original bytes, so the new secret was not
    // written through the link.
    QCOMPARE(targetFile.readAll(), known + '\n');
    // For the dangling link, nothing was created at the place it pointed to.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
    replaced.clear();
    // The replacement passes the same checks, so a second call reads it back and reports no
    // replacement.
    QCOMPARE(AddOnIdentity::loadOrCreateSecret(path, &error, &replaced), secret);
    QVERIFY(replaced.isEmpty());
}

// A plain file named "qingwu" stands where the key's folder must go, so the folder cannot be
// created.
void TestAddOnIdentity::unwritableFolder() {
    QTemporaryDir dir;
    // A file where the folder should be.
    QFile blocker(dir.filePath(QStringLiteral("qingwu")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    const QString path = dir.filePath(QStringLiteral("qingwu/variant-addon.key"));
    // On failure the call returns an empty secret, and the error text includes the path it could
    // not write.
    QVERIFY(AddOnIdentity::loadOrCreateSecret(path, &error).isEmpty());
    QVERIFY(error.contains(path));
}

// A fixed 64-byte secret keeps the proofs repeatable. Only the nonce varies between calls.
void TestAddOnIdentity::proof() {
    const QByteArray secret(64, 'a');
    const QByteArray nonce = AddOnIdentity::newNonce();
    QVERIFY(AddOnIdentity::isNonce(nonce));
    QVERIFY(nonce != AddOnIdentity::newNonce());
    const QByteArray proof = AddOnIdentity::proof(secret, nonce);
    QCOMPARE(proof.size(), 64);
    // The proof is 64 bytes, the same length as the secret, yet it must not contain the secret
    // itself.
    QVERIFY(!proof.contains(secret));
    QVERIFY(AddOnIdentity::proofMatches(proof, AddOnIdentity::proof(secret, nonce)));
    // A proof from a different secret with the same nonce must not match.
    QVERIFY(!AddOnIdentity::proofMatches(proof, AddOnIdentity::proof(QByteArray(64, 'b'), nonce)));
    QVERIFY(!AddOnIdentity::proofMatches(proof, AddOnIdentity::proof(secret, AddOnIdentity::newNonce())));
    // Proofs of different lengths, including a truncated one and an empty one, never match.
    QVERIFY(!AddOnIdentity::proofMatches(proof, proof.left(63)));
    QVERIFY(!AddOnIdentity::proofMatches(proof, QByteArray()));
}

QTEST_APPLESS_MAIN(TestAddOnIdentity)
#include "tst_addonidentity.moc"
