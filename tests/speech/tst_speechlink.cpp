/*
 * Tests SpeechLink, which turns tone-marked readings into HTML play controls and reads them back
 * again. control() and readingsWithControls() build anchors that carry a {{say}} marker and a
 * javascript:void('say …') address. parse() turns such an address back into numbered syllables and
 * rejects anything not of that exact form. firstIn() finds the first single-syllable control on a
 * page, and fill() replaces the marker with class and title attributes. Several rows feed one
 * function's output into another to check that the two agree.
 */
#include "SpeechLink.h"

#include <QtTest>

class TestSpeechLink : public QObject {
    Q_OBJECT
private slots:
    void controlLeadsBackToItsSyllables_data();
    void controlLeadsBackToItsSyllables();
    void parse_data();
    void parse();
    void readingsEachGetTheirControl();
    void firstReadingOfAPage_data();
    void firstReadingOfAPage();
    void fill_data();
    void fill();
};

void TestSpeechLink::controlLeadsBackToItsSyllables_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QStringList>("syllables"); // empty: no control
    QTest::newRow("reading") << QStringLiteral("jiāng") << QStringList{QStringLiteral("jiang1")};
    QTest::newRow("ü") << QStringLiteral("lǜ") << QStringList{QStringLiteral("lv4")};
    QTest::newRow("word") << QStringLiteral("yín háng")
                          << QStringList{QStringLiteral("yin2"), QStringLiteral("hang2")};
    QTest::newRow("ê") << QStringLiteral("ế") << QStringList{QStringLiteral("\u00ea2")};
    QTest::newRow("character") << QStringLiteral("江") << QStringList();
    // Markup and characters get no control at all.
    QTest::newRow("markup") << QStringLiteral("<b>mā</b>") << QStringList();
}

void TestSpeechLink::controlLeadsBackToItsSyllables() {
    QFETCH(QString, marked);
    QFETCH(QStringList, syllables);
    const QString control = SpeechLink::control(marked);
    if (syllables.isEmpty()) {
        QVERIFY(control.isEmpty());
        return;
    }
    QVERIFY(control.startsWith(QStringLiteral("<a{{say}} href=\"")));
    // The href is cut out from between the first two double quotes of the control.
    const int open = control.indexOf(QLatin1Char('"')) + 1;
    const QString href = control.mid(open, control.indexOf(QLatin1Char('"'), open) - open);
    QCOMPARE(SpeechLink::parse(href), syllables);
    // The control's page order is what F5 finds.
    if (syllables.size() == 1)
        QCOMPARE(SpeechLink::firstIn(control), syllables);
}

void TestSpeechLink::parse_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("syllables"); // empty: not a play control
    // Only this exact shape counts as a play control. Surrounding whitespace is trimmed, syllables
    // are separated by single spaces, and each one must be a numbered syllable.
    QTest::newRow("one") << QStringLiteral("javascript:void('say hang2');")
                         << QStringList{QStringLiteral("hang2")};
    QTest::newRow("spaces around") << QStringLiteral(" javascript:void('say hang2'); ")
                                   << QStringList{QStringLiteral("hang2")};
    QTest::newRow("two") << QStringLiteral("javascript:void('say jiang1 shan1');")
                         << QStringList{QStringLiteral("jiang1"), QStringLiteral("shan1")};
    // Any of these makes the address no control: anything after the closing );, an option, a
    // character, a missing tone, a doubled space or no syllable at all.
    QTest::newRow("script after") << QStringLiteral("javascript:void('say ma1');alert(1)") << QStringList();
    QTest::newRow("option") << QStringLiteral("javascript:void('say ma1 -w /tmp/x');") << QStringList();
    QTest::newRow("character") << QStringLiteral("javascript:void('say 妈');") << QStringList();
    QTest::newRow("no tone") << QStringLiteral("javascript:void('say ma');") << QStringList();
    QTest::newRow("two spaces") << QStringLiteral("javascript:void('say ma1  ma2');") << QStringList();
    QTest::newRow("empty") << QStringLiteral("javascript:void('say ');") << QStringList();
    // The page's other javascript links and plain page paths are no controls either.
    QTest::newRow("character link") << QStringLiteral("javascript:gotozi('江');") << QStringList();
    QTest::newRow("zhuyin button") << QStringLiteral("javascript:qingwuZhuyin('hide');") << QStringList();
    QTest::newRow("page") << QStringLiteral("/opt/qingwu/tmp/3.html") << QStringList();
}

