/*
 * Tests the 國語小字典 pieces. Zhuyin::toPinyin is checked on single syllables, and GuoyuText's &&
 * markup is rendered into html with ruby and into plain text. GuoyuDictionary is checked on
 * reading JSON, its counts and its reading order, and GuoyuSection and EntryBody on composing the
 * entry page's section. Most cases are data-driven. vendoredTextIsKeptWhole instead reads the
 * whole file found under QW_GUOYU_DIR and pins its exact counts, so those numbers move with that
 * file.
 */
#include "BuildError.h"
#include "CharRecord.h"
#include "EntryBody.h"
#include "GuoyuDictionary.h"
#include "GuoyuSection.h"
#include "GuoyuText.h"
#include "Zhuyin.h"

#include <QFile>
#include <QtTest>

// The 國語小字典: its zhuyin read as pinyin, its markup rendered without touching its text, and the
// section of the entry page composed from its entries.
class TestGuoyu : public QObject {
    Q_OBJECT
private slots:
    void pinyin_data();
    void pinyin();
    void markup_data();
    void markup();
    void headwordPicture();
    void taiwanReadingMarked();
    void vendoredTextIsKeptWhole();
    void readerSkipsIncompleteEntriesAndRefusesOtherText();
    void readingOrder();
    void section_data();
    void section();
    void bodyPutsChineseBeforeEnglish();
};

