// The transforms from source lines to dictionary values, each on small samples.

#include "CedictIndex.h"
#include "CharBlocks.h"
#include "CharIds.h"
#include "Decomposition.h"
#include "EntryBody.h"
#include "InputCodeTables.h"
#include "Pinyin.h"
#include "RadicalTable.h"
#include "SourceText.h"
#include "UnihanValues.h"

#include <QProcess>
#include <QtTest>

class TestDictBuildTransforms : public QObject {
    Q_OBJECT
private slots:
    void strokeOrder_data();
    void strokeOrder();
    void strokeDigits_data();
    void strokeDigits();
    void wubiCode_data();
    void wubiCode();
    void cangjieDropsExtraCodes();
    void spellings_data();
    void spellings();
    void unihanReadingsUnion();
    void markedSyllable_data();
    void markedSyllable();
    void radical_data();
    void radical();
    void hanyuPage_data();
    void hanyuPage();
    void kangxiPage_data();
    void kangxiPage();
    void components_data();
    void components();
    void parts();
    void componentStrokeCount();
    void idOrder_data();
    void idOrder();
    void ucodeText_data();
    void ucodeText();
    void bunzip2ConcatenatedStreams();
    void unwrapJsModule();
    void entryBodyEscapesAndLinks();
    void cedictSensesAndWords();
};

// Taiwan section, a comment block, then the mainland section, as stroke.dict.yaml has them.
static const char kStrokeSample[] =
    "# Rime dictionary: stroke\n# h,s,p,n,z\n---\nname: stroke\n...\n"
    "# a comment before any row belongs to the header\n"
    "江\tnnnhsh\n㐀\tshhsh\n水\tzzpn\n㐆\tszhhhshspnhszs\n丁\thx\n丂\thz\n"
    "江河\tnnnhsh\n"
    "\n#The above entries derived from CNS11643.\n#The following entries inherited.\n\n"
    "江\tnnhhsh\n水\tszhhhshspnhszs\n丁\ths\n丂\thzz\n";

void TestDictBuildTransforms::strokeOrder_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mainland wins over Taiwan") << "江"
                                               << "441121";
    QTest::newRow("Taiwan only") << "㐀"
                                 << "21121";
    QTest::newRow("mainland placeholder dropped, Taiwan kept") << "水"
                                                               << "5534";
    QTest::newRow("placeholder only") << "㐆"
                                      << "";
    QTest::newRow("Taiwan code with another letter dropped") << "丁"
                                                             << "12";
    QTest::newRow("mainland wins over a valid Taiwan code") << "丂"
                                                            << "155";
    QTest::newRow("phrases are no characters") << "江河"
                                               << "";
}

void TestDictBuildTransforms::strokeOrder() {
    QFETCH(QString, character);
    QFETCH(QString, expected);
    const auto table = InputCodeTables::strokeOrders(QString::fromUtf8(kStrokeSample));
    QCOMPARE(table.value(character), expected);
}

void TestDictBuildTransforms::strokeDigits_data() {
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all five") << "hspnz"
                              << "12345";
    QTest::newRow("other letter") << "hsx"
                                  << "";
    QTest::newRow("upper case is not a stroke") << "H"
                                                << "";
}

void TestDictBuildTransforms::strokeDigits() {
    QFETCH(QString, letters);
    QFETCH(QString, expected);
    QCOMPARE(InputCodeTables::strokeDigits(letters), expected);
}

void TestDictBuildTransforms::wubiCode_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("expected");
    QTest::newRow("longest of several") << "工"
                                        << "AAAA";
    QTest::newRow("tie: first in file order") << "甲"
                                              << "LHNG";
    QTest::newRow("longer z code ignored") << "氵"
                                           << "IYYG";
    QTest::newRow("only a z code") << "乙"
                                   << "";
}

void TestDictBuildTransforms::wubiCode() {
    QFETCH(QString, character);
    QFETCH(QString, expected);
    const char sample[] = "---\nname: wubi86\nencoder:\n  exclude_patterns:\n    - '^z.*$'\n...\n"
                          "工\ta\t99454797\taa\n工\taaa\t551000000\n甲\tlhng\t10\n工\taaaa\t551000000\n"
                          "甲\tlhnh\t90\n氵\tiyyg\t763000\n氵\tzzpppp\t623\n乙\tznnn\t5\n工作\taawt\t1\n";
    QCOMPARE(InputCodeTables::wubiCodes(QString::fromUtf8(sample)).value(character), expected);
}

