/*
 * Tests drive ComponentSearchRunner against the encrypted database of a fresh ProgramFolder, with
 * its hooks replaced by lambdas that record each load, each reported failure and each request to
 * handle events. The handleEvents hook runs a per-test script on its first call, so requests, list
 * replacements or the image-only switch arrive while a search is under way. m_inEvents and
 * m_nestedSearch record whether a search began handling events from inside that script. After each
 * search the tests read the tmp table through scratchRows to see what the last search left there,
 * and init resets every recorded field before each test function and data row.
 */
#include "AppSettings.h"
#include "ComponentSearch.h"
#include "ComponentSearchRunner.h"
#include "Connection.h"
#include "ProgramFolder.h"
#include "Query.h"
#include "QueryRows.h"
#include "StatementExecutor.h"

#include <QtTest>
#include <memory>

// What happens when the window's events, handled in the middle of a search, start something
// else. The hooks stand in for the window: "events" run a script at the first handling.
class TestComponentSearchRunner : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void plainSearch();
    void duringSearch_data();
    void duringSearch();
    void eventsAtEveryStep();
    void failureReportsAndRecovers();

private:
    std::unique_ptr<ComponentSearchRunner> makeRunner();
    QStringList scratchRows();

    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
    // Non-owning copy of the runner made by makeRunner; the unique_ptr it returns owns the object.
    ComponentSearchRunner* m_runner = nullptr;
    // Read by the imageOnly hook at every call, so a script that sets it mid-search changes what
    // the runner sees from then on.
    bool m_imageOnly = false;
    // One entry per load call, either "image-only" or "indexed", in call order.
    QStringList m_loads;
    QStringList m_failures;
    // Counts every handleEvents call; the script fires only on the first one.
    int m_eventCalls = 0;
    bool m_inEvents = false;
    // Set when handleEvents is reached again while the script is still running, which means a
    // search was stepping inside the events of another.
    bool m_nestedSearch = false;
    std::function<void()> m_script;
};

void TestComponentSearchRunner::init() {
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(m_folder->isValid());
    m_connection = std::make_unique<Connection>(m_folder->file(QStringLiteral("hanzi.dbx")));
    m_connection->setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    m_connection->setSpecificOption(QStringLiteral("EncryptionKey"), AppSettings::defaults().databaseKey);
    // QtTest reuses one test object for all functions and data rows, so every recorded field is
    // reset here before each of them.
    m_imageOnly = false;
    m_loads.clear();
    m_failures.clear();
    m_eventCalls = 0;
    m_inEvents = false;
    m_nestedSearch = false;
    m_script = nullptr;
}

void TestComponentSearchRunner::cleanup() {
    // The connection is released before the folder that holds its database file.
    m_connection.reset();
    m_folder.reset();
}

std::unique_ptr<ComponentSearchRunner> TestComponentSearchRunner::makeRunner() {
    ComponentSearchRunner::Hooks hooks;
    hooks.imageOnly = [this] { return m_imageOnly; };
    hooks.load = [this](const QString& sql) {
        // The SQL is classified before it is checked, because a failing QVERIFY returns from the
        // lambda; text matching neither final statement is recorded as "indexed" and then fails
        // the test.
        m_loads << (sql == ComponentSearch::finalStatement(true) ? QStringLiteral("image-only")
                                                                 : QStringLiteral("indexed"));
        QVERIFY(sql == ComponentSearch::finalStatement(true) ||
                sql == ComponentSearch::finalStatement(false));
    };
    hooks.fail = [this](const QString& message) { m_failures << message; };
    hooks.handleEvents = [this] {
        // A second entry while the script runs means some search handled its own events from
        // inside the first search's events.
        if (m_inEvents)
            m_nestedSearch = true;
        ++m_eventCalls;
        // Only the first call runs the script, so its actions land at the first event handling of
        // the first search.
        if (m_eventCalls == 1 && m_script) {
            m_inEvents = true;
            m_script();
            m_inEvents = false;
        }
    };
    auto runner = std::make_unique<ComponentSearchRunner>(m_connection.get(), std::move(hooks));
    // An interval of 0 makes the runner handle events at every step, so per-row counts such as 5
    // in plainSearch are exact.
    runner->setEventInterval(0);
    m_runner = runner.get();
    return runner;
}

QStringList TestComponentSearchRunner::scratchRows() {
    // Ordered by zi so the comparisons do not depend on the order rows were inserted.
    return firstColumn(*m_connection, QStringLiteral("select zi from tmp order by zi"));
}

void TestComponentSearchRunner::plainSearch() {
    auto runner = makeRunner();
    runner->request(QStringLiteral("木口"));
    QCOMPARE(m_loads, QStringList{"indexed"});
    QCOMPARE(scratchRows(), (QStringList{"保", "呆", "杏", "束"}));
    QVERIFY(!runner->isRunning());
    // The first search with several components comes before the collator has been checked, so
    // the rows pass through here: events once before the search, then once for each of the 4
    // rows of 木 that 口 shares.
    QCOMPARE(m_eventCalls, 5);
    // Once the check is done, the engine writes the set: events only before the search.
    QCOMPARE(runner->search().collisionCount(QStringLiteral("zibujian")), 0);
    // Reset so the second search is counted on its own.
    m_eventCalls = 0;
    // The same two components in reverse order give the same four rows.
    runner->request(QStringLiteral("口木"));
    QCOMPARE(m_loads, (QStringList{"indexed", "indexed"}));
    QCOMPARE(scratchRows(), (QStringList{"保", "呆", "杏", "束"}));
    QCOMPARE(m_eventCalls, 1);
}

