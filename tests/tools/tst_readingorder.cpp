// The order of a character's readings: the general-standard ones in the reading line, most used
// first, the others under 其他读音, and the two lines of the entry page.

#include "CharRecord.h"
#include "EntryBody.h"
#include "ReadingOrder.h"
#include "ReadingUse.h"

#include <QRegularExpression>
#include <QtTest>

// Each slot with a _data twin runs once per row that the twin adds, and QFETCH and QTEST read that
// row's columns by name, so a column's name and type must match in both.
class TestReadingOrder : public QObject {
    Q_OBJECT
private slots:
    void fromUnihan_data();
    void fromUnihan();
    void orderByUse_data();
    void orderByUse();
    void readingUseFromWords();
    void explanationReadings_data();
    void explanationReadings();
    void explanationReadingJoinsOtherLine();
    void entryPageLines_data();
    void entryPageLines();
};

// The four source columns hold raw Unihan field text: a position, a colon and comma-separated
// readings, with entries separated by spaces. The last column is the optional fifth argument to
// fromUnihan; only the rows for 一 and 不 set it.
void TestReadingOrder::fromUnihan_data() {
    QTest::addColumn<QString>("mandarin");
    QTest::addColumn<QString>("hanyuPinyin");
    QTest::addColumn<QString>("xhc1983");
    QTest::addColumn<QString>("tghz2013");
    QTest::addColumn<QStringList>("standard");
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QString>("character");
    // Unihan 15.0's own values for these characters.
    QTest::newRow("迹: the abolished reading under 其他读音")
        << "jī"
        << "63831.040:jī"
        << "0518.030:jī"
        << "158.100:jì" << QStringList{"jì"} << QStringList{"jī"} << QString();
    // cōng appears only in the xhc1983 field and cóng in tghz2013, so the reading missing from the
    // tghz2013 field moves to other.
    QTest::newRow("从: the 1983 dictionary's cōng is no standard reading")
        << "cóng"
        << ""
        << "0177.100:cōng 0178.090:cóng"
        << "056.140:cóng" << QStringList{"cóng"} << QStringList{"cōng"} << QString();
    // With the character given, xhc1983's yí and yì are dropped entirely, from other as well;
    // compare the row below, where the same yí with no character and no tghz2013 field becomes
    // standard.
    QTest::newRow("一: tone-sandhi forms are no readings")
        << "yī"
        << "10001.010:yī"
        << "1351.020:yī 1360.040:yí 1368.160:yì"
        << "430.150:yī" << QStringList{"yī"} << QStringList{} << "一";
    // bú from xhc1983 is dropped for 不, while hanyuPinyin's fǒu, fōu and fū stay in other in their
    // listed order.
    QTest::newRow("不: bú left out, the historical readings kept")
        << "bù"
        << "10011.060:bù,fǒu,fōu,fū"
        << "0085.150:bú 0087.100:bù"
        << "029.030:bù" << QStringList{"bù"} << QStringList{"fǒu", "fōu", "fū"} << "不";
    QTest::newRow("yí of another character is a reading") << "yí"
                                                          << ""
                                                          << "1360.040:yí"
                                                          << "" << QStringList{"yí"} << QStringList{} << "";
    // Standard follows the tghz2013 order, cháng then zhǎng, even though kMandarin gives zhǎng.
    QTest::newRow("长: the dictionary's order, not kMandarin's")
        << "zhǎng"
        << ""
        << "0121.040:cháng 1456.020:zhǎng"
        << "038.110:cháng 466.110:zhǎng" << QStringList{"cháng", "zhǎng"} << QStringList{} << QString();
    // Other keeps hanyuPinyin's order, bó then bì, after the two standard readings are taken out
    // of it.
    QTest::newRow("佛: fó first, the historical readings apart")
        << "fú"
        << "10140.030:fú,bó,bì,fó"
        << "0332.090:fó 0339.120:fú"
        << "099.010:fó 100.060:fú" << QStringList{"fó", "fú"} << QStringList{"bó", "bì"} << QString();
    QTest::newRow("还: fú under 其他读音")
        << "hái"
        << "63818.140:fú,huán,hái"
        << "0432.050:hái 0489.090:huán"
        << "128.090:hái 144.060:huán" << QStringList{"hái", "huán"} << QStringList{"fú"} << QString();
    // hanyuPinyin lists dé twice; the duplicate collapses, and standard takes tghz2013's order
    // with the neutral-tone de in the middle.
    QTest::newRow("得: the neutral tone in its place")
        << "dé"
        << "20828.030:dé,děi,dé,de"
        << "0223.030:dé 0225.010:de 0225.040:děi"
        << "069.040:dé 069.090:de 069.110:děi" << QStringList{"dé", "de", "děi"} << QStringList{}
        << QString();
    QTest::newRow("子: kMandarin's neutral tone is not standard")
        << "zi"
        << "21006.060:zǐ,zi"
        << "1531.040:zǐ"
        << "491.190:zǐ" << QStringList{"zǐ"} << QStringList{"zi"} << QString();
    // zhe leads other, ahead of chú, zhāo and zháo, even though hanyuPinyin lists it last.
    QTest::newRow("著: the 1983 dictionary's zhe, which 着 took over, is another reading")
        << "zhe"
        << "53228.020:zhù,chú,zhuó,zhāo,zháo,zhe"
        << "1465.061:zhe 1514.040:zhù 1527.031:zhuó"
        << "485.190:zhù 490.040:zhuó" << QStringList{"zhù", "zhuó"}
        << QStringList{"zhe", "chú", "zhāo", "zháo"} << QString();
    // With no tghz2013 field, xhc1983's readings become the standard line, and hanyuPinyin's extra
    // zhàng goes to other.
    QTest::newRow("長: a traditional form the standard dictionary lists")
        << "zhǎng"
        << "64050.010:cháng,zhǎng,zhàng"
        << "0121.041:cháng 1456.021:zhǎng"
        << "" << QStringList{"cháng", "zhǎng"} << QStringList{"zhàng"} << QString();
    // With neither standard-dictionary field, kMandarin's xiè is standard and the rest of
    // hanyuPinyin is other.
    QTest::newRow("rare: kMandarin's customary reading leads")
        << "xiè"
        << "10231.010:jiè,xiè"
        << ""
        << "" << QStringList{"xiè"} << QStringList{"jiè"} << QString();
    // With no kMandarin either, hanyuPinyin's first reading, jué, is the only standard one.
    QTest::newRow("rare: the historical dictionary's first reading leads")
        << ""
        << "10231.020:jué,jì"
        << ""
        << "" << QStringList{"jué"} << QStringList{"jì"} << QString();
    // kMandarin's two readings, separated by a space: xùn matches the dictionaries and is
    // standard, while xún goes to other.
    QTest::newRow("kMandarin's Taiwan reading is another reading")
        << "xún xùn"
        << ""
        << "1297.060:xùn"
        << "450.190:xùn" << QStringList{"xùn"} << QStringList{"xún"} << QString();
    // All fields are empty, so both lines come out empty.
    QTest::newRow("none") << ""
                          << ""
                          << ""
                          << "" << QStringList{} << QStringList{} << QString();
}

