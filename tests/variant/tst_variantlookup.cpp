// The variant window's rules without the window: page paths, trimming, the new-window rule.
#include "VariantLookup.h"

#include <QtTest>

class TestVariantLookup : public QObject {
    Q_OBJECT
private slots:
    void pagePath_data();
    void pagePath();
    void trimmed_data();
    void trimmed();
    void newWindow_data();
    void newWindow();
};

void TestVariantLookup::pagePath_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("fr") << "b00123"
                        << "yitib/frb/frb00123.htm";
    QTest::newRow("upper case lowered first") << "B00123"
                                              << "yitib/frb/frb00123.htm";
    QTest::newRow("fu") << "fu00123"
                        << "yiti0/fu0/fu00123.htm";
    QTest::newRow("FU in upper case") << "FU00123"
                                      << "yiti0/fu0/fu00123.htm";
    QTest::newRow("fu further in") << "abfu1"
                                   << "yitif/fuf/abfu1.htm";
    QTest::newRow("fu shorter than three") << "fu"
                                           << "yiti/fu/fu.htm";
    QTest::newRow("our code-point names") << "9580"
                                          << "yiti9/fr9/fr9580.htm";
    QTest::newRow("five hex digits") << "2000b"
                                     << "yiti2/fr2/fr2000b.htm";
    QTest::newRow("only ASCII letters lowered") << "Ä1"
                                                << "yitiÄ/frÄ/frÄ1.htm";
    QTest::newRow("empty") << ""
                           << "yiti/fr/fr.htm";
}

void TestVariantLookup::pagePath() {
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(VariantLookup::pagePath(name), path);
}

void TestVariantLookup::trimmed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces only") << "   "
                                 << "";
    QTest::newRow("controls and spaces") << "\t 門\r\n "
                                         << "門";
    QTest::newRow("inner space kept") << " 門 门 "
                                      << "門 门";
    QTest::newRow("ideographic space is above 32") << "\u3000門"
                                                   << "\u3000門";
}

void TestVariantLookup::trimmed() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(VariantLookup::trimmed(text), expected);
}

void TestVariantLookup::newWindow_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("inPane");
    QTest::newRow("domain absent") << "http://localhost:8868/yiti9/fr9/fr9580.htm" << true;
    QTest::newRow("domain at the start") << "qingwu.example/zidian/" << true;
    QTest::newRow("domain further in") << "http://www.qingwu.example/zidian/" << false;
    QTest::newRow("empty status text") << "" << true;
}

void TestVariantLookup::newWindow() {
    QFETCH(QString, status);
    QFETCH(bool, inPane);
    QCOMPARE(VariantLookup::newWindowOpensInPane(status, QStringLiteral("qingwu.example")), inPane);
}

QTEST_APPLESS_MAIN(TestVariantLookup)
#include "tst_variantlookup.moc"
