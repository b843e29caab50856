/*
 * Exercises navigation in MainWindow: parsing of gotozi links by InPageLink, the window's reaction
 * to pane navigations, back and forward through the pane's history, and the home button. It also
 * covers PanelDrag's arithmetic and the addresses, states and tooltips that OutboundLinks computes
 * for the footer labels. init replaces the desktop browser opener with a lambda that records
 * addresses in m_opened, so a click that would open an external browser becomes a list entry to
 * compare. makeForm sets both site settings so outbound links are live; tests that need the empty
 * defaults build their window directly.
 */
#include "BrowserPane.h"
#include "ErrorBox.h"
#include "ExternalBrowser.h"
#include "InPageLink.h"
#include "MainWindow.h"
#include "OutboundLinks.h"
#include "PanelDrag.h"
#include "WindowTestEnvironment.h"

#include <QDir>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

using OutboundLinks::Target;

// Every test gets a fresh WindowTestEnvironment and an empty m_opened, so nothing carries over
// between tests.
class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linkForms_data();
    void linkForms();
    void linkLookup_data();
    void linkLookup();
    void clickedLinkInPage();
    void backAndForwardFollowThePageShown();
    void linkOutsideTheListLeavesNoMark();
    void backBringsAComponentListBack();
    void dragArithmetic();
    void enablingByCommandId();
    void homeListsEverythingAndShowsHomePage();
    void outboundAddresses_data();
    void outboundAddresses();
    void footerLabelsOpenTheirAddresses();
    void linkStates_data();
    void linkStates();
    void unsetWebsiteGreysTheLinks();
    void keylessLinkGreyedPerCharacter();
    void onlyTheLeftButtonOpens_data();
    void onlyTheLeftButtonOpens();

private:
    std::unique_ptr<MainWindow> makeForm();
    std::unique_ptr<WindowTestEnvironment> m_env;
    // Addresses handed to the opener installed by init, in call order; cleared at the start of
    // each test.
    QStringList m_opened;
};

void TestNavigation::init() {
    m_opened.clear();
    // The opener is installed before the environment and window exist, so even clicks made during
    // a window's start are captured rather than sent to a browser.
    setDesktopBrowserOpener([this](const QString& address) { m_opened << address; });
    m_env = std::make_unique<WindowTestEnvironment>();
}

void TestNavigation::cleanup() {
    m_env.reset();
    // The environment goes first, taking its folder with it; the opener is then set to an empty
    // function.
    setDesktopBrowserOpener({});
}

std::unique_ptr<MainWindow> TestNavigation::makeForm() {
    AppSettings settings = AppSettings::defaults();
    // With both sites set, OutboundLinks treats the footer links as live; linkStates and
    // unsetWebsiteGreysTheLinks cover the empty defaults.
    settings.website = QStringLiteral("http://site.example/");
    settings.variantSite = QStringLiteral("http://yiti.example/");
    return m_env->makeMainWindow(settings);
}

void TestNavigation::linkForms_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isLink");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("key");
    // Each row gives an address, whether InPageLink::parse treats it as a link, and the column and
    // key it extracts. gotozi keys on zi and gotozi2 on ucode. As the rows show, text after the
    // closing quote-parenthesis-semicolon stays in the key, and a path that merely contains gotozi
    // is taken whole as the key.
    QTest::newRow("character") << QStringLiteral("javascript:gotozi('字');") << true << QStringLiteral("zi")
                               << QStringLiteral("字");
    QTest::newRow("code") << QStringLiteral("javascript:gotozi2('6C5F');") << true << QStringLiteral("ucode")
                          << QStringLiteral("6C5F");
    QTest::newRow("text after") << QStringLiteral("javascript:gotozi('字');alert(1)") << true
                                << QStringLiteral("zi") << QStringLiteral("字alert(1)");
    QTest::newRow("folder name") << QStringLiteral("/opt/gotozi/tmp/3.html") << true << QStringLiteral("zi")
                                 << QStringLiteral("/opt/gotozi/tmp/3.html");
    // Of the three quotes inside the parentheses, one is left as the key.
    QTest::newRow("quote") << QStringLiteral("javascript:gotozi(''');") << true << QStringLiteral("zi")
                           << QStringLiteral("'");
    QTest::newRow("other address") << QStringLiteral("/opt/qingwu/tmp/3.html") << false << QString()
                                   << QString();
    // The match is case-sensitive, so GOTOZI is no link.
    QTest::newRow("capitals") << QStringLiteral("javascript:GOTOZI('字');") << false << QString()
                              << QString();
}

