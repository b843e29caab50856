// The dictionary build end to end, on the sample sources: the files it writes, their schema,
// the values of a few characters, the plans of the program's statements, and its failures.

#include "AppSettings.h"
#include "BuildError.h"
#include "Connection.h"
#include "DbError.h"
#include "DictionaryBuilder.h"
#include "DictionarySchema.h"
#include "DictionaryWriter.h"
#include "FixtureSources.h"
#include "Query.h"
#include "StatementExecutor.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Both the writer and every read of the main file use this one key from the defaults, so the main
// file opens here only because it was built with the same value. The bodies file is opened without
// it.
const QString kKey = AppSettings::defaults().databaseKey;
// Ids of the sample: its characters in code-point order.
const int kShuiRadicalId = 8;
// In the id order that idsFollowBlockOrder checks (一 1, 丨 2, … 氵 8, 江 9, … 说 13, 﨑 14), these are
// 氵, 江 and 说. Changing the sample's characters shifts these ids, and the body lookups below would
// then read the wrong rows.
const int kJiangId = 9;
const int kShuoId = 13;

// Sources and built files in one temporary folder of their own.
struct Built {
    // Holds both the sources and the output, and is removed with the Built, so no test sees
    // another test's files.
    QTemporaryDir dir;
    // Kept so that failedBuildKeepsEarlierFiles can run a second build from the same sources.
    SourcePaths sources;
    // The folder the writer fills. The later tests expect it to hold exactly the two database
    // files.
    QString out;

    // Runs a whole build in the constructor: the sources are written first, then built, then
    // written out. Every test, and every data row, that makes a Built pays for one complete build.
    Built() {
        sources = FixtureSources::write(dir.path() + QStringLiteral("/sources"));
        out = dir.path() + QStringLiteral("/dist");
        const DictionaryContent content = DictionaryBuilder(sources).build();
        DictionaryWriter(out, kKey).write(content);
    }
    // The main dictionary's path. It is encrypted, so it must be opened through openMain.
    QString mainPath() const {
        return out + QLatin1Char('/') + QString::fromLatin1(DictionarySchema::kMainFile);
    }
    // The path of the entry bodies. The hanzi table lives here, and the file is read without a
    // key.
    QString bodiesPath() const {
        return out + QLatin1Char('/') + QString::fromLatin1(DictionarySchema::kBodiesFile);
    }
};

// Only sets the path and the two driver options; nothing is opened yet. A connection given the
// path alone throws DbError when opened (see mainFileIsEncryptedAndWritable).
void openMain(Connection& c, const QString& path) {
    c.setDatabase(path);
    // The algorithm and the key go together. Reading the main file needs both to match what
    // DictionaryWriter used.
    c.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    // kKey must be the same value that Built passed to DictionaryWriter.
    c.setSpecificOption(QStringLiteral("EncryptionKey"), kKey);
}

// Either built file: the bodies as they are, the main dictionary keyed.
void openBuilt(Connection& c, const Built& b, bool bodies) {
    // The bodies file takes the path alone. Passing it through openMain would add encryption
    // options to an unencrypted file.
    if (bodies)
        c.setDatabase(b.bodiesPath());
    else
        openMain(c, b.mainPath());
}

// Opens the statement with its bound values and returns one column of every row as text, in the
// order the query gives. It returns an empty list when no row matches. For example, column(c,
// "select a from zibujian where b=? order by a", {"江"}) gives {"工", "氵"}.
QStringList column(Connection& c, const QString& sql, const QVariantList& params = {}, int index = 0) {
    Query q(&c);
    q.setSql(sql);
    q.setBindValues(params);
    q.open();
    QStringList out;
    // Reads by row number through valueText, so unlike the fieldText loops below it needs no
    // moveTo.
    for (int r = 0; r < q.recordCount(); ++r)
        out.append(q.valueText(r, index));
    return out;
}

} // namespace

// Each slot builds its own files, so the tests share no state and can run in any order. The _data
// functions feed rows to the slot that has the same name without the suffix.
class TestMakeDict : public QObject {
    Q_OBJECT
private slots:
    void valuesOfCharacters_data();
    void valuesOfCharacters();
    void readings_data();
    void readings();
    void componentRows();
    void pickerLists();
    void idsFollowBlockOrder();
    void programStatementsFindTheirRows_data();
    void programStatementsFindTheirRows();
    void everyStatementUsesAnIndex_data();
    void everyStatementUsesAnIndex();
    void explanationTableListsTheSameRows_data();
    void explanationTableListsTheSameRows();
    void commonnessRank();
    void schema_data();
    void schema();
    void mainFileIsEncryptedAndWritable();
    void entryBodyOfJiang();
    void firstReadingOfTheSearch();
    void missingSourceIsNamed_data();
    void missingSourceIsNamed();
    void failedBuildKeepsEarlierFiles();
    void killedBuildIsDoneAgain();
};