void TestDictBuildTransforms::cangjieDropsExtraCodes() {
    const char sample[] = "---\nname: cangjie5\n...\n氵\txxym\n氵\tym\n工\tzmlm\n工\tmlm\tm\n";
    const auto codes = InputCodeTables::cangjieCodes(QString::fromUtf8(sample));
    QCOMPARE(codes.value(QStringLiteral("氵")), QStringLiteral("YM"));
    QCOMPARE(codes.value(QStringLiteral("工")), QStringLiteral("MLM"));
}

void TestDictBuildTransforms::spellings_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first tone") << "jiāng" << QStringList{"jiāng", "jiang1", "jiang"};
    QTest::newRow("ü with a tone") << "lǜ" << QStringList{"lǜ", "lv4", "lv"};
    QTest::newRow("ü without a tone mark") << "lü" << QStringList{"lü", "lv5", "lv"};
    QTest::newRow("neutral tone") << "le" << QStringList{"le", "le5"};
    QTest::newRow("ê with a tone") << "ê̄" << QStringList{"ê̄", "e1", "e"};
    QTest::newRow("syllabic ng") << "ňg" << QStringList{"ňg", "ng3", "ng"};
    QTest::newRow("decomposed input is composed")
        << QString::fromUtf8("zho\xcc\x84ng") << QStringList{"zhōng", "zhong1", "zhong"};
}

void TestDictBuildTransforms::spellings() {
    QFETCH(QString, marked);
    QFETCH(QStringList, expected);
    QCOMPARE(Pinyin::spellings(marked), expected);
}

void TestDictBuildTransforms::unihanReadingsUnion() {
    const QStringList readings = Pinyin::unihanReadings(
        QStringLiteral("jiāng"), QStringLiteral("31551.030:jiāng,jiàng"),
        QStringLiteral("0559.040:jiāng 0560.010*,0560.011:gāng"), QStringLiteral("166.130:jiāng"));
    QCOMPARE(readings, (QStringList{"jiāng", "jiàng", "gāng"}));
}

void TestDictBuildTransforms::markedSyllable_data() {
    QTest::addColumn<QString>("numbered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a takes the mark") << "jiang1"
                                      << "jiāng";
    QTest::newRow("capital kept") << "Jiang1"
                                  << "Jiāng";
    QTest::newRow("u: is ü") << "lu:4"
                             << "lǜ";
    QTest::newRow("ou marks o") << "shou3"
                                << "shǒu";
    QTest::newRow("last vowel") << "gui4"
                                << "guì";
    QTest::newRow("neutral") << "er5"
                             << "er";
    QTest::newRow("erhua r") << "r5"
                             << "r";
    QTest::newRow("not a syllable") << "3C"
                                    << "3C";
    QTest::newRow("digits") << "110"
                            << "110";
}

void TestDictBuildTransforms::markedSyllable() {
    QFETCH(QString, numbered);
    QFETCH(QString, expected);
    QCOMPARE(Pinyin::markedSyllable(numbered), expected);
}

void TestDictBuildTransforms::radical_data() {
    QTest::addColumn<QString>("rsUnicode");
    QTest::addColumn<QString>("radical");
    QTest::addColumn<int>("residual");
    QTest::newRow("traditional radical") << "85.3"
                                         << "水" << 3;
    QTest::newRow("simplified radical") << "149'.7"
                                        << "讠" << 7;
    QTest::newRow("first value counts") << "149.7 149'.7"
                                        << "言" << 7;
    QTest::newRow("unknown radical") << "300.1"
                                     << "" << 1;
}

void TestDictBuildTransforms::radical() {
    QFETCH(QString, rsUnicode);
    QFETCH(QString, radical);
    QFETCH(int, residual);
    RadicalTable table;
    table.addText(QStringLiteral("# comment\n85; 2F54; 6C34\n149; 2F94; 8A00\n149'; 2EC8; 8BA0\n"));
    const UnihanValues::RadicalStroke rs = UnihanValues::radicalStroke(rsUnicode);
    QCOMPARE(table.ideograph(rs.radical), radical);
    QCOMPARE(rs.residualStrokes, residual);
}

