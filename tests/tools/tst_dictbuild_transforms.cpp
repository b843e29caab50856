// The transforms from source lines to dictionary values, each on small samples.

#include "CedictIndex.h"
#include "CharBlocks.h"
#include "CharIds.h"
#include "ComponentRules.h"
#include "Decomposition.h"
#include "EntryBody.h"
#include "Explanation.h"
#include "IdsTable.h"
#include "InputCodeTables.h"
#include "Pinyin.h"
#include "RadicalEquivalents.h"
#include "RadicalTable.h"
#include "SenseText.h"
#include "SourceText.h"
#include "StrokeChoice.h"
#include "UnihanValues.h"
#include "WordLinks.h"

#include <QProcess>
#include <QtTest>

// Each _data slot fills a QTest table, and the slot of the same name without _data runs once per
// row, reading the columns back with QFETCH.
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
    void wordLinks_data();
    void wordLinks();
    void idsComponents_data();
    void idsComponents();
    void idsParts_data();
    void idsParts();
    void radicalEquivalents_data();
    void radicalEquivalents();
    void componentRules_data();
    void componentRules();
    void strokeChoice_data();
    void strokeChoice();
    void senseClean_data();
    void senseClean();
    void explanationOrderAndOwnForm();
    void unihanDefinitionLines_data();
    void unihanDefinitionLines();
    void pronunciationNotes_data();
    void pronunciationNotes();
    void pronunciationNoteBesideTheReading();
    void wordGlossKeepsEverySense();
    void kangxiInDictionary_data();
    void kangxiInDictionary();
};

// Taiwan section, a comment block, then the mainland section, as stroke.dict.yaml has them.
static const char kStrokeSample[] =
    "# Rime dictionary: stroke\n# h,s,p,n,z\n---\nname: stroke\n...\n"
    "# a comment before any row belongs to the header\n"
    "江\tnnnhsh\n㐀\tshhsh\n水\tzzpn\n㐆\tszhhhshspnhszs\n丁\thx\n丂\thz\n"
    "江河\tnnnhsh\n"
    "\n#The above entries derived from CNS11643.\n#The following entries inherited.\n\n"
    "江\tnnhhsh\n水\tszhhhshspnhszs\n丁\ths\n丂\thzz\n";

// The letters h, s, p, n and z become the digits 1 to 5. 江 has nnhhsh in the mainland section,
// giving 441121, over Taiwan's nnnhsh. 丁's Taiwan code hx holds x and is dropped, so mainland hs
// gives 12. The long code the rows call a placeholder, shared by 㐆 and mainland 水, yields nothing,
// so 水 keeps Taiwan's zzpn as 5534.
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
    // Parses the whole sample for each row; value gives an empty string for a key the table lacks,
    // so the empty rows assert that the character, or the phrase 江河, is absent.
    const auto table = InputCodeTables::strokeOrders(QString::fromUtf8(kStrokeSample));
    QCOMPARE(table.value(character), expected);
}

// Per the rows, one letter outside hspnz, upper case included, empties the whole result rather
// than being skipped: hsx gives an empty string, not 12.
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

// 工 has a, aaa and aaaa, and the longest wins upper-cased. 甲's lhng and lhnh tie at four letters,
// and the earlier line wins although lhnh carries the larger weight 90. 氵's longer zzpppp and 乙's
// only code znnn begin with z, which the header's exclude pattern '^z.*$' matches, so 乙 gets
// nothing. The phrase 工作 is ignored.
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
    // The header between --- and ... carries encoder settings, including the exclude_patterns
    // list; rows follow as character, code, weight and, on the first 工 line, one more column.
    const char sample[] = "---\nname: wubi86\nencoder:\n  exclude_patterns:\n    - '^z.*$'\n...\n"
                          "工\ta\t99454797\taa\n工\taaa\t551000000\n甲\tlhng\t10\n工\taaaa\t551000000\n"
                          "甲\tlhnh\t90\n氵\tiyyg\t763000\n氵\tzzpppp\t623\n乙\tznnn\t5\n工作\taawt\t1\n";
    QCOMPARE(InputCodeTables::wubiCodes(QString::fromUtf8(sample)).value(character), expected);
}

// Each character has a longer code beginning with x or z and a shorter one; the shorter one is
// expected upper-cased, and the extra third column on the mlm line does not get in the way.
void TestDictBuildTransforms::cangjieDropsExtraCodes() {
    const char sample[] = "---\nname: cangjie5\n...\n氵\txxym\n氵\tym\n工\tzmlm\n工\tmlm\tm\n";
    const auto codes = InputCodeTables::cangjieCodes(QString::fromUtf8(sample));
    QCOMPARE(codes.value(QStringLiteral("氵")), QStringLiteral("YM"));
    QCOMPARE(codes.value(QStringLiteral("工")), QStringLiteral("MLM"));
}