// Each row names a character, a table, a column and the exact text expected. An empty expected
// value means the column's text is empty for that character.
void TestMakeDict::valuesOfCharacters_data() {
    QTest::addColumn<QString>("zi");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // Compared as text, so numbers are written the way valueText renders them; for example, the
    // four-corner code is "3111.0", not 3111.
    QTest::addColumn<QString>("expected");
    QTest::newRow("江 bhs") << "江"
                            << "ziindex"
                            << "bhs"
                            << "6";
    QTest::newRow("江 bishun, mainland order") << "江"
                                               << "ziindex"
                                               << "bishun"
                                               << "441121";
    QTest::newRow("江 wu86") << "江"
                             << "ziindex"
                             << "wu86"
                             << "IAG";
    QTest::newRow("江 cj") << "江"
                           << "zidian"
                           << "cj"
                           << "EM";
    QTest::newRow("江 fc") << "江"
                           << "zidian"
                           << "fc"
                           << "3111.0";
    QTest::newRow("江 bs") << "江"
                           << "zidian"
                           << "bs"
                           << "水";
    QTest::newRow("江 hydzd") << "江"
                              << "ziindex"
                              << "hydzd"
                              << "1551";
    QTest::newRow("江 kangxiu") << "江"
                                << "ziindex"
                                << "kangxiu"
                                << "606";
    QTest::newRow("江 ucode") << "江"
                              << "ziindex"
                              << "ucode"
                              << "6C5F";
    QTest::newRow("江 zidian ucode") << "江"
                                     << "zidian"
                                     << "ucode"
                                     << "6C5F";
    QTest::newRow("江 zmf empty") << "江"
                                  << "ziindex"
                                  << "zmf"
                                  << "";
    // The readings of one character are joined by CR LF, and an ideographic space separates each
    // reading from its gloss. The capitalised Jiāng lines keep their own case.
    QTest::newRow("江 jb from CC-CEDICT") << "江"
                                          << "zidian"
                                          << "jb"
                                          << "jiāng　river\r\njiāng　量词：条、道\r\n"
                                             "Jiāng　(bound form) Yangtze River\r\nJiāng　surname Jiang";
    // With no CC-CEDICT entry, the Unihan definition is used and is split into lines the same way.
    QTest::newRow("森 jb: Unihan without CC-CEDICT") << "森"
                                                     << "zidian"
                                                     << "jb"
                                                     << "forest\r\nluxuriant vegetation";
    QTest::newRow("森 cj from rime") << "森"
                                     << "zidian"
                                     << "cj"
                                     << "DDD";
    QTest::newRow("说 simplified radical") << "说"
                                           << "zidian"
                                           << "bs"
                                           << "讠";
    // The hydzd column stays empty here rather than holding a page number.
    QTest::newRow("说 volume 8 gives no page") << "说"
                                               << "ziindex"
                                               << "hydzd"
                                               << "";
    QTest::newRow("水 stroke order: mainland placeholder-free") << "水"
                                                                << "ziindex"
                                                                << "bishun"
                                                                << "2534";
    // The compatibility character itself is the one looked up, with a stroke count of 11.
    QTest::newRow("compatibility block: unified ideograph indexed") << "﨑"
                                                                    << "ziindex"
                                                                    << "bhs"
                                                                    << "11";
    QTest::newRow("氵 Wubi without z code") << "氵"
                                            << "ziindex"
                                            << "wu86"
                                            << "IYYG";
}

// The expected value is wrapped in a one-element list, so each row also proves the character has
// exactly one row in that table.
void TestMakeDict::valuesOfCharacters() {
    QFETCH(QString, zi);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, expected);
    Built b;
    Connection c;
    openMain(c, b.mainPath());
    // Table and column names are this test's own constants.
    QCOMPARE(::column(c, QStringLiteral("select %1 from %2 where zi=?").arg(column, table), {zi}),
             QStringList{expected});
}

// The expected lists are already sorted the way std::sort orders QStrings. Each toned reading
// appears three ways: without tone, with a tone number, and with a diacritic (jiang, jiang1,
// jiāng). 氵 has no tone, so it gets only shui and tone number 5.
void TestMakeDict::readings_data() {
    QTest::addColumn<QString>("zi");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("江") << "江" << QStringList{"jiang", "jiang1", "jiāng"};
    // 说 collects every reading found across the sources, with each one stored in all three forms.
    QTest::newRow("说: union of the sources")
        << "说" << QStringList{"shui", "shui4", "shuo", "shuo1", "shuì", "shuō", "yue", "yue4", "yuè"};
    QTest::newRow("氵: no tone") << "氵" << QStringList{"shui", "shui5"};
}

// Checks only the set of readings. Their order is left to firstReadingOfTheSearch.
void TestMakeDict::readings() {
    QFETCH(QString, zi);
    QFETCH(QStringList, expected);
    Built b;
    Connection c;
    openMain(c, b.mainPath());
    QStringList yin = column(c, QStringLiteral("select yin from zipy where zi=?"), {zi});
    // Sorted because only the membership is compared here; the zipy row order is not.
    std::sort(yin.begin(), yin.end());
    QCOMPARE(yin, expected);
    // distinct collapses the zipy rows to one value when they all share a stroke count, and that
    // value must equal the one in ziindex.
    QCOMPARE(column(c, QStringLiteral("select distinct bhs from zipy where zi=?"), {zi}),
             column(c, QStringLiteral("select bhs from ziindex where zi=?"), {zi}));
}