// wordUse is a flat list of reading and weight pairs, and pinlu is the raw kHanyuPinlu text,
// reading(count). Each row lists the expected standard order after orderByUse runs.
void TestReadingOrder::orderByUse_data() {
    QTest::addColumn<QString>("tghz2013");
    QTest::addColumn<QString>("pinlu");
    QTest::addColumn<QString>("mandarin");
    QTest::addColumn<QStringList>("wordUse"); // reading, weight, reading, weight …
    QTest::addColumn<QStringList>("expected");
    // Unihan 15.0's values.
    QTest::newRow("行: the frequency dictionary's counts")
        << "131.140:háng 136.100:héng 408.120:xíng"
        << "xíng(2943) háng(218)"
        << "xíng" << QStringList{} << QStringList{"xíng", "háng", "héng"};
    // wàn has a count and mò has none, so wàn leads even though tghz2013 lists mò first.
    QTest::newRow("万: a reading the counts give before one they do not")
        << "256.090:mò 379.160:wàn"
        << "wàn(1335)"
        << "wàn mò" << QStringList{} << QStringList{"wàn", "mò"};
    // kMandarin's shí outranks dàn even though only dàn carries a word weight, 900.
    QTest::newRow("without counts: kMandarin's customary reading")
        << "131.140:dàn 400.010:shí"
        << ""
        << "shí" << QStringList{"dàn", "900"} << QStringList{"shí", "dàn"};
    // With no counts and no kMandarin, the word weights decide: bèi at 50 comes before bēi at 3.
    QTest::newRow("without counts or kMandarin's: the common words")
        << "100.010:bēi 200.020:bèi"
        << ""
        << "" << QStringList{"bèi", "50", "bēi", "3"} << QStringList{"bèi", "bēi"};
    // Without any use data, the standard line stays in tghz2013 order.
    QTest::newRow("nothing known: the dictionary's order")
        << "100.010:bēi 200.020:bèi"
        << ""
        << "" << QStringList{} << QStringList{"bēi", "bèi"};
}

