// The reader rules of the component build, each on a few sample lines of ids.txt and
// cjk-decomp, with the two small tables they read.

#include "BuildError.h"
#include "BuildReport.h"
#include "ComponentRules.h"
#include "Decomposition.h"
#include "IdsTable.h"
#include "PartCorrections.h"
#include "RadicalEquivalents.h"
#include "ReaderCharacters.h"

#include <QFile>
#include <QtTest>

namespace {

// Lines as ids.txt has them: atoms named by themselves, overlaps, a circled-number
// placeholder, several sequences of one character.
const char kIds[] =
    "U+65E5\t日\t日\nU+76EE\t目\t目\nU+53E3\t口\t口\nU+6728\t木\t木\nU+5927\t大\t大\n"
    "U+5F13\t弓\t弓\nU+7530\t田\t田\nU+7532\t甲\t甲\nU+571F\t土\t⿱十一\nU+738B\t王\t⿱一土\n"
    "U+679C\t果\t⿻日木\nU+5937\t夷\t⿻大弓\nU+91D1\t金\t⿱人⿻王丷\n"
    "U+6771\t東\t東\nU+675F\t束\t束\nU+8D56\t赖\t⿰束负\nU+592E\t央\t央\n"
    "U+66F2\t曲\t曲\nU+5178\t典\t⿱⑥八\nU+7898\t碘\t⿰石典\n"
    "U+76F4\t直\t⿱十⿴且一[GT]\t⿱十⿺𠃊目[JK]\nU+5305\t包\t⿹勹己[J]\t⿹勹巳[GTKV]\n"
    "U+91CC\t里\t⿱⿻甲一一\t⿻甲二\nU+91CF\t量\t⿱日⿱一里\n"
    "U+6208\t戈\t⿻弋丿\nU+6211\t我\t我\nU+8C37\t谷\t谷\nU+51FA\t出\t出\n"
    "U+7F8E\t美\t⿱𦍌大\nU+6797\t林\t⿰木木\nU+68EE\t森\t⿱木林\n"
    "U+6B20\t欠\t欠\nU+5185\t内\t⿻冂人\nU+3563\t㕣\t⿱八口\n"
    "U+94C5\t铅\t⿰钅⿱𠘧口\t⿰钅㕣[X]\nU+25DEB\t𥷫\t⿱𫩏一\nU+2BA4F\t𫩏\t⿴囗丨\n";

// cjk-decomp lines as key:type(operands) for characters that ids.txt leaves whole or fills with a
// circled-number placeholder, so the rules have the other source's split to draw on; 谷 names the
// numbered intermediate 10001, for which no line is given.
const char kDecomp[] = "東:w(木,日)\n束:w(木,口)\n日:w(口,一)\n目:w(口,二)\n田:lock(囗,十)\n"
                       "甲:d/o(田,丨)\n央:wt(大,冂)\n典:d(曲,八)\n里:d/m(田,土)\n我:a/m(手,戈)\n"
                       "出:rd(山)\n谷:d(八,10001)\n欠:d(⺈,人)\n内:d/o(人,冂)\n";

// Correction lines hold a character, a sign and one part, then two spaces, '#' and a reason;
// badTableLines shows each piece is required, and lines starting with '#' are skipped.
const char kCorrections[] =
    "# sample\n戈 -弋  # 戈 is one shape\n里 -甲  # 田 over 土\n谷 +口  # 口 at the foot\n"
    "𫩏 -囗  # no enclosure\n";

// Characters registered as reader characters at three strokes each; registration alone does not
// make one whole, since wholeCharacters expects isWhole to be false for 囗 at three strokes.
QStringList wholeCharacters() {
    return {"日", "目", "口", "木", "大", "弓", "田", "甲", "土", "王", "東", "束", "负", "曲", "典",
            "石", "且", "目", "己", "巳", "里", "弋", "戈", "手", "山", "羊", "林", "囗", "㕣", "𫩏"};
}

// Builds the five inputs from the sample tables for each test row. rules() passes the addresses of
// readers and corrections, so every test keeps the Fixture alive for as long as it uses the rules
// it returned.
struct Fixture {
    IdsTable ids;
    Decomposition decomposition;
    RadicalEquivalents equivalents;
    ReaderCharacters readers;
    PartCorrections corrections;