// zibujian rows read as: component a occurs cnt times in character b.
void TestMakeDict::componentRows() {
    Built b;
    Connection c;
    openMain(c, b.mainPath());
    // The component search asks for cnt >= the times a component was typed.
    QCOMPARE(column(c, QStringLiteral("select b from zibujian where a=? and cnt>=3"), {QStringLiteral("木")}),
             QStringList{"森"});
    // The structure names the parts a reader sees: 森 is 木 three times and 林, not 十 or 八.
    QCOMPARE(column(c, QStringLiteral("select a || cnt from zibujian where b=? order by a"),
                    {QStringLiteral("森")}),
             (QStringList{"木3", "林1"}));
    // 江 splits into two parts; 工 sorts before 氵 by code point.
    QCOMPARE(column(c, QStringLiteral("select a from zibujian where b=? order by a"), {QStringLiteral("江")}),
             (QStringList{"工", "氵"}));
    // Without a structure, cjk-decomp stands in: 说 is 讠 and 兑.
    QCOMPARE(column(c, QStringLiteral("select a from zibujian where b=? order by a"), {QStringLiteral("说")}),
             (QStringList{"兑", "讠"}));
}

// The radical picker reads zdbs, and the component picker reads zibujian3.
void TestMakeDict::pickerLists() {
    Built b;
    Connection c;
    openMain(c, b.mainPath());
    // Each radical once, with its own stroke count, by stroke count.
    QCOMPARE(column(c, QStringLiteral("select bs from zdbs order by bhs asc")),
             (QStringList{"一", "丨", "丶", "讠", "工", "木", "水", "言"}));
    // Each radical appears in one row only, with one stroke count; 水 has 4.
    QCOMPARE(column(c, QStringLiteral("select bhs from zdbs where bs=?"), {QStringLiteral("水")}),
             QStringList{"4"});
    // Components by stroke count; shapes without a count of their own get the sum of their parts
    // (八 is a stroke and its mirror image).
    const QStringList bhs = column(c, QStringLiteral("select bhs from zibujian3 order by rowid"));
    // Guards the loop below, which would pass with no check at all on an empty table.
    QVERIFY(!bhs.isEmpty());
    // Non-decreasing: equal counts may sit side by side.
    for (int i = 1; i < bhs.size(); ++i)
        QVERIFY(bhs[i - 1].toInt() <= bhs[i].toInt());
    // Each of these shapes has exactly one row, and each has 2 strokes.
    for (const char* component : {"⺀", "丄", "十", "八"})
        QCOMPARE(
            column(c, QStringLiteral("select bhs from zibujian3 where bs=?"), {QString::fromUtf8(component)}),
            QStringList{"2"});
}

// Ids run from 1 to 14 over the 14 listed characters, so they have no gaps and start at one.
void TestMakeDict::idsFollowBlockOrder() {
    Built b;
    Connection c;
    openMain(c, b.mainPath());
    // Base-block characters by code point, then the unified ideograph of the compatibility block;
    // the compatibility ideograph that duplicates a unified one is left out.
    QCOMPARE(
        column(c, QStringLiteral("select zi from ziindex order by id")),
        (QStringList{"一", "丨", "丶", "工", "木", "森", "水", "氵", "江", "言", "說", "讠", "说", "﨑"}));
    // The minimum and maximum together with the 14-row list prove the ids are 1 to 14 in a row.
    QCOMPARE(column(c, QStringLiteral("select min(id) from ziindex")), QStringList{"1"});
    QCOMPARE(column(c, QStringLiteral("select max(id) from ziindex")), QStringList{"14"});
}

// The statements as the program builds them, with the sample's values in place.
void TestMakeDict::programStatementsFindTheirRows_data() {
    QTest::addColumn<QString>("sql");
    // Each statement is read for its 汉字 column, and the rows are joined by single spaces into one
    // string.
    QTest::addColumn<QString>("expected"); // the 汉字 column, rows joined by spaces
    // The statements keep the program's own spacing and aliases exactly, so what is tested is the
    // text the program sends.
    QTest::newRow("character") << "select id as ID1,id as ID ,zi as 汉字 from ziindex  where zi='江' limit 1"
                               << "江";
    QTest::newRow("code point")
        << "select id as ID,ucode as Ucode ,zi as 汉字 from ziindex  where ucode='6C5F' limit 1"
        << "江";
    QTest::newRow("stroke order")
        << "select id as ID ,bishun as 笔顺,zi as 汉字 from ziindex  where bishun like "
           "'4411%' order by bhs asc limit 2000"
        << "江";
    // SQLite's LIKE ignores ASCII case by default, so 'iag%' finds the stored IAG.
    QTest::newRow("Wubi typed in lower case")
        << "select id as ID, wu86 as 五笔 ,zi as 汉字 from ziindex  where wu86 like 'iag%'  limit 2000"
        << "江";
    QTest::newRow("Cangjie")
        << "select id as ID,cj as 仓颉 ,zi as 汉字 from zidian  where cj like 'em%'  limit 2000"
        << "江";
    QTest::newRow("four corner")
        << "select id as ID,fc as 四角,zi as 汉字 from zidian  where fc like '3111%'  limit 2000"
        << "江";
    // The stroke count is quoted as text, yet it still matches the INTEGER column through SQLite's
    // type affinity.
    QTest::newRow("stroke count, quoted")
        << "select id as ID ,bhs as 笔画数,zi as 汉字 from ziindex  where bhs = '6'  "
           "limit 2000"
        << "江";
    QTest::newRow("explanation")
        << "select id as ID1, id as ID ,zi as 汉字 from zidian  where jb like '%yangtze%'  order "
           "by id asc limit 2000"
        << "江";
    // Both 说 and 說 carry shuo1. order by bhs puts 说 first.
    QTest::newRow("pinyin with tone number")
        << "select id as ID,yin as 拼音 ,zi as 汉字 from zipy  where yin='shuo1' order by bhs asc "
        << "说 說";
    QTest::newRow("pinyin without tone")
        << "select id as ID,yin as 拼音 ,zi as 汉字 from zipy  where yin='jiang' order by bhs asc "
        << "江";
    // The rows come in id order: 水 7, 氵 8, 江 9.
    QTest::newRow("radical")
        << "select id as ID,bs as 部首 ,zi as 汉字 from zidian  where bs='水' order by id asc "
        << "水 氵 江";
    // The id is quoted as text and still finds row 9, which is 江's body. The id itself is read
    // back under the 汉字 alias.
    QTest::newRow("body lookup with the id quoted") << "SELECT id as 汉字 FROM hanzi where id='9' limit 1"
                                                    << "9";
}