void TestGuoyu::pinyin_data() {
    QTest::addColumn<QString>("zhuyin");
    QTest::addColumn<QString>("pinyin");
    // Each row pairs one syllable's zhuyin with its expected pinyin. Tone marks ˊ ˇ ˋ follow the
    // syllable, while the neutral dot ˙ leads it and leaves the pinyin unmarked, as ˙ㄌㄜ giving le
    // shows.
    const char* const rows[][2] = {
        {"ㄐㄧㄤ", "jiāng"},
        {"ㄏㄤˊ", "háng"},
        {"˙ㄌㄜ", "le"},
        {"ㄌㄩˋ", "lǜ"},
        {"ㄋㄩㄝˋ", "nüè"},
        {"ㄐㄩㄝˊ", "jué"},
        {"ㄩㄢˊ", "yuán"},
        {"ㄩㄥˇ", "yǒng"},
        {"ㄒㄩㄥ", "xiōng"},
        {"ㄓ", "zhī"},
        {"ㄙ", "sī"},
        {"ㄦˊ", "ér"},
        {"ㄨㄥ", "wēng"},
        {"ㄏㄨㄥˊ", "hóng"},
        {"ㄧㄡˇ", "yǒu"},
        {"ㄌㄧㄡˊ", "liú"},
        {"ㄨㄟˋ", "wèi"},
        {"ㄍㄨㄟˋ", "guì"},
        {"ㄧ", "yī"},
        {"ㄧㄣ", "yīn"},
        {"ㄅㄥ", "bēng"},
        {"ㄇㄣˊ", "mén"},
        {"ㄕㄨㄛ", "shuō"},
        {"ㄎㄨㄣˋ", "kùn"},
        {"ㄧㄝˇ", "yě"},
        {"ㄚ", "ā"},
        {"ㄅㄨˋ;ㄅㄨˊ", ""},
        {"jiang", ""},
        {"", ""},
    };
    // The zhuyin doubles as the row name, so the last row's name is empty.
    for (const auto& row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void TestGuoyu::pinyin() {
    QFETCH(QString, zhuyin);
    QFETCH(QString, pinyin);
    QCOMPARE(Zhuyin::toPinyin(zhuyin), pinyin);
}

void TestGuoyu::markup_data() {
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    // Each row gives the markup, the html expected and the plain text. The html wraps the text in
    // <p> and puts each annotated character in <ruby> with its zhuyin in <rt>, while the plain
    // text keeps only the characters and the text around them.
    QTest::newRow("sense with ruby")
        << "(1)&&大ㄉㄚˋ&&的˙ㄉㄜ&&河ㄏㄜˊ&&。"
        << "<p>(1)<ruby>大<rt>ㄉㄚˋ</ruby><ruby>的<rt>˙ㄉㄜ</ruby><ruby>河<rt>ㄏㄜˊ</ruby>。</p>"
        << "(1)大的河。";
    // A newline between senses becomes </p>\r\n<p> in the html and a single space in the plain
    // text.
    QTest::newRow("senses on lines of their own")
        << "(1) &&走ㄗㄡˇ&&。\n(2) &&駕ㄐㄧㄚˋ&&"
        << "<p>(1) <ruby>走<rt>ㄗㄡˇ</ruby>。</p>\r\n<p>(2) <ruby>駕<rt>ㄐㄧㄚˋ</ruby></p>"
        << "(1) 走。 (2) 駕";
    QTest::newRow("example quoted as the source has it")
        << "&&如ㄖㄨˊ&&：「&&長ㄔㄤˊ&&江ㄐㄧㄤ&&」"
        << "<p><ruby>如<rt>ㄖㄨˊ</ruby>：「<ruby>長<rt>ㄔㄤˊ</ruby><ruby>江<rt>ㄐㄧㄤ</ruby>」</p>"
        << "如：「長江」";
    // A parenthesised pair of readings is kept whole as the annotation, and the plain text drops
    // it like any other zhuyin.
    QTest::newRow("a character read two ways")
        << "&&不(ㄅㄨˋ;ㄅㄨˊ)&&調ㄊㄧㄠˊ&&"
        << "<p><ruby>不<rt>(ㄅㄨˋ;ㄅㄨˊ)</ruby><ruby>調<rt>ㄊㄧㄠˊ</ruby></p>"
        << "不調";
    // Without pictures supplied, the reference is escaped inside a nopic span and disappears from
    // the plain text.
    QTest::newRow("a character the source draws as a picture")
        << "&&&153142.gif;ㄇㄧˋ&&羅ㄌㄨㄛˊ&&"
        << "<p><ruby><span "
           "class=\"nopic\">&amp;153142.gif;</span><rt>ㄇㄧˋ</ruby><ruby>羅<rt>ㄌㄨㄛˊ</ruby></p>"
        << "羅";
    // Zhuyin that follows a segment's character without starting a new one stays plain text, in
    // the html and in the plain text alike.
    QTest::newRow("zhuyin written in the text stays text") << "&&為ㄨㄟˊ&&ㄋㄚˊㄇㄛˊ。）"
                                                           << "<p><ruby>為<rt>ㄨㄟˊ</ruby>ㄋㄚˊㄇㄛˊ。）</p>"
                                                           << "為ㄋㄚˊㄇㄛˊ。）";
    QTest::newRow("a space before a character") << "&& 圖ㄊㄨˊ&&"
                                                << "<p> <ruby>圖<rt>ㄊㄨˊ</ruby></p>"
                                                << " 圖";
    QTest::newRow("a character outside the basic plane")
        << "&&𥑮ㄍㄨˇ&&石ㄕˊ&&"
        << "<p><ruby>𥑮<rt>ㄍㄨˇ</ruby><ruby>石<rt>ㄕˊ</ruby></p>"
        << "𥑮石";
    // A label such as A> becomes a <br> followed by a sub span in the html, and is dropped from
    // the plain text.
    QTest::newRow("sub-senses labelled, each on a line of its own")
        << "(3) &&躍ㄩㄝˋ&&：A>&&心ㄒㄧㄣ&&。B>&&高ㄍㄠ&&。"
        << "<p>(3) <ruby>躍<rt>ㄩㄝˋ</ruby>：<br><span class=\"sub\">A</span><ruby>心<rt>ㄒㄧㄣ</ruby>。"
           "<br><span class=\"sub\">B</span><ruby>高<rt>ㄍㄠ</ruby>。</p>"
        << "(3) 躍：心。高。";
    QTest::newRow("a reading note in zhuyin stays text, not ruby")
        << "&&讀ㄉㄨˊ&&作ㄗㄨㄛˋ&&（ㄍㄨˇ\u3000ㄐㄧ)。"
        << "<p><ruby>讀<rt>ㄉㄨˊ</ruby><ruby>作<rt>ㄗㄨㄛˋ</ruby>（ㄍㄨˇ\u3000ㄐㄧ)。</p>"
        << "讀作（ㄍㄨˇ\u3000ㄐㄧ)。";
    // < and & are escaped to &lt; and &amp; in the html but stay as they are in the plain text.
    QTest::newRow("markup characters escaped") << "&&<ㄉㄚˋ&&a&b"
                                               << "<p><ruby>&lt;<rt>ㄉㄚˋ</ruby>a&amp;b</p>"
                                               << "<a&b";
}

// A picture the dictionary knows shows its character, on its own page and elsewhere.
void TestGuoyu::headwordPicture() {
    // Both entries use 153142.gif, which opens the text of the entry for 汨; 9.gif appears only in
    // the second entry.
    GuoyuDictionary d;
    d.addJson(
        R"([{"id":"汨","non_radical_stroke_count":"ㄇㄧˋ","bopomofo":"&&&153142.gif;ㄇㄧˋ&&羅ㄌㄨㄛˊ&&"},
                  {"id":"硓","non_radical_stroke_count":"ㄌㄠˇ","bopomofo":"&&硓ㄌㄠˇ&&&153142.gif;ㄇㄧˋ&&&9.gif;ㄕˊ&&"}])",
        QStringLiteral("sample.json"));
    const GuoyuEntry own = d.entries(QStringLiteral("汨")).value(0);
    // Given the entry's pictures, the reference renders as 汨, whereas the markup case without
    // pictures renders the same reference as a nopic span.
    QCOMPARE(GuoyuText::html(own.text, own.pictures),
             QStringLiteral("<p><ruby>汨<rt>ㄇㄧˋ</ruby><ruby>羅<rt>ㄌㄨㄛˊ</ruby></p>"));
    QCOMPARE(GuoyuText::plainText(own.text, own.pictures), QStringLiteral("汨羅"));
    const GuoyuEntry other = d.entries(QStringLiteral("硓")).value(0);
    const QString html = GuoyuText::html(other.text, other.pictures);
    QVERIFY2(html.contains(QStringLiteral("<ruby>汨<rt>ㄇㄧˋ</ruby>")), qPrintable(html));
    // A picture of no headword stays a reference.
    QVERIFY2(html.contains(QStringLiteral("&amp;9.gif;")), qPrintable(html));
}

