// The image-only characters of the dictionary build: their rows of zihai6 and zibujian2 on the
// sample sources, and the radical forms and page references behind them.

#include "CharBlocks.h"
#include "DictionaryBuilder.h"
#include "FixtureSources.h"
#include "ImageOnlyCharacters.h"
#include "IrgSources.h"
#include "RadicalEquivalents.h"
#include "RadicalForms.h"
#include "RadicalTable.h"

#include <QTemporaryDir>
#include <QtTest>

// Builds the dictionary once with a filter that leaves out one character, and keeps the image-only
// rows for the row cases. The other cases test ImageOnlyCharacters, IrgSources and RadicalForms on
// inputs they build themselves.
class TestImageOnly : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void pageReference_data();
    void pageReference();
    void sourceNames_data();
    void sourceNames();
    void radicalForms_data();
    void radicalForms();

private:
    QTemporaryDir m_dir;
    QVector<ImageCharRecord> m_rows;
};

void TestImageOnly::initTestCase() {
    QVERIFY(m_dir.isValid());
    DictionaryBuilder builder(FixtureSources::write(m_dir.path()));
    // 𰀀 stands for a character that no installed face draws.
    builder.setImageOnlyFilter([](const QString& zi) { return zi != CharBlocks::characterText(0x30000); });
    m_rows = builder.build().imageOnly;
}

void TestImageOnly::rows_data() {
    QTest::addColumn<uint>("codePoint");
    // Zero marks a character expected to have no row; the other columns are then ignored.
    QTest::addColumn<int>("id"); // 0: no row
    QTest::addColumn<QString>("bs");
    QTest::addColumn<int>("bhs");
    QTest::addColumn<int>("ym");
    QTest::addColumn<QString>("sx");
    QTest::addColumn<QString>("jsLines");    // "<br>" between them, as the page shows them
    QTest::addColumn<QString>("components"); // component:count, all of which must be listed
    QTest::addColumn<QString>("absent");     // components that must not be listed

    QTest::newRow("no face draws it")
        << 0x30000u << 0 << QString() << 0 << 0 << QString() << QString() << QString() << QString();
    // Worked: GHZR-10110.18 gives volume 1, page 0110 as ym 110 and position 18 as sx, and the U
    // source is absent because none is listed.
    QTest::newRow("page reference; ids start after the dropped one")
        << 0x30003u << 90001 << "一" << 3 << 110 << "18"
        << "统一码：U+30003（扩展G区）<br>来源：中国大陆 GHZR-10110.18"
        << "一:1"
        << "𰀃";
    // With no GHZR source, ym is 0 and sx empty; components must match the counts given, such as
    // 丶:2, and 氺 must not appear.
    QTest::newRow("description sequence, definition, no page")
        << 0x306CFu << 90002 << "水" << 7 << 0 << QString()
        << "英文释义：a place where small streams flow into a large one<br>统一码：U+306CF（扩展G区）<br>"
           "来源：英国 UK-01782"
        << "水:1 氵:1 从:1 丶:2"
        << "氺";
    // Without a description, components take every form of radical 水 (水, 氵, 氺), and the
    // definition's markup shows as full-width ＜storm＞.
    QTest::newRow("no description: every form of the radical; markup made plain")
        << 0x306D2u << 90003 << "水" << 8 << 0 << QString()
        << "英文释义：rain＜storm＞<br>统一码：U+306D2（扩展G区）<br>来源：英国 UK-01783"
        << "水:1 氵:1 氺:1" << QString();
    // Worked: GHZR-31737.07 gives page 1737 and position 7. Sources are joined with ；, and the
    // unknown part of the description must not become a ？ component.
    QTest::newRow("page reference and a description with an unknown part")
        << 0x306EDu << 90004 << "水" << 10 << 1737 << "7"
        << "统一码：U+306ED（扩展G区）<br>来源：中国大陆 GHZR-31737.07；Unicode 技术委员会 UTC-01240"
        << "水:1 氵:1"
        << "？ 氺";
}

void TestImageOnly::rows() {
    QFETCH(uint, codePoint);
    QFETCH(int, id);
    const auto it = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                 [&](const ImageCharRecord& r) { return r.codePoint == codePoint; });
    // A zero id asserts the absence and skips every field check.
    if (id == 0) {
        QVERIFY(it == m_rows.cend());
        return;
    }
    QVERIFY(it != m_rows.cend());
    QCOMPARE(it->id, id);
    QCOMPARE(it->zi, CharBlocks::characterText(codePoint));
    QTEST(it->bs, "bs");
    QTEST(it->bhs, "bhs");
    QTEST(it->ym, "ym");
    QTEST(it->sx, "sx");
    QTEST(it->js, "jsLines");
    QFETCH(QString, components);
    // Each component:count pair must be present with exactly that count; components not named are
    // checked only if they appear in absent.
    for (const QString& item : components.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList pair = item.split(QLatin1Char(':'));
        QVERIFY2(it->components.contains(pair[0]), qPrintable(item));
        QCOMPARE(it->components.value(pair[0]), pair[1].toInt());
    }
    QFETCH(QString, absent);
    for (const QString& c : absent.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QVERIFY2(!it->components.contains(c), qPrintable(c));
}

