/*
 * Data-driven tests of NumberedPinyin, with each _data slot filling rows that the matching slot
 * runs once through QFETCH. syllable() must turn one tone-marked syllable into lowercase letters
 * plus a tone digit, with ü written v and no mark giving 5, or give an empty string. syllables()
 * must split a whole reading into such syllables, or give nothing when any piece fails.
 * isNumberedSyllable() must accept exactly one syllable already in that numbered form.
 */
#include "NumberedPinyin.h"

#include <QtTest>

class TestNumberedPinyin : public QObject {
    Q_OBJECT
private slots:
    void syllable_data();
    void syllable();
    void reading_data();
    void reading();
    void numberedForm_data();
    void numberedForm();
};

void TestNumberedPinyin::syllable_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("numbered"); // empty: not a syllable
    QTest::newRow("first tone") << QStringLiteral("jiāng") << QStringLiteral("jiang1");
    QTest::newRow("second tone") << QStringLiteral("xíng") << QStringLiteral("xing2");
    QTest::newRow("third tone") << QStringLiteral("mǎ") << QStringLiteral("ma3");
    QTest::newRow("fourth tone") << QStringLiteral("jiàng") << QStringLiteral("jiang4");
    QTest::newRow("neutral tone") << QStringLiteral("le") << QStringLiteral("le5");
    // ü is written v in the numbered form, with or without a tone.
    QTest::newRow("ü with a tone") << QStringLiteral("lǜ") << QStringLiteral("lv4");
    QTest::newRow("ü, neutral") << QStringLiteral("lü") << QStringLiteral("lv5");
    QTest::newRow("üe") << QStringLiteral("nüè") << QStringLiteral("nve4");
    // u followed by a combining diaeresis and a combining grave must come out the same as the
    // precomposed ǜ.
    QTest::newRow("decomposed marks") << QStringLiteral("lu\u0308\u0300") << QStringLiteral("lv4");
    // Capitals are lowered.
    QTest::newRow("capital of a name") << QStringLiteral("Lǚ") << QStringLiteral("lv3");
    // Here ê carries a combining macron. The result keeps ê as the single character U+00EA.
    QTest::newRow("ê with a tone") << QStringLiteral("ê̄") << QStringLiteral("\u00ea1");
    QTest::newRow("ê, precomposed with tone") << QStringLiteral("\u1ebf") << QStringLiteral("\u00ea2");
    // Syllables without a vowel letter (ng, m, hm, r) are accepted, unlike the lone K below.
    QTest::newRow("syllabic ng") << QStringLiteral("ňg") << QStringLiteral("ng3");
    QTest::newRow("syllabic m") << QStringLiteral("ḿ") << QStringLiteral("m2");
    QTest::newRow("hm") << QStringLiteral("hm") << QStringLiteral("hm5");
    QTest::newRow("erhua r") << QStringLiteral("r") << QStringLiteral("r5");
    // Surrounding spaces are trimmed.
    QTest::newRow("spaces around") << QStringLiteral(" hǎo ") << QStringLiteral("hao3");
    QTest::newRow("character") << QStringLiteral("妈") << QString();
    QTest::newRow("letter without vowel") << QStringLiteral("K") << QString();
    // Each of these rows must give an empty result: more than one tone mark, a digit already
    // present, a diaeresis on a letter other than u, punctuation, script-shaped text, and a run of
    // letters that forms no single syllable.
    QTest::newRow("two tones") << QStringLiteral("mǎà") << QString();
    QTest::newRow("digit") << QStringLiteral("ma1") << QString();
    QTest::newRow("diaeresis on a") << QStringLiteral("ä") << QString();
    QTest::newRow("quote") << QStringLiteral("ma'") << QString();
    QTest::newRow("script") << QStringLiteral("a');x('") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("too long") << QStringLiteral("zhuanga") << QString();
}

void TestNumberedPinyin::syllable() {
    QFETCH(QString, marked);
    QFETCH(QString, numbered);
    QCOMPARE(NumberedPinyin::syllable(marked), numbered);
}

void TestNumberedPinyin::reading_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QStringList>("numbered");
    QTest::newRow("one") << QStringLiteral("jiāng") << QStringList{QStringLiteral("jiang1")};
    QTest::newRow("word") << QStringLiteral("yín háng")
                          << QStringList{QStringLiteral("yin2"), QStringLiteral("hang2")};
    // Apostrophes and the middle dot of a name separate syllables just as spaces do, and the
    // result is lowercase.
    QTest::newRow("apostrophe") << QStringLiteral("Xī'ān")
                                << QStringList{QStringLiteral("xi1"), QStringLiteral("an1")};
    QTest::newRow("middle dot of a name") << QStringLiteral("Mǎ kè · Tǔ wēn")
                                          << QStringList{QStringLiteral("ma3"), QStringLiteral("ke4"),
                                                         QStringLiteral("tu3"), QStringLiteral("wen1")};
    QTest::newRow("erhua") << QStringLiteral("nǎ r")
                           << QStringList{QStringLiteral("na3"), QStringLiteral("r5")};
    // A single piece that is no syllable, whether a bare letter or a character, empties the whole
    // list rather than only dropping that piece.
    QTest::newRow("letters in a word") << QStringLiteral("kǎ lā O K") << QStringList();
    QTest::newRow("a character among them") << QStringLiteral("mā 妈") << QStringList();
    // Blank text gives no syllables.
    QTest::newRow("blank") << QStringLiteral("  ") << QStringList();
}

void TestNumberedPinyin::reading() {
    QFETCH(QString, marked);
    QFETCH(QStringList, numbered);
    QCOMPARE(NumberedPinyin::syllables(marked), numbered);
}

void TestNumberedPinyin::numberedForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Accepted text is lowercase letters ending in one digit from 1 to 5, with ü written v and ê
    // kept as it is.
    QTest::newRow("syllable") << QStringLiteral("jiang1") << true;
    QTest::newRow("neutral") << QStringLiteral("le5") << true;
    QTest::newRow("ü as v") << QStringLiteral("lv4") << true;
    QTest::newRow("ê") << QStringLiteral("\u00ea2") << true;
    QTest::newRow("ng") << QStringLiteral("ng2") << true;
    QTest::newRow("tone 6") << QStringLiteral("ma6") << false;
    QTest::newRow("no tone") << QStringLiteral("ma") << false;
    QTest::newRow("capital") << QStringLiteral("Ma1") << false;
    QTest::newRow("no vowel") << QStringLiteral("k1") << false;
    // A leading hyphen, shaped like a command-line option, is refused, as are a capital, a
    // character and two syllables in one string.
    QTest::newRow("option") << QStringLiteral("-w1") << false;
    QTest::newRow("character") << QStringLiteral("妈1") << false;
    QTest::newRow("two") << QStringLiteral("ma1 ma2") << false;
}

void TestNumberedPinyin::numberedForm() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(NumberedPinyin::isNumberedSyllable(text), accepted);
}

// Runs with a QCoreApplication. The moc include below is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestNumberedPinyin)
#include "tst_numberedpinyin.moc"
