// The add-on's secret and its proof: made once, kept from other users, replaced when it is not
// one of ours, and a proof that only the same secret and nonce give.
#include "AddOnIdentity.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestAddOnIdentity : public QObject {
    Q_OBJECT
private slots:
    void madeOnceAndKept();
    void replacedWhenNotOurs_data();
    void replacedWhenNotOurs();
    void unwritableFolder();
    void proof();
};

void TestAddOnIdentity::madeOnceAndKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qingwu/variant-addon.key"));
    QString error;
    const QByteArray secret = AddOnIdentity::loadOrCreateSecret(path, &error);
    QCOMPARE(secret.size(), 64);
    QVERIFY(error.isEmpty());
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(AddOnIdentity::loadOrCreateSecret(path, &error), secret);
    // Another user's secret is another secret.
    QTemporaryDir other;
    QVERIFY(AddOnIdentity::loadOrCreateSecret(other.filePath(QStringLiteral("k")), &error) != secret);
}

void TestAddOnIdentity::replacedWhenNotOurs_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("too short") << QByteArray(63, 'a');
    QTest::newRow("not hex") << QByteArray(64, 'z');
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
    QVERIFY(secret != content);
    QCOMPARE(AddOnIdentity::loadOrCreateSecret(path, &error), secret);
}

void TestAddOnIdentity::unwritableFolder() {
    QTemporaryDir dir;
    // A file where the folder should be.
    QFile blocker(dir.filePath(QStringLiteral("qingwu")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    const QString path = dir.filePath(QStringLiteral("qingwu/variant-addon.key"));
    QVERIFY(AddOnIdentity::loadOrCreateSecret(path, &error).isEmpty());
    QVERIFY(error.contains(path));
}

void TestAddOnIdentity::proof() {
    const QByteArray secret(64, 'a');
    const QByteArray nonce = AddOnIdentity::newNonce();
    QVERIFY(AddOnIdentity::isNonce(nonce));
    QVERIFY(nonce != AddOnIdentity::newNonce());
    const QByteArray proof = AddOnIdentity::proof(secret, nonce);
    QCOMPARE(proof.size(), 64);
    QVERIFY(!proof.contains(secret));
    QVERIFY(AddOnIdentity::proofMatches(proof, AddOnIdentity::proof(secret, nonce)));
    QVERIFY(!AddOnIdentity::proofMatches(proof, AddOnIdentity::proof(QByteArray(64, 'b'), nonce)));
    QVERIFY(!AddOnIdentity::proofMatches(proof, AddOnIdentity::proof(secret, AddOnIdentity::newNonce())));
    QVERIFY(!AddOnIdentity::proofMatches(proof, proof.left(63)));
    QVERIFY(!AddOnIdentity::proofMatches(proof, QByteArray()));
}

QTEST_APPLESS_MAIN(TestAddOnIdentity)
#include "tst_addonidentity.moc"