void TestNavigation::linkForms() {
    QFETCH(QString, address);
    QFETCH(bool, isLink);
    QFETCH(QString, column);
    QFETCH(QString, key);
    const InPageLink link = InPageLink::parse(address);
    QCOMPARE(link.isLink, isLink);
    // Column and key are compared only for links.
    if (isLink) {
        QCOMPARE(link.column, column);
        QCOMPARE(link.key, key);
    }
}

void TestNavigation::linkLookup_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown"); // empty: nothing changes
    QTest::newRow("character") << QStringLiteral("javascript:gotozi('江');") << QStringLiteral("江");
    QTest::newRow("code") << QStringLiteral("javascript:gotozi2('6C5F');") << QStringLiteral("江");
    // Only a key that matches an indexed value exactly leads anywhere. A lower-case code, trailing
    // script text, a key with embedded quotes and a file path containing gotozi all leave the
    // window as it was.
    QTest::newRow("code in lower case") << QStringLiteral("javascript:gotozi2('6c5f');") << QString();
    QTest::newRow("text after") << QStringLiteral("javascript:gotozi('江');x()") << QString();
    QTest::newRow("quote") << QStringLiteral("javascript:gotozi('江'' or ''1''=''1');") << QString();
    QTest::newRow("page file in a gotozi folder") << QStringLiteral("/x/gotozi/tmp/1.html") << QString();
}

void TestNavigation::linkLookup() {
    QFETCH(QString, address);
    QFETCH(QString, shown);
    auto form = makeForm();
    const int rows = form->resultQuery.recordCount();
    const int row = form->resultQuery.currentRow();
    // Typed text lets the test see whether a followed link overwrote the search box.
    form->searchBox->setText(QStringLiteral("typed"));
    const CurrentEntry before = form->entry();
    // Called directly, as the pane's navigation handler would be, without loading any page.
    form->onPaneBeforeNavigate(address);
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    // No search: the list stays; its mark moves to the character shown (江 is row 10).
    QCOMPARE(form->resultQuery.recordCount(), rows);
    // The row mark may move after the call returns, so it is polled.
    QTRY_COMPARE(form->resultQuery.currentRow(), shown.isEmpty() ? row : 10);
    if (shown.isEmpty()) {
        QCOMPARE(form->searchBox->text(), QStringLiteral("typed"));
        // A link that is not followed leaves the page number unchanged.
        QCOMPARE(form->entry().pageNumber, before.pageNumber);
        return;
    }
    QCOMPARE(form->searchBox->text(), shown);
    QCOMPARE(form->entry().character, shown);
    // A followed link advances the page number by one and wraps after 50: from 7 it becomes 8,
    // from 50 it becomes 1.
    QCOMPARE(form->entry().pageNumber, before.pageNumber % 50 + 1);
}

void TestNavigation::clickedLinkInPage() {
    auto form = makeForm();
    form->show();
    form->showIndexedEntry(QStringLiteral("1508"), 1); // 口: its body links to itself; point it elsewhere
    // The shown entry's page file is overwritten with a single link and navigated to again, so the
    // click below comes from a real page.
    const QString page = m_env->folder().file(QStringLiteral("tmp/%1.html").arg(form->entry().pageNumber));
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><a id=\"l\" href=\"javascript:gotozi('木');\">木</a></body></html>");
    f.close();
    // The view's loadFinished carries a success flag, which the wait below also requires.
    QSignalSpy loaded(form->browserPane->view(), &QWebEngineView::loadFinished);
    form->browserPane->Navigate(page);
    // The entry's own load may still finish first.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().at(0).toBool() &&
                                 form->browserPane->currentUrl() == QUrl::fromLocalFile(page),
                             20000);
    // Clicking the anchor makes the pane see the javascript: address; the search box changing to 木
    // shows that the window followed it.
    form->browserPane->view()->page()->runJavaScript(QStringLiteral("document.getElementById('l').click();"));
    QTRY_COMPARE_WITH_TIMEOUT(form->searchBox->text(), QStringLiteral("木"), 20000);
    QCOMPARE(form->entry().character, QStringLiteral("木"));
}

