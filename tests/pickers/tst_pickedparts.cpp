#include "PickedParts.h"

#include <QtTest>

// When a pick adds to the parts picked so far and when it starts a new set.
class TestPickedParts : public QObject {
    Q_OBJECT
private slots:
    void pick_data();
    void pick();
    void takeBack();
};

void TestPickedParts::pick_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("searchedSince");
    QTest::addColumn<QString>("expected");
    // The set so far is 木 (the box says 木 after the first pick).
    QTest::newRow("the box still holds the set") << "木" << false << "木口";
    QTest::newRow("the box typed over") << "江" << false << "口";
    QTest::newRow("the box emptied") << "" << false << "口";
    QTest::newRow("another search ran") << "木" << true << "口";
}

void TestPickedParts::pick() {
    QFETCH(QString, box);
    QFETCH(bool, searchedSince);
    QFETCH(QString, expected);
    PickedParts parts;
    parts.pick(QStringLiteral("木"), QStringLiteral("江"), false);
    QCOMPARE(parts.text(), QStringLiteral("木"));
    parts.pick(QStringLiteral("口"), box, searchedSince);
    QCOMPARE(parts.text(), expected);
}

void TestPickedParts::takeBack() {
    PickedParts parts;
    QVERIFY(!parts.takeBack());
    // A part outside the Basic Multilingual Plane is one part.
    for (const char* part : {"木", "𠂉", "口"})
        parts.pick(QString::fromUtf8(part), parts.text(), false);
    QVERIFY(parts.takeBack());
    QCOMPARE(parts.text(), QStringLiteral("木𠂉"));
    QVERIFY(parts.takeBack());
    QCOMPARE(parts.text(), QStringLiteral("木"));
    parts.clear();
    QVERIFY(parts.isEmpty());
    QCOMPARE(parts.text(), QString());
}

QTEST_APPLESS_MAIN(TestPickedParts)
#include "tst_pickedparts.moc"