void TestDictBuildTransforms::hanyuPage_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("page");
    QTest::newRow("volume 3") << "31551.030" << 1551;
    QTest::newRow("volume 8 supplement") << "80013.130" << 0;
    QTest::newRow("virtual position skipped") << "31545.011 31545.020" << 1545;
    QTest::newRow("first real one is in volume 8") << "80013.130 31551.030" << 0;
    QTest::newRow("only virtual") << "31545.011" << 0;
    QTest::newRow("none") << "" << 0;
}

void TestDictBuildTransforms::hanyuPage() {
    QFETCH(QString, value);
    QFETCH(int, page);
    QCOMPARE(UnihanValues::hanyuPage(value), page);
}

void TestDictBuildTransforms::kangxiPage_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("page");
    QTest::newRow("leading zero") << "0606.040"
                                  << "606";
    QTest::newRow("first of two") << "1188.181 1164.080"
                                  << "1188";
    QTest::newRow("none") << ""
                          << "";
}

void TestDictBuildTransforms::kangxiPage() {
    QFETCH(QString, value);
    QFETCH(QString, page);
    QCOMPARE(UnihanValues::kangxiPage(value), page);
}

// cjk-decomp lines: repeats, a numbered intermediate form, a self-reference listed after the
// real entry, and a cycle between two keys.
static const char kDecompSample[] = "一:c()\n一:me(一)\n十:lock(一,丨)\n八:rrefr(㇒)\n木:wb(十,八)\n"
                                    "森:r3tr(木)\n林:ra(木)\n"
                                    "甲:d(10001,一)\n10001:ra(口)\n"
                                    "乂:a(乃,㇏)\n乃:a(乂,丿)\n"
                                    "亅:me(亅)亅\n";

void TestDictBuildTransforms::components_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("count");
    QTest::newRow("repeat r3tr") << "森"
                                 << "木" << 3;
    QTest::newRow("repeat multiplies deeper levels") << "森"
                                                     << "十" << 3;
    QTest::newRow("three levels down") << "森"
                                       << "一" << 3;
    QTest::newRow("repeat ra") << "林"
                               << "木" << 2;
    QTest::newRow("numbered form expanded") << "甲"
                                            << "口" << 2;
    QTest::newRow("numbered form never listed") << "甲"
                                                << "10001" << 0;
    QTest::newRow("cycle cut: the other key") << "乂"
                                              << "乃" << 1;
    QTest::newRow("cycle cut: not the character itself") << "乂"
                                                         << "乂" << 0;
    QTest::newRow("cycle cut: leaves found once") << "乂"
                                                  << "丿" << 1;
    QTest::newRow("self-reference after an atom") << "一"
                                                  << "一" << 0;
    QTest::newRow("trailing text after the operands") << "亅"
                                                      << "亅" << 0;
}

void TestDictBuildTransforms::components() {
    QFETCH(QString, character);
    QFETCH(QString, component);
    QFETCH(int, count);
    Decomposition d;
    d.addText(QString::fromUtf8(kDecompSample));
    QCOMPARE(d.components(character).value(component), count);
}

void TestDictBuildTransforms::parts() {
    Decomposition d;
    d.addText(QString::fromUtf8(kDecompSample));
    QCOMPARE(d.parts(QStringLiteral("木")), (QStringList{"十", "八"}));
    QCOMPARE(d.parts(QStringLiteral("甲")), (QStringList{"口", "一"}));
    QCOMPARE(d.parts(QStringLiteral("乂")), (QStringList{"乃", "㇏"}));
}

void TestDictBuildTransforms::componentStrokeCount() {
    Decomposition d;
    d.addText(QStringLiteral("⺀:rd(丶)\n⺕:lock(コ,一)\n⺺:lock(⺕,丨)\nコ:me(コ)\n"));
    const auto known = [](const QString& c) {
        return c == QStringLiteral("丶") || c == QStringLiteral("一") || c == QStringLiteral("丨") ? 1 : 0;
    };
    QCOMPARE(d.strokeCount(QStringLiteral("⺀"), known), 2);
    // コ is known to nothing here, so neither are the shapes built on it.
    QCOMPARE(d.strokeCount(QStringLiteral("⺺"), known), 0);
    const auto withKo = [&](const QString& c) { return c == QStringLiteral("コ") ? 2 : known(c); };
    QCOMPARE(d.strokeCount(QStringLiteral("⺺"), withKo), 4);
}