void TestNavigation::backAndForwardFollowThePageShown() {
    auto form = makeForm();
    form->show();
    // pageOf gives the file that the current entry's page number maps to, so comparing it before
    // and after a step shows whether a new page was written.
    const auto pageOf = [&] {
        return QUrl::fromLocalFile(
            m_env->folder().file(QStringLiteral("tmp/%1.html").arg(form->entry().pageNumber)));
    };
    // A page counts as shown once it has loaded: only then is it a step of the pane's history.
    QSignalSpy loaded(form->browserPane, &BrowserPane::DownloadComplete);
    const auto waitForLoad = [&](const QUrl& page) {
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && form->browserPane->currentUrl() == page, 20000);
        // Clearing after each wait means the next wait needs a fresh load, not one counted
        // earlier.
        loaded.clear();
    };
    QVERIFY(waitForFirstPage(*form));
    // The home page's own load has been awaited and is discarded here, so it cannot be taken for
    // 木's load.
    loaded.clear();
    // 木 by a link while the full list is shown: the list marks it, without showing it again.
    form->onPaneBeforeNavigate(QStringLiteral("javascript:gotozi('木');"));
    const QUrl mu = pageOf();
    waitForLoad(mu);
    QCOMPARE(form->entryFrame->title(), QStringLiteral(" 汉字：木 "));
    // 6 is 木's row in the sample full list.
    const int muRow = 6;
    // The row mark is set asynchronously, hence the poll.
    QTRY_COMPARE(form->resultQuery.currentRow(), muRow);
    QVERIFY(form->resultGrid->selectionModel()->isRowSelected(muRow, {}));
    QCOMPARE(pageOf(), mu);
    const int fullList = form->resultQuery.recordCount();
    const QString fullStatus = form->resultStatusLabel->text();

    // Then 江 by a search, which lists 江 alone.
    form->characterMode->setChecked(true);
    form->searchBox->setText(QStringLiteral("江"));
    form->searchButton->click();
    // The search writes a new page for 江, so pageOf now names that file.
    const QUrl jiang = pageOf();
    waitForLoad(jiang);

    // Back: 木 again, everywhere, with the full list it was shown with, 木 marked.
    form->onBackClicked();
    QTRY_COMPARE_WITH_TIMEOUT(form->entryFrame->title(), QStringLiteral(" 汉字：木 "), 20000);
    QCOMPARE(form->browserPane->currentUrl(), mu);
    QCOMPARE(form->entry().character, QStringLiteral("木"));
    // Going back restores 木's footer captions as well as its page, search text and list.
    QCOMPARE(form->websiteLabel->text(), QStringLiteral("联网查看：木"));
    QCOMPARE(form->kangxiLabel->text(), QStringLiteral("《康熙字典》文字:木"));
    QCOMPARE(form->searchBox->text(), QStringLiteral("木"));
    QCOMPARE(form->resultQuery.recordCount(), fullList);
    QCOMPARE(form->resultStatusLabel->text(), fullStatus);
    QCOMPARE(form->resultQuery.currentRow(), muRow);
    QVERIFY(form->resultGrid->selectionModel()->isRowSelected(muRow, {}));
    // Going back reloads 木's page; the wait consumes that load so the spy is clean before the
    // forward step.
    waitForLoad(mu);

    // Forward: 江, with its list of one, marked.
    form->onForwardClicked();
    QTRY_COMPARE_WITH_TIMEOUT(form->entryFrame->title(), QStringLiteral(" 汉字：江 "), 20000);
    QCOMPARE(form->websiteLabel->text(), QStringLiteral("联网查看：江"));
    QCOMPARE(form->searchBox->text(), QStringLiteral("江"));
    // The forward step brings back 江's one-row search list, not the full list.
    QCOMPARE(form->resultQuery.recordCount(), 1);
    QVERIFY(form->resultGrid->selectionModel()->isRowSelected(0, {}));

    // Back to the first page, the home page: no character named.
    waitForLoad(jiang);
    form->onBackClicked();
    waitForLoad(mu);
    form->onBackClicked();
    QTRY_COMPARE_WITH_TIMEOUT(form->entryFrame->title(), QStringLiteral("青梧字匣"), 20000);
    QCOMPARE(form->websiteLabel->text(), QStringLiteral("《澄观书坊》官网"));
    // No page was written for any of these steps.
    QCOMPARE(pageOf(), jiang);
    QVERIFY(m_env->errors().isEmpty());
}

