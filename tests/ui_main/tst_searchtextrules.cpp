/*
 * Each SearchTextRules function has a _data table of typed text and expected output, and a test
 * that fetches one row and compares the two with QCOMPARE. Characters, code points and radicals
 * yield lists of values; pinyin and components yield a single string.
 */
#include "SearchTextRules.h"

#include <QtTest>

// Each rule that turns what people type into what the dictionary stores, as a table of cases.
class TestSearchTextRules : public QObject {
    Q_OBJECT
private slots:
    void characters_data();
    void characters();
    void codePoints_data();
    void codePoints();
    void pinyin_data();
    void pinyin();
    void radicals_data();
    void radicals();
    void components_data();
    void components();
};

namespace {
// Splits on ASCII spaces and drops empty parts, so no expected value written this way can contain
// a space; words("") would be an empty list.
QStringList words(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

void TestSearchTextRules::characters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one") << "江" << words("江");
    QTest::newRow("several, in the order typed") << "河江" << words("河 江");
    QTest::newRow("blanks and punctuation between") << "江 河，湖、海+" << words("江 河 湖 海");
    QTest::newRow("ideographic space") << "江　河" << words("江 河");
    // Repeats are dropped but the first occurrence keeps its place.
    QTest::newRow("each once") << "江河江" << words("江 河");
    QTest::newRow("a pair of surrogates is one character") << "𠀀江" << words("𠀀 江");
    QTest::newRow("a quote is punctuation") << "江'" << words("江");
    // Once punctuation is removed nothing is left, so the original text is the one value.
    QTest::newRow("only punctuation: kept whole") << "%'" << QStringList{"%'"};
    QTest::newRow("letters are characters too") << "ab" << words("a b");
    QString many;
    // Builds kMaxValues + 10 distinct characters counting up from 0x4E00. All of them are single
    // units, so splitting the first kMaxValues on an empty separator gives one character per
    // value.
    for (int i = 0; i < SearchTextRules::kMaxValues + 10; ++i)
        many += QChar(0x4E00 + i);
    QTest::newRow("at most the cap")
        << many << many.left(SearchTextRules::kMaxValues).split(QString(), Qt::SkipEmptyParts);
}

void TestSearchTextRules::characters() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(SearchTextRules::characters(text), expected);
}

void TestSearchTextRules::codePoints_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("as shown") << "6C5F" << words("6C5F");
    QTest::newRow("lower case") << "6c5f" << words("6C5F");
    QTest::newRow("U+") << "U+6C5F" << words("6C5F");
    QTest::newRow("u+, lower case") << "u+6c5f" << words("6C5F");
    QTest::newRow("0x") << "0x6C5F" << words("6C5F");
    QTest::newRow("0X") << "0X6c5f" << words("6C5F");
    QTest::newRow("leading zeros") << "U+06C5F" << words("6C5F");
    // Padding stops at four digits, so A9 becomes 00A9 while five-digit codes such as 20000 keep
    // their length.
    QTest::newRow("short code padded") << "U+A9" << words("00A9");
    QTest::newRow("beyond the BMP") << "U+20000" << words("20000");
    // Unprefixed digits yield two values: the text read as hexadecimal, and the decimal value
    // converted to hexadecimal. Here 27743 is 6*4096 + 12*256 + 5*16 + 15, that is 6C5F.
    QTest::newRow("decimal digits: hexadecimal first, then decimal") << "27743" << words("27743 6C5F");
    // Both readings give 0009, and it appears once.
    QTest::newRow("digits that read the same both ways") << "9" << words("0009");
    QTest::newRow("prefixed digits are hexadecimal only") << "U+27743" << words("27743");
    // Read either way, 1114112 is past 10FFFF, so the text is kept as typed.
    QTest::newRow("decimal past the last code point") << "1114112" << words("1114112");
    QTest::newRow("hexadecimal past the last code point") << "U+110000" << words("U+110000");
    // The full-width digit is not taken as a digit, so the text is not a code and only its letter
    // is upper-cased.
    QTest::newRow("not a code: letters raised, nothing else") << "４e00" << words("４E00");
    QTest::newRow("a quote stays") << "6C5F'" << words("6C5F'");
}

void TestSearchTextRules::codePoints() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(SearchTextRules::codePoints(text), expected);
}