// A statement that names the hanzi table is sent to the bodies file; every other statement goes to
// the keyed main file.
void TestMakeDict::programStatementsFindTheirRows() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    Built b;
    Connection c;
    if (sql.contains(QLatin1String("hanzi ")))
        c.setDatabase(b.bodiesPath());
    else
        openMain(c, b.mainPath());
    Query q(&c);
    q.setSql(sql);
    q.open();
    QStringList found;
    for (int r = 0; r < q.recordCount(); ++r) {
        // fieldText reads the current row, so the query must be moved to each row first.
        q.moveTo(r);
        found.append(q.fieldText(QStringLiteral("汉字")));
    }
    QCOMPARE(found.join(QLatin1Char(' ')), expected);
}

void TestMakeDict::everyStatementUsesAnIndex_data() {
    QTest::addColumn<QString>("sql");
    // An empty bound value means the statement has no placeholder and nothing is bound.
    QTest::addColumn<QString>("bound"); // value for "?", or empty
    QTest::addColumn<bool>("bodies");
    // By default a row targets the main file and has no bound value. Only the entry body passes
    // true.
    auto add = [](const char* name, const char* sql, const char* bound = "", bool bodies = false) {
        QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(bound) << bodies;
    };
    add("character", "select id as ID1,id as ID ,zi as 汉字 from ziindex  where zi='江' limit 1");
    add("code point", "select id as ID,ucode as Ucode ,zi as 汉字 from ziindex  where ucode='6C5F' limit 1");
    add("stroke order",
        "select id as ID ,bishun as 笔顺,zi as 汉字 from ziindex  where bishun like '441%' order by "
        "bhs asc limit 2000");
    // The bound rows check that a LIKE with a parameter also gets an indexed plan, not only one
    // with a literal pattern.
    add("stroke order, bound",
        "select id as ID ,bishun as 笔顺,zi as 汉字 from ziindex  where bishun like ? order by "
        "bhs asc limit 2000",
        "441%");
    add("Wubi", "select id as ID, wu86 as 五笔 ,zi as 汉字 from ziindex  where wu86 like 'ia%'  limit 2000");
    add("Wubi, bound",
        "select id as ID, wu86 as 五笔 ,zi as 汉字 from ziindex  where wu86 like ?  limit 2000", "ia%");
    add("Cangjie", "select id as ID,cj as 仓颉 ,zi as 汉字 from zidian  where cj like 'em%'  limit 2000");
    add("Cangjie, bound", "select id as ID,cj as 仓颉 ,zi as 汉字 from zidian  where cj like ?  limit 2000",
        "em%");
    add("four corner", "select id as ID,fc as 四角,zi as 汉字 from zidian  where fc like '31%'  limit 2000");
    add("four corner, bound",
        "select id as ID,fc as 四角,zi as 汉字 from zidian  where fc like ?  limit 2000", "31%");
    add("stroke count",
        "select id as ID ,bhs as 笔画数,zi as 汉字 from ziindex  where bhs = '12'  limit 2000");
    add("pinyin", "select id as ID,yin as 拼音 ,zi as 汉字 from zipy  where yin='jiang1' order by bhs asc ");
    add("radical", "select id as ID,bs as 部首 ,zi as 汉字 from zidian  where bs='水' order by id asc ");
    add("full list", "select id as ID1,id as ID,zi as 汉字 from ziindex order by id asc");
    add("component", "select b from zibujian where a='木'");
    add("component with count", "select b from zibujian where a='木' and cnt>=2  ");
    add("image component with count", "select b from zibujian2 where a='木' and cnt>=2  ");
    // Joins the scratch table tmp, which the component search fills before it runs this statement.
    add("component list",
        "select ziindex.id as ID1,ziindex.id as ID ,ziindex.zi as 汉字 from ziindex,tmp  where "
        "ziindex.zi=tmp.zi order by ziindex.id asc");
    add("image component list",
        "select zihai6.id as ID1,zihai6.id as ID ,zihai6.zi as 汉字 from zihai6,tmp  where "
        "zihai6.id=tmp.zi order by zihai6.id asc");
    add("entry", "select * from ziindex where id=7776 limit 1");
    add("explanation of the entry", "SELECT * FROM zidian where ucode='6C5F' limit 1");
    add("image-only entry", "select * from zihai6 where id=90001 limit 1");
    add("link by character", "select * from ziindex where zi='江' limit 1");
    add("link by code", "select * from ziindex where ucode='6C5F' limit 1");
    add("radical picker", "select * from zdbs order by bhs asc ");
    add("component picker", "select * from zibujian3 order by bhs asc ");
    add("variant lookup", "select * from yitizi where zi='江' limit 1");
    // The only statement planned against the bodies file.
    add("entry body", "SELECT * FROM hanzi where id='7776' limit 1", "", true);
}