// spellings gives the marked form, the form with a tone digit and the toneless form. No tone mark
// counts as tone 5, ü is written v and ê is written e; when the toneless form equals the marked
// one, as for le, it is left out, giving two entries.
void TestDictBuildTransforms::spellings_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first tone") << "jiāng" << QStringList{"jiāng", "jiang1", "jiang"};
    QTest::newRow("ü with a tone") << "lǜ" << QStringList{"lǜ", "lv4", "lv"};
    QTest::newRow("ü without a tone mark") << "lü" << QStringList{"lü", "lv5", "lv"};
    QTest::newRow("neutral tone") << "le" << QStringList{"le", "le5"};
    QTest::newRow("ê with a tone") << "ê̄" << QStringList{"ê̄", "e1", "e"};
    QTest::newRow("syllabic ng") << "ňg" << QStringList{"ňg", "ng3", "ng"};
    // The row name says these bytes spell the syllable with a separate combining mark; every
    // expected spelling starts from the composed zhōng.
    QTest::newRow("decomposed input is composed")
        << QString::fromUtf8("zho\xcc\x84ng") << QStringList{"zhōng", "zhong1", "zhong"};
}

void TestDictBuildTransforms::spellings() {
    QFETCH(QString, marked);
    QFETCH(QStringList, expected);
    QCOMPARE(Pinyin::spellings(marked), expected);
}

// Merges the readings of four Unihan-style values. Page and position prefixes before a colon, and
// the asterisk after one, are not readings. Readings separated by commas or spaces are each taken
// in order of first appearance, so jiāng, found in all four values, is listed once, followed by
// jiàng and gāng.
void TestDictBuildTransforms::unihanReadingsUnion() {
    const QStringList readings = Pinyin::unihanReadings(
        QStringLiteral("jiāng"), QStringLiteral("31551.030:jiāng,jiàng"),
        QStringLiteral("0559.040:jiāng 0560.010*,0560.011:gāng"), QStringLiteral("166.130:jiāng"));
    QCOMPARE(readings, (QStringList{"jiāng", "jiàng", "gāng"}));
}

// Tone marks go on a, on the o of ou, and otherwise on the last vowel, as gui4 gives guì. u:
// becomes ü, tone 5 drops the digit and the capital is kept; text that is not a syllable, such as
// 3C or 110, comes back unchanged.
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

// radicalStroke splits a value at the dot into radical and residual strokes, using only the first
// space-separated value; a trailing apostrophe marks the simplified radical, looked up under its
// own key 149'. The unknown radical 300 gives an empty ideograph yet keeps its residual 1.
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

// hanyuPage reads a volume digit, a four-digit page and a position: 31551.030 is volume 3, page
// 1551, and volume 8 yields 0. A value the rows call virtual, such as 31545.011, is passed over
// for the next one. Only the first real value counts, so a leading volume-8 value gives 0 even
// when a volume-3 value follows.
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

// The page is the part before the dot without leading zeros, taken from the first value only; the
// result is a string, empty when there is no value.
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

// Counts multiply down the levels: 森 holds 3 木, each 木 is wb(十,八) and each 十 is lock(一,丨), so 十
// and 一 each count 3. The numbered form 10001 is ra(口), giving 甲 two 口, while 10001 itself is
// never listed. In the 乂/乃 cycle, 乃 is counted once and 乂 never appears inside itself.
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
    // 一's second line me(一) names itself, and 亅's line has text after the operands; neither makes
    // a character its own component.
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

// parts gives only the first level in written order, with a numbered form replaced by what it
// expands to: 甲 lists 口 once although its components count 口 twice, and 乂 lists 乃 and ㇏ despite
// the cycle.
void TestDictBuildTransforms::parts() {
    Decomposition d;
    d.addText(QString::fromUtf8(kDecompSample));
    QCOMPARE(d.parts(QStringLiteral("木")), (QStringList{"十", "八"}));
    QCOMPARE(d.parts(QStringLiteral("甲")), (QStringList{"口", "一"}));
    QCOMPARE(d.parts(QStringLiteral("乂")), (QStringList{"乃", "㇏"}));
}

// strokeCount adds the counts the lambda knows for the leaves, repeats included: ⺀ is rd(丶), two 丶
// at 1 each, giving 2. One unknown leaf makes the total 0, not a partial sum. Once コ counts 2, ⺺
// is ⺕ (コ 2 plus 一 1) plus 丨 1, giving 4.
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