void TestImageOnly::pageReference_data() {
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("position");
    // Worked: in GHZR-74163.01, 7 is the volume, 4163 the page and 01 the position, given without
    // its leading zero.
    QTest::newRow("volume 7") << QStringList{QStringLiteral("GHZR-74163.01")} << 4163 << "1";
    // The GHZR code is found even after another source in the list.
    QTest::newRow("after another source")
        << QStringList{QStringLiteral("UK-02764"), QStringLiteral("GHZR-10014.09")} << 14 << "9";
    QTest::newRow("other G source") << QStringList{QStringLiteral("GKJ-00001")} << 0 << QString();
    // Only four digits come before the dot, so the code is rejected: page 0 and no position.
    QTest::newRow("malformed") << QStringList{QStringLiteral("GHZR-1001.09")} << 0 << QString();
    QTest::newRow("none") << QStringList() << 0 << QString();
}

void TestImageOnly::pageReference() {
    QFETCH(QStringList, sources);
    const ImageOnlyCharacters::PageReference ref = ImageOnlyCharacters::hanyuSecondEdition(sources);
    QTEST(ref.page, "page");
    QTEST(ref.position, "position");
}

void TestImageOnly::sourceNames_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("named");
    // The letters between kIRG_ and Source pick the region name put before the code; the KP and UK
    // rows check that they do not fall back to K and U.
    QTest::newRow("G") << "kIRG_GSource"
                       << "GHZR-10110.18"
                       << "中国大陆 GHZR-10110.18";
    QTest::newRow("T") << "kIRG_TSource"
                       << "TC-6A4B"
                       << "台湾 TC-6A4B";
    QTest::newRow("J") << "kIRG_JSource"
                       << "JMJ-060123"
                       << "日本 JMJ-060123";
    QTest::newRow("K") << "kIRG_KSource"
                       << "KC-01234"
                       << "韩国 KC-01234";
    QTest::newRow("KP, not K") << "kIRG_KPSource"
                               << "KP1-3A21"
                               << "朝鲜 KP1-3A21";
    QTest::newRow("V") << "kIRG_VSource"
                       << "VN-F0602"
                       << "越南 VN-F0602";
    QTest::newRow("H") << "kIRG_HSource"
                       << "H-9A2B"
                       << "香港 H-9A2B";
    QTest::newRow("M") << "kIRG_MSource"
                       << "MAC-00123"
                       << "澳门 MAC-00123";
    QTest::newRow("U") << "kIRG_USource"
                       << "UTC-01240"
                       << "Unicode 技术委员会 UTC-01240";
    QTest::newRow("UK, not U") << "kIRG_UKSource"
                               << "UK-02764"
                               << "英国 UK-02764";
    QTest::newRow("S") << "kIRG_SSource"
                       << "SAT-05803"
                       << "SAT 大藏经文本数据库 SAT-05803";
    // An unknown letter is kept as its own name.
    QTest::newRow("a source not known yet keeps its letters") << "kIRG_XSource"
                                                              << "X-001"
                                                              << "X X-001";
}

void TestImageOnly::sourceNames() {
    QFETCH(QString, field);
    QFETCH(QString, code);
    ImageOnlyUnihan unihan;
    // addLine takes one tab-separated Unihan line of code point, field and value, and must accept
    // it.
    QVERIFY(unihan.addLine(QStringLiteral("U+30000\t%1\t%2").arg(field, code)));
    const ImageOnlyUnihan::Entry* entry = unihan.entry(0x30000);
    QVERIFY(entry);
    QTEST(IrgSources::describe(entry->sources), "named");
}

void TestImageOnly::radicalForms_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("forms");
    QTest::newRow("water") << "85"
                           << "水 氵 氺";
    QTest::newRow("grass, a range of forms") << "140"
                                             << "艸 艹";
    QTest::newRow("simplified keeps its own") << "120'"
                                              << "纟";
    QTest::newRow("unknown") << "999" << QString();
}

void TestImageOnly::radicalForms() {
    QFETCH(QString, number);
    RadicalTable radicals;
    // Three semicolon-separated fields per line, the first being the radical number that forms()
    // is later asked for.
    radicals.addText(u"85; 2F54; 6C34\n140; 2F8B; 8278\n120'; 2EB0; 7E9F\n");
    RadicalEquivalents equivalents;
    equivalents.addRadicals(radicals);
    // Each line maps code points to a target; 2EBE..2EBF is a range and text after # is ignored.
    equivalents.addEquivalents(
        u"2EA1 ; 6C35 # WATER ONE\n2EA2 ; 6C3A\n2EB0 ; 7E9F\n2EBE..2EBF ; 8279  # [2]\n");
    const RadicalForms forms(
        radicals, equivalents,
        u"2EA1;CJK RADICAL WATER ONE;So\n2EA2;CJK RADICAL WATER TWO;So\n"
        u"2EB0;CJK RADICAL C-SIMPLIFIED SILK;So\n2EBE;CJK RADICAL GRASS ONE;So\n"
        u"2EBF;CJK RADICAL GRASS TWO;So\n2F54;KANGXI RADICAL WATER;So\n2F8B;KANGXI RADICAL GRASS;So\n");
    // Both code points of the range 2EBE..2EBF map to one target, yet radical 140 lists only two
    // forms, so a repeated form appears once; 999 is unknown and gives an empty list.
    QTEST(forms.forms(number).join(QLatin1Char(' ')), "forms");
}

QTEST_GUILESS_MAIN(TestImageOnly)
#include "tst_imageonly.moc"
