/*
 * Drives the Form11 main window through QtTest. Each test builds a window over a temporary program
 * folder held by WindowTestEnvironment. It then checks what construction and show() leave in the
 * window title, in q2 and DBGrid1, in the web pane and in the error messages the environment
 * collects. init writes the entry template html/mban.html before every test so that each window
 * can load its full list. The _data tables feed SQL statements and window widths to the
 * data-driven tests.
 */
#include "BrowserPane.h"
#include "ErrorBox.h"
#include "Form11.h"
#include "SearchStatements.h"
#include "WindowTestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// Each test starts the main window in a fresh program folder that is also the current directory.
class TestForm11 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpLoadsFullListAndHomePage();
    void startUpWithoutReadmeShowsAboutPage();
    void startUpFromAnotherDirectory();
    void firstPageNumberIsSeededWithinTen();
    void resultColumns_data();
    void resultColumns();
    void failingStatementLeavesListEmpty();
    void outerWidthAndLogo_data();
    void outerWidthAndLogo();

private:
    std::unique_ptr<Form11> makeForm();

    // Owns the temporary program folder and collects the error-box messages; init rebuilds it for
    // each test and cleanup drops it after the test's window has been destroyed.
    std::unique_ptr<WindowTestEnvironment> m_env;
};

void TestForm11::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    // If the folder could not be made, every later path in the test would point nowhere, so the
    // test stops here.
    QVERIFY(m_env->folder().isValid());
    // The template starts with the UTF-8 byte-order mark and uses a bare line feed.
    // startUpLoadsFullListAndHomePage expects memo2Template to return it without the mark and with
    // a carriage return before the feed.
    m_env->folder().writeFile(QStringLiteral("html/mban.html"), "\xEF\xBB\xBF<p>{{id}}</p>\n<p>{{bs}}</p>");
}

void TestForm11::cleanup() {
    m_env.reset();
}

std::unique_ptr<Form11> TestForm11::makeForm() {
    // The current directory is not passed in: it is whatever the environment or the test has set,
    // and startUpFromAnotherDirectory changes it before calling this.
    return std::make_unique<Form11>(AppSettings::defaults(), m_env->folder().path());
}

void TestForm11::startUpLoadsFullListAndHomePage() {
    m_env->folder().writeFile(QStringLiteral("html/readme.html"), "<html><body>home</body></html>");
    auto form = makeForm();
    // Any error box raised during construction fails the test, with every message joined into the
    // failure text.
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    QCOMPARE(form->windowTitle(),
             QStringLiteral("青梧字匣　独创部件查字　可查15万汉字　澄观书坊出品 qingwu.example"));
    // 14 is the row count of the sample dictionary's full list; the grid's model must show the
    // same number of rows.
    QCOMPARE(form->q2.recordCount(), 14);
    QCOMPARE(form->DBGrid1->model()->rowCount(), 14);
    QCOMPARE(form->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("汉字"));
    QCOMPARE(form->memo2Template(), QStringLiteral("<p>{{id}}</p>\r\n<p>{{bs}}</p>"));
    QVERIFY(form->hz->isChecked());

    form->show();
    QCOMPARE(form->GroupBox1->title(), QStringLiteral("青梧字匣"));
    QCOMPARE(form->Label3->text(), QStringLiteral("《澄观书坊》官网"));
    // After show() the frame and label still carry the home captions and the current entry has no
    // code point.
    QVERIFY(form->entry().curucode.isEmpty());
    // The pane loads asynchronously, so the test polls for up to 20 seconds until the readme page
    // in the program folder is current.
    QTRY_COMPARE_WITH_TIMEOUT(form->web->currentUrl(),
                              QUrl::fromLocalFile(m_env->folder().file(QStringLiteral("html/readme.html"))),
                              20000);
}

void TestForm11::startUpWithoutReadmeShowsAboutPage() {
    auto form = makeForm();
    // The spy is attached before show() so that the first BeforeNavigate2 is not missed.
    QSignalSpy navigated(form->web, &BrowserPane::BeforeNavigate2);
    form->show();
    QTRY_VERIFY_WITH_TIMEOUT(!navigated.isEmpty(), 20000);
    // The first argument of the first signal is the address. With no readme it is an about:
    // address that carries the whole page inline, so the test checks its start, a link opening in
    // a new window, and its closing body tag.
    const QString address = navigated.first().first().toString();
    QVERIFY2(address.startsWith(QStringLiteral("about:<body>《青梧字匣》 3.0 <br><br>能查81408个汉字")),
             qPrintable(address));
    QVERIFY(address.contains(QStringLiteral("target=\"_blank\"")));
    QVERIFY(address.endsWith(QStringLiteral("</body>")));
}