// Prefixes each statement with explain query plan and fails if any step of the plan walks a whole
// table without an index.
void TestMakeDict::everyStatementUsesAnIndex() {
    QFETCH(QString, sql);
    QFETCH(QString, bound);
    QFETCH(bool, bodies);
    Built b;
    Connection c;
    openBuilt(c, b, bodies);
    // The bodies file has no zihai6, so the statistics are only adjusted for the main file.
    if (!bodies) {
        // The sample's five image-only characters would let the planner walk zihai6 in id order
        // instead of sorting; the real build holds some 5,300, and the plan is asked of that size.
        StatementExecutor(&c).execute(
            QStringLiteral("update sqlite_stat1 set stat='5300' where tbl='zihai6'"));
        // Makes the planner load the changed statistics before the plan is asked for.
        StatementExecutor(&c).execute(QStringLiteral("analyze sqlite_master"));
    }
    Query q(&c);
    q.setSql(QStringLiteral("explain query plan ") + sql);
    // Bound only when the row gives a value, matching the placeholder in the bound statements.
    if (!bound.isEmpty())
        q.addBindValue(bound);
    q.open();
    QStringList plan;
    for (int r = 0; r < q.recordCount(); ++r) {
        q.moveTo(r);
        plan.append(q.fieldText(QStringLiteral("detail")));
    }
    // Checks every step of the plan. For example, "SCAN TABLE ziindex USING INDEX …" passes, while
    // a bare "SCAN TABLE zihai6" fails with the whole plan in the message.
    for (const QString& step : std::as_const(plan)) {
        // Walking the candidates of the component search is the one whole-table pass allowed.
        const bool scan = step.startsWith(QLatin1String("SCAN TABLE")) &&
                          !step.contains(QLatin1String("INDEX")) && step != QLatin1String("SCAN TABLE tmp");
        QVERIFY2(!scan, qPrintable(plan.join(QLatin1String("; "))));
    }
}

// The patterns include Latin text in two cases, the two match-anything forms %%% and %_%, a
// Chinese character, and one pattern that matches nothing.
void TestMakeDict::explanationTableListsTheSameRows_data() {
    QTest::addColumn<QString>("pattern");
    for (const char* pattern :
         {"%river%", "%RIVER%", "%a%", "%%%", "%_%", "%yangtze%", "%水%", "%nothing like this%"})
        QTest::newRow(pattern) << QString::fromUtf8(pattern);
}

// The explanation search reads zidian_jb instead of zidian: the same rows for every pattern, and
// besides them only characters whose Chinese explanation holds it (水's text names 水; its English
// does not). The Chinese text holds no Latin letter, so a search in English is as it was.
void TestMakeDict::explanationTableListsTheSameRows() {
    // Compares, for one pattern, the rows that zidian_jb finds with the rows that zidian finds.
    QFETCH(QString, pattern);
    Built b;
    Connection c;
    openMain(c, b.mainPath());
    // Each row becomes its id followed by its character, so the same character at the same id
    // compares equal across the two tables.
    const auto ids = [&c, &pattern](const char* table) {
        Query q(&c);
        q.setSql(
            QStringLiteral("select id, zi from %1 where jb like ? order by id").arg(QLatin1String(table)));
        q.addBindValue(pattern);
        q.open();
        QStringList rows;
        for (int r = 0; r < q.recordCount(); ++r)
            rows << q.valueText(r, 0) + q.valueText(r, 1);
        return rows;
    };
    const QStringList searched = ids("zidian_jb");
    const QStringList english = ids("zidian");
    QStringList added;
    // Collects the characters that only zidian_jb finds, keeping just the character written after
    // the id.
    for (const QString& row : searched) {
        if (!english.contains(row))
            added.append(row.right(1));
    }
    // Every row found through the English table must also be found through zidian_jb, for every
    // pattern.
    for (const QString& row : english)
        QVERIFY2(searched.contains(row), qPrintable(row));
    // Any ASCII letter marks the pattern as an English search.
    const bool latin = std::any_of(pattern.cbegin(), pattern.cend(),
                                   [](QChar c) { return c.isLetter() && c.unicode() < 128; });
    // English patterns and the two match-anything patterns add nothing. That leaves only "%水%",
    // which must add 水 and nothing else.
    if (latin || pattern.startsWith(QLatin1String("%%")) || pattern == QLatin1String("%_%"))
        QCOMPARE(added, QStringList());
    else
        QCOMPARE(added, QStringList{QStringLiteral("水")});
}

