#include "AppSettings.h"
#include "ComponentSearch.h"
#include "Connection.h"
#include "DbError.h"
#include "ProgramFolder.h"
#include "Query.h"
#include "QueryRows.h"
#include "StatementExecutor.h"

#include <QtTest>
#include <algorithm>
#include <memory>

// The component search against the sample dictionary, plus a few rows of its own: 林 holds 木
// twice, 喿 holds 口 three times and 木 once, 𠀀 is its own component.
class TestComponentSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void componentsAndCounts_data();
    void componentsAndCounts();
    void componentsAreBound();
    void search_data();
    void search();
    void duplicates_data();
    void duplicates();
    void sameAsPlainAlgorithm_data();
    void sameAsPlainAlgorithm();
    void manyComponents_data();
    void manyComponents();
    void componentListInChinese_data();
    void componentListInChinese();
    void stepCanAbandon();
    void scratchHoldsExactlyTheCandidates();
    void failedWriteKeepsScratch_data();
    void failedWriteKeepsScratch();

private:
    QList<int> listedIds(bool imageOnly);
    QStringList scratchRows();
    void exec(const QString& sql, const QVariantList& params = {});

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<ComponentSearch> m_search;
};

void TestComponentSearch::init() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_connection = std::make_unique<Connection>(m_folder->file(QStringLiteral("hanzi.dbx")));
    m_connection->setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    m_connection->setSpecificOption(QStringLiteral("EncryptionKey"), AppSettings::defaults().databaseKey);
    // Code-point order keeps the expected orders below independent of the machine's locale.
    m_search = std::make_unique<ComponentSearch>(m_connection.get(), QCollator(QLocale::c()));

    // Ranked as the sample's characters are, by id: the lists below keep the id order.
    exec(QStringLiteral("insert into ziindex (id, zi, ucode, bhs, cypm) values (2100, '喿', '55BF', 13, 6)"));
    exec(QStringLiteral("insert into ziindex (id, zi, ucode, bhs, cypm) values (6490, '林', '6797', 8, 8)"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('木', 2, '林')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('口', 3, '喿')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('木', 1, '喿')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values (?, 1, ?)"),
         {QStringLiteral("𠀀"), QStringLiteral("𠀀")});
}

void TestComponentSearch::cleanup() {
    m_search.reset();
    m_connection.reset();
    m_folder.reset();
}

void TestComponentSearch::exec(const QString& sql, const QVariantList& params) {
    StatementExecutor(m_connection.get()).execute(sql, params);
}

QList<int> TestComponentSearch::listedIds(bool imageOnly) {
    QList<int> ids;
    for (const QString& id : firstColumn(*m_connection, ComponentSearch::finalStatement(imageOnly)))
        ids << id.toInt();
    return ids;
}

QStringList TestComponentSearch::scratchRows() {
    return firstColumn(*m_connection, QStringLiteral("select zi from tmp order by rowid"));
}

void TestComponentSearch::componentsAndCounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("components");
    QTest::addColumn<QList<int>>("counts");
    const QString ext = QStringLiteral("𠀀");
    const QString high = QString(QChar(0xD840));
    QTest::newRow("one") << "木" << QStringList{"木"} << QList<int>{1};
    QTest::newRow("typed twice") << "木木" << QStringList{"木"} << QList<int>{2};
    QTest::newRow("order of typing") << "口木口" << QStringList{"口", "木"} << QList<int>{2, 1};
    QTest::newRow("other order") << "木口口" << QStringList{"口", "木"} << QList<int>{2, 1};
    QTest::newRow("supplementary once") << ext << QStringList{ext} << QList<int>{0};
    QTest::newRow("supplementary twice") << ext + ext << QStringList{ext} << QList<int>{0};
    QTest::newRow("supplementary among others")
        << "木" + ext + "口" << QStringList{"口", "木", ext} << QList<int>{1, 1, 0};
    QTest::newRow("blank between") << "木 口" << QStringList{" ", "口", "木"} << QList<int>{1, 1, 1};
    QTest::newRow("case ignored, first typed stays")
        << "bA a" << QStringList{" ", "A", "b"} << QList<int>{1, 1, 1};
    QTest::newRow("lone high surrogate at the end")
        << "木" + high << QStringList{"木", high} << QList<int>{1, 1};
    // The unit after a high surrogate goes with it whatever it is; the lone unit also counts the
    // high half of the pair, since counting looks at single units.
    QTest::newRow("high surrogate takes any next unit")
        << high + "木" + high << QStringList{high, high + "木"} << QList<int>{2, 0};
    QTest::newRow("quote") << "木'" << QStringList{"'", "木"} << QList<int>{1, 1};
}