void TestComponentSearchRunner::duringSearch_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("loads");
    QTest::addColumn<QStringList>("scratch");
    // The first search is 木口; tmp starts as 旧 so that an untouched tmp shows.
    QTest::newRow("nothing") << QStringList{} << QStringList{"indexed"}
                             << QStringList{"保", "呆", "杏", "束"};
    // Each row's script runs inside the first event handling of the 木口 search; loads and scratch
    // are what must be loaded and left in tmp at the end.
    QTest::newRow("another search") << QStringList{"search 一"} << QStringList{"indexed"}
                                    << QStringList{"一", "丁"};
    QTest::newRow("two more, the last wins")
        << QStringList{"search 一", "search 水"} << QStringList{"indexed"} << QStringList{"江"};
    // Replacing the list stops the search: nothing is loaded and tmp keeps the seeded 旧.
    QTest::newRow("another list") << QStringList{"list"} << QStringList{} << QStringList{"旧"};
    QTest::newRow("a search, then another list")
        << QStringList{"search 一", "list"} << QStringList{} << QStringList{"旧"};
    QTest::newRow("another list, then a search")
        << QStringList{"list", "search 一"} << QStringList{"indexed"} << QStringList{"一", "丁"};
    // Ticking 图 switches the load to the image-only statement and leaves tmp empty.
    QTest::newRow("图 ticked") << QStringList{"tick"} << QStringList{"image-only"} << QStringList{};
    QTest::newRow("图 ticked, then a search")
        << QStringList{"tick", "search 口"} << QStringList{"image-only"} << QStringList{"100000", "99999"};
}

void TestComponentSearchRunner::duringSearch() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, loads);
    QFETCH(QStringList, scratch);
    // Seeds tmp with one row so that a search that never rewrote tmp leaves it visible.
    StatementExecutor(m_connection.get()).execute(QStringLiteral("insert into tmp (zi) values ('旧')"));
    auto runner = makeRunner();
    // Captures script and runner by reference; both outlive the request below, which is the only
    // place the script can run.
    m_script = [&] {
        for (const QString& action : std::as_const(script)) {
            if (action.startsWith(QStringLiteral("search ")))
                runner->request(action.mid(7));
            else if (action == QStringLiteral("list"))
                runner->listReplaced();
            else if (action == QStringLiteral("tick"))
                m_imageOnly = true;
        }
    };
    runner->request(QStringLiteral("木口"));
    QCOMPARE(m_loads, loads);
    QCOMPARE(scratchRows(), scratch);
    // A request made inside the events must not start a search there; the check shows none nested.
    QVERIFY(!m_nestedSearch);
    QVERIFY(!runner->isRunning());
    QVERIFY(m_failures.isEmpty());
}

void TestComponentSearchRunner::eventsAtEveryStep() {
    auto runner = makeRunner();
    // One hour, so after the first step the interval never passes and events are not handled
    // again.
    runner->setEventInterval(60 * 60 * 1000);
    runner->request(QStringLiteral("木口"));
    // Only the first step of the search handles events when the interval never passes.
    QCOMPARE(m_eventCalls, 1);
    QCOMPARE(m_loads.size(), 1);
}

void TestComponentSearchRunner::failureReportsAndRecovers() {
    StatementExecutor(m_connection.get()).execute(QStringLiteral("insert into tmp (zi) values ('旧')"));
    // The trigger aborts any delete from tmp with the text 'locked', so the runner's write to tmp
    // fails.
    StatementExecutor(m_connection.get())
        .execute(QStringLiteral(
            "create trigger refuse before delete on tmp begin select raise(abort, 'locked'); end"));
    auto runner = makeRunner();
    runner->request(QStringLiteral("木口"));
    // Exactly one failure, carrying the database's message, nothing loaded, tmp untouched and the
    // runner idle.
    QCOMPARE(m_failures.size(), 1);
    QVERIFY2(m_failures.first().contains(QStringLiteral("locked")), qPrintable(m_failures.first()));
    QVERIFY(m_loads.isEmpty());
    QCOMPARE(scratchRows(), QStringList{"旧"});
    QVERIFY(!runner->isRunning());

    // With the trigger dropped the same runner must search again normally.
    StatementExecutor(m_connection.get()).execute(QStringLiteral("drop trigger refuse"));
    runner->request(QStringLiteral("水"));
    QCOMPARE(m_loads, QStringList{"indexed"});
    QCOMPARE(scratchRows(), QStringList{"江"});
}

// QTEST_GUILESS_MAIN builds a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(TestComponentSearchRunner)
#include "tst_componentsearchrunner.moc"