// Base block ids run without gaps: 0x9FA5 − 0x4E00 + 1 = 20902, and Extension A starts at the next
// id, 20903. The compatibility ideograph F900, the duplicate FA10 and Extensions G and H must get
// no id, while the unified ideograph FA29 takes the last one.
void TestDictBuildTransforms::idOrder_data() {
    QTest::addColumn<uint>("codePoint");
    QTest::addColumn<int>("id"); // 0: not indexed; -2: the last id
    QTest::newRow("first of the base block") << 0x4E00u << 1;
    QTest::newRow("last original base") << 0x9FA5u << 20902;
    QTest::newRow("first of Extension A") << 0x3400u << 20903;
    // The program draws ids up to this boundary with the ordinary face: the original base block
    // and Extension A.
    QTest::newRow("last original Extension A") << 0x4DB5u << int(CharIds::kLastCommonGlyph);
    QTest::newRow("first of Extension B") << 0x20000u << int(CharIds::kLastCommonGlyph) + 1;
    QTest::newRow("later base addition after Extension F") << 0x9FA6u << -1;
    QTest::newRow("compatibility ideograph") << 0xF900u << 0;
    QTest::newRow("duplicate between the unified ones of that block") << 0xFA10u << 0;
    QTest::newRow("unified ideograph of the compatibility block, last") << 0xFA29u << -2;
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
    all.insert(all.end(), {0xF900, 0xFA10, 0x30000, 0x31350});
    // Reversing the list means idOrder must impose the order itself rather than keep the input's.
    std::reverse(all.begin(), all.end());
    const std::vector<char32_t> order = CharBlocks::idOrder(all);
    const auto it = std::find(order.begin(), order.end(), static_cast<char32_t>(codePoint));
    // found is the 1-based position in order, or 0 when the code point is absent, matching the id
    // column's 0.
    const int found = it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
    if (id == -1) {
        // After the last of Extension F, and before the later additions to Extension A.
        const auto lastF = std::find(order.begin(), order.end(), char32_t(0x2EBEF));
        const auto firstLateA = std::find(order.begin(), order.end(), char32_t(0x4DB6));
        QVERIFY(found > static_cast<int>(lastF - order.begin()) + 1);
        QVERIFY(found < static_cast<int>(firstLateA - order.begin()) + 1);
    } else if (id == -2) {
        QCOMPARE(found, static_cast<int>(order.size()));
    } else {
        QCOMPARE(found, id);
    }
    // On every row, the number of ids must stay below kIndexedImageOnlyBoundary.
    QVERIFY(order.size() < CharIds::kIndexedImageOnlyBoundary);
}

// Upper-case hex with at least four digits; code points above 0xFFFF take five.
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

// Compresses with the external bzip2 command so the test data is real bzip2 output; if the process
// does not finish within waitForFinished's default wait or exits nonzero, qFatal ends the whole
// test run.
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
    // Each line looks like a Unihan kTotalStrokes line; for i = 0 it is U+20000, kTotalStrokes and
    // 0, separated by tabs.
    for (int i = 0; i < 200000; ++i)
        first += "U+" + QByteArray::number(0x20000 + i, 16).toUpper() + "\tkTotalStrokes\t" +
                 QByteArray::number(i % 30) + "\n";
    const QByteArray second = QByteArrayLiteral("U+6C34\tkTotalStrokes\t4\n");
    // Two streams back to back must decode to both texts joined, not stop after the first stream.
    QCOMPARE(SourceText::bunzip2(bzip2(first) + bzip2(second), QStringLiteral("x.bz2")), first + second);
    // A truncated file is an error, not a short text.
    QByteArray truncated = bzip2(first);
    truncated.chop(10);
    QVERIFY_THROWS_EXCEPTION(std::exception, SourceText::bunzip2(truncated, QStringLiteral("x.bz2")));
}

// The module.exports wrapper, the backticks and the closing semicolon and newline are stripped;
// text without the wrapper comes back unchanged.
void TestDictBuildTransforms::unwrapJsModule() {
    QCOMPARE(SourceText::unwrapJsModule("module.exports = `a:b(c)\nd:e(f)`;\n"),
             QByteArray("a:b(c)\nd:e(f)"));
    QCOMPARE(SourceText::unwrapJsModule("plain text"), QByteArray("plain text"));
}

// indexed tells compose which characters have entries; every one except ㇀ does, so ㇀ among the
// parts gets no gotozi link.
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
    // The stroke order 441121 is drawn as stroke characters, with 4 as 丶, 1 as 一 and 2 as 丨.
    QVERIFY(withoutSenses.contains(QStringLiteral("丶丶一一丨一")));
    QVERIFY(withoutSenses.contains(QStringLiteral("<a href=\"javascript:gotozi('氵');\">氵</a>")));
    QVERIFY(withoutSenses.contains(QStringLiteral("<a href=\"javascript:gotozi('水');\">水</a>")));
    QVERIFY(!withoutSenses.contains(QStringLiteral("gotozi('㇀')")));
    // The word's gloss must come out HTML-escaped, with <, >, & and the double quote as entities.
    QVERIFY(withoutSenses.contains(QStringLiteral("&lt;b&gt;south&lt;/b&gt; &amp; &quot;more&quot;")));
    QVERIFY(!withoutSenses.contains(QStringLiteral("<b>south")));
    // Links to the maker's site would be rewritten by the program; the body has none.
    QVERIFY(!withoutSenses.contains(QStringLiteral("href=\"/")));

    r.jb = QStringLiteral("jiāng　river");
    // This compose differs from the first only in r.jb being set; the placeholder must then appear
    // exactly once, inside a paragraph of class jb.
    const QString withSenses = EntryBody::compose(r, indexed);
    QCOMPARE(withSenses.count(QStringLiteral("{{jb}}")), 1);
    QVERIFY(withSenses.contains(QStringLiteral("<p class=\"jb\">{{jb}}")));
}

