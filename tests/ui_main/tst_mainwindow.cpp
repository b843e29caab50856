#include "BrowserPane.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "PageScript.h"
#include "SearchStatements.h"
#include "WindowTestEnvironment.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// Each test starts the main window in a fresh program folder that is also the current directory.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUpLoadsFullListAndHomePage();
    void listComesAfterTheWindowIsShown();
    void searchBeforeTheDictionaryOpensKeepsItsList();
    void captionWithoutACountItCannotTell();
    void startUpWithoutReadmeShowsAboutPage();
    void laterShowingsKeepTheEntry();
    void homePageNamesControlsAsTheWindowDoes();
    void copyKeyTakesTheCharacter_data();
    void copyKeyTakesTheCharacter();
    void startUpFromAnotherDirectory();
    void firstPageNumberIsSeededWithinTen();
    void resultColumns_data();
    void resultColumns();
    void failingStatementLeavesListEmpty();
    void outerWidthAndLogo_data();
    void outerWidthAndLogo();
    void pageTextClearsTheNavigationPanel();

private:
    std::unique_ptr<MainWindow> makeForm();

    std::unique_ptr<WindowTestEnvironment> m_env;
};

void TestMainWindow::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    QVERIFY(m_env->folder().isValid());
    m_env->folder().writeFile(QStringLiteral("html/mban.html"), "\xEF\xBB\xBF<p>{{id}}</p>\n<p>{{bs}}</p>");
}

void TestMainWindow::cleanup() {
    m_env.reset();
}

std::unique_ptr<MainWindow> TestMainWindow::makeForm() {
    return m_env->makeMainWindow(AppSettings::defaults());
}

void TestMainWindow::startUpLoadsFullListAndHomePage() {
    m_env->folder().writeFile(QStringLiteral("html/readme.html"), "<html><body>home</body></html>");
    auto form = makeForm();
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    // No domain is set: none is named. The sample holds 14 indexed and 6 image-only characters.
    QCOMPARE(form->windowTitle(), QStringLiteral("青梧字匣　独创部件查字　可查20汉字　澄观书坊出品"));
    QCOMPARE(form->resultQuery.recordCount(), 14);
    QCOMPARE(form->resultGrid->model()->rowCount(), 14);
    QCOMPARE(form->resultGrid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("汉字"));
    QCOMPARE(form->imageOnlyTemplate(), QStringLiteral("<p>{{id}}</p>\r\n<p>{{bs}}</p>"));
    QVERIFY(form->characterMode->isChecked());
    // The home page is asked for while the window is made. The first row's entry page is
    // written then, but never put in the pane, where the home page would replace it.
    const QUrl home = QUrl::fromLocalFile(m_env->folder().file(QStringLiteral("html/readme.html")));
    QCOMPARE(form->browserPane->currentUrl(), home);
    QVERIFY(QFile::exists(m_env->folder().file(QStringLiteral("tmp/%1.html").arg(form->entry().pageNumber))));

    form->show();
    QCOMPARE(form->entryFrame->title(), QStringLiteral("青梧字匣"));
    QCOMPARE(form->websiteLabel->text(), QStringLiteral("《澄观书坊》官网"));
    QVERIFY(form->entry().codePoint.isEmpty());
    QVERIFY(waitForFirstPage(*form));
    QCOMPARE(form->browserPane->currentUrl(), home);
    QVERIFY(!form->backButton->isEnabled());
    // The home page is on show, not 一's entry: no row is marked.
    QVERIFY(!form->resultGrid->selectionModel()->hasSelection());
    QVERIFY(!form->resultGrid->currentIndex().isValid());

    // Marking the row the list stands on shows its entry all the same.
    QTest::mouseClick(form->resultGrid->viewport(), Qt::LeftButton, {},
                      form->resultGrid->visualRect(form->resultGrid->model()->index(0, 2)).center());
    QCOMPARE(form->entryFrame->title(), QStringLiteral(" 汉字：一 "));
    QTRY_VERIFY_WITH_TIMEOUT(form->browserPane->currentUrl() != home, 20000);
    QCOMPARE(form->resultGrid->selectionModel()->selectedRows().size(), 1);
}