void TestDictBuildTransforms::idOrder_data() {
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("id"); // 0: not indexed
    QTest::newRow("first of the base block") << 0x4E00u << 1;
    QTest::newRow("last original base") << 0x9FA5u << 20902;
    QTest::newRow("first of Extension A") << 0x3400u << 20903;
    // The program draws ids up to this boundary with the ordinary face: the original base block
    // and Extension A.
    QTest::newRow("last original Extension A") << 0x4DB5u << int(CharIds::kLastCommonGlyph);
    QTest::newRow("first of Extension B") << 0x20000u << int(CharIds::kLastCommonGlyph) + 1;
    QTest::newRow("later base addition after Extension F") << 0x9FA6u << -1;
    QTest::newRow("compatibility ideograph") << 0xF900u << 0;
    QTest::newRow("Extension G") << 0x30000u << 0;
    QTest::newRow("Extension H") << 0x31350u << 0;
}

void TestDictBuildTransforms::idOrder() {
    QFETCH(uint, codePoint);
    QFETCH(int, id);
    // Every code point of every block, shuffled, plus ones that must be left out.
    std::vector<char32_t> all;
    for (const CharBlocks::Range& r : CharBlocks::indexedRanges()) {
        for (char32_t cp = r.first; cp <= r.last; ++cp)
            all.push_back(cp);
    }
    all.insert(all.end(), {0xF900, 0x30000, 0x31350});
    std::reverse(all.begin(), all.end());
    const std::vector<char32_t> order = CharBlocks::idOrder(all);
    const auto it = std::find(order.begin(), order.end(), static_cast<char32_t>(codePoint));
    const int found = it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
    if (id == -1) {
        // After the last of Extension F, and before the later additions to Extension A.
        const auto lastF = std::find(order.begin(), order.end(), char32_t(0x2EBEF));
        const auto firstLateA = std::find(order.begin(), order.end(), char32_t(0x4DB6));
        QVERIFY(found > static_cast<int>(lastF - order.begin()) + 1);
        QVERIFY(found < static_cast<int>(firstLateA - order.begin()) + 1);
    } else {
        QCOMPARE(found, id);
    }
    QVERIFY(order.size() < CharIds::kIndexedImageOnlyBoundary);
}

void TestDictBuildTransforms::ucodeText_data() {
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<QString>("expected");
    QTest::newRow("base") << 0x6C5Fu << "6C5F";
    QTest::newRow("four digits at least") << 0x3400u << "3400";
    QTest::newRow("outside the BMP") << 0x2A6DFu << "2A6DF";
}

void TestDictBuildTransforms::ucodeText() {
    QFETCH(uint, codePoint);
    QFETCH(QString, expected);
    QCOMPARE(CharBlocks::ucodeText(codePoint), expected);
}

static QByteArray bzip2(const QByteArray& data) {
    QProcess p;
    p.start(QStringLiteral("bzip2"), {QStringLiteral("-c")});
    p.write(data);
    p.closeWriteChannel();
    if (!p.waitForFinished() || p.exitCode() != 0)
        qFatal("bzip2 failed");
    return p.readAllStandardOutput();
}

void TestDictBuildTransforms::bunzip2ConcatenatedStreams() {
    // Large enough to fill the pipes both ways.
    QByteArray first;
    for (int i = 0; i < 200000; ++i)
        first += "U+" + QByteArray::number(0x20000 + i, 16).toUpper() + "\tkTotalStrokes\t" +
                 QByteArray::number(i % 30) + "\n";
    const QByteArray second = QByteArrayLiteral("U+6C34\tkTotalStrokes\t4\n");
    QCOMPARE(SourceText::bunzip2(bzip2(first) + bzip2(second), QStringLiteral("x.bz2")), first + second);
    // A truncated file is an error, not a short text.
    QByteArray truncated = bzip2(first);
    truncated.chop(10);
    QVERIFY_THROWS_EXCEPTION(std::exception, SourceText::bunzip2(truncated, QStringLiteral("x.bz2")));
}

void TestDictBuildTransforms::unwrapJsModule() {
    QCOMPARE(SourceText::unwrapJsModule("module.exports = `a:b(c)\nd:e(f)`;\n"),
             QByteArray("a:b(c)\nd:e(f)"));
    QCOMPARE(SourceText::unwrapJsModule("plain text"), QByteArray("plain text"));
}

