/*
 * Checks which addresses openInDesktopBrowser hands to the desktop opener. Each row installs a
 * lambda that records every address it receives, calls openInDesktopBrowser, and compares the
 * record with the expected outcome. cleanup clears the opener after each row, so the lambda, which
 * holds a reference to that row's local list, is not left installed once the list is gone.
 */
#include "ExternalBrowser.h"

#include <QtTest>

// What reaches the desktop's opener: http and https addresses only, never an option.
class TestExternalBrowser : public QObject {
    Q_OBJECT
private slots:
    // Runs after every row, including failed ones, so one row's recording opener never reaches the
    // next.
    void cleanup() { setDesktopBrowserOpener({}); }
    void handedOn_data();
    void handedOn();
};

void TestExternalBrowser::handedOn_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("website page") << "http://www.example.org/kangxi/.html" << true;
    QTest::newRow("https with key") << "https://www.example.org/kangxi/pic.php?f=dzd&p=" << true;
    QTest::newRow("double dash") << "--version" << false;
    QTest::newRow("dash before scheme") << "-http://www.example.org/" << false;
    QTest::newRow("option with value") << "--profile=/tmp/x" << false;
    // A leading space must not get an option past the dash check.
    QTest::newRow("blank then dash") << " --version" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("folder") << "/etc/" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    // The scheme alone is not enough: without "//" there is no host, and the rest reads as an
    // option.
    QTest::newRow("no host") << "http:--version" << false;
    QTest::newRow("empty") << "" << false;
}

void TestExternalBrowser::handedOn() {
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QStringList recorded;
    setDesktopBrowserOpener([&recorded](const QString& a) { recorded << a; });
    openInDesktopBrowser(address);
    // An accepted address must arrive once and unchanged; a refused one must not reach the opener
    // at all.
    QCOMPARE(recorded, opened ? QStringList{address} : QStringList());
    for (const QString& a : std::as_const(recorded))
        QVERIFY(!a.startsWith(QLatin1Char('-')));
}

QTEST_GUILESS_MAIN(TestExternalBrowser)
#include "tst_externalbrowser.moc"