void TestComponentSearch::componentsAndCounts() {
    QFETCH(QString, text);
    QFETCH(QStringList, components);
    QFETCH(QList<int>, counts);
    QCOMPARE(m_search->componentList(text), components);
    QList<int> actual;
    for (const QString& component : components)
        actual << ComponentSearch::occurrenceCount(text, component);
    QCOMPARE(actual, counts);
}

void TestComponentSearch::componentsAreBound() {
    const QString quote = QStringLiteral("'");
    const auto once = ComponentSearch::componentStatement(QStringLiteral("zibujian"), quote, 1);
    QVERIFY(!once.sql.contains(quote));
    QCOMPARE(once.params, QVariantList{quote});
    QVERIFY(!once.sql.contains(QStringLiteral("cnt>=")));
    const auto thrice = ComponentSearch::componentStatement(QStringLiteral("zibujian2"), quote, 3);
    QVERIFY(thrice.sql.contains(QStringLiteral("zibujian2")));
    QVERIFY(thrice.sql.contains(QStringLiteral("cnt>=?")));
    QCOMPARE(thrice.params, (QVariantList{quote, 3}));
}

void TestComponentSearch::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("imageOnly");
    QTest::addColumn<QList<int>>("ids");
    // 木: 木 呆 杏 束 保 林 喿 (7 rows); 口: 口 呆 杏 束 保 中 喿 (7 rows); 水: 江.
    const QList<int> none;
    QTest::newRow("one component") << "木" << false << QList<int>{478, 1607, 2100, 6441, 6480, 6490, 6496};
    QTest::newRow("two components") << "木口" << false << QList<int>{478, 1607, 2100, 6480, 6496};
    QTest::newRow("typed the other way") << "口木" << false << QList<int>{478, 1607, 2100, 6480, 6496};
    QTest::newRow("木木 asks for two") << "木木" << false << QList<int>{6490};
    QTest::newRow("口木口 asks for two of 口") << "口木口" << false << QList<int>{2100};
    QTest::newRow("three of 口") << "口口木口" << false << QList<int>{2100};
    QTest::newRow("four of 口") << "口口口口" << false << none;
    QTest::newRow("supplementary twice, no count") << "𠀀𠀀" << false << QList<int>{27485};
    QTest::newRow("blank between") << "木 口" << false << none;
    QTest::newRow("no rows first") << "丂木口" << false << none;
    QTest::newRow("no rows between") << "木夕口" << false << none;
    QTest::newRow("no rows last") << "木口龠" << false << QList<int>{};
    QTest::newRow("disjoint") << "水木" << false << none;
    QTest::newRow("quote finds nothing") << "木'" << false << none;
    QTest::newRow("quote alone") << "'" << false << none;
    QTest::newRow("image-only 口") << "口" << true << QList<int>{99999, 100000};
    QTest::newRow("image-only 水") << "水" << true << QList<int>{100001, 128164, 128165};
    QTest::newRow("image-only 木口") << "木口" << true << none;
}

void TestComponentSearch::search() {
    QFETCH(QString, text);
    QFETCH(bool, imageOnly);
    QFETCH(QList<int>, ids);
    // Known before the search, as it is a moment after the program's first one.
    QCOMPARE(m_search->collisionCount(ComponentSearch::componentTable(imageOnly)), 0);
    int taken = 0;
    const auto found = m_search->candidates(text, imageOnly, [&] {
        ++taken;
        return true;
    });
    QVERIFY(found.has_value());
    // One step before the search starts. No two values of the sample are equal to the collator,
    // so no row passes through the program: the engine writes the set into tmp.
    QCOMPARE(taken, 1);
    m_search->writeScratch(*found);
    QCOMPARE(listedIds(imageOnly), ids);
    if (imageOnly)
        for (int id : std::as_const(ids))
            QVERIFY(id > 90000);
}