void TestDictBuildTransforms::entryBodyEscapesAndLinks() {
    CharRecord r;
    r.zi = QStringLiteral("江");
    r.ucode = QStringLiteral("6C5F");
    r.bs = QStringLiteral("水");
    r.bishun = QStringLiteral("441121");
    r.parts = QStringList{"氵", "㇀"};
    r.words.append(
        {QStringLiteral("江南"), QStringLiteral("Jiāng nán"), QStringLiteral("<b>south</b> & \"more\"")});
    const auto indexed = [](const QString& c) { return c != QStringLiteral("㇀"); };

    const QString withoutSenses = EntryBody::compose(r, indexed);
    QVERIFY(withoutSenses.contains(QStringLiteral("{{zi}}")));
    QVERIFY(withoutSenses.contains(QStringLiteral("{{tupian}}")));
    QVERIFY(withoutSenses.contains(QStringLiteral("{{ucode}}")));
    // Without senses there is no placeholder, which the program would leave on the page.
    QVERIFY(!withoutSenses.contains(QStringLiteral("{{jb}}")));
    QVERIFY(withoutSenses.contains(QStringLiteral("丶丶一一丨一")));
    QVERIFY(withoutSenses.contains(QStringLiteral("<a href=\"javascript:gotozi('氵');\">氵</a>")));
    QVERIFY(withoutSenses.contains(QStringLiteral("<a href=\"javascript:gotozi('水');\">水</a>")));
    QVERIFY(!withoutSenses.contains(QStringLiteral("gotozi('㇀')")));
    QVERIFY(withoutSenses.contains(QStringLiteral("&lt;b&gt;south&lt;/b&gt; &amp; &quot;more&quot;")));
    QVERIFY(!withoutSenses.contains(QStringLiteral("<b>south")));
    // Links to the maker's site would be rewritten by the program; the body has none.
    QVERIFY(!withoutSenses.contains(QStringLiteral("href=\"/")));

    r.jb = QStringLiteral("jiāng　river");
    const QString withSenses = EntryBody::compose(r, indexed);
    QCOMPARE(withSenses.count(QStringLiteral("{{jb}}")), 1);
    QVERIFY(withSenses.contains(QStringLiteral("<p class=\"jb\">{{jb}}")));
}

void TestDictBuildTransforms::cedictSensesAndWords() {
    CedictIndex cedict;
    cedict.addDictionary(QStringLiteral("# CC-CEDICT\n"
                                        "說 说 [shuo1] /to speak/\n"
                                        "江山 江山 [Jiang1 shan1] /see 江山市[Jiang1 shan1 Shi4]/\n"
                                        "江山 江山 [jiang1 shan1] /rivers and mountains/land/\n"
                                        "江湖 江湖 [jiang1 hu2] /rivers and lakes/\n"
                                        "長江 长江 [Chang2 Jiang1] /Yangtze River/\n"
                                        "江 江 [jiang1] /river/\n"
                                        "江西 江西 [Jiang1 xi1] /see 江西省/\n"
                                        "江水 江水 [jiang1 shui3] /river water/\n"));
    cedict.addFrequencies(QStringLiteral("江山,500\n江湖,900\n长江,700\n江西,9999\n江水,10\n"));
    cedict.index(3);

    // A traditional entry serves its simplified form too.
    QCOMPARE(cedict.characterEntries(QStringLiteral("说")).size(), 1);
    QCOMPARE(cedict.characterEntries(QStringLiteral("說")).size(), 1);
    // Most frequent first, at most three; a word with only a cross-reference is left out, and
    // a word listed as a name and as a common word is shown as the common word.
    QStringList words;
    for (const CedictIndex::Entry* e : cedict.words(QStringLiteral("江")))
        words.append(e->simplified + QLatin1Char(' ') + CedictIndex::gloss(*e));
    QCOMPARE(words,
             (QStringList{"江湖 rivers and lakes", "长江 Yangtze River", "江山 rivers and mountains"}));
    // Words are found through their traditional form as well.
    QCOMPARE(cedict.words(QStringLiteral("長")).size(), 1);
}

QTEST_GUILESS_MAIN(TestDictBuildTransforms)
#include "tst_dictbuild_transforms.moc"