void TestNavigation::linkOutsideTheListLeavesNoMark() {
    auto form = makeForm();
    form->characterMode->setChecked(true);
    // Character mode with 江 gives a list of exactly one row.
    form->lookUpCharacter(QStringLiteral("江"));
    QCOMPARE(form->entry().character, QStringLiteral("江"));
    // 木 is not in the list: no row stays marked, not even as the current one.
    form->onPaneBeforeNavigate(QStringLiteral("javascript:gotozi('木');"));
    QCOMPARE(form->entry().character, QStringLiteral("木"));
    QTRY_VERIFY(!form->resultGrid->selectionModel()->currentIndex().isValid());
    QVERIFY(!form->resultGrid->selectionModel()->hasSelection());
    QCOMPARE(form->resultQuery.recordCount(), 1);
    // Picking the list's one row shows 江 again, though the list never left that row.
    form->resultGrid->selectRow(0);
    QCOMPARE(form->entry().character, QStringLiteral("江"));
    QVERIFY(m_env->errors().isEmpty());
}

void TestNavigation::backBringsAComponentListBack() {
    auto form = makeForm();
    form->show();
    QVERIFY(waitForFirstPage(*form));
    QSignalSpy loaded(form->browserPane, &BrowserPane::DownloadComplete);
    // listed concatenates column 2 of every row, so a whole list compares as one string.
    const auto listed = [&] {
        QString out;
        for (int row = 0; row < form->resultQuery.recordCount(); ++row)
            out += form->resultQuery.valueText(row, 2);
        return out;
    };
    // search switches to component mode and waits until the shown character is the expected one
    // and the pane has loaded that entry's page file.
    const auto search = [&](const QString& components, const QString& shown) {
        loaded.clear();
        form->componentMode->setChecked(true);
        form->lookUpCharacter(components);
        QTRY_COMPARE_WITH_TIMEOUT(form->entry().character, shown, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() &&
                                     form->browserPane->currentUrl().toLocalFile().endsWith(
                                         QStringLiteral("/%1.html").arg(form->entry().pageNumber)),
                                 20000);
    };
    // 木 with 口 lists four characters, 保 first.
    search(QStringLiteral("木口"), QStringLiteral("保"));
    const QString first = listed();
    QCOMPARE(first, QStringLiteral("保呆杏束"));
    const QString status = form->resultStatusLabel->text();
    // The next component search fills the scratch table anew.
    search(QStringLiteral("水工"), QStringLiteral("江"));
    QCOMPARE(listed(), QStringLiteral("江"));
    // Back must restore the earlier component list, not the scratch table's latest contents: the
    // same rows, the same status text, column 1 named ID and row 0 marked.
    form->onBackClicked();
    QTRY_COMPARE_WITH_TIMEOUT(form->entry().character, QStringLiteral("保"), 20000);
    QCOMPARE(listed(), first);
    QCOMPARE(form->resultStatusLabel->text(), status);
    QCOMPARE(form->resultQuery.fieldNames().value(1), QStringLiteral("ID"));
    QVERIFY(form->resultGrid->selectionModel()->isRowSelected(0, {}));
    QVERIFY(m_env->errors().isEmpty());
}

void TestNavigation::dragArithmetic() {
    PanelDrag drag;
    QVERIFY(!drag.dragging());
    // press records the mouse position and the panel position. follow adds the mouse's movement to
    // the panel: moving from (1000, 600) to (1010, 580) is (+10, −20), which takes (936, 375) to
    // (946, 355).
    drag.press(QPoint(1000, 600), QPoint(936, 375));
    QVERIFY(drag.dragging());
    QCOMPARE(drag.follow(QPoint(1010, 580)), QPoint(946, 355));
    // No limit: far outside the window.
    QCOMPARE(drag.follow(QPoint(-500, -900)), QPoint(-564, -1125));
    drag.release();
    QVERIFY(!drag.dragging());
}

void TestNavigation::enablingByCommandId() {
    auto form = makeForm();
    // Command id 2 drives the back button and 1 the forward button; the ids −1 and 3 change
    // neither.
    form->onPaneCommandStateChanged(2, false);
    QVERIFY(!form->backButton->isEnabled());
    form->onPaneCommandStateChanged(1, false);
    QVERIFY(!form->forwardButton->isEnabled());
    form->onPaneCommandStateChanged(-1, true);
    form->onPaneCommandStateChanged(3, true);
    QVERIFY(!form->backButton->isEnabled());
    QVERIFY(!form->forwardButton->isEnabled());
    form->onPaneCommandStateChanged(2, true);
    QVERIFY(form->backButton->isEnabled());
    QVERIFY(!form->forwardButton->isEnabled());
}