// Each character with an entry becomes a gotozi link. ㇀ stays text, a character outside the Basic
// Multilingual Plane gives one link rather than two, Latin letters stay text and & is escaped.
void TestDictBuildTransforms::wordLinks_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("html");
    const auto link = [](const char* c) {
        return QStringLiteral("<a href=\"javascript:gotozi('%1');\">%1</a>").arg(QString::fromUtf8(c));
    };
    QTest::newRow("every character") << "旅行" << link("旅") + link("行");
    QTest::newRow("one without an entry stays text") << "行㇀" << link("行") + QStringLiteral("㇀");
    QTest::newRow("outside the basic plane, one link") << "𠀀行" << link("𠀀") + link("行");
    QTest::newRow("Latin letters are no characters") << "卡拉OK" << link("卡") + link("拉") + "OK";
    QTest::newRow("markup escaped") << "A&B"
                                    << "A&amp;B";
}

void TestDictBuildTransforms::wordLinks() {
    QFETCH(QString, word);
    QFETCH(QString, html);
    const auto indexed = [](const QString& c) { return c != QStringLiteral("㇀"); };
    QCOMPARE(WordLinks::html(word, indexed), html);
    // The entry page shows the words so.
    CharRecord r;
    r.zi = QStringLiteral("行");
    r.ucode = QStringLiteral("884C");
    r.words.append({word, QStringLiteral("lǚ xíng"), QStringLiteral("to travel")});
    // The same html must appear inside the <li><b> of a composed entry, so entry pages and
    // WordLinks agree.
    QVERIFY(
        EntryBody::compose(r, indexed).contains(QStringLiteral("<li><b>") + html + QStringLiteral("</b>")));
}

// CC-CEDICT lines read traditional, simplified, the reading in brackets, then senses between
// slashes; addFrequencies takes word,count lines.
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
    // By frequency, 江西 at 9999 is dropped as a cross-reference only; 江湖 900, 长江 700 and 江山 500
    // then fill the three places, and 江水 at 10 is left out. 江山 has the name line Jiang1 and the
    // common line jiang1, and the common line's gloss is shown.
    for (const CedictIndex::Entry* e : cedict.words(QStringLiteral("江")))
        words.append(e->simplified + QLatin1Char(' ') + CedictIndex::gloss(*e));
    QCOMPARE(words,
             (QStringList{"江湖 rivers and lakes", "长江 Yangtze River", "江山 rivers and mountains"}));
    // Words are found through their traditional form as well.
    QCOMPARE(cedict.words(QStringLiteral("長")).size(), 1);
}

// Lines as ids.txt has them: several sequences with source tags, circled numbers for unencoded
// shapes, overlaps, stroke-only sequences.
static const char kIdsSample[] = "# Copyright (c) 2014-2017 CJKVI Database\n"
                                 "U+53E3\t口\t口\nU+5405\t吅\t⿰口口\nU+54C1\t品\t⿱口吅\n"
                                 "U+6728\t木\t木\nU+6797\t林\t⿰木木\nU+68EE\t森\t⿱木林\n"
                                 "U+6C34\t水\t⿲㇇亅⿺乀丿\nU+6C9D\t沝\t⿰水水\nU+6DFC\t淼\t⿱水沝\n"
                                 "U+91D1\t金\t⿱人⿻王丷\nU+738B\t王\t⿱一土\n"
                                 "U+5F73\t彳\t彳\nU+4E8D\t亍\t⿱一丁\nU+884C\t行\t⿰彳亍\n"
                                 "U+571F\t土\t⿱十一\nU+572D\t圭\t⿱土土\nU+8857\t街\t⿲彳圭亍\n"
                                 "U+5305\t包\t⿹勹己[J]\t⿹勹巳[GTKV]\n"
                                 "U+4E0E\t与\t⿹②一[GTKV]\t⿻②一[J]\n"
                                 "U+6559\t教\t⿰孝⺙\nU+FA11\t﨑\t⿰山竒\n"
                                 "U+4E3D\t丽\t⿱一⿰冂丶 broken\n";