void TestComponentSearch::duplicates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<QList<int>>("ids");
    // With one component the rows come as returned, 呆 twice. A later component merges them.
    // Either way they come in whatever order the engine picks (compared sorted); the list orders
    // them by rank.
    QTest::newRow("first component keeps them")
        << "口"
        << "C" << QStringList{"中", "保", "口", "呆", "呆", "杏", "束"}
        << QList<int>{46, 478, 1508, 1607, 1607, 6480, 6496};
    QTest::newRow("later components merge them") << "口丨"
                                                 << "C" << QStringList{"中", "呆"} << QList<int>{46, 1607};
    QTest::newRow("merged in Chinese") << "口丨"
                                       << "zh_CN" << QStringList{"中", "呆"} << QList<int>{46, 1607};
}

void TestComponentSearch::duplicates() {
    QFETCH(QString, text);
    QFETCH(QString, locale);
    QFETCH(QStringList, candidates);
    QFETCH(QList<int>, ids);
    exec(QStringLiteral("delete from zibujian where b='喿'"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('口', 1, '呆')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('丨', 1, '呆')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('丨', 1, '中')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('丨', 1, '呆')"));
    const ComponentSearch search(m_connection.get(), QCollator(QLocale(locale)));
    const auto found = search.candidates(text, false, [] { return true; });
    QVERIFY(found.has_value());
    QStringList actual = search.values(*found);
    actual.sort();
    QCOMPARE(actual, candidates);
    search.writeScratch(*found);
    QCOMPARE(listedIds(false), ids);
}

namespace {
// The plain algorithm, step by step: one query per component in the order of the component list;
// the first component's rows as returned; every later one keeps the rows that the candidates
// hold, sorted by the collator with equal entries merged (the first one met stays). Returns the
// rows that `tmp` then holds, in order.
QStringList plainScratch(Connection* connection, const QCollator& collator, const QString& text,
                         bool imageOnly) {
    const auto sortUnique = [&collator](QStringList& list) {
        std::stable_sort(list.begin(), list.end(),
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        list.erase(
            std::unique(list.begin(), list.end(),
                        [&](const QString& a, const QString& b) { return collator.compare(a, b) == 0; }),
            list.end());
    };
    QStringList components = ComponentSearch::splitComponents(text);
    sortUnique(components);
    QStringList candidates;
    for (qsizetype index = 0; index < components.size(); ++index) {
        const QString& component = components.at(index);
        // The plain statement, read through the one index that a file made for it had.
        const QString table = ComponentSearch::componentTable(imageOnly);
        const int count = ComponentSearch::occurrenceCount(text, component);
        const QStringList rows = firstColumn(
            *connection,
            QStringLiteral("select b from ") + table + QStringLiteral(" indexed by ") + table +
                QStringLiteral("_a where a=?") + (count < 2 ? QString() : QStringLiteral(" and cnt>=?")),
            count < 2 ? QVariantList{component} : QVariantList{component, count});
        if (index == 0) {
            candidates = rows;
            continue;
        }
        QStringList survivors;
        for (const QString& value : std::as_const(rows))
            if (candidates.contains(value))
                survivors << value;
        sortUnique(survivors);
        candidates = survivors;
    }
    return candidates;
}
} // namespace

void TestComponentSearch::sameAsPlainAlgorithm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("imageOnly");
    QTest::addColumn<QString>("locale");
    // Whether the table holds values that differ but are equal to the collator (X and x): only
    // then does the merging decide which survive, and the rows pass through the program.
    QTest::addColumn<bool>("equalValues");
    const char* const texts[] = {
        "木",     "口",     "木口", "口木",   "木木",   "口木口", "口口木口", "口口口口", "木 口",  "丂木口",
        "木夕口", "木口龠", "水木", "木'",    "'",      "𠀀𠀀",   "口丨",     "丨口",     "木口丨", "一",
        "一丨",   "丙乙",   "乙丙", "甲乙丙", "丙乙甲", "甲乙",   "乙甲乙",   "丙丙乙",   "甲丙"};
    for (const bool equalValues : {true, false}) {
        const char* const kind = equalValues ? "merging" : "set";
        for (const char* locale : {"C", "zh_CN"}) {
            for (const char* text : texts)
                QTest::addRow("%s %s %s", kind, locale, text)
                    << QString::fromUtf8(text) << false << QString::fromLatin1(locale) << equalValues;
            for (const char* text : {"口", "水", "木口", "口水", "水口水"})
                QTest::addRow("%s %s image-only %s", kind, locale, text)
                    << QString::fromUtf8(text) << true << QString::fromLatin1(locale) << equalValues;
        }
    }
}

void TestComponentSearch::sameAsPlainAlgorithm() {
    QFETCH(QString, text);
    QFETCH(bool, imageOnly);
    QFETCH(QString, locale);
    QFETCH(bool, equalValues);
    // Duplicates, and values that the collator finds equal although they differ (letter case),
    // with the merged one present or missing under a later component: 丙 and 乙 both hold X
    // and x; 甲 holds only x, 乙 reaches x before X when cnt>=2 is asked for. Without equal
    // values, Y stands for X.
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('口', 1, '呆')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('丨', 1, '呆')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('丨', 1, '中')"));
    for (const char* row : {"('丙', 1, 'X')", "('丙', 1, 'x')", "('丙', 2, 'x')", "('乙', 1, 'X')",
                            "('乙', 2, 'x')", "('乙', 1, 'x')", "('甲', 1, 'x')", "('甲', 1, '呆')",
                            "('乙', 1, '呆')", "('丙', 1, '木')", "('乙', 1, '木')"})
        exec(QStringLiteral("insert into zibujian (a, cnt, b) values ") +
             QString::fromLatin1(row).replace(QLatin1Char('X'), QLatin1Char(equalValues ? 'X' : 'Y')));
    exec(QStringLiteral("insert into zibujian2 (a, cnt, b) values ('口', 1, '128164')"));
    exec(QStringLiteral("insert into zibujian2 (a, cnt, b) values ('口', 1, '99999')"));

    const QCollator collator{QLocale(locale)};
    QCollator caseless = collator;
    caseless.setCaseSensitivity(Qt::CaseInsensitive);
    const QStringList expected = plainScratch(m_connection.get(), caseless, text, imageOnly);

    const ComponentSearch search(m_connection.get(), collator);
    QCOMPARE(search.collisionCount(QStringLiteral("zibujian")), equalValues ? 2 : 0);
    exec(QStringLiteral("insert into tmp (zi) values ('old')"));
    const auto found = search.candidates(text, imageOnly, [] { return true; });
    QVERIFY(found.has_value());
    // Merging keeps the collator's order in tmp; the set comes in the engine's order.
    const bool ordered = equalValues || ComponentSearch(nullptr).componentList(text).size() == 1;
    const auto inOrder = [ordered](QStringList rows) {
        if (!ordered)
            rows.sort();
        return rows;
    };
    QCOMPARE(inOrder(search.values(*found)), inOrder(expected));
    search.writeScratch(*found);
    QCOMPARE(inOrder(scratchRows()), inOrder(expected));
}

void TestComponentSearch::manyComponents_data() {
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("missingFrom");
    // The first two components make the rows; the others are tested a batch at a time.
    const int batch = static_cast<int>(ComponentSearch::kFurtherPerStatement);
    QTest::newRow("one batch, last one lacks it") << batch + 2 << batch + 1;
    QTest::newRow("first of the second batch lacks it") << batch + 3 << batch + 2;
    QTest::newRow("last of many batches lacks it") << 5 * batch + 7 << 5 * batch + 6;
    QTest::newRow("the first lacks it") << 3 * batch << 0;
}

void TestComponentSearch::manyComponents() {
    QFETCH(int, components);
    QFETCH(int, missingFrom);
    // A long pasted text names thousands of components: more than one statement can bind.
    // Every component holds 甲; 乙 is held by all but one.
    QString text;
    exec(QStringLiteral("begin"));
    for (int i = 0; i < components; ++i) {
        const QString component(QChar(0x3400 + i));
        text += component;
        exec(QStringLiteral("insert into zibujian (a, cnt, b) values (?, 1, '甲')"), {component});
        if (i != missingFrom)
            exec(QStringLiteral("insert into zibujian (a, cnt, b) values (?, 1, '乙')"), {component});
    }
    exec(QStringLiteral("commit"));
    const QStringList expected = plainScratch(m_connection.get(), QCollator(QLocale::c()), text, false);
    QCOMPARE(expected, QStringList{QStringLiteral("甲")});
    const auto found = m_search->candidates(text, false, [] { return true; });
    QVERIFY(found.has_value());
    QCOMPARE(m_search->values(*found), expected);
    m_search->writeScratch(*found);
    QCOMPARE(scratchRows(), expected);
}

void TestComponentSearch::componentListInChinese_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("components");
    // Pinyin order: mu before yi, although 一 comes first by code point.
    QTest::newRow("by reading") << "一木" << QStringList{"木", "一"};
    QTest::newRow("typed twice") << "一木一" << QStringList{"木", "一"};
    QTest::newRow("case ignored, first typed stays") << "bA a" << QStringList{" ", "A", "b"};
    QTest::newRow("other case first") << "ab" + QStringLiteral("A") << QStringList{"a", "b"};
}

void TestComponentSearch::componentListInChinese() {
    QFETCH(QString, text);
    QFETCH(QStringList, components);
    const ComponentSearch search(m_connection.get(), QCollator(QLocale(QLocale::Chinese, QLocale::China)));
    QCOMPARE(search.componentList(text), components);
}

void TestComponentSearch::stepCanAbandon() {
    // Values equal to the collator make the rows pass through the program, a step each.
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('丙', 1, 'X')"));
    exec(QStringLiteral("insert into zibujian (a, cnt, b) values ('丙', 1, 'x')"));
    const ComponentSearch search(m_connection.get(), QCollator(QLocale::c()));
    QCOMPARE(search.collisionCount(QStringLiteral("zibujian")), 2);
    int taken = 0;
    const auto found = search.candidates(QStringLiteral("木口"), false, [&] { return ++taken < 3; });
    QVERIFY(!found.has_value());
    QCOMPARE(taken, 3);
}

void TestComponentSearch::scratchHoldsExactlyTheCandidates() {
    m_search->writeScratch({QStringLiteral("呆"), QStringLiteral("杏")});
    QCOMPARE(scratchRows(), (QStringList{"呆", "杏"}));
    m_search->writeScratch({QStringLiteral("a'b"), QStringLiteral("'); delete from ziindex; --")});
    QCOMPARE(scratchRows(), (QStringList{"a'b", "'); delete from ziindex; --"}));
    m_search->writeScratch(QStringList{});
    QVERIFY(scratchRows().isEmpty());
    QCOMPARE(listedIds(false), QList<int>{});
    // The transaction is closed: a new one can begin.
    exec(QStringLiteral("begin;"));
    exec(QStringLiteral("rollback;"));
}

void TestComponentSearch::failedWriteKeepsScratch_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("delete refused") << QStringList{"create trigger refuse before delete on tmp begin select "
                                                   "raise(abort, 'no delete'); end"}
                                    << "no delete";
    QTest::newRow("third insert refused")
        << QStringList{"create trigger refuse before insert on tmp when new.zi = '束' "
                       "begin select raise(abort, 'no 束'); end"}
        << "no 束";
    // A deferred foreign key fails only at commit, which leaves the transaction open.
    QTest::newRow("commit refused")
        << QStringList{"create table parent (id integer primary key)",
                       "create table child (zi text references parent(id) deferrable initially deferred)",
                       "create trigger follow after insert on tmp begin insert into child values (new.zi); "
                       "end",
                       "pragma foreign_keys = on"}
        << "FOREIGN KEY";
}

void TestComponentSearch::failedWriteKeepsScratch() {
    QFETCH(QStringList, setup);
    QFETCH(QString, message);
    m_search->writeScratch({QStringLiteral("呆"), QStringLiteral("杏")});
    for (const QString& sql : std::as_const(setup))
        exec(sql);
    QString error;
    try {
        m_search->writeScratch({QStringLiteral("保"), QStringLiteral("口"), QStringLiteral("束")});
    } catch (const DbError& e) {
        error = e.message();
    }
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(scratchRows(), (QStringList{"呆", "杏"}));
    exec(QStringLiteral("begin;"));
    exec(QStringLiteral("rollback;"));
}

QTEST_GUILESS_MAIN(TestComponentSearch)
#include "tst_componentsearch.moc"
