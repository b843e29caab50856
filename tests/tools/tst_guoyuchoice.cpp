// Which 國語小字典 entries a page shows: a traditional form's text only in the readings the
// simplified character has in the standard, a Taiwan form reached through a variant where the
// listed one is missing, Taiwan readings marked; and which listed traditional forms are real.

#include "GuoyuChoice.h"
#include "GuoyuDictionary.h"
#include "UnihanData.h"

#include <QtTest>

namespace {

// Unihan 15.0's values for these characters, cut to the fields that matter here.
const char kUnihan[] =
    "U+5E72\tkTraditionalVariant\tU+4E7E U+5E72 U+5E79\n"
    "U+4E7E\tkTraditionalVariant\tU+4E7E\nU+4E7E\tkTGH\t2013:2215\nU+4E7E\tkTGHZ2013\t296.130:qián\n"
    "U+590D\tkTraditionalVariant\tU+5FA9 U+8907 U+8986\n"
    "U+8986\tkTraditionalVariant\tU+8986\nU+8986\tkTGH\t2013:3440\nU+8986\tkTGHZ2013\t103.170:fù\n"
    "U+51C0\tkTraditionalVariant\tU+51C8\nU+6DE8\tkSemanticVariant\tU+51C8<kLau,kMatthews\n"
    "U+4F84\tkRSUnicode\t9.6\nU+59EA\tkSemanticVariant\tU+4F84<kMatthews\n"
    "U+53EA\tkTraditionalVariant\tU+53EA U+6220 U+96BB\nU+6220\tkTraditionalVariant\tU+6220\n"
    "U+4E48\tkTraditionalVariant\tU+4E48 U+5E7A "
    "U+9EBC\nU+5E7A\tkTGH\t2013:3507\nU+5E7A\tkTGHZ2013\t426.160:yāo\n"
    "U+51FB\tkTraditionalVariant\tU+64CA\n";

// Entries keyed by id with their zhuyin in non_radical_stroke_count. 乾 has two, ㄍㄢ and ㄑㄧㄢˊ, so
// the choice can keep one and drop the other by reading.
const char kGuoyu[] = R"([
    {"id":"乾","non_radical_stroke_count":"ㄍㄢ","bopomofo":"&&乾ㄍㄢ&&燥ㄗㄠˋ&&"},
    {"id":"乾","non_radical_stroke_count":"ㄑㄧㄢˊ","bopomofo":"&&乾ㄑㄧㄢˊ&&坤ㄎㄨㄣ&&"},
    {"id":"幹","non_radical_stroke_count":"ㄍㄢˋ","bopomofo":"&&幹ㄍㄢˋ&&部ㄅㄨˋ&&"},
    {"id":"干","non_radical_stroke_count":"ㄍㄢ","bopomofo":"&&干ㄍㄢ&&戈ㄍㄜ&&"},
    {"id":"復","non_radical_stroke_count":"ㄈㄨˋ","bopomofo":"&&恢ㄏㄨㄟ&&復ㄈㄨˋ&&"},
    {"id":"覆","non_radical_stroke_count":"ㄈㄨˋ","bopomofo":"&&覆ㄈㄨˋ&&蓋ㄍㄞˋ&&"},
    {"id":"淨","non_radical_stroke_count":"ㄐㄧㄥˋ","bopomofo":"&&乾ㄍㄢ&&淨ㄐㄧㄥˋ&&"},
    {"id":"姪","non_radical_stroke_count":"ㄓˊ","bopomofo":"&&姪ㄓˊ&&子˙ㄗ&&"},
    {"id":"期","non_radical_stroke_count":"ㄑㄧˊ","bopomofo":"&&日ㄖˋ&&期ㄑㄧˊ&&"},
    {"id":"隻","non_radical_stroke_count":"ㄓ","bopomofo":"&&一ㄧ&&隻ㄓ&&"},
    {"id":"幺","non_radical_stroke_count":"ㄧㄠ","bopomofo":"&&幺ㄧㄠ&&"},
    {"id":"麼","non_radical_stroke_count":"˙ㄇㄜ","bopomofo":"&&什ㄕㄜˊ&&麼˙ㄇㄜ&&"},
    {"id":"擊","non_radical_stroke_count":"ㄐㄧˊ","bopomofo":"&&攻ㄍㄨㄥ&&擊ㄐㄧˊ&&"}
])";

// Renders the entries in the order given as character plus zhuyin, a * marking a Taiwan reading,
// separated by spaces, for example 干ㄍㄢ 乾ㄍㄢ 幹ㄍㄢˋ.
QString entriesText(const QVector<GuoyuEntry>& entries) {
    QStringList out;
    for (const GuoyuEntry& e : entries)
        out.append(e.character + e.zhuyin + (e.taiwanReading ? QStringLiteral("*") : QString()));
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestGuoyuChoice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entries_data();
    void entries();
    void traditionalForms_data();
    void traditionalForms();

private:
    UnihanData m_unihan;
    GuoyuDictionary m_guoyu;
};