// 品 is ⿱口吅 and 吅 is ⿰口口, so 口 counts 1 + 2 = 3 and 吅 itself is listed. 水's sequence holds only
// strokes, so 水 counts as one part in 淼, three times, and its strokes stay out. 街's ⿲彳圭亍 has 行 =
// ⿰彳亍 around 圭, and 行 is listed once. 丽's line has trailing text and is skipped entirely.
void TestDictBuildTransforms::idsComponents_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("count");
    QTest::newRow("nested repeat counts every copy") << "品"
                                                     << "口" << 3;
    QTest::newRow("the intermediate form is a part") << "品"
                                                     << "吅" << 1;
    QTest::newRow("no enclosure inside 口") << "品"
                                            << "囗" << 0;
    QTest::newRow("森 has 木 three times") << "森"
                                           << "木" << 3;
    QTest::newRow("a stroke-only sequence is one part") << "淼"
                                                        << "水" << 3;
    QTest::newRow("its strokes are not listed") << "淼"
                                                << "亅" << 0;
    QTest::newRow("overlap operands are no parts") << "金"
                                                   << "王" << 0;
    QTest::newRow("beside an overlap the rest stays") << "金"
                                                      << "人" << 1;
    QTest::newRow("split pair around a middle part") << "街"
                                                     << "行" << 1;
    QTest::newRow("split pair keeps the halves") << "街"
                                                 << "彳" << 1;
    // Of 包's two tagged sequences, the [GTKV] one supplies 巳.
    QTest::newRow("mainland sequence chosen") << "包"
                                              << "巳" << 1;
    QTest::newRow("other sequences ignored") << "包"
                                             << "己" << 0;
    QTest::newRow("circled numbers dropped") << "与"
                                             << "②" << 0;
    QTest::newRow("radical form kept as written") << "教"
                                                  << "⺙" << 1;
    QTest::newRow("compatibility ideograph described") << "﨑"
                                                       << "山" << 1;
    QTest::newRow("malformed sequence skipped") << "丽"
                                                << "一" << 0;
}

void TestDictBuildTransforms::idsComponents() {
    QFETCH(QString, character);
    QFETCH(QString, component);
    QFETCH(int, count);
    IdsTable ids;
    ids.addText(QString::fromUtf8(kIdsSample));
    QCOMPARE(ids.components(character).value(component), count);
}

// parts lists the first-level operands in order: the overlap's operands vanish from 金, leaving 人,
// and atoms and stroke-only sequences give no parts.
void TestDictBuildTransforms::idsParts_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("first level") << "品" << QStringList{"口", "吅"};
    QTest::newRow("overlap flattened away") << "金" << QStringList{"人"};
    QTest::newRow("stroke-only: none") << "水" << QStringList{};
    QTest::newRow("atomic: none") << "口" << QStringList{};
    QTest::newRow("three parts") << "街" << QStringList{"彳", "圭", "亍"};
}

void TestDictBuildTransforms::idsParts() {
    QFETCH(QString, character);
    QFETCH(QStringList, parts);
    IdsTable ids;
    ids.addText(QString::fromUtf8(kIdsSample));
    QCOMPARE(ids.parts(character), parts);
}

void TestDictBuildTransforms::radicalEquivalents_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("ideograph");
    QTest::newRow("radical supplement") << "⺙"
                                        << "攵";
    QTest::newRow("Kangxi radical from CJKRadicals") << "⽔"
                                                     << "水";
    QTest::newRow("first of a range") << "⺌"
                                      << "小";
    QTest::newRow("last of a range") << "⺍"
                                     << "小";
    QTest::newRow("simplified radical from CJKRadicals") << "⻈"
                                                         << "讠";
    QTest::newRow("an ideograph is no radical form") << "攵"
                                                     << "";
}

void TestDictBuildTransforms::radicalEquivalents() {
    QFETCH(QString, form);
    QFETCH(QString, ideograph);
    RadicalTable radicals;
    radicals.addText(QStringLiteral("# CJKRadicals.txt\n85; 2F54; 6C34\n149'; 2EC8; 8BA0\n"));
    RadicalEquivalents e;
    e.addRadicals(radicals);
    e.addEquivalents(QStringLiteral("# @missing: 0000..10FFFF; <none>\n"
                                    "2E8C..2E8D ; 5C0F  # [2] CJK RADICAL SMALL ONE..CJK RADICAL SMALL TWO\n"
                                    "2E99       ; 6535  #     CJK RADICAL RAP\n"
                                    "2F54       ; 6C34  #     KANGXI RADICAL WATER\n"
                                    "4E00       ; 4E00\n"));
    QCOMPARE(e.ideograph(form), ideograph);
}