void TestNavigation::homeListsEverythingAndShowsHomePage() {
    m_env->folder().writeFile(QStringLiteral("html/readme.html"), "<html><body>home</body></html>");
    auto form = makeForm();
    form->show();
    // The list is narrowed to the row with id 7776 and the search box is filled, so home has both
    // to undo.
    form->loadResultList(QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where id=7776"));
    form->searchBox->setText(QStringLiteral("江"));
    // onHomeClicked empties the search box, reloads the full list of 14 rows and navigates to the
    // readme page.
    form->onHomeClicked();
    QCOMPARE(form->searchBox->text(), QString());
    QCOMPARE(form->resultQuery.recordCount(), 14);
    QTRY_COMPARE_WITH_TIMEOUT(form->browserPane->currentUrl(),
                              QUrl::fromLocalFile(m_env->folder().file(QStringLiteral("html/readme.html"))),
                              20000);
}

void TestNavigation::outboundAddresses_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("set");
    const QString s = QStringLiteral("http://site.example/");
    // empty is the address for an entry with no keys, set is the address for one with every key. A
    // key is appended before .html, so with no key the address ends in a bare .html. The
    // dictionary falls back to the site root, and the Hanyu page to an empty p parameter. Logo,
    // Books, Components and TwoSteps never depend on the entry.
    QTest::newRow("logo") << int(Target::Logo) << s << s;
    QTest::newRow("books") << int(Target::Books) << s + "guji/" << s + "guji/";
    QTest::newRow("dictionary") << int(Target::Dictionary) << s << s + "zidian/6C5F.html";
    QTest::newRow("kangxi") << int(Target::Kangxi) << s + "kangxi/.html" << s + "kangxi/kx 1.html";
    QTest::newRow("shuowen") << int(Target::Shuowen) << s + "ShuoWenJieZi/.html"
                             << s + "ShuoWenJieZi/sw1.html";
    QTest::newRow("hanyu") << int(Target::HanyuDaZidian)
                           << s + "kangxi/pic.php?f=dzd&p=" << s + "kangxi/pic.php?f=dzd&p=1551";
    QTest::newRow("components") << int(Target::Components) << s + "zidian/bujian/" << s + "zidian/bujian/";
    QTest::newRow("two steps") << int(Target::TwoSteps) << s + "zidian/2bu/" << s + "zidian/2bu/";
    // Online is built from variantSite, not from website.
    QTest::newRow("online") << int(Target::Online) << QStringLiteral("http://yiti.example/")
                            << QStringLiteral("http://yiti.example/");
}

void TestNavigation::outboundAddresses() {
    QFETCH(int, target);
    QFETCH(QString, empty);
    QFETCH(QString, set);
    AppSettings settings = AppSettings::defaults();
    settings.website = QStringLiteral("http://site.example/");
    settings.variantSite = QStringLiteral("http://yiti.example/");
    CurrentEntry entry;
    // A default-constructed CurrentEntry has no keys.
    QCOMPARE(OutboundLinks::address(Target(target), settings, entry), empty);
    entry.dictionaryKey = QStringLiteral("6C5F");
    entry.kangxiKey = QStringLiteral("kx 1"); // appended unchanged, blanks and all
    entry.shuowenKey = QStringLiteral("sw1");
    entry.hanyuKey = QStringLiteral("1551");
    QCOMPARE(OutboundLinks::address(Target(target), settings, entry), set);
}

void TestNavigation::footerLabelsOpenTheirAddresses() {
    auto form = makeForm();
    form->show();
    // Right after start the dictionary label reads the home caption but opens the first entry's page.
    QTest::mouseClick(form->websiteLabel, Qt::LeftButton);
    QTest::mouseClick(form->scansLabel, Qt::LeftButton);
    // With a website set, componentSearchButton opens the site's components page rather than the
    // local picker.
    form->componentSearchButton->click();
    // Three clicks give three addresses in click order; the dictionary address carries 4E00, the
    // code of 一, which is in the first row.
    QCOMPARE(m_opened, (QStringList{QStringLiteral("http://site.example/zidian/4E00.html"),
                                    QStringLiteral("http://site.example/guji/"),
                                    QStringLiteral("http://site.example/zidian/bujian/")}));
}