// Loaded once for all cases; each case builds its own GuoyuChoice over these two sources.
void TestGuoyuChoice::initTestCase() {
    m_unihan.addText(QString::fromUtf8(kUnihan));
    m_guoyu.addJson(QByteArray(kGuoyu), QStringLiteral("sample.json"));
}

void TestGuoyuChoice::entries_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("standard");
    QTest::addColumn<QString>("expected"); // form, zhuyin, * for a Taiwan reading
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("reached");
    // Unihan lists 乾 干 幹 for 干. With the readings gān and gàn, 乾's qián entry is the single one
    // dropped, and the order follows that list.
    QTest::newRow("干: 乾 gān and 幹, not 乾 qián")
        << "干" << QStringList{"gān", "gàn"} << "干ㄍㄢ 乾ㄍㄢ 幹ㄍㄢˋ" << 1 << 0;
    QTest::newRow("复: 復, not 覆, a standard character in fù")
        << "复" << QStringList{"fù"} << "復ㄈㄨˋ" << 1 << 0;
    // The row for 净 names 凈, and 淨 is reached through the semantic variant that names 凈, so
    // reached is 1 and nothing is dropped.
    QTest::newRow("净: 淨 through 凈's variant") << "净" << QStringList{"jìng"} << "淨ㄐㄧㄥˋ" << 0 << 1;
    // No traditional form is listed here, and 姪 is found because its own kSemanticVariant field
    // names 侄.
    QTest::newRow("侄: 姪, whose own field names 侄") << "侄" << QStringList{"zhí"} << "姪ㄓˊ" << 0 << 1;
    // The dictionary gives 期 only as ㄑㄧˊ, outside the standard's qī and jī, so the entry is kept
    // but starred.
    QTest::newRow("期: qí is Taiwan's") << "期" << QStringList{"qī", "jī"} << "期ㄑㄧˊ*" << 0 << 0;
    QTest::newRow("击: 擊 read jí in Taiwan") << "击" << QStringList{"jī"} << "擊ㄐㄧˊ*" << 0 << 0;
    QTest::newRow("只: 隻 only") << "只" << QStringList{"zhī", "zhǐ"} << "隻ㄓ" << 0 << 0;
    // 幺 is dropped, giving dropped 1, while 麼 matches the reading me.
    QTest::newRow("么: 麼, not 幺") << "么" << QStringList{"me"} << "麼˙ㄇㄜ" << 1 << 0;
}

void TestGuoyuChoice::entries() {
    QFETCH(QString, character);
    QFETCH(QStringList, standard);
    QFETCH(int, dropped);
    QFETCH(int, reached);
    const GuoyuChoice choice(m_unihan, m_guoyu);
    GuoyuChoice::Counts counts;
    const QVector<GuoyuEntry> entries =
        choice.entries(character.toUcs4().front(), standard, standard, counts);
    QTEST(entriesText(entries), "expected");
    QCOMPARE(counts.traditionalEntriesDropped, dropped);
    QCOMPARE(counts.reachedThroughVariants, reached);
}

void TestGuoyuChoice::traditionalForms_data() {
    QTest::addColumn<QStringList>("standard");
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("traditional");
    QTest::newRow("干 乾: gān") << QStringList{"gān", "gàn"} << "乾" << true;
    QTest::newRow("只 隻") << QStringList{"zhī", "zhǐ"} << "隻" << true;
    // 戠 appears in the traditional list of 只 but is not taken as a traditional form.
    QTest::newRow("只 戠: a character of simplified text itself")
        << QStringList{"zhī", "zhǐ"} << "戠" << false;
    QTest::newRow("么 幺: read otherwise") << QStringList{"me"} << "幺" << false;
    QTest::newRow("么 麼") << QStringList{"me"} << "麼" << true;
    // 凈 has no entry in the 國語小字典, yet it still counts as a traditional form.
    QTest::newRow("净 凈: not in the 國語小字典, no character of its own")
        << QStringList{"jìng"} << "凈" << true;
}

void TestGuoyuChoice::traditionalForms() {
    QFETCH(QStringList, standard);
    QFETCH(QString, form);
    const GuoyuChoice choice(m_unihan, m_guoyu);
    QTEST(choice.isTraditionalForm(standard, form.toUcs4().front()), "traditional");
}

QTEST_GUILESS_MAIN(TestGuoyuChoice)
#include "tst_guoyuchoice.moc"