// Characters absent from the IDS sample, such as 钅, 铁, 好 and 收, fall back to the cjk-decomp lines
// below. 品 is in both, and its IDS structure wins, so cjk-decomp's 口:mc(囗) adds no 囗. The one
// equivalence line lets 收's two ⺙ operands count as 攵 twice.
void TestDictBuildTransforms::componentRules_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("count");
    QTest::newRow("structure wins over cjk-decomp") << "品"
                                                    << "囗" << 0;
    QTest::newRow("radical form found by its ideograph") << "教"
                                                         << "攵" << 1;
    QTest::newRow("radical form itself kept") << "教"
                                              << "⺙" << 1;
    QTest::newRow("fallback: modified-form operand dropped") << "钅"
                                                             << "金" << 0;
    QTest::newRow("fallback: the modified form itself stays") << "铁"
                                                              << "钅" << 1;
    QTest::newRow("fallback: nothing below a modified form") << "铁"
                                                             << "人" << 0;
    QTest::newRow("fallback: interlocked strokes dropped") << "好"
                                                           << "丆" << 0;
    QTest::newRow("fallback: parts beside them stay") << "好"
                                                      << "女" << 1;
    QTest::newRow("fallback: counts stay true with equivalents") << "收"
                                                                 << "攵" << 2;
}

void TestDictBuildTransforms::componentRules() {
    QFETCH(QString, character);
    QFETCH(QString, component);
    QFETCH(int, count);
    IdsTable ids;
    ids.addText(QString::fromUtf8(kIdsSample));
    Decomposition d;
    d.addText(QStringLiteral("品:r3tr(口)\n口:mc(囗)\n钅:ml(金)\n金:d(人,10001)\n铁:a(钅,失)\n"
                             "好:a(女,子)\n女:lock(㇛,丆)\n收:a(⺙,⺙)\n"));
    RadicalEquivalents e;
    e.addEquivalents(QStringLiteral("2E99 ; 6535 # CJK RADICAL RAP\n"));
    const ComponentRules rules(ids, d, e);
    QCOMPARE(rules.of(character).components.value(component), count);
}

// choose picks a code whose length matches a stroke count, mainland before Taiwan; of 1212 and
// 12125, the later one matches 5. With counts 5 and 4, Taiwan's 41352 matches the first count and
// wins over mainland 4135, which matches only 4. When nothing matches, the mainland code is kept
// and agrees is false.
void TestDictBuildTransforms::strokeChoice_data() {
    QTest::addColumn<QStringList>("mainland");
    QTest::addColumn<QStringList>("taiwan");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("source"); // 0 none, 1 mainland, 2 Taiwan
    QTest::addColumn<bool>("agrees");
    QTest::newRow("mainland matches")
        << QStringList{"441121"} << QStringList{"441211"} << QList<int>{6} << "441121" << 6 << 1 << true;
    QTest::newRow("mainland wrong, Taiwan right") << QStringList{"12125252"} << QStringList{"121251251"}
                                                  << QList<int>{9} << "121251251" << 9 << 2 << true;
    QTest::newRow("a later mainland code matches")
        << QStringList{"1212", "12125"} << QStringList{} << QList<int>{5} << "12125" << 5 << 1 << true;
    QTest::newRow("count of the drawn form taken")
        << QStringList{"4135"} << QStringList{"41352"} << QList<int>{5, 4} << "41352" << 5 << 2 << true;
    QTest::newRow("second count matches only the mainland")
        << QStringList{"4135"} << QStringList{"413"} << QList<int>{5, 4} << "4135" << 4 << 1 << true;
    QTest::newRow("nothing matches: mainland kept, disagreement")
        << QStringList{"1215"} << QStringList{"12155"} << QList<int>{2} << "1215" << 2 << 1 << false;
    QTest::newRow("no order") << QStringList{} << QStringList{} << QList<int>{3} << "" << 3 << 0 << true;
}

void TestDictBuildTransforms::strokeChoice() {
    QFETCH(QStringList, mainland);
    QFETCH(QStringList, taiwan);
    QFETCH(QList<int>, counts);
    QFETCH(QString, order);
    QFETCH(int, count);
    QFETCH(int, source);
    QFETCH(bool, agrees);
    const StrokeChoice::Choice c = StrokeChoice::choose(mainland, taiwan, counts);
    QCOMPARE(c.order, order);
    QCOMPARE(c.count, count);
    QCOMPARE(static_cast<int>(c.source), source);
    QCOMPARE(c.agrees, agrees);
    // countChanged must hold exactly when the chosen count differs from the first given count;
    // value(0) gives 0 for an empty list.
    QCOMPARE(c.countChanged, count != counts.value(0));
}