// The dictionary opens in the background; a window shown before it has is, once it has, as if
// it had been shown after.
void TestMainWindow::listComesAfterTheWindowIsShown() {
    m_env->folder().writeFile(QStringLiteral("html/readme.html"), "<html><body>home</body></html>");
    MainWindow form(AppSettings::defaults(), m_env->folder().path());
    form.show();
    QVERIFY(!form.isDictionaryOpened());
    QCOMPARE(form.resultQuery.recordCount(), 0);
    QCOMPARE(form.windowTitle(), QStringLiteral("青梧字匣　独创部件查字　澄观书坊出品"));
    waitForDictionary(form);
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    QCOMPARE(form.windowTitle(), QStringLiteral("青梧字匣　独创部件查字　可查20汉字　澄观书坊出品"));
    QCOMPARE(form.resultQuery.recordCount(), 14);
    QCOMPARE(form.entryFrame->title(), QStringLiteral("青梧字匣"));
    QCOMPARE(form.websiteLabel->text(), QStringLiteral("《澄观书坊》官网"));
    QVERIFY(form.entry().codePoint.isEmpty());
    const QUrl home = QUrl::fromLocalFile(m_env->folder().file(QStringLiteral("html/readme.html")));
    QSignalSpy loaded(form.browserPane, &BrowserPane::DownloadComplete);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() || form.browserPane->currentUrl() == home, 20000);
    QTest::qWait(200);
    QCOMPARE(form.browserPane->currentUrl(), home);
    QVERIFY(!form.resultGrid->selectionModel()->hasSelection());
    QVERIFY(!form.backButton->isEnabled());
}

// A search made at once (a character given on the command line) waits for the dictionary, and
// the full list, read at the same time, does not replace what it found.
void TestMainWindow::searchBeforeTheDictionaryOpensKeepsItsList() {
    MainWindow form(AppSettings::defaults(), m_env->folder().path());
    form.lookUpTyped(QStringLiteral("中"));
    QCOMPARE(form.resultQuery.recordCount(), 1);
    waitForDictionary(form);
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    QCOMPARE(form.resultQuery.recordCount(), 1);
    QCOMPARE(form.resultQuery.valueText(0, 2), QStringLiteral("中"));
    QCOMPARE(form.windowTitle(), QStringLiteral("青梧字匣　独创部件查字　可查20汉字　澄观书坊出品"));
}

// The count comes from the full list and the image-only table; without that table the caption
// promises no number, and the list is there all the same.
void TestMainWindow::captionWithoutACountItCannotTell() {
    m_env->exec(QStringLiteral("drop table zihai6"));
    auto form = makeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("青梧字匣　独创部件查字　澄观书坊出品"));
    QCOMPARE(form->resultQuery.recordCount(), 14);
}

void TestMainWindow::startUpWithoutReadmeShowsAboutPage() {
    // Not waiting for the dictionary: the page is asked for as the window is made.
    auto form = std::make_unique<MainWindow>(AppSettings::defaults(), m_env->folder().path());
    QSignalSpy navigated(form->browserPane, &BrowserPane::BeforeNavigate2);
    form->show();
    QTRY_VERIFY_WITH_TIMEOUT(!navigated.isEmpty(), 20000);
    const QString address = navigated.first().first().toString();
    QVERIFY2(address.startsWith(QStringLiteral("about:<body>《青梧字匣》 3.0 <br><br>能查81408个汉字")),
             qPrintable(address));
    QVERIFY(address.contains(QStringLiteral("target=\"_blank\"")));
    QVERIFY(address.endsWith(QStringLiteral("</body>")));
}

void TestMainWindow::laterShowingsKeepTheEntry() {
    m_env->folder().writeFile(QStringLiteral("html/readme.html"), "<html><body>home</body></html>");
    auto form = makeForm();
    form->show();
    const QUrl home = QUrl::fromLocalFile(m_env->folder().file(QStringLiteral("html/readme.html")));
    QTRY_COMPARE_WITH_TIMEOUT(form->browserPane->currentUrl(), home, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!form->backButton->isEnabled(), 20000);
    // The user moves to the third character of the list: 中, code point 4E2D.
    form->resultQuery.moveTo(2);
    const QString caption = form->entryFrame->title();
    QCOMPARE(caption, QStringLiteral(" 汉字：中 "));
    QTRY_VERIFY_WITH_TIMEOUT(form->browserPane->currentUrl() != home, 20000);
    const QUrl entryPage = form->browserPane->currentUrl();
    const QString websiteCaption = form->websiteLabel->text();

    // Hidden and shown again, then minimised and restored: each is a show event of its own.
    form->hide();
    form->show();
    form->showMinimized();
    form->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->entryFrame->title(), caption);
    QCOMPARE(form->websiteLabel->text(), websiteCaption);
    QCOMPARE(form->entry().codePoint, QStringLiteral("4E2D"));
    // No navigation to the home page is under way or done.
    QTest::qWait(0);
    QCOMPARE(form->browserPane->currentUrl(), entryPage);
}

