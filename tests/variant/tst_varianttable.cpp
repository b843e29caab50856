// The variant table from Unihan's variant fields: which characters get a row, how relations go
// both ways, and that every row and every link leads to a page the add-on serves.
#include "Connection.h"
#include "Query.h"
#include "RadicalTable.h"
#include "StatementExecutor.h"
#include "UnihanData.h"
#include "VariantLookup.h"
#include "VariantSite.h"
#include "VariantTable.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each line holds a code point, a field and a value, separated by tabs. kRSUnicode gives
// radical.strokes, and 169' with its apostrophe must still count as radical 169. The kMatthews tag
// after "<" must be stripped from the variant it follows.
const char kUnihan[] = "U+9580\tkRSUnicode\t169.0\n"
                       "U+9580\tkSimplifiedVariant\tU+95E8\n"
                       "U+95E8\tkRSUnicode\t169'.0\n"
                       "U+53F0\tkRSUnicode\t30.2\n"
                       // Itself, two indexed forms and one that is not indexed.
                       "U+53F0\tkTraditionalVariant\tU+53F0 U+6AAF U+98B1 U+2F8A6\n"
                       "U+6AAF\tkRSUnicode\t75.14\n"
                       "U+98B1\tkRSUnicode\t182.5\n"
                       "U+4E00\tkRSUnicode\t1.0\n"
                       "U+5C6E\tkRSUnicode\t46.3\n"
                       "U+5C6E\tkSemanticVariant\tU+5C7A<kMatthews\n"
                       "U+5C7A\tkRSUnicode\t46.3\n"
                       "U+5C7A\tkZVariant\tU+5C6E\n"
                       "U+20021\tkRSUnicode\t1.3\n"
                       "U+20021\tkSpecializedSemanticVariant\tU+4E00\n";
// Each line holds a radical number and two code points, separated by semicolons; 169' has a line
// of its own.
const char kRadicals[] = "1; 2F00; 4E00\n30; 2F1D; 53E3\n46; 2F2D; 5C71\n75; 2F4A; 6728\n169; 2FA8; 9580\n"
                         "169'; 2EA8; 95E8\n182; 2FB5; 98A8\n";

// Only indexed characters get rows or link targets, so U+2F8A6, named by 台 but absent here, drops
// out.
QVector<VariantEntry> build() {
    UnihanData unihan;
    unihan.addText(QString::fromUtf8(kUnihan));
    RadicalTable radicals;
    radicals.addText(QString::fromUtf8(kRadicals));
    const std::vector<char32_t> indexed = {0x4E00, 0x53F0, 0x5C6E, 0x5C7A, 0x6AAF,
                                           0x9580, 0x95E8, 0x98B1, 0x20021};
    return VariantTable::build(unihan, radicals, indexed);
}

// The pointer points into entries, so it stays valid only while that vector lives.
const VariantEntry* find(const QVector<VariantEntry>& entries, const QString& zi) {
    for (const VariantEntry& e : entries) {
        if (e.zi == zi)
            return &e;
    }
    return nullptr;
}

// Formats links as label plus name, joined by spaces, for example "繁体6aaf 繁体98b1" for 台.
QString links(const VariantEntry& e) {
    QStringList out;
    for (const VariantEntry::Link& l : e.links)
        out << VariantEntry::relationLabel(l.relation) + l.name;
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestVariantTable : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void onlyCharactersWithVariants();
    void everyRowAndLinkLeadsToAPage();
    void rowsOfYitizi();
};