// clean rewrites CC-CEDICT markup. A trad|simp pair keeps the form for the script asked for, a
// bracketed reading becomes tone-marked in parentheses, and CL: becomes 量词： with the forms joined
// by 、. pr. notes are written out, and a U+ code becomes its character, while a bar between Latin
// letters stays.
void TestDictBuildTransforms::senseClean_data() {
    QTest::addColumn<QString>("sense");
    QTest::addColumn<bool>("traditional");
    QTest::addColumn<QString>("expected");
    QTest::newRow("variant reference") << "variant of 群[qun2]" << false << "variant of 群 (qún)";
    QTest::newRow("reference in simplified script")
        << "old variant of 夠|够[gou4]" << false << "old variant of 够 (gòu)";
    QTest::newRow("reference in traditional script")
        << "old variant of 夠|够[gou4]" << true << "old variant of 夠 (gòu)";
    QTest::newRow("classifiers") << "CL:條|条[tiao2],道[dao4]" << false << "量词：条、道";
    QTest::newRow("classifier inside a sense") << "river; CL:條|条[tiao2]" << false << "river; 量词：条";
    QTest::newRow("Taiwan pronunciation") << "Taiwan pr. [fa3]" << false << "Taiwan pronunciation fǎ";
    QTest::newRow("also pronounced") << "also pr. [yao1] for clarity" << false
                                     << "also pronounced yāo for clarity";
    QTest::newRow("word reference") << "see 江山市[Jiang1 shan1 shi4]" << false
                                    << "see 江山市 (Jiāng shān shì)";
    QTest::newRow("plain text unchanged") << "to run (of a gas)" << false << "to run (of a gas)";
    QTest::newRow("pair without a reading, simplified") << "see 條|条" << false << "see 条";
    QTest::newRow("pair without a reading, traditional") << "see 條|条" << true << "see 條";
    QTest::newRow("pair of words") << "cf. 頭髮|头发 hair" << false << "cf. 头发 hair";
    QTest::newRow("bar between letters kept") << "either a|b" << false << "either a|b";
    QTest::newRow("code point") << "same as U+6C2E" << false << "same as 氮";
}

void TestDictBuildTransforms::senseClean() {
    QFETCH(QString, sense);
    QFETCH(bool, traditional);
    QFETCH(QString, expected);
    QCOMPARE(SenseText::clean(sense, traditional), expected);
}

// Explanation::of returns lines joined by \r\n, each a reading and a sense separated by an
// ideographic space; counts gathers tallies across calls.
void TestDictBuildTransforms::explanationOrderAndOwnForm() {
    CedictIndex cedict;
    cedict.addDictionary(QStringLiteral("森 森 [Sen1] /Mori (Japanese surname)/\n"
                                        "森 森 [sen1] /forest/\n"
                                        "群 群 [qun2] /group/CL:個|个[ge4]/\n"
                                        "羣 群 [qun2] /variant of 群[qun2]/\n"
                                        "還 还 [huan2] /to return/\n"
                                        "還 还 [Huan2] /surname Huan/\n"
                                        "還 还 [hai2] /still/\n"));
    cedict.index(3);
    Explanation::Counts counts;
    // Main reading first, proper names after, surnames last.
    QCOMPARE(Explanation::of(cedict, QStringLiteral("森"), QStringLiteral("sēn"), {}, counts),
             QStringLiteral("sēn　forest\r\nSēn　Mori (Japanese surname)"));
    // 还 has hái as the main reading, so still comes first, to return next, and the capitalised
    // surname line Huán last.
    QCOMPARE(Explanation::of(cedict, QStringLiteral("还"), QStringLiteral("hái"), {}, counts),
             QStringLiteral("hái　still\r\nhuán　to return\r\nHuán　surname Huan"));
    // The line that calls 群 a variant of itself describes 羣: filed there, cross-linked here.
    QStringList otherForms;
    // The classifier sense CL:個|个[ge4] becomes a line of its own, 量词：个, in the simplified form.
    QCOMPARE(Explanation::of(cedict, QStringLiteral("群"), QStringLiteral("qún"), {}, counts, &otherForms),
             QStringLiteral("qún　group\r\nqún　量词：个"));
    QCOMPARE(otherForms, QStringList{"羣"});
    QCOMPARE(Explanation::of(cedict, QStringLiteral("羣"), QStringLiteral("qún"), {}, counts),
             QStringLiteral("qún　variant of 群 (qún)"));
    // Markup of the sources is made harmless, Unihan fills in without CC-CEDICT.
    QCOMPARE(Explanation::of(cedict, QStringLiteral("木"), QString(), QStringLiteral("tree; <wood>"), counts),
             QStringLiteral("tree\r\n＜wood＞"));
}