void TestMainWindow::homePageNamesControlsAsTheWindowDoes() {
    // The home page that the program carries, not a test page.
    QFile page(QStringLiteral(QINGWU_HTML_DIR "/readme.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    auto form = makeForm();
    QStringList captions;
    for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
        captions << b->text();
    for (const QGroupBox* g : form->findChildren<QGroupBox*>())
        captions << g->title();
    // A button the page names is named by its caption.
    const QRegularExpression button(QStringLiteral("“([^”]+)”按钮"));
    int named = 0;
    for (auto it = button.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured(1);
        QVERIFY2(captions.contains(word), qPrintable(word));
        ++named;
    }
    // The window searches by "检索" throughout: its button, its search group, its modes.
    QVERIFY2(!text.contains(QStringLiteral("查询")), "the page says 查询 where the window says 检索");
    QVERIFY(text.contains(QStringLiteral("“") + form->searchButton->text() + QStringLiteral("”")));
    QVERIFY(named >= 3);
    QVERIFY(text.contains(form->modeGroup->title()));
}

void TestMainWindow::copyKeyTakesTheCharacter_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("copied");
    QTest::newRow("full list") << SearchStatements::fullList() << 2 << QStringLiteral("中");
    QTest::newRow("code in the second column")
        << QStringLiteral("select id as ID1,ucode as ucode,zi as 汉字 from ziindex order by id") << 0
        << QStringLiteral("一");
}

void TestMainWindow::copyKeyTakesTheCharacter() {
    QFETCH(QString, sql);
    QFETCH(int, row);
    QFETCH(QString, copied);
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->loadResultList(sql);
    form->resultQuery.moveTo(row);
    form->resultGrid->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(form->resultGrid, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // Also when the cell the user clicked is the code column.
    QTest::mouseClick(form->resultGrid->viewport(), Qt::LeftButton, {},
                      form->resultGrid->visualRect(form->resultGrid->model()->index(row, 1)).center());
    QCOMPARE(form->resultGrid->currentIndex().column(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(form->resultGrid, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void TestMainWindow::startUpFromAnotherDirectory() {
    m_env->folder().writeFile(QStringLiteral("html/readme.html"), "<html><body>home</body></html>");
    QTemporaryDir elsewhere;
    QDir::setCurrent(elsewhere.path());
    auto form = makeForm();
    // The template cannot be read, so the full list is not loaded: one error box, an empty list.
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(QStringLiteral("html/mban.html")),
             qPrintable(m_env->errors().first()));
    QVERIFY(!form->resultQuery.isOpen());
    QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("hanzi.dbx"))));
    // The home page is found in the program folder all the same.
    form->show();
    QTRY_COMPARE_WITH_TIMEOUT(form->browserPane->currentUrl(),
                              QUrl::fromLocalFile(m_env->folder().file(QStringLiteral("html/readme.html"))),
                              20000);
    // A search now names the missing dictionary.
    form->onSearchClicked();
    QCOMPARE(m_env->errors().size(), 2);
    QCOMPARE(m_env->errors().last(), QStringLiteral("Database \"hanzi.dbx\" does not exist"));
}

void TestMainWindow::firstPageNumberIsSeededWithinTen() {
    // The first entry is shown while the window is created, so its page is the first of the run.
    QSet<int> seen;
    for (int i = 0; i < 40; ++i) {
        auto form = makeForm();
        const int pageNumber = form->entry().pageNumber;
        QVERIFY2(pageNumber >= 1 && pageNumber <= 10, qPrintable(QString::number(pageNumber)));
        seen.insert(pageNumber);
    }
    QVERIFY(seen.size() > 1);
}

void TestMainWindow::resultColumns_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    QTest::newRow("no row") << QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where id<0")
                            << 0;
    QTest::newRow("one row") << QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where id=1")
                             << 1;
    QTest::newRow("two rows") << QStringLiteral(
                                     "select id as ID1,id as ID,zi as 汉字 from ziindex where id<=2")
                              << 2;
    QTest::newRow("long codes") << QStringLiteral("select id as ID,bishun as 笔顺,zi as 汉字 from ziindex")
                                << 14;
}

void TestMainWindow::resultColumns() {
    QFETCH(QString, sql);
    QFETCH(int, rows);
    auto form = makeForm();
    form->loadResultList(sql);
    QCOMPARE(form->resultQuery.recordCount(), rows);
    QVERIFY(form->resultGrid->isColumnHidden(0));
    QVERIFY(!form->resultGrid->isColumnHidden(1));
    QAbstractItemModel* model = form->resultGrid->model();
    // Each column as wide as its title and its longest value: no code is cut.
    for (int column = 1; column <= 2; ++column) {
        const QFontMetrics title(form->resultGrid->horizontalHeader()->font());
        QVERIFY(form->resultGrid->columnWidth(column) >=
                title.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()));
        for (int row = 0; row < rows; ++row) {
            const QFontMetrics cell(model->index(row, column).data(Qt::FontRole).value<QFont>());
            QVERIFY(form->resultGrid->columnWidth(column) >=
                    cell.horizontalAdvance(model->index(row, column).data().toString()));
        }
    }
    if (rows > 0) {
        const QFont f = model->index(0, 1).data(Qt::FontRole).value<QFont>();
        QCOMPARE(f.family(), QStringLiteral("宋体"));
        // The character in a face large enough to read, the rows tall enough for it.
        const QFont character = model->index(0, 2).data(Qt::FontRole).value<QFont>();
        QVERIFY(character.pixelSize() >= 20);
        QVERIFY(form->resultGrid->rowHeight(0) > QFontMetrics(character).height());
    }
}