    Fixture() {
        ids.addText(QString::fromUtf8(kIds));
        decomposition.addText(QString::fromUtf8(kDecomp));
        // Maps the shape 𦍌 to 羊; the second argument is the source name that errors from this
        // table begin with, as badTableLines checks.
        equivalents.addShapeForms(QStringLiteral("𦍌 羊  # 羊 on top\n"), QStringLiteral("sample"));
        for (const QString& c : wholeCharacters())
            readers.add(c, 3);
        corrections.addText(QString::fromUtf8(kCorrections), QStringLiteral("sample"));
    }
    ComponentRules rules() const {
        ComponentRules r(ids, decomposition, equivalents);
        r.setReaderCharacters(&readers);
        r.setCorrections(&corrections);
        return r;
    }
};

} // namespace

class TestComponentRules : public QObject {
    Q_OBJECT
private slots:
    void readerRules_data();
    void readerRules();
    void ruleCounts_data();
    void ruleCounts();
    void wholeCharacters_data();
    void wholeCharacters();
    void badTableLines_data();
    void badTableLines();
    void shippedTablesRead();
};

// Each row names a character, a component and how often of(character) should list it;
// components.value gives 0 for an absent key, so a count of 0 asserts the part is left out.
void TestComponentRules::readerRules_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("component");
    QTest::addColumn<int>("count");
    // 1. Overlaps.
    QTest::newRow("overlap: whole operands kept") << "果"
                                                  << "日" << 1;
    QTest::newRow("overlap: both operands") << "果"
                                            << "木" << 1;
    QTest::newRow("overlap: 大弓 finds 夷") << "夷"
                                            << "弓" << 1;
    // 金 reads ⿱人⿻王丷: the overlap keeps 王, whose own sequence ⿱一土 then brings 土, while the
    // two-stroke 丷 stays out.
    QTest::newRow("overlap: two-stroke shape stays dropped") << "金"
                                                             << "丷" << 0;
    QTest::newRow("overlap: the kept operand brings its parts") << "金"
                                                                << "土" << 1;
    // 2. Atoms in one source, split in the other.
    QTest::newRow("atom: centred overlay of whole characters") << "東"
                                                               << "日" << 1;
    QTest::newRow("atom: 木口 finds 束") << "束"
                                         << "口" << 1;
    QTest::newRow("atom: a frame with strokes inside stays whole") << "日"
                                                                   << "口" << 0;
    QTest::newRow("atom: 目 holds no 口") << "目"
                                          << "口" << 0;
    QTest::newRow("atom: a lock is never taken") << "田"
                                                 << "囗" << 0;
    QTest::newRow("atom: an overlapping form is never taken") << "甲"
                                                              << "田" << 0;
    QTest::newRow("atom: an off-centre overlay is never taken") << "央"
                                                                << "大" << 0;
    // cjk-decomp gives 出 as rd(山), and the count 2 comes through unchanged.
    QTest::newRow("atom: a plain repeat keeps its count") << "出"
                                                          << "山" << 2;
    QTest::newRow("placeholder: the other source names it") << "典"
                                                            << "曲" << 1;
    QTest::newRow("placeholder: the named part stays") << "典"
                                                       << "八" << 1;
    // Per the row name, ids.txt names only 甲 and strokes for 里, so cjk-decomp's d/m(田,土) supplies
    // 田 and 土; the correction 里 -甲 then removes the 甲 that ids.txt gives.
    QTest::newRow("only strokes named: the other source stands in") << "里"
                                                                    << "田" << 1;
    // 3. All sequences.
    QTest::newRow("sequences: another reading adds 目") << "直"
                                                        << "目" << 1;
    QTest::newRow("sequences: the chosen parts stay") << "直"
                                                      << "且" << 1;
    // Unlike 直, where the [JK] sequence adds 目, 包's [J] sequence ⿹勹己 leaves 己 out.
    QTest::newRow("sequences: another region's glyph adds nothing") << "包"
                                                                    << "己" << 0;
    // 4. Shape forms.
    QTest::newRow("shape form: 羊 finds 美") << "美"
                                             << "羊" << 1;
    QTest::newRow("shape form: the form itself kept") << "美"
                                                      << "𦍌" << 1;
    // 5. Corrections.
    QTest::newRow("correction: a part taken away") << "戈"
                                                   << "弋" << 0;
    QTest::newRow("correction: taken away from what the other source adds") << "里"
                                                                            << "甲" << 0;
    QTest::newRow("correction: the rest of the split stays") << "里"
                                                             << "土" << 1;
    QTest::newRow("correction: a part given") << "谷"
                                              << "口" << 1;
    // 6. Inherited through the new splits.
    QTest::newRow("inherited: 赖 gets 木 through 束") << "赖"
                                                      << "木" << 1;
    // 碘 is ⿰石典, and 典's placeholder ⑥ is filled from cjk-decomp's d(曲,八), so 曲 reaches 碘 one level
    // up; 量 gets 田 the same way through 里.
    QTest::newRow("inherited: through a filled placeholder") << "碘"
                                                             << "曲" << 1;
    QTest::newRow("inherited: through a split and a correction") << "量"
                                                                 << "田" << 1;
    QTest::newRow("inherited: a correction holds for what is built on it") << "我"
                                                                           << "弋" << 0;
    QTest::newRow("inherited: the corrected part itself stays") << "我"
                                                                << "戈" << 1;
    // Two-stroke characters a reader types, where the other source's split names them whole.
    QTest::newRow("two strokes: 欠 holds 人") << "欠"
                                              << "人" << 1;
    // 内 is an overlap in ids.txt (⿻冂人), and its cjk-decomp split d/o(人,冂) does not bring 人 in,
    // while 欠's d(⺈,人) does.
    QTest::newRow("two strokes: not from an overlap") << "内"
                                                      << "人" << 0;
    // Counts stay true.
    QTest::newRow("counts: 森 holds 木 three times") << "森"
                                                     << "木" << 3;
    // 铅's first sequence has 口 once and its [X] sequence adds 㕣, itself ⿱八口; the expected counts
    // keep 口 at 1 and list 㕣 once.
    QTest::newRow("counts: another sequence's part adds no second 口") << "铅"
                                                                       << "口" << 1;
    QTest::newRow("counts: another sequence's part is listed") << "铅"
                                                               << "㕣" << 1;
    // 𥷫 is ⿱𫩏一 and 𫩏 is ⿴囗丨; the correction 𫩏 -囗 removes 囗, and the removal holds in 𥷫 as well.
    QTest::newRow("the box of 𫩏 is no enclosure") << "𥷫"
                                                     << "囗" << 0;
}