void TestGuoyu::markup() {
    QFETCH(QString, markup);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(GuoyuText::html(markup), html);
    QCOMPARE(GuoyuText::plainText(markup), plain);
}

// Every entry of the vendored dictionary: the segments hold exactly the source's characters and
// annotations in order, so what the page shows is the text as it stands.
void TestGuoyu::vendoredTextIsKeptWhole() {
    // QW_GUOYU_DIR is a string macro joined to the file name by literal concatenation; the counts
    // below hold only for the file found there.
    const QString path = QStringLiteral(QW_GUOYU_DIR "/") + QString::fromLatin1(GuoyuDictionary::kFile);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    GuoyuDictionary dictionary;
    dictionary.addJson(file.readAll(), path);
    // entryCount counts entries and characterCount counts distinct ids, so the gap is made up of
    // characters with more than one entry.
    QCOMPARE(dictionary.entryCount(), 4721);
    QCOMPARE(dictionary.characterCount(), 4311);
    QCOMPARE(dictionary.skipped(), 0);
    int annotated = 0;
    for (const GuoyuEntry& e : dictionary.allEntries()) {
        QString joined;
        // Joining each segment's text and annotation must give back the source with only the &&
        // separators removed, so parsing neither drops nor reorders a character.
        for (const GuoyuText::Segment& s : GuoyuText::parse(e.text)) {
            joined += s.text + s.annotation;
            // The bool adds as 0 or 1, counting every segment that is not Plain.
            annotated += s.kind != GuoyuText::Segment::Plain;
        }
        QString source = e.text;
        source.remove(QStringLiteral("&&"));
        QCOMPARE(joined, source);
    }
    // Nearly every character of the text carries its zhuyin.
    QVERIFY2(annotated > 200000, qPrintable(QString::number(annotated)));
}