void TestNavigation::linkStates_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("websiteSet");
    QTest::addColumn<bool>("keysSet");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("address");
    using S = OutboundLinks::State;
    const QString s = QStringLiteral("http://site.example/");
    // Unset website (the default): nothing is live; 部件查字 has the program's own picker.
    for (const auto& [name, target] : {std::pair{"logo", Target::Logo},
                                       {"books", Target::Books},
                                       {"dictionary", Target::Dictionary},
                                       {"kangxi", Target::Kangxi},
                                       {"shuowen", Target::Shuowen},
                                       {"hanyu", Target::HanyuDaZidian},
                                       {"two steps", Target::TwoSteps},
                                       {"online", Target::Online}})
        QTest::addRow("unset: %s", name) << int(target) << false << true << int(S::NeedsSetting) << QString();
    QTest::newRow("unset: components")
        << int(Target::Components) << false << true << int(S::Local) << QString();
    // Set website, entry with every key.
    QTest::newRow("set: dictionary") << int(Target::Dictionary) << true << true << int(S::Live)
                                     << s + "zidian/6C5F.html";
    QTest::newRow("set: shuowen") << int(Target::Shuowen) << true << true << int(S::Live)
                                  << s + "ShuoWenJieZi/sw1.html";
    QTest::newRow("set: components") << int(Target::Components) << true << true << int(S::Live)
                                     << s + "zidian/bujian/";
    QTest::newRow("set: online") << int(Target::Online) << true << true << int(S::Live)
                                 << "http://yiti.example/";
    // Set website, entry without keys: the pages named by a key are greyed, the rest stay live.
    QTest::newRow("no key: kangxi") << int(Target::Kangxi) << true << false << int(S::NoKey) << QString();
    QTest::newRow("no key: shuowen") << int(Target::Shuowen) << true << false << int(S::NoKey) << QString();
    QTest::newRow("no key: hanyu") << int(Target::HanyuDaZidian) << true << false << int(S::NoKey)
                                   << QString();
    // The dictionary link stays live without a key and opens the site root; Books never needs a
    // key.
    QTest::newRow("no key: dictionary opens the site")
        << int(Target::Dictionary) << true << false << int(S::Live) << s;
    QTest::newRow("no key: books") << int(Target::Books) << true << false << int(S::Live) << s + "guji/";
}

void TestNavigation::linkStates() {
    QFETCH(int, target);
    QFETCH(bool, websiteSet);
    QFETCH(bool, keysSet);
    QFETCH(int, state);
    QFETCH(QString, address);
    AppSettings settings = AppSettings::defaults();
    // The test relies on the defaults leaving both sites empty; only websiteSet fills them.
    QVERIFY(settings.website.isEmpty());
    QVERIFY(settings.variantSite.isEmpty());
    if (websiteSet) {
        settings.website = QStringLiteral("http://site.example/");
        settings.variantSite = QStringLiteral("http://yiti.example/");
    }
    CurrentEntry entry;
    entry.character = QStringLiteral("江");
    if (keysSet) {
        entry.dictionaryKey = QStringLiteral("6C5F");
        entry.kangxiKey = QStringLiteral("kx1");
        entry.shuowenKey = QStringLiteral("sw1");
        entry.hanyuKey = QStringLiteral("1551");
    }
    // resolve returns the state, the address and the tooltip together. The address is empty in
    // every state but Live.
    const OutboundLinks::Link link = OutboundLinks::resolve(Target(target), settings, entry);
    QCOMPARE(int(link.state), state);
    QCOMPARE(link.address, address);
    // Only the two greyed states carry a tooltip; Live and Local links have none.
    switch (link.state) {
    case OutboundLinks::State::NeedsSetting:
        // The tooltip names the file, the section and the setting that would enable the link.
        QVERIFY2(link.toolTip.contains(QStringLiteral("qingwu.ini")) &&
                     link.toolTip.contains(QStringLiteral("[maker]")) &&
                     link.toolTip.contains(Target(target) == Target::Online ? QStringLiteral("variantSite")
                                                                            : QStringLiteral("website")),
                 qPrintable(link.toolTip));
        break;
    case OutboundLinks::State::NoKey:
        QVERIFY(!link.toolTip.isEmpty());
        break;
    default:
        QVERIFY(link.toolTip.isEmpty());
    }
}