void TestComponentRules::readerRules() {
    QFETCH(QString, character);
    QFETCH(QString, component);
    QFETCH(int, count);
    // A fresh Fixture per row keeps rows independent of one another.
    const Fixture f;
    QCOMPARE(f.rules().of(character).components.value(component), count);
}

// Each row lists the BuildReport counters that should read 1 after counting one character; every
// counter not listed must read 0.
void TestComponentRules::ruleCounts_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("rules");
    QTest::newRow("overlap") << "果" << QStringList{"overlaps"};
    QTest::newRow("other source") << "東" << QStringList{"splits"};
    QTest::newRow("other sequence") << "直" << QStringList{"sequences"};
    QTest::newRow("shape form") << "美" << QStringList{"shapes"};
    // cjk-decomp's 八, a two-stroke character standing whole, and the table's 口.
    QTest::newRow("correction") << "谷" << QStringList{"splits", "corrections"};
    QTest::newRow("through a part only") << "赖" << QStringList{"inherited"};
    QTest::newRow("unchanged") << "森" << QStringList{};
}

void TestComponentRules::ruleCounts() {
    QFETCH(QString, character);
    QFETCH(QStringList, rules);
    const Fixture f;
    const ComponentRules componentRules = f.rules();
    BuildReport report;
    // Counts the change from previousRound(character) to of(character) into a fresh report; every
    // row expects commonCharacters to be 1 afterwards.
    report.countReaderRules(componentRules.of(character), componentRules.previousRound(character), 1);
    const QMap<QString, int> counted = {
        {"overlaps", report.overlapsKept},          {"splits", report.decompositionSplits},
        {"sequences", report.otherSequencesJoined}, {"shapes", report.shapeFormsAdded},
        {"corrections", report.partsCorrected},     {"inherited", report.changedThroughParts}};
    // For the 谷 row, decompositionSplits and partsCorrected must be 1 and the other four counters
    // 0.
    for (auto it = counted.constBegin(); it != counted.constEnd(); ++it)
        QCOMPARE(it.value(), rules.contains(it.key()) ? 1 : 0);
    // componentsChanged is 1 for any row that names a rule and 0 for 森, whose components no rule
    // changes.
    QCOMPARE(report.componentsChanged, rules.isEmpty() ? 0 : 1);
    QCOMPARE(report.commonCharacters, 1);
}