// The commonness rank: the frequency list (一 水 江), then the general-standard level (工 木 说 in
// level 1, by id), then the rest; every character has one, in every table that lists it.
void TestMakeDict::commonnessRank() {
    // openBuilt with false opens the keyed main file, the same as openMain.
    Built b;
    Connection c;
    openBuilt(c, b, false);
    // The first six ranks hold the frequency list first, then the level-1 characters in id order.
    const QStringList order = column(c, QStringLiteral("select zi from ziindex order by cypm"), {}, 0);
    QCOMPARE(order.mid(0, 6).join(QString()), QStringLiteral("一水江工木说"));
    // No character is left without a rank.
    QCOMPARE(column(c, QStringLiteral("select count(*) from ziindex where cypm is null"), {}, 0),
             QStringList{"0"});
    // The comparison yields 1 only when every rank is distinct, so no two characters share one.
    QCOMPARE(column(c, QStringLiteral("select count(distinct cypm) = count(*) from ziindex"), {}, 0),
             QStringList{"1"});
    // "is not" compares null-safely, so a null rank in one table against a value in ziindex also
    // counts as a mismatch.
    for (const char* table : {"zidian", "zipy", "zidian_jb"})
        QCOMPARE(column(c,
                        QStringLiteral("select count(*) from %1 t, ziindex i where i.id=t.id and "
                                       "(t.cypm is not i.cypm)")
                            .arg(QLatin1String(table)),
                        {}, 0),
                 QStringList{"0"});
}

// Each row gives a table's columns as name:type, in declaration order, separated by spaces.
void TestMakeDict::schema_data() {
    QTest::addColumn<bool>("bodies");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columns"); // name:type, in order
    auto add = [](const char* table, const char* columns, bool bodies = false) {
        QTest::newRow(table) << bodies << QString::fromLatin1(table) << QString::fromLatin1(columns);
    };
    add("ziindex", "id:INTEGER zi:TEXT ucode:TEXT bishun:TEXT bhs:INTEGER wu86:TEXT zmf:TEXT kangxiu:TEXT "
                   "shuowenu:TEXT hydzd:INTEGER cypm:INTEGER");
    add("zidian", "id:INTEGER zi:TEXT ucode:TEXT cj:TEXT fc:TEXT jb:TEXT bs:TEXT cypm:INTEGER bhs:INTEGER");
    add("zipy", "id:INTEGER yin:TEXT zi:TEXT bhs:INTEGER cypm:INTEGER");
    add("zihai6", "id:INTEGER zi:TEXT zmf:TEXT bs:TEXT bhs:INTEGER js:TEXT ym:INTEGER sx:TEXT");
    add("zibujian", "a:TEXT cnt:INTEGER b:TEXT");
    add("zibujian2", "a:TEXT cnt:INTEGER b:TEXT");
    add("zibujian3", "bhs:INTEGER bs:TEXT");
    add("zdbs", "bhs:INTEGER bs:TEXT");
    add("yitizi", "zi:TEXT u:TEXT ucode:TEXT");
    // The one-column scratch table that the component search empties and refills.
    add("tmp", "zi:TEXT");
    add("hanzi", "id:INTEGER body:TEXT", true);
}

void TestMakeDict::schema() {
    QFETCH(bool, bodies);
    QFETCH(QString, table);
    QFETCH(QString, columns);
    Built b;
    Connection c;
    openBuilt(c, b, bodies);
    Query q(&c);
    // The table name comes from this test's own data rows.
    q.setSql(QStringLiteral("pragma table_info(%1)").arg(table));
    q.open();
    QStringList found;
    for (int r = 0; r < q.recordCount(); ++r) {
        q.moveTo(r);
        found.append(q.fieldText(QStringLiteral("name")) + QLatin1Char(':') +
                     q.fieldText(QStringLiteral("type")));
    }
    QCOMPARE(found.join(QLatin1Char(' ')), columns);
    // Each file holds its own tables only.
    Query other(&c);
    // Checks that a table from the other file is absent: the bodies file has no ziindex, and the
    // main file has no hanzi.
    other.setSql(QStringLiteral("select count(*) as n from sqlite_master where type='table' and name=?"));
    other.addBindValue(bodies ? QStringLiteral("ziindex") : QStringLiteral("hanzi"));
    other.open();
    QCOMPARE(other.fieldInt(QStringLiteral("n")), 0);
}

// A connection given only the path cannot open the main file. A keyed connection can both read it
// and write to tmp.
void TestMakeDict::mainFileIsEncryptedAndWritable() {
    Built b;
    Connection plain(b.mainPath());
    QVERIFY_THROWS_EXCEPTION(DbError, plain.ensureOpen());

    Connection c;
    openMain(c, b.mainPath());
    // The component search's writes, as it issues them.
    StatementExecutor exec(&c);
    // The same begin, delete, insert and commit that the component search sends. After the commit,
    // tmp holds 江 alone.
    exec.execute(QStringLiteral("begin;"));
    exec.execute(QStringLiteral("delete from tmp;"));
    exec.execute(QStringLiteral("insert INTO tmp(zi) VALUES ('江');"));
    exec.execute(QStringLiteral("commit;"));
    // Column 2 is the 汉字 alias. The join through tmp must return 江 alone.
    QCOMPARE(column(c,
                    QStringLiteral(
                        "select ziindex.id as ID1,ziindex.id as ID ,ziindex.zi as 汉字 from ziindex,tmp  "
                        "where ziindex.zi=tmp.zi order by ziindex.id asc"),
                    {}, 2),
             QStringList{"江"});
}