void TestNavigation::unsetWebsiteGreysTheLinks() {
    auto form = m_env->makeMainWindow(AppSettings::defaults());
    // A plain widget serves as the first picker so the test can see it being shown; the second
    // picker is null.
    QWidget picker;
    form->setPickers(&picker, nullptr);
    form->resize(1300, 600); // wide enough for the logo
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Each label must be disabled, name the [maker] website setting in its tooltip and keep the
    // arrow cursor. When clicked it opens nothing, which m_opened confirms at the end.
    for (QWidget* control :
         {static_cast<QWidget*>(form->logoLabel), static_cast<QWidget*>(form->scansLabel),
          static_cast<QWidget*>(form->websiteLabel), static_cast<QWidget*>(form->kangxiLabel),
          static_cast<QWidget*>(form->shuowenLabel), static_cast<QWidget*>(form->hanyuLabel)}) {
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY2(control->toolTip().contains(QStringLiteral("[maker]")) &&
                     control->toolTip().contains(QStringLiteral("website")),
                 qPrintable(control->objectName()));
        QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(control, Qt::LeftButton);
    }
    // Greyed, in the label's own colour for a disabled control.
    QCOMPARE(form->scansLabel->palette().color(QPalette::Disabled, QPalette::WindowText),
             QColor(0x8c, 0x8c, 0x8c));
    // 部件查字 opens the program's own component picker.
    form->characterMode->setChecked(true);
    // Unlike the labels, component search stays enabled without a website. It switches to
    // component mode and shows the picker instead of opening an address.
    QVERIFY(form->componentSearchButton->isEnabled());
    form->componentSearchButton->click();
    QVERIFY(picker.isVisible());
    QVERIFY(form->componentMode->isChecked());
    QVERIFY(m_opened.isEmpty());
}

void TestNavigation::keylessLinkGreyedPerCharacter() {
    auto form = makeForm();
    form->showIndexedEntry(QStringLiteral("7776"), 1); // 江: every key
    QVERIFY(form->shuowenLabel->isEnabled());
    QVERIFY(form->shuowenLabel->toolTip().isEmpty());
    form->showIndexedEntry(QStringLiteral("1607"), 1); // 呆: none of the book keys
    for (QLabel* label : {form->kangxiLabel, form->shuowenLabel, form->hanyuLabel}) {
        QVERIFY2(!label->isEnabled(), qPrintable(label->objectName()));
        QVERIFY(!label->toolTip().isEmpty());
        // Clicks on the greyed labels open nothing; the final check of m_opened depends on that.
        QTest::mouseClick(label, Qt::LeftButton);
    }
    // The label falls back to its generic caption when the character has no key.
    QCOMPARE(form->shuowenLabel->text(), QStringLiteral("《说文解字》文字版"));
    QVERIFY(form->websiteLabel->isEnabled());
    QVERIFY(m_opened.isEmpty());
    form->showIndexedEntry(QStringLiteral("7776"), 1);
    QTest::mouseClick(form->shuowenLabel, Qt::LeftButton);
    // The address is built from 江's Shuowen key in the sample data, sw7776.
    QCOMPARE(m_opened, QStringList{QStringLiteral("http://site.example/ShuoWenJieZi/sw7776.html")});
}

void TestNavigation::onlyTheLeftButtonOpens_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    // Six controls are found by object name. Each gets one row per mouse button, and only the left
    // button is expected to open an address.
    for (const char* name : {"Image1", "Label2", "Label3", "Label4", "Label5", "Label6"}) {
        QTest::addRow("%s left", name) << QString::fromLatin1(name) << int(Qt::LeftButton) << true;
        QTest::addRow("%s right", name) << QString::fromLatin1(name) << int(Qt::RightButton) << false;
        QTest::addRow("%s middle", name) << QString::fromLatin1(name) << int(Qt::MiddleButton) << false;
    }
}

void TestNavigation::onlyTheLeftButtonOpens() {
    QFETCH(QString, control);
    QFETCH(int, button);
    QFETCH(bool, opens);
    auto form = makeForm();
    form->resize(1300, 600); // wide enough for the logo
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* target = form->findChild<QLabel*>(control);
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QTest::mouseClick(target, Qt::MouseButton(button));
    // A left click must record exactly one address; the other buttons must record none.
    QCOMPARE(m_opened.size(), opens ? 1 : 0);
    // Pressed over the label but let go elsewhere: no click either.
    m_opened.clear();
    QTest::mousePress(target, Qt::LeftButton);
    // (−5, −5) lies outside the label's own rectangle.
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(m_opened.isEmpty());
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
