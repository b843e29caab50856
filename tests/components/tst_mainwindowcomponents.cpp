/*
 * Tests drive the main window's component search the way a user would: component mode is checked,
 * the text is put in the search box and onSearchClicked is called, then resultQuery and the tmp
 * table are read back. WindowTestEnvironment supplies the program folder, builds the window from
 * AppSettings::defaults() and collects error messages, so most checks first require that list to
 * be empty. One test seeds tmp and adds a trigger that refuses inserts, then checks that the
 * failed search changes nothing. Another queues a zero-time timer so that a list move, another
 * search, a refresh or the 图 tick fires from the window's events while 木口 is being searched.
 */
#include "AppSettings.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "Query.h"
#include "QueryRows.h"
#include "StatementExecutor.h"
#include "WindowTestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

// The component search as the main window runs it, in mode 部件 from the search button.
class TestMainWindowComponents : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void search_data();
    void search();
    void failedWriteChangesNothing();
    void eventsDuringSearch_data();
    void eventsDuringSearch();

private:
    void start();
    void exec(const QString& sql);
    void searchFor(const QString& text);
    QList<int> listedIds();
    QStringList scratchRows();

    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_main;
};

void TestMainWindowComponents::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    QVERIFY(m_env->folder().isValid());
}

void TestMainWindowComponents::cleanup() {
    // The window is destroyed before the environment it was built from.
    m_main.reset();
    m_env.reset();
}

void TestMainWindowComponents::start() {
    m_main = m_env->makeMainWindow(AppSettings::defaults());
    // Any error raised while building the window fails the test at once.
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
}

void TestMainWindowComponents::exec(const QString& sql) {
    m_env->exec(sql);
}

void TestMainWindowComponents::searchFor(const QString& text) {
    // Component mode is set on every call, so each search runs in 部件 mode whatever mode was set
    // before.
    m_main->componentMode->setChecked(true);
    m_main->searchBox->setText(text);
    m_main->onSearchClicked();
}

QList<int> TestMainWindowComponents::listedIds() {
    QList<int> ids;
    // Column 0 of each listed row, read as an integer id, in list order.
    for (int row = 0; row < m_main->resultQuery.recordCount(); ++row)
        ids << m_main->resultQuery.valueText(row, 0).toInt();
    return ids;
}

QStringList TestMainWindowComponents::scratchRows() {
    // Reads tmp through the window's own connection.
    return firstColumn(m_main->mainDictionary, QStringLiteral("select zi from tmp order by zi"));
}

void TestMainWindowComponents::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("imageOnly");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("columns");
    // The field names resultQuery must show for every row of the table.
    const QStringList indexed{"ID1", "ID", "汉字"};
    // Blanks around the components are trimmed; the four ids are the characters holding both 木 and
    // 口.
    QTest::newRow("木口") << "  木口 " << false << QList<int>{478, 1607, 6480, 6496} << indexed;
    // Punctuation between components is skipped; a text of nothing else is searched as it is.
    QTest::newRow("quote") << "木'" << false << QList<int>{478, 1607, 6441, 6480, 6496} << indexed;
    // A quote alone finds nothing but still opens the list with the indexed columns.
    QTest::newRow("a quote alone") << "'" << false << QList<int>{} << indexed;
    QTest::newRow("blanks and commas between")
        << "木 ，口" << false << QList<int>{478, 1607, 6480, 6496} << indexed;
    // No character holds both 水 and 木, so the list is empty.
    QTest::newRow("disjoint") << "水木" << false << QList<int>{} << indexed;
    QTest::newRow("图 ticked") << "口" << true << QList<int>{99999, 100000} << indexed;
}

void TestMainWindowComponents::search() {
    QFETCH(QString, text);
    QFETCH(bool, imageOnly);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, columns);
    start();
    // Set before the search so the search sees the 图 state.
    m_main->imageOnlyCheck->setChecked(imageOnly);
    searchFor(text);
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    QVERIFY(m_main->resultQuery.isOpen());
    QCOMPARE(m_main->resultQuery.fieldNames(), columns);
    QCOMPARE(listedIds(), ids);
    // tmp holds one row per listed id.
    QCOMPARE(scratchRows().size(), ids.size());
}