void TestSearchTextRules::pinyin_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The result is lower case. ü, u: and capital Ü become v, as do yu and ue after l or n, while
    // u stays after other initials and in yu alone.
    QTest::newRow("as stored") << "jiang1"
                               << "jiang1";
    QTest::newRow("capitals") << "JIANG"
                              << "jiang";
    QTest::newRow("mixed case with tone") << "Jiang1"
                                          << "jiang1";
    QTest::newRow("tone marks in capitals") << "JIĀNG"
                                            << "jiāng";
    QTest::newRow("ü") << "nü3"
                       << "nv3";
    QTest::newRow("ü without tone") << "nü"
                                    << "nv";
    QTest::newRow("u:") << "nu:3"
                        << "nv3";
    QTest::newRow("v") << "lv4"
                       << "lv4";
    QTest::newRow("capital Ü") << "LÜ4"
                               << "lv4";
    QTest::newRow("yu after l") << "lyu4"
                                << "lv4";
    QTest::newRow("yu after n") << "nyu3"
                                << "nv3";
    QTest::newRow("ue after l") << "lue4"
                                << "lve4";
    QTest::newRow("ue after n") << "nue4"
                                << "nve4";
    QTest::newRow("ue after j keeps u") << "jue2"
                                        << "jue2";
    QTest::newRow("yu alone keeps u") << "yu2"
                                      << "yu2";
    QTest::newRow("marked ü stays") << "nǚ"
                                    << "nǚ";
    // With a tone mark elsewhere in the syllable the rule runs the other way: v and u: become ü,
    // so the marked vowel sits beside a ü.
    QTest::newRow("v with a tone mark elsewhere") << "lvè"
                                                  << "lüè";
    QTest::newRow("u: with a tone mark") << "lu:è"
                                         << "lüè";
    // The text is a u followed by combining marks, and it must come out as the composed syllable.
    QTest::newRow("decomposed mark") << QString::fromUtf8("nu\xCC\x88\xCC\x8C") << "nǚ";
    QTest::newRow("quote stays") << "jiang'"
                                 << "jiang'";
}

void TestSearchTextRules::pinyin() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SearchTextRules::pinyin(text), expected);
}

void TestSearchTextRules::radicals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("a radical") << "水" << words("水");
    // Each variant form yields itself first, then the full radical or radicals it stands for.
    QTest::newRow("氵") << "氵" << words("氵 水");
    QTest::newRow("radical sign ⺡") << "⺡" << words("⺡ 水");
    QTest::newRow("Kangxi radical sign ⽔") << "⽔" << words("⽔ 水");
    QTest::newRow("扌") << "扌" << words("扌 手");
    QTest::newRow("亻") << "亻" << words("亻 人");
    QTest::newRow("忄") << "忄" << words("忄 心");
    QTest::newRow("讠: itself and 言") << "讠" << words("讠 言");
    QTest::newRow("钅") << "钅" << words("钅 金");
    QTest::newRow("饣") << "饣" << words("饣 食");
    QTest::newRow("纟") << "纟" << words("纟 糸");
    QTest::newRow("艹") << "艹" << words("艹 艸");
    QTest::newRow("辶") << "辶" << words("辶 辵");
    // 阝 stands for two radicals, so it yields three values.
    QTest::newRow("阝: both sides") << "阝" << words("阝 阜 邑");
    QTest::newRow("月 also for 肉") << "月" << words("月 肉");
    // Text that is not a radical is returned whole as the single value.
    QTest::newRow("not a radical") << "江'" << QStringList{"江'"};
}

void TestSearchTextRules::radicals() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(SearchTextRules::radicals(text), expected);
}

// Separators are removed but, unlike in characters, repeats and order are kept, and the result is
// one string rather than a list.
void TestSearchTextRules::components_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as typed") << "木口"
                              << "木口";
    QTest::newRow("blank") << "木 口"
                           << "木口";
    QTest::newRow("ideographic space, comma, plus") << "木　口，一+丨"
                                                    << "木口一丨";
    QTest::newRow("repeats stay") << "木 木"
                                  << "木木";
    QTest::newRow("strokes and radical signs stay") << "㇇⺡"
                                                    << "㇇⺡";
    // When removing separators would leave nothing, the text comes back unchanged.
    QTest::newRow("only separators: kept whole") << " +"
                                                 << " +";
    QTest::newRow("a quote goes") << "木'"
                                  << "木";
}

void TestSearchTextRules::components() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SearchTextRules::components(text), expected);
}

QTEST_MAIN(TestSearchTextRules)
#include "tst_searchtextrules.moc"
