/*
 * Checks WindowCaptions against fixed strings. characterCount turns a character count into the
 * figure the captions show. mainWindow and variantWindow build the two window titles from a count
 * and an optional domain. Each _data function supplies named rows that its test slot reads back
 * through QFETCH.
 */
#include "WindowCaptions.h"

#include <QtTest>

// The captions promise no more characters than there are and name no domain that is not set.
class TestWindowCaptions : public QObject {
    Q_OBJECT
private slots:
    void characterCount_data();
    void characterCount();
    void captions_data();
    void captions();
};

void TestWindowCaptions::characterCount_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("said");
    // Below ten thousand the count is written out in full digits with no unit.
    QTest::newRow("a few") << qint64(20) << "20";
    QTest::newRow("just under ten thousand") << qint64(9999) << "9999";
    QTest::newRow("ten thousand") << qint64(10000) << "1万";
    // 87927 + 5318 = 93245; divided by ten thousand that is 9.3245, and only one decimal is kept,
    // so the figure is 9.3.
    QTest::newRow("the dictionary as built") << qint64(87927 + 5318) << "9.3万";
    // 87999 is 8.7999 ten-thousands, which is cut to 8.7 rather than rounded to 8.8.
    QTest::newRow("cut, not rounded up") << qint64(87999) << "8.7万";
    QTest::newRow("no tenth below a hundred thousand") << qint64(99999) << "9.9万";
    // 90000 is exactly 9 ten-thousands, so it is shown without a trailing ".0".
    QTest::newRow("a whole number of 万") << qint64(90000) << "9万";
    QTest::newRow("a hundred thousand") << qint64(100000) << "10万";
    // From a hundred thousand up only whole ten-thousands are shown, so 159999 gives 15 and not
    // 16.
    QTest::newRow("the figure once written in") << qint64(159999) << "15万";
}

void TestWindowCaptions::characterCount() {
    QFETCH(qint64, count);
    QFETCH(QString, said);
    QCOMPARE(WindowCaptions::characterCount(count), said);
}

void TestWindowCaptions::captions_data() {
    QTest::addColumn<qint64>("characters");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("mainCaption");
    QTest::addColumn<QString>("variantCaption");
    QTest::newRow("as shipped") << qint64(93245) << QString()
                                << "青梧字匣　独创部件查字　可查9.3万汉字　澄观书坊出品"
                                << "异体字字典  ( 青梧字匣 )";
    // With a domain set, the main caption gains a space and the domain at its end. The variant
    // caption's bracket then holds the main caption's last phrase plus the domain.
    QTest::newRow("a domain set") << qint64(93245) << "maker.example.org"
                                  << "青梧字匣　独创部件查字　可查9.3万汉字　澄观书坊出品 maker.example.org"
                                  << "异体字字典  ( 澄观书坊出品 maker.example.org )";
    // A count of zero removes the count phrase and its separating space from the main caption,
    // leaving the other three phrases.
    QTest::newRow("nothing counted") << qint64(0) << QString() << "青梧字匣　独创部件查字　澄观书坊出品"
                                     << "异体字字典  ( 青梧字匣 )";
}

void TestWindowCaptions::captions() {
    QFETCH(qint64, characters);
    QFETCH(QString, domain);
    QFETCH(QString, mainCaption);
    QFETCH(QString, variantCaption);
    QCOMPARE(WindowCaptions::mainWindow(characters, domain), mainCaption);
    QCOMPARE(WindowCaptions::variantWindow(domain), variantCaption);
}

QTEST_APPLESS_MAIN(TestWindowCaptions)
#include "tst_windowcaptions.moc"