void TestMainWindow::failingStatementLeavesListEmpty() {
    auto form = makeForm();
    QVERIFY(form->resultQuery.recordCount() > 0);
    form->loadResultList(QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where zi='''"));
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY(!form->resultQuery.isOpen());
    QCOMPARE(form->resultGrid->model()->rowCount(), 0);
}

void TestMainWindow::outerWidthAndLogo_data() {
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("logo");
    QTest::newRow("959 is raised") << 959 << 960 << false;
    QTest::newRow("500 is raised") << 500 << 960 << false;
    QTest::newRow("960 stays") << 960 << 960 << false;
    QTest::newRow("design size") << 1030 << 1030 << false;
    QTest::newRow("1160 hides the logo") << 1160 << 1160 << false;
    QTest::newRow("1161 shows it") << 1161 << 1161 << true;
}

void TestMainWindow::outerWidthAndLogo() {
    QFETCH(int, requested);
    QFETCH(int, expected);
    QFETCH(bool, logo);
    auto form = makeForm();
    form->show();
    const int frameExtra = form->frameGeometry().width() - form->width();
    form->resize(requested - frameExtra, 600);
    QTRY_COMPARE(form->frameGeometry().width(), expected);
    QCOMPARE(!form->logoLabel->isHidden(), logo);
    // Every control of the top row whole: inside the window, clear of the search-mode group,
    // and wide enough for its caption.
    for (QWidget* control :
         {static_cast<QWidget*>(form->radicalPickerButton),
          static_cast<QWidget*>(form->componentPickerButton), static_cast<QWidget*>(form->imageOnlyCheck),
          static_cast<QWidget*>(form->variantButton), static_cast<QWidget*>(form->componentSearchButton)})
        QVERIFY2(form->rect().contains(control->geometry()), qPrintable(control->objectName()));
    for (QPushButton* b : {form->variantButton, form->componentSearchButton}) {
        QVERIFY2(!b->geometry().intersects(form->modeGroup->geometry()), qPrintable(b->objectName()));
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 14 <= b->width(),
                 qPrintable(b->objectName()));
    }
    if (requested >= 1030)
        QCOMPARE(form->variantButton->geometry(), QRect(870, 38, 105, 28));
}

void TestMainWindow::pageTextClearsTheNavigationPanel() {
    // The style sheet that the program carries, over a page of long lines.
    QFile css(QStringLiteral(QINGWU_HTML_DIR "/style.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    m_env->folder().writeFile(QStringLiteral("html/style.css"), css.readAll());
    m_env->folder().writeFile(QStringLiteral("tmp/wide.html"),
                              "<html><head><meta charset=\"utf-8\"><link href=\"../html/style.css\" "
                              "rel=\"stylesheet\"></head><body><div class=\"entry\"><p id=\"t\">" +
                                  QByteArray("Shanghai 上海 ").repeated(120) + "</p></div></body></html>");
    auto form = makeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The home page the window asks for as it is made must have loaded first: its end of loading
    // would otherwise be taken for the test page's, which is then measured before its style sheet.
    QVERIFY(waitForFirstPage(*form));
    const QString script = QStringLiteral(
        "(function () { const r = document.createRange(); r.selectNodeContents(document.getElementById('t'));"
        " let right = 0; for (const box of r.getClientRects()) right = Math.max(right, box.right);"
        " return Math.ceil(right); })()");
    for (const QSize size : {QSize(1030, 591), QSize(1600, 900)}) {
        form->resize(size);
        QSignalSpy loaded(form->browserPane, &BrowserPane::DownloadComplete);
        form->browserPane->Navigate(m_env->folder().file(QStringLiteral("tmp/wide.html")));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        const int textRight = runInPage(*form->browserPane, script, 20000).toInt();
        const int panelLeft = form->navigationPanel->mapTo(form.get(), QPoint(0, 0)).x() -
                              form->browserPane->mapTo(form.get(), QPoint(0, 0)).x();
        const QString where = QStringLiteral("%1 wide: text ends at %2, the panel starts at %3 of %4")
                                  .arg(size.width())
                                  .arg(textRight)
                                  .arg(panelLeft)
                                  .arg(form->browserPane->width());
        QVERIFY2(textRight > 0 && textRight < panelLeft, qPrintable(where));
        // The lines use the pane's width, also in a wide window: no more is left than the margin,
        // the scroll bar and the word that would not fit.
        QVERIFY2(textRight > panelLeft - 120, qPrintable(where));
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