void TestForm11::startUpFromAnotherDirectory() {
    m_env->folder().writeFile(QStringLiteral("html/readme.html"), "<html><body>home</body></html>");
    QTemporaryDir elsewhere;
    // The current directory moves to an empty folder before the window is made, so relative paths
    // resolve there while the program folder still holds the files.
    QDir::setCurrent(elsewhere.path());
    auto form = makeForm();
    // The template cannot be read, so the full list is not loaded: one error box, an empty list.
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(QStringLiteral("html/mban.html")),
             qPrintable(m_env->errors().first()));
    QVERIFY(!form->q2.isOpen());
    // No dictionary file is created in the current directory as a side effect of the failed start.
    QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("hanzi.dbx"))));
    // The home page is found in the program folder all the same.
    form->show();
    QTRY_COMPARE_WITH_TIMEOUT(form->web->currentUrl(),
                              QUrl::fromLocalFile(m_env->folder().file(QStringLiteral("html/readme.html"))),
                              20000);
    // A search now names the missing dictionary.
    form->Button1Click();
    // Button1Click runs a search; the second message names the dictionary file that was not found.
    QCOMPARE(m_env->errors().size(), 2);
    QCOMPARE(m_env->errors().last(), QStringLiteral("Database \"hanzi.dbx\" does not exist"));
}

void TestForm11::firstPageNumberIsSeededWithinTen() {
    // The first entry is shown while the window is created, so its page is the first of the run.
    QSet<int> seen;
    // Forty windows give the first page number forty draws. Each must lie in 1..10, and the test
    // fails only if all forty are equal.
    for (int i = 0; i < 40; ++i) {
        auto form = makeForm();
        const int pageno = form->entry().pageno;
        QVERIFY2(pageno >= 1 && pageno <= 10, qPrintable(QString::number(pageno)));
        seen.insert(pageno);
    }
    QVERIFY(seen.size() > 1);
}

void TestForm11::resultColumns_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("width2");
    // Each row gives a statement with the three aliased columns the grid expects, its row count,
    // and the width that column 2 must get: 84 for zero or one row, 68 for two.
    QTest::newRow("no row") << QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where id<0")
                            << 0 << 84;
    QTest::newRow("one row") << QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where id=1")
                             << 1 << 84;
    QTest::newRow("two rows") << QStringLiteral(
                                     "select id as ID1,id as ID,zi as 汉字 from ziindex where id<=2")
                              << 2 << 68;
}

void TestForm11::resultColumns() {
    QFETCH(QString, sql);
    QFETCH(int, rows);
    QFETCH(int, width2);
    auto form = makeForm();
    // bspy replaces q2's rows with the statement's result. Column 0 is then hidden, column 1 is 58
    // wide, and column 2's width follows the row count as the data table gives it.
    form->bspy(sql);
    QCOMPARE(form->q2.recordCount(), rows);
    QVERIFY(form->DBGrid1->isColumnHidden(0));
    QVERIFY(!form->DBGrid1->isColumnHidden(1));
    QCOMPARE(form->DBGrid1->columnWidth(1), 58);
    QCOMPARE(form->DBGrid1->columnWidth(2), width2);
    if (rows > 0) {
        // Only with rows is there a cell to query. Column 1's cells carry an explicit font family,
        // while column 2's return no font role at all.
        const QFont f = form->DBGrid1->model()->index(0, 1).data(Qt::FontRole).value<QFont>();
        QCOMPARE(f.family(), QStringLiteral("宋体"));
        QVERIFY(!form->DBGrid1->model()->index(0, 2).data(Qt::FontRole).isValid());
    }
}

void TestForm11::failingStatementLeavesListEmpty() {
    auto form = makeForm();
    // The full list is loaded first, so an empty grid afterwards shows that the failed statement
    // cleared it.
    QVERIFY(form->q2.recordCount() > 0);
    // The unbalanced quote makes the SQL invalid, which raises exactly one error box.
    form->bspy(QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where zi='''"));
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY(!form->q2.isOpen());
    QCOMPARE(form->DBGrid1->model()->rowCount(), 0);
}

void TestForm11::outerWidthAndLogo_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("logo");
    // Outer widths below 960 are raised to 960. The logo Image1 shows only from 1161 wide upward;
    // at 1160 it is still hidden.
    QTest::newRow("959 is raised") << 959 << 960 << false;
    QTest::newRow("500 is raised") << 500 << 960 << false;
    QTest::newRow("960 stays") << 960 << 960 << false;
    QTest::newRow("design size") << 1030 << 1030 << false;
    QTest::newRow("1160 hides the logo") << 1160 << 1160 << false;
    QTest::newRow("1161 shows it") << 1161 << 1161 << true;
}

void TestForm11::outerWidthAndLogo() {
    QFETCH(int, requested);
    QFETCH(int, expected);
    QFETCH(bool, logo);
    auto form = makeForm();
    form->show();
    // frameExtra is what the frame adds to the client width. For example, if the frame added 16
    // px, a request of 959 would resize the client to 943, so that the outer width asked for is
    // exactly 959.
    const int frameExtra = form->frameGeometry().width() - form->width();
    form->resize(requested - frameExtra, 600);
    // The window system may apply the size later, so the outer width is polled.
    QTRY_COMPARE(form->frameGeometry().width(), expected);
    QCOMPARE(!form->Image1->isHidden(), logo);
}

QTEST_MAIN(TestForm11)
#include "tst_form11.moc"