void TestGuoyu::readerSkipsIncompleteEntriesAndRefusesOtherText() {
    GuoyuDictionary d;
    // The entry for 河 has an empty non_radical_stroke_count and is skipped. That leaves 江's two
    // entries, counted on one character, and contains reports 河 as absent.
    d.addJson(R"([{"id":"江","non_radical_stroke_count":"ㄐㄧㄤ","bopomofo":"&&江ㄐㄧㄤ&&"},
                  {"id":"河","non_radical_stroke_count":"","bopomofo":"&&河ㄏㄜˊ&&"},
                  {"id":"江","non_radical_stroke_count":"ㄍㄤ","bopomofo":"&&江ㄍㄤ&&"}])",
              QStringLiteral("sample.json"));
    QCOMPARE(d.entryCount(), 2);
    QCOMPARE(d.characterCount(), 1);
    QCOMPARE(d.skipped(), 1);
    QVERIFY(!d.contains(QStringLiteral("河")));
    try {
        // An object instead of an array must throw a BuildError whose message names the file that
        // was passed in.
        d.addJson("{\"id\": \"江\"}", QStringLiteral("broken.json"));
        QFAIL("an object instead of an array was taken");
    } catch (const BuildError& e) {
        QVERIFY(e.message().contains(QStringLiteral("broken.json")));
    }
}

void TestGuoyu::readingOrder() {
    GuoyuDictionary d;
    // With no reading given, entries keep their source order (ㄏㄤˊ first). Given xíng, the entry
    // whose zhuyin reads as that pinyin comes first and neither entry is dropped.
    d.addJson(R"([{"id":"行","non_radical_stroke_count":"ㄏㄤˊ","bopomofo":"&&行ㄏㄤˊ&&列ㄌㄧㄝˋ&&"},
                  {"id":"行","non_radical_stroke_count":"ㄒㄧㄥˊ","bopomofo":"&&走ㄗㄡˇ&&"}])",
              QStringLiteral("sample.json"));
    const QVector<GuoyuEntry> mainFirst = d.entries(QStringLiteral("行"), QStringLiteral("xíng"));
    QCOMPARE(mainFirst.size(), 2);
    QCOMPARE(mainFirst[0].zhuyin, QStringLiteral("ㄒㄧㄥˊ"));
    QCOMPARE(d.entries(QStringLiteral("行"))[0].zhuyin, QStringLiteral("ㄏㄤˊ"));
}

void TestGuoyu::section_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("forms"); // the character of each entry
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Pieces every section holds: the heading, the div with its {{zhuyin}} placeholder, the pinyin
    // switch, the reading heading with its say link, the source note and the ruby from the text.
    const QStringList always{
        "<h2>释义 (國語小字典)</h2>",
        "<div class=\"guoyu{{zhuyin}}\">",
        "href=\"javascript:qingwuZhuyin('pinyin');\"",
        "<h3 class=\"reading\">ㄇㄣˊ <i>mén</i><a{{say}} "
        "href=\"javascript:void('say men2');\">&#9654;</a></h3>",
        "中華民國教育部（Ministry of Education, R.O.C.）。《國語小字典》（版本編號：2019_20241223）"
        "網址：http://dict.mini.moe.edu.tw",
        "<ruby>門<rt>ㄇㄣˊ</ruby>"};
    // For 門 itself no 繁体字 note may appear; reached from 门, a form paragraph names both characters.
    QTest::newRow("own entry") << "門" << QStringList{"門"} << always << QStringList{"繁体字"};
    QTest::newRow("through the traditional form")
        << "门" << QStringList{"門"}
        << always + QStringList{"<p class=\"form\">以下释文属繁体字「門」（门 → 門）</p>"} << QStringList{};
}