// Semicolons split lines only outside parentheses, nested ones included. A U+ code becomes its
// character, and when that character already stands next to it, on either side, the code is just
// removed: U+4E18 丘 gives 丘.
void TestDictBuildTransforms::unihanDefinitionLines_data() {
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("lines");
    QTest::newRow("split at semicolons") << "tree; wood, lumber; wooden"
                                         << "tree\r\nwood, lumber\r\nwooden";
    QTest::newRow("semicolon inside parentheses (氭)") << "radon (obsolete; 氡 U+6C21 now in use instead)"
                                                       << "radon (obsolete; 氡 now in use instead)";
    QTest::newRow("code beside its character") << "(same as U+4E18 丘) hillock or mound"
                                               << "(same as 丘) hillock or mound";
    QTest::newRow("character before its code")
        << "(J) non-standard form of 第 U+7B2C, sequence, number; grade, degree"
        << "(J) non-standard form of 第, sequence, number\r\ngrade, degree";
    QTest::newRow("code alone") << "variant of U+6C2E"
                                << "variant of 氮";
    QTest::newRow("nested parentheses")
        << "(terrains) of highly strategic; precipitous (hill, etc. (same as 㢈) a house)"
        << "(terrains) of highly strategic\r\nprecipitous (hill, etc. (same as 㢈) a house)";
}

void TestDictBuildTransforms::unihanDefinitionLines() {
    QFETCH(QString, definition);
    QFETCH(QString, lines);
    CedictIndex empty;
    Explanation::Counts counts;
    // With an empty CedictIndex and no reading, the Unihan definition alone makes up the result; 氭
    // is only the character asked for.
    QCOMPARE(Explanation::of(empty, QStringLiteral("氭"), QString(), definition, counts), lines);
}

// A sense is a note only when the whole of it is a pr. marker, with an optional Taiwan or also and
// one or more bracketed readings; any text after the readings makes it an ordinary sense.
void TestDictBuildTransforms::pronunciationNotes_data() {
    QTest::addColumn<QString>("sense");
    QTest::addColumn<bool>("note");
    QTest::newRow("Taiwan") << "Taiwan pr. [ya3]" << true;
    QTest::newRow("also") << "also pr. [yao1]" << true;
    QTest::newRow("bare") << "pr. [xx]" << true;
    QTest::newRow("two readings") << "Taiwan pr. [ya3], [ya4]" << true;
    QTest::newRow("a note inside a sense") << "also pr. [yao1] for clarity" << false;
    QTest::newRow("a meaning") << "second" << false;
}

void TestDictBuildTransforms::pronunciationNotes() {
    QFETCH(QString, sense);
    QFETCH(bool, note);
    QCOMPARE(SenseText::isPronunciationNote(sense), note);
}

// The Taiwan note is folded behind the reading of the first line rather than kept as its own line,
// and the fold is counted.
void TestDictBuildTransforms::pronunciationNoteBesideTheReading() {
    CedictIndex cedict;
    cedict.addDictionary(QStringLiteral("亞 亚 [ya4] /second/next to/Taiwan pr. [ya3]/\n"
                                        "吖 吖 [a1] /Taiwan pr. [ya1]/\n"));
    cedict.index(3);
    Explanation::Counts counts;
    QCOMPARE(Explanation::of(cedict, QStringLiteral("亞"), QStringLiteral("yà"), {}, counts),
             QStringLiteral("yà (Taiwan pronunciation yǎ)　second\r\nyà　next to"));
    // counts accumulates over calls, so it is checked here, before the 吖 call.
    QCOMPARE(counts.pronunciationNotesFolded, 1);
    // An entry with nothing but the note keeps it as its line.
    QCOMPARE(Explanation::of(cedict, QStringLiteral("吖"), QStringLiteral("ā"), {}, counts),
             QStringLiteral("ā　Taiwan pronunciation yā"));
}

// wordGloss joins the senses with "; ", drops the cross-reference to 一向 and rewrites the
// classifier, keeping the rest in order.
void TestDictBuildTransforms::wordGlossKeepsEverySense() {
    CedictIndex::Entry e;
    e.traditional = QStringLiteral("一直");
    e.simplified = QStringLiteral("一直");
    e.reading = QStringLiteral("yi1 zhi2");
    e.senses = QStringList{"straight (in a straight line)", "continuously", "see 一向[yi1 xiang4]",
                           "always; CL:個|个[ge4]"};
    QCOMPARE(Explanation::wordGloss(e, QStringLiteral("直")),
             QStringLiteral("straight (in a straight line); continuously; always; 量词：个"));
}

// Only the first value decides: the rows treat 0078.101 as a virtual position, which is not in the
// dictionary, and an empty value as not in it.
void TestDictBuildTransforms::kangxiInDictionary_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("inDictionary");
    QTest::newRow("real position") << "0606.040" << true;
    QTest::newRow("virtual position") << "0078.101" << false;
    QTest::newRow("first value decides") << "0078.101 0606.040" << false;
    QTest::newRow("none") << "" << false;
}

void TestDictBuildTransforms::kangxiInDictionary() {
    QFETCH(QString, value);
    QFETCH(bool, inDictionary);
    QCOMPARE(UnihanValues::kangxiInDictionary(value), inDictionary);
}

QTEST_GUILESS_MAIN(TestDictBuildTransforms)
#include "tst_dictbuild_transforms.moc"