void TestReadingOrder::orderByUse() {
    QFETCH(QString, tghz2013);
    QFETCH(QString, pinlu);
    QFETCH(QString, mandarin);
    QFETCH(QStringList, wordUse);
    QHash<QString, qint64> use;
    // Pairs are read two at a time, so a trailing reading without a weight is ignored; a weight
    // that is not a number becomes 0 through toLongLong.
    for (int i = 0; i + 1 < wordUse.size(); i += 2)
        use.insert(wordUse[i], wordUse[i + 1].toLongLong());
    // Only kMandarin and tghz2013 are passed in, so the standard line starts in tghz2013's order,
    // and orderByUse must do all the reordering the rows expect.
    ReadingOrder::Lines lines = ReadingOrder::fromUnihan(mandarin, "", "", tghz2013);
    // The copy taken before ordering lets the last check confirm that orderByUse reorders only the
    // standard line.
    const QStringList other = lines.other;
    ReadingOrder::orderByUse(lines, pinlu, mandarin, use);
    QTEST(lines.standard, "expected");
    QCOMPARE(lines.other, other);
}

// Words read the same way add up, per character; a proper name or a word whose syllables do not
// match its characters counts for nothing.
void TestReadingOrder::readingUseFromWords() {
    ReadingUse use;
    // Syllables are given as numbered pinyin, but the lookups below use tone marks, so yin2 has to
    // come back as yín and hang2 as háng.
    use.addWord("银行", "銀行", "yin2 hang2", 500);
    use.addWord("行人", "行人", "xing2 ren2", 300);
    use.addWord("行走", "行走", "xing2 zou3", 0);
    use.addWord("行", "行", "xing2", 9000);
    // The capitalised Xing2 is all that sets this row apart from the 行 row above.
    use.addWord("行唐", "行唐", "Xing2 tang2", 9000);
    // Three characters meet only two syllables here, so none of them, 半 included, is credited.
    use.addWord("一个半", "一個半", "yi1 ge4", 9000);
    const QHash<QString, qint64> of = use.of("行");
    QCOMPARE(of.value("háng"), 500);
    // 301 is 行人's 300 plus 1: the zero-weighted 行走 and the one-character 行 at 9000 together add
    // only 1.
    QCOMPARE(of.value("xíng"), 301);
    // The traditional form 銀 is credited with the same weight as 银.
    QCOMPARE(use.of("銀").value("yín"), 500);
    QVERIFY(use.of("半").isEmpty());
}

void TestReadingOrder::fromUnihan() {
    QFETCH(QString, mandarin);
    QFETCH(QString, hanyuPinyin);
    QFETCH(QString, xhc1983);
    QFETCH(QString, tghz2013);
    QFETCH(QString, character);
    const ReadingOrder::Lines lines =
        ReadingOrder::fromUnihan(mandarin, hanyuPinyin, xhc1983, tghz2013, character);
    QTEST(lines.standard, "standard");
    QTEST(lines.other, "other");
    // Every reading once: the search finds each of them.
    QCOMPARE(lines.all().removeDuplicates(), 0);
}