void TestMainWindowComponents::failedWriteChangesNothing() {
    exec(QStringLiteral("insert into tmp (zi) values ('旧')"));
    // tmp is seeded first; the trigger then refuses any insert, so the search's write to tmp
    // aborts with 'read-only'.
    exec(QStringLiteral(
        "create trigger refuse before insert on tmp begin select raise(abort, 'read-only'); end"));
    start();
    // The list the window shows at start, to compare against after the failure.
    const QList<int> before = listedIds();
    searchFor(QStringLiteral("木口"));
    // One error carrying the database's message; the list and tmp stay as they were.
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(QStringLiteral("read-only")),
             qPrintable(m_env->errors().first()));
    QCOMPARE(listedIds(), before);
    QCOMPARE(scratchRows(), QStringList{"旧"});
    // Not left inside a transaction: the next statements on the connection stand on their own.
    StatementExecutor(&m_main->mainDictionary).execute(QStringLiteral("begin;"));
    StatementExecutor(&m_main->mainDictionary).execute(QStringLiteral("rollback;"));
}

void TestMainWindowComponents::eventsDuringSearch_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("scratch");
    // The search is 木口; the action runs from the window's events in the middle of it.
    QTest::newRow("a move in the list")
        << "move" << QList<int>{478, 1607, 6480, 6496} << QStringList{"保", "呆", "杏", "束"};
    // The later component search wins: its id is listed and tmp holds its one row.
    QTest::newRow("another component search") << "search 水" << QList<int>{7776} << QStringList{"江"};
    // A search in character mode replaces the list, and tmp keeps 旧, so the component search wrote
    // nothing.
    QTest::newRow("a search in another mode") << "character 口" << QList<int>{1508} << QStringList{"旧"};
    // The refresh item brings back the full list and tmp keeps 旧; this row is checked by count,
    // not ids.
    QTest::newRow("the refresh item") << "refresh" << QList<int>{} << QStringList{"旧"};
    QTest::newRow("图 ticked") << "tick" << QList<int>{} << QStringList{};
}

void TestMainWindowComponents::eventsDuringSearch() {
    QFETCH(QString, action);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, scratch);
    // Seeds tmp so that an untouched tmp shows as 旧.
    exec(QStringLiteral("insert into tmp (zi) values ('旧')"));
    start();
    // The number of rows listed at start, used by the refresh row.
    const int fullList = m_main->resultQuery.recordCount();
    bool ran = false;
    // A zero-time timer fires only when the event loop is run; ran shows that the search handled
    // events while it worked.
    QTimer::singleShot(0, m_main.get(), [&] {
        ran = true;
        if (action == QLatin1String("move")) {
            m_main->resultQuery.moveTo(3);
        } else if (action.startsWith(QLatin1String("search "))) {
            m_main->searchBox->setText(action.mid(7));
            m_main->searchButton->click();
        } else if (action.startsWith(QLatin1String("character "))) {
            m_main->characterMode->setChecked(true);
            // mid(10) drops the ten characters of the "character " prefix.
            m_main->searchBox->setText(action.mid(10));
            m_main->searchButton->click();
        } else if (action == QLatin1String("refresh")) {
            m_main->onRefreshListTriggered();
        } else if (action == QLatin1String("tick")) {
            m_main->imageOnlyCheck->click();
        }
    });
    searchFor(QStringLiteral("木口"));
    QVERIFY(ran);
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    if (action == QLatin1String("refresh"))
        QCOMPARE(m_main->resultQuery.recordCount(), fullList);
    else
        QCOMPARE(listedIds(), ids);
    QCOMPARE(scratchRows(), scratch);
    // After the tick the list must come from a statement that names zihai6.
    if (action == QLatin1String("tick"))
        QVERIFY(m_main->resultQuery.sql().contains(QStringLiteral("zihai6")));
}

QTEST_MAIN(TestMainWindowComponents)
#include "tst_mainwindowcomponents.moc"
