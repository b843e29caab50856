/*
 * Tests InstanceMessage's line format in two ways. First, each typed text is encoded and then
 * decoded: encode must give a single line that ends in a newline and is at most kMaxLine bytes
 * long, and decode must return the text, cut to kMaxText where needed. Second, hand-made lines are
 * fed to decode, which must reject each one with nullopt.
 */
#include "InstanceMessage.h"

#include <QtTest>

// The line a later start hands the running instance: every text arrives as it was typed, and a
// line that encode() could not have written is no request at all.
class TestInstanceMessage : public QObject {
    Q_OBJECT
private slots:
    void textArrivesAsTyped_data();
    void textArrivesAsTyped();
    void notARequest_data();
    void notARequest();
};

void TestInstanceMessage::textArrivesAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("arrives");
    QTest::newRow("no text: the bare request") << QString() << QString();
    QTest::newRow("a character") << QStringLiteral("江") << QStringLiteral("江");
    QTest::newRow("beyond the basic plane") << QStringLiteral("𠀋") << QStringLiteral("𠀋");
    QTest::newRow("a line break cannot end the line")
        << QStringLiteral("a\nraise\n") << QStringLiteral("a\nraise\n");
    QTest::newRow("spaces and signs") << QStringLiteral(" 100% a+b ") << QStringLiteral(" 100% a+b ");
    // The limit is counted in QString units: this text is exactly kMaxText of them, so the extra
    // character at the end is dropped.
    const QString longest = QString(InstanceMessage::kMaxText, QChar(0x6c5f));
    QTest::newRow("cut at the limit") << longest + QStringLiteral("河") << longest;
    // The cut would fall inside the pair: the pair goes whole.
    const QString pairs = QString(InstanceMessage::kMaxText - 1, QLatin1Char('a')) + QStringLiteral("𠀋");
    // kMaxText - 1 letters plus a two-unit pair make kMaxText + 1 units. A cut at kMaxText would
    // leave half the pair, so only the kMaxText - 1 letters arrive.
    QTest::newRow("no half pair") << pairs << pairs.left(InstanceMessage::kMaxText - 1);
}

void TestInstanceMessage::textArrivesAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, arrives);
    const QByteArray line = InstanceMessage::encode(typed);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.size() <= InstanceMessage::kMaxLine);
    // Comparing optionals means a rejected line (nullopt) also fails here, not only a wrong text.
    QCOMPARE(InstanceMessage::decode(line), std::optional<QString>(arrives));
}

void TestInstanceMessage::notARequest_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("unterminated") << QByteArray("raise");
    QTest::newRow("unknown") << QByteArray("quit\n");
    QTest::newRow("raise with more") << QByteArray("raise now\n");
    QTest::newRow("empty text") << QByteArray("lookup \n");
    // decode accepts only escaped text, so an unescaped character or space in the text part makes
    // the line invalid.
    QTest::newRow("raw text") << QByteArray("lookup 江\n");
    QTest::newRow("raw space") << QByteArray("lookup a b\n");
    QTest::newRow("not UTF-8") << QByteArray("lookup %C3%28\n");
    QTest::newRow("half a pair") << QByteArray("lookup %ED%A0%80\n");
    // Single-byte letters keep this line well short of kMaxLine, so only the text limit can reject
    // it.
    QTest::newRow("longer than a typed text")
        << QByteArray("lookup ") + QByteArray(InstanceMessage::kMaxText + 1, 'a') + '\n';
    // kMaxLine letters plus the newline make the line one byte over the limit.
    QTest::newRow("longer than a line") << QByteArray(InstanceMessage::kMaxLine, 'a') + '\n';
}

void TestInstanceMessage::notARequest() {
    QFETCH(QByteArray, line);
    QCOMPARE(InstanceMessage::decode(line), std::nullopt);
}

QTEST_APPLESS_MAIN(TestInstanceMessage)
#include "tst_instancemessage.moc"