// The body is stored with {{…}} placeholders for the program to fill in, alongside values that
// match valuesOfCharacters. 441121 also appears spelled out as strokes, and both dictionary page
// numbers appear.
void TestMakeDict::entryBodyOfJiang() {
    Built b;
    Connection c(b.bodiesPath());
    // The id is bound as an int and matched against the INTEGER id column.
    const QStringList bodies = column(c, QStringLiteral("select body from hanzi where id=?"), {kJiangId});
    QCOMPARE(bodies.size(), 1);
    const QString body = bodies.first();
    for (const char* piece :
         {"{{zi}}", "{{ucode}}", "{{tupian}}", "<p class=\"jb\">{{jb}}", "jiāng", "441121", "丶丶一一丨一",
          "IAG", "EM", "3111.0", "第 606 页", "第 1551 页", "javascript:gotozi('氵');",
          "javascript:gotozi('水');",
          // A word's characters are links where the dictionary has them (南 is not in this one).
          "<b><a href=\"javascript:gotozi('江');\">江</a>南</b>", "south of Yangtze"})
        QVERIFY2(body.contains(QString::fromUtf8(piece)), piece);
    // A Kangxi position that Unihan marks as not really in that dictionary shows no page.
    const QStringList shui = column(c, QStringLiteral("select body from hanzi where id=?"), {kShuiRadicalId});
    // value(0) gives an empty string when no row exists, so this also catches a missing body.
    QVERIFY(!shui.value(0).isEmpty());
    QVERIFY(!shui.value(0).contains(QStringLiteral("康熙字典")));
    // Traditional and simplified forms link to each other.
    const QStringList shuo = column(c, QStringLiteral("select body from hanzi where id=?"), {kShuoId});
    // 说's body links to 說 through the same gotozi call the other links use.
    QVERIFY(shuo.value(0).contains(QStringLiteral("javascript:gotozi('說');")));
    // 说: the 2013 standard's readings, the customary shuō first, then the standard's shuì; the
    // 1983 dictionary's yuè under 其他读音; the 國語小字典 entries in the same order.
    // (Each reading's play control is left out of the comparison.)
    QString readings = shuo.value(0);
    // Strips every anchor that carries the {{say}} placeholder, so the reading text can be
    // compared without the play controls.
    readings.remove(QRegularExpression(QStringLiteral("<a\\{\\{say\\}\\}[^>]*>[^<]*</a>")));
    QVERIFY2(
        readings.contains(QStringLiteral("<p class=\"py\">shuō　shuì</p><p class=\"py2\">其他读音：yuè</p>")),
        qPrintable(readings));
    // In the entries section, shuō must come before shuì.
    QVERIFY(shuo.value(0).indexOf(QStringLiteral("<i>shuō</i>")) <
            shuo.value(0).indexOf(QStringLiteral("<i>shuì</i>")));
}

// The pinyin search lists a character's readings in the order of its reading line.
void TestMakeDict::firstReadingOfTheSearch() {
    // rowid follows insertion order, so the first zipy row for 说 is the first reading on its
    // reading line, shuō, not the first in sorted order.
    Built b;
    Connection c;
    openMain(c, b.mainPath());
    QCOMPARE(column(c, QStringLiteral("select yin from zipy where zi=? order by rowid limit 1"),
                    {QStringLiteral("说")}),
             QStringList{"shuō"});
}

// One data row per required source file, named after the file. The folder here only serves to list
// the names and is removed when this function returns.
void TestMakeDict::missingSourceIsNamed_data() {
    QTest::addColumn<int>("index");
    QTemporaryDir dir;
    const QStringList files = FixtureSources::requiredFiles(FixtureSources::write(dir.path()));
    for (int i = 0; i < files.size(); ++i)
        QTest::newRow(qPrintable(QFileInfo(files[i]).fileName())) << i;
}

void TestMakeDict::missingSourceIsNamed() {
    // The test writes its own copy of the sources and deletes the file at this index from it.
    QFETCH(int, index);
    QTemporaryDir dir;
    const SourcePaths sources = FixtureSources::write(dir.path() + QStringLiteral("/sources"));
    const QString missing = FixtureSources::requiredFiles(sources).at(index);
    // Exactly one required file is missing from an otherwise complete set of sources.
    QVERIFY(QFile::remove(missing));

    // The build must throw BuildError, and its message must carry the missing file's full path.
    try {
        DictionaryBuilder(sources).build();
        QFAIL("the build went on without a source");
    } catch (const BuildError& e) {
        QVERIFY2(e.message().contains(missing), qPrintable(e.message()));
    }

    // The tool says the same and exits non-zero, leaving no file behind.
    const QString out = dir.path() + QStringLiteral("/dist");
    QProcess tool;
    // QW_MAKEDICT_PATH is the tool's path, defined outside this file. --sources takes the folder
    // that holds hanziPackageDir, and the other options point at the sample folders.
    tool.start(QStringLiteral(QW_MAKEDICT_PATH),
               {QStringLiteral("--sources"), QFileInfo(sources.hanziPackageDir).absolutePath(),
                QStringLiteral("--out"), out, QStringLiteral("--unicode"), sources.unicodeDir,
                QStringLiteral("--rime"), sources.rimeDir, QStringLiteral("--ids"), sources.idsDir,
                QStringLiteral("--guoyu"), sources.guoyuDir});
    // Up to 60 seconds for the tool to fail.
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // A normal exit with a non-zero code, rather than a crash, is what marks the failure.
    QVERIFY(tool.exitCode() != 0);
    // Standard error only needs to name the missing file by its name, not its full path.
    QVERIFY2(QString::fromLocal8Bit(tool.readAllStandardError()).contains(QFileInfo(missing).fileName()),
             qPrintable(missing));
    // Neither output file may exist after the failed run.
    QVERIFY(!QFile::exists(out + QStringLiteral("/hanzi.dbx")));
    QVERIFY(!QFile::exists(out + QStringLiteral("/hanzidb.dbx")));
}