// Each line of jb is a reading, an ideographic space U+3000, then a sense, and lines are separated
// by CRLF. Only text before the first such space that reads as pinyin counts.
void TestReadingOrder::explanationReadings_data() {
    QTest::addColumn<QString>("jb");
    QTest::addColumn<QStringList>("readings");
    // The capitalised Lè lower-cases to the lè already found, so it appears only once.
    QTest::newRow("乐, proper names lower-cased")
        << "lè　happy\r\nlào　used in place names\r\nyuè　music\r\nLè　surname Le"
        << QStringList{"lè", "lào", "yuè"};
    QTest::newRow("Unihan's definition has no reading") << "tree; wood" << QStringList{};
    // In the first line, tree sits before the space but is not pinyin, so only mù survives.
    QTest::newRow("an ideographic space inside the sense") << "tree　wood\r\nmù　tree" << QStringList{"mù"};
    QTest::newRow("CC-CEDICT's unknown reading xx") << "xx　(Japanese kokuji)" << QStringList{};
    // The readings carry combining tone marks, which must be kept whole.
    QTest::newRow("syllabic consonants and ê")
        << "ňg　interjection\r\nê̄　hey\r\nm̀　hm" << QStringList{"ňg", "ê̄", "m̀"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestReadingOrder::explanationReadings() {
    QFETCH(QString, jb);
    QTEST(ReadingOrder::explanationReadings(jb), "readings");
}

// Lower-cased Yuè and the first lè are already standard, so only lào is new to other; addOther
// does not duplicate a reading that is already standard.
void TestReadingOrder::explanationReadingJoinsOtherLine() {
    ReadingOrder::Lines lines =
        ReadingOrder::fromUnihan("lè", "", "0683.040:lè 1430.060:yuè", "212.030:lè 453.020:yuè");
    for (const QString& r :
         ReadingOrder::explanationReadings("lè　happy\r\nlào　used in place names\r\nYuè　surname"))
        lines.addOther(r);
    QCOMPARE(lines.standard, (QStringList{"lè", "yuè"}));
    QCOMPARE(lines.other, QStringList{"lào"});
}

// The first mainCount readings form the py line, separated by ideographic spaces; any rest goes in
// a py2 line after 其他读音：.
void TestReadingOrder::entryPageLines_data() {
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<int>("mainCount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("还") << QStringList{"hái", "huán", "fú"} << 2
                        << "<p class=\"py\">hái　huán</p><p class=\"py2\">其他读音：fú</p>";
    QTest::newRow("standard only") << QStringList{"jì", "jī"} << 2 << "<p class=\"py\">jì　jī</p>";
    // A count of 0 still gives a single py line holding the reading, not an empty one.
    QTest::newRow("no count: one line") << QStringList{"jiāng"} << 0 << "<p class=\"py\">jiāng</p>";
}

void TestReadingOrder::entryPageLines() {
    CharRecord r;
    // The character and code stay fixed for every row; only the readings and their count vary.
    r.zi = QStringLiteral("还");
    r.ucode = QStringLiteral("8FD8");
    QFETCH(QStringList, readings);
    QFETCH(int, mainCount);
    QFETCH(QString, expected);
    r.readings = readings;
    r.mainReadingCount = mainCount;
    QString body = EntryBody::compose(r);
    // Each reading's play control aside (tests/speech).
    body.remove(QRegularExpression(QStringLiteral("<a\\{\\{say\\}\\}[^>]*>[^<]*</a>")));
    // The expected lines must end right before a closing div, so nothing follows them inside that
    // block.
    QVERIFY2(body.contains(expected + QStringLiteral("</div>")), qPrintable(body));
    // 其他读音 must occur in the body exactly as often as in the expected text, so nowhere else on the
    // page adds it.
    QCOMPARE(body.count(QStringLiteral("其他读音")), expected.count(QStringLiteral("其他读音")));
}

QTEST_GUILESS_MAIN(TestReadingOrder)
#include "tst_readingorder.moc"