void TestSpeechLink::parse() {
    QFETCH(QString, address);
    QFETCH(QStringList, syllables);
    QCOMPARE(SpeechLink::parse(address), syllables);
}

void TestSpeechLink::readingsEachGetTheirControl() {
    // Each reading is followed by its control and then the separator, here an ideographic space,
    // with none after the last. Text that is no reading is HTML-escaped and gets no control.
    const QString html = SpeechLink::readingsWithControls(
        {QStringLiteral("xíng"), QStringLiteral("háng"), QStringLiteral("<x>")}, QStringLiteral("　"));
    QCOMPARE(html, QStringLiteral("xíng<a{{say}} href=\"javascript:void('say xing2');\">&#9654;</a>　"
                                  "háng<a{{say}} href=\"javascript:void('say hang2');\">&#9654;</a>　"
                                  "&lt;x&gt;"));
}

void TestSpeechLink::firstReadingOfAPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("first");
    // These controls come from control() itself, so the rows follow its output.
    const QString xing = SpeechLink::control(QStringLiteral("xíng"));
    const QString hang = SpeechLink::control(QStringLiteral("háng"));
    const QString word = SpeechLink::control(QStringLiteral("yín háng"));
    QTest::newRow("page order") << QStringLiteral("<p>") + hang + xing
                                << QStringList{QStringLiteral("hang2")};
    // A control naming several syllables is passed over; firstIn() returns the first
    // single-syllable one.
    QTest::newRow("a word is no reading") << word + xing << QStringList{QStringLiteral("xing2")};
    QTest::newRow("words alone") << word << QStringList();
    // This hand-written link has no {{say}} marker and names a character, so it is passed over.
    QTest::newRow("a link that is no control")
        << QStringLiteral("<a href=\"javascript:void('say 妈');\">") + hang
        << QStringList{QStringLiteral("hang2")};
    QTest::newRow("none") << QStringLiteral("<body></body>") << QStringList();
}

void TestSpeechLink::firstReadingOfAPage() {
    QFETCH(QString, page);
    QFETCH(QStringList, first);
    QCOMPARE(SpeechLink::firstIn(page), first);
}

void TestSpeechLink::fill_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("attributes");
    // An empty reason gives a playable control. Any other reason greys the control and becomes its
    // title, with quotes and angle brackets escaped.
    QTest::newRow("playable") << QString() << QStringLiteral(" class=\"say\" title=\"朗读\"");
    QTest::newRow("greyed") << QStringLiteral("needs \"espeak-ng\" <here>")
                            << QStringLiteral(" class=\"say off\" aria-disabled=\"true\" "
                                              "title=\"needs &quot;espeak-ng&quot; &lt;here&gt;\"");
}

void TestSpeechLink::fill() {
    QFETCH(QString, reason);
    QFETCH(QString, attributes);
    const QString page = SpeechLink::readingsWithControls({QStringLiteral("xíng"), QStringLiteral("háng")},
                                                          QStringLiteral(" "));
    const QString filled = SpeechLink::fill(page, reason);
    // Every marker is replaced, and each of the two controls gets exactly the expected attributes
    // right after <a.
    QVERIFY(!filled.contains(QStringLiteral("{{say}}")));
    QCOMPARE(filled.count(QStringLiteral("<a") + attributes + QStringLiteral(" href=")), 2);
    // The links themselves are untouched: a greyed control still names its reading.
    QCOMPARE(SpeechLink::firstIn(filled), QStringList{QStringLiteral("xing2")});
}

QTEST_GUILESS_MAIN(TestSpeechLink)
#include "tst_speechlink.moc"