// A second build writes over a complete first one and fails partway; the earlier files must keep
// their exact bytes.
void TestMakeDict::failedBuildKeepsEarlierFiles() {
    Built b;
    QDir out(b.out);
    // A complete build leaves the two files and nothing else.
    QCOMPARE(out.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"hanzi.dbx", "hanzidb.dbx"}));
    // Returns an empty array when the file cannot be opened, so the check below also catches a
    // missing file.
    auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray mainBefore = bytes(b.mainPath());
    const QByteArray bodiesBefore = bytes(b.bodiesPath());
    QVERIFY(!mainBefore.isEmpty() && !bodiesBefore.isEmpty());

    // The next build fails while writing the bodies, after the main file is complete: the
    // bodies' temporary name is taken by a folder.
    QVERIFY(out.mkdir(QStringLiteral("hanzidb.dbx.part")));
    const DictionaryContent content = DictionaryBuilder(b.sources).build();
    // The writer must report this as a BuildError, not go on.
    QVERIFY_THROWS_EXCEPTION(BuildError, DictionaryWriter(b.out, kKey).write(content));

    // Both earlier files are untouched, and the new main file is gone.
    QCOMPARE(bytes(b.mainPath()), mainBefore);
    QCOMPARE(bytes(b.bodiesPath()), bodiesBefore);
    // The main file's temporary copy from the failed write must not remain.
    QVERIFY(!QFile::exists(DictionaryWriter::temporaryPath(b.mainPath())));
}

// The tool killed part-way leaves no completion stamp, so the layout script builds again, and the
// folders it fills still hold the last complete build; the next run ends with all of it whole.
void TestMakeDict::killedBuildIsDoneAgain() {
    // Runs the tool three times: a complete run, a run killed early, and a run that must redo the
    // build.
    QTemporaryDir dir;
    const SourcePaths sources = FixtureSources::write(dir.path() + QStringLiteral("/sources"));
    const QString out = dir.path() + QStringLiteral("/dist");
    // No --guoyu option is passed here, unlike in missingSourceIsNamed.
    const QStringList arguments{
        QStringLiteral("--sources"), QFileInfo(sources.hanziPackageDir).absolutePath(),
        QStringLiteral("--out"),     out,
        QStringLiteral("--unicode"), sources.unicodeDir,
        QStringLiteral("--rime"),    sources.rimeDir,
        QStringLiteral("--ids"),     sources.idsDir};
    // The stamp's presence marks the last run as complete.
    const QString stamp = out + QStringLiteral("/dictionary.complete");
    // File names in zi2 and html/strokes, each folder sorted by name, used to compare the folders'
    // contents from run to run.
    const auto listing = [&out] {
        QStringList files;
        for (const char* folder : {"zi2", "html/strokes"})
            for (const QString& name : QDir(out + '/' + folder).entryList(QDir::Files, QDir::Name))
                files << QString::fromLatin1(folder) + '/' + name;
        return files;
    };
    // True only if the tool ends within 120 seconds, exits normally, and returns 0.
    const auto run = [&] {
        QProcess tool;
        tool.start(QStringLiteral(QW_MAKEDICT_PATH), arguments);
        return tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit &&
               tool.exitCode() == 0;
    };

    QVERIFY(run());
    QVERIFY(QFile::exists(stamp));
    const QStringList complete = listing();
    // The five pictures and the build's id.
    QVERIFY2(complete.filter(QStringLiteral("zi2/")).size() == 6, qPrintable(complete.join(' ')));
    QVERIFY2(!complete.filter(QStringLiteral("html/strokes/")).isEmpty(), qPrintable(complete.join(' ')));

    // Killed as soon as it has said anything: the stamp goes first of all.
    QProcess killed;
    killed.start(QStringLiteral(QW_MAKEDICT_PATH), arguments);
    // Waits for the first output. By then the stamp is gone, while the build itself is still under
    // way.
    QVERIFY(killed.waitForReadyRead(60000));
    // It must still be running, so the kill really interrupts it.
    QVERIFY(killed.state() == QProcess::Running);
    killed.kill();
    QVERIFY(killed.waitForFinished(30000));
    QVERIFY(!QFile::exists(stamp));
    // The killed run changed nothing in the two folders.
    QCOMPARE(listing(), complete);

    QVERIFY(run());
    QVERIFY(QFile::exists(stamp));
    // The redone run produces the same listing as the first complete run.
    QCOMPARE(listing(), complete);
    // Nothing of the killed run is left beside the folders.
    QCOMPARE(QDir(out).entryList({QStringLiteral("zi2.*")}, QDir::Dirs), QStringList());
    QCOMPARE(QDir(out + QStringLiteral("/html")).entryList({QStringLiteral("strokes.*")}, QDir::Dirs),
             QStringList());
}

// This runs without a GUI application object, unlike the window test.
QTEST_GUILESS_MAIN(TestMakeDict)
#include "tst_makedict.moc"