void TestGuoyu::section() {
    QFETCH(QString, character);
    QFETCH(QStringList, forms);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QVector<GuoyuEntry> entries;
    // Every entry gets the same zhuyin and text and differs only in its character.
    for (const QString& form : forms)
        entries.append({form, QStringLiteral("ㄇㄣˊ"), QStringLiteral("(1) &&大ㄉㄚˋ&&門ㄇㄣˊ&&。")});
    const QString html = GuoyuSection::html(character, entries);
    for (const QString& piece : present)
        QVERIFY2(html.contains(piece), qPrintable(piece));
    for (const QString& piece : absent)
        QVERIFY2(!html.contains(piece), qPrintable(piece));
    // No entries give an empty string, so a character without entries gets no section at all.
    QCOMPARE(GuoyuSection::html(character, {}), QString());
}

// A reading the mainland standard does not give the character is marked beside its heading.
void TestGuoyu::taiwanReadingMarked() {
    // Only qi carries taiwanReading, so only its heading gains the 台湾读音 span; ji's heading must
    // end right after its link.
    GuoyuEntry qi{QStringLiteral("期"), QStringLiteral("ㄑㄧˊ"), QStringLiteral("&&日ㄖˋ&&期ㄑㄧˊ&&")};
    qi.taiwanReading = true;
    const GuoyuEntry ji{QStringLiteral("期"), QStringLiteral("ㄐㄧ"),
                        QStringLiteral("&&期ㄐㄧ&&年ㄋㄧㄢˊ&&")};
    const QString html = GuoyuSection::html(QStringLiteral("期"), {ji, qi});
    QVERIFY2(
        html.contains(QStringLiteral(
            "<h3 class=\"reading\">ㄑㄧˊ <i>qí</i><a{{say}} href=\"javascript:void('say qi2');\">&#9654;</a> "
            "<span class=\"tw\">台湾读音</span></h3>")),
        qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<h3 class=\"reading\">ㄐㄧ <i>jī</i><a{{say}} "
                                         "href=\"javascript:void('say ji1');\">&#9654;</a></h3>")));
}

void TestGuoyu::bodyPutsChineseBeforeEnglish() {
    // With one guoyu entry, the composed body must put the 國語小字典 heading after some earlier
    // content and before 英文释义, and must carry GuoyuSection::pageScript.
    CharRecord r;
    r.zi = QStringLiteral("江");
    r.ucode = QStringLiteral("6C5F");
    r.jb = QStringLiteral("jiāng　river");
    r.guoyu = {{QStringLiteral("江"), QStringLiteral("ㄐㄧㄤ"),
                QStringLiteral("(1)&&大ㄉㄚˋ&&的˙ㄉㄜ&&河ㄏㄜˊ&&流ㄌㄧㄡˊ&&。")}};
    const QString body = EntryBody::compose(r);
    const int chinese = body.indexOf(QStringLiteral("<h2>释义 (國語小字典)</h2>"));
    const int english = body.indexOf(QStringLiteral("<h2>英文释义</h2>"));
    QVERIFY(chinese > 0);
    QVERIFY(english > chinese);
    QVERIFY(body.contains(QStringLiteral("<ruby>流<rt>ㄌㄧㄡˊ</ruby>")));
    QVERIFY(body.contains(GuoyuSection::pageScript()));
    // Without an entry: no section and no script.
    r.guoyu.clear();
    // Clearing guoyu must remove both the section and any reference to guoyu.js.
    const QString english2 = EntryBody::compose(r);
    QVERIFY(!english2.contains(QStringLiteral("國語小字典")));
    QVERIFY(!english2.contains(QStringLiteral("guoyu.js")));
}

QTEST_GUILESS_MAIN(TestGuoyu)
#include "tst_guoyu.moc"