// Per the rows, a three-stroke ideograph, one from Extension B included, is whole, while two
// strokes, an unknown count of 0, a radical form, a stroke character and the enclosure 囗 are not,
// whatever their counts.
void TestComponentRules::wholeCharacters_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<bool>("whole");
    QTest::newRow("three strokes") << "口" << 3 << true;
    QTest::newRow("two strokes") << "十" << 2 << false;
    QTest::newRow("stroke count unknown") << "𠂉" << 0 << false;
    QTest::newRow("Extension B") << "𦍌" << 6 << true;
    QTest::newRow("radical form") << "⺙" << 4 << false;
    QTest::newRow("stroke") << "㇒" << 1 << false;
    QTest::newRow("the enclosure") << "囗" << 3 << false;
}

void TestComponentRules::wholeCharacters() {
    QFETCH(QString, character);
    QFETCH(int, strokes);
    QFETCH(bool, whole);
    // Each row uses a ReaderCharacters holding only that one character.
    ReaderCharacters readers;
    readers.add(character, strokes);
    QCOMPARE(readers.isWhole(character), whole);
}

// Each line breaks one rule of the correction table: a missing or empty reason, no part, a part
// without + or -, two characters in one part, or the character naming itself.
void TestComponentRules::badTableLines_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("no comment") << "戈 -弋";
    QTest::newRow("empty comment") << "戈 -弋  #  ";
    QTest::newRow("no correction") << "戈  # why";
    QTest::newRow("neither + nor -") << "戈 弋  # why";
    QTest::newRow("two characters in one correction") << "戈 -弋丿  # why";
    QTest::newRow("the character itself") << "戈 -戈  # why";
}

void TestComponentRules::badTableLines() {
    QFETCH(QString, line);
    PartCorrections corrections;
    bool thrown = false;
    try {
        corrections.addText(QStringLiteral("# fine\n\n") + line, QStringLiteral("table.txt"));
    } catch (const BuildError& e) {
        thrown = true;
        QVERIFY2(e.message().startsWith(QStringLiteral("table.txt, line 3: ")), qPrintable(e.message()));
    }
    QVERIFY(thrown);

    // The shape-form table is held to the same: one shape, one character, a comment.
    RadicalEquivalents equivalents;
    QVERIFY_THROWS_EXCEPTION(BuildError,
                             equivalents.addShapeForms(QStringLiteral("𦍌 羊"), QStringLiteral("t")));
}

void TestComponentRules::shippedTablesRead() {
    // The tables the build reads are kept short and readable: every line parses and says why.
    for (const char* name : {"part-corrections.txt", "shape-forms.txt"}) {
        // QW_READER_TABLES_DIR expands to a string literal joined to "/" at compile time; a file
        // that cannot be opened fails the test with its name.
        QFile file(QStringLiteral(QW_READER_TABLES_DIR "/") + QString::fromLatin1(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        const QString text = QString::fromUtf8(file.readAll());
        PartCorrections corrections;
        RadicalEquivalents equivalents;
        // Each file goes through the parser that badTableLines shows throwing on bad lines; beyond
        // that, the shape forms must map 𦍌 to 羊, and the corrections must hold between 1 and 60
        // lines and remove only 弋 from 戈.
        if (QLatin1String(name) == QLatin1String("shape-forms.txt")) {
            equivalents.addShapeForms(text, QString::fromLatin1(name));
            QCOMPARE(equivalents.ideograph(QStringLiteral("𦍌")), QStringLiteral("羊"));
        } else {
            corrections.addText(text, QString::fromLatin1(name));
            QVERIFY(corrections.lineCount() > 0 && corrections.lineCount() <= 60);
            QCOMPARE(corrections.removed(QStringLiteral("戈")), QStringList{QStringLiteral("弋")});
        }
    }
}

QTEST_GUILESS_MAIN(TestComponentRules)
#include "tst_componentrules.moc"