void TestVariantTable::entries_data() {
    QTest::addColumn<QString>("zi");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("links");
    QTest::addColumn<int>("radical");
    QTest::newRow("own field") << "門"
                               << "9580"
                               << "简体95e8" << 169;
    QTest::newRow("named back only: the reverse relation") << "门"
                                                           << "95e8"
                                                           << "繁体9580" << 169;
    // 台 names itself, two indexed forms and U+2F8A6; only the two indexed forms remain.
    QTest::newRow("itself and the unindexed left out") << "台"
                                                       << "53f0"
                                                       << "繁体6aaf 繁体98b1" << 30;
    QTest::newRow("reverse of traditional") << "颱"
                                            << "98b1"
                                            << "简体53f0" << 182;
    // 屮 names 5C7A as semantic, and 5C7A names 5C6E as a Z variant; each side still ends up with
    // one 异体 link.
    QTest::newRow("semantic one way, shape the other: one label") << "屮"
                                                                  << "5c6e"
                                                                  << "异体5c7a" << 46;
    QTest::newRow("beyond the base plane") << "𠀡"
                                           << "20021"
                                           << "特定语义变体4e00" << 1;
    // 一 has no variant field of its own; its link comes only from 20021's field, with the same
    // relation.
    QTest::newRow("specialized goes both ways") << "一"
                                                << "4e00"
                                                << "特定语义变体20021" << 1;
}

void TestVariantTable::entries() {
    QFETCH(QString, zi);
    QFETCH(QString, name);
    QFETCH(QString, links);
    QFETCH(int, radical);
    const QVector<VariantEntry> all = build();
    const VariantEntry* e = find(all, zi);
    QVERIFY(e);
    QCOMPARE(e->name, name);
    QCOMPARE(::links(*e), links);
    QCOMPARE(e->radical, radical);
}

void TestVariantTable::onlyCharactersWithVariants() {
    const QVector<VariantEntry> all = build();
    // Names sort by code point value, not as text: 20021 comes after 98b1 even though "2" sorts
    // before "4".
    QCOMPARE(all.size(), 9);
    QStringList names;
    for (const VariantEntry& e : all)
        names << e.name;
    QCOMPARE(names, (QStringList{"4e00", "53f0", "5c6e", "5c7a", "6aaf", "9580", "95e8", "98b1", "20021"}));
    UnihanData plain;
    plain.addText(QStringLiteral("U+4E8C\tkRSUnicode\t7.0\n"));
    // A character with a radical but no variant field gets no row at all.
    QVERIFY(VariantTable::build(plain, RadicalTable(), {0x4E8C}).isEmpty());
}

void TestVariantTable::everyRowAndLinkLeadsToAPage() {
    const QVector<VariantEntry> all = build();
    const VariantSite site(all);
    for (const VariantEntry& e : all) {
        // The window's path rule applied to u as the window reads it.
        const QString path = QLatin1Char('/') + VariantLookup::pagePath(e.name.toUpper());
        QVERIFY2(site.page(path), qPrintable(path));
        for (const VariantEntry::Link& l : e.links)
            QVERIFY2(site.page(QLatin1Char('/') + VariantSite::pagePath(l.name)), qPrintable(l.name));
    }
}

void TestVariantTable::rowsOfYitizi() {
    QTemporaryDir dir;
    Connection c(dir.filePath(QStringLiteral("hanzi.dbx")));
    c.setCreateIfMissing(true);
    StatementExecutor(&c).execute(QStringLiteral("create table yitizi (zi TEXT, u TEXT, ucode TEXT)"));
    // insertRows writes one row for each entry into the yitizi table made just above.
    VariantTable::insertRows(c, build());
    Query q(&c);
    q.setSql(QStringLiteral("select * from yitizi where zi=? limit 1"));
    q.addBindValue(QStringLiteral("𠀡"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // u is the lowercase hex name; for 20021, which holds only digits, ucode shows the same text.
    QCOMPARE(q.fieldText(QStringLiteral("u")), QStringLiteral("20021"));
    QCOMPARE(q.fieldText(QStringLiteral("ucode")), QStringLiteral("20021"));
    q.setSql(QStringLiteral("select ucode from yitizi where zi='门'"));
    q.open();
    // ucode is the name in upper case: 95e8 becomes 95E8.
    QCOMPARE(q.fieldText(QStringLiteral("ucode")), QStringLiteral("95E8"));
    q.setSql(QStringLiteral("select count(*) as n from yitizi"));
    q.open();
    // One row for each of the 9 entries, with no duplicates.
    QCOMPARE(q.fieldInt(QStringLiteral("n")), 9);
}

QTEST_APPLESS_MAIN(TestVariantTable)
#include "tst_varianttable.moc"
