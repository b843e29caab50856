// The variant dictionary window beside the main window: layout, lookup, navigation, the notice
// page, the add-on it starts, and one lookup shown from a running add-on.
#include "AddOnLauncher.h"
#include "BrowserPane.h"
#include "ExternalBrowser.h"
#include "MainWindow.h"
#include "VariantAddOn.h"
#include "VariantDataFile.h"
#include "VariantSamples.h"
#include "VariantServer.h"
#include "VariantSite.h"
#include "VariantWindow.h"
#include "WindowTestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

const QString kHome = QStringLiteral("http://localhost:8868/");

bool portAnswers() {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), VariantAddOn::kPort);
    return socket.waitForConnected(1000);
}

// The main window and the variant window over a fresh program folder, wired as the program
// wires them, with outbound links recorded.
struct Windows {
    WindowTestEnvironment env;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<VariantWindow> variant;
    QStringList opened;

    Windows() {
        env.exec(QStringLiteral("insert into yitizi (zi, u, ucode) values ('門', '9580', '9580')"));
        env.exec(QStringLiteral("insert into yitizi (zi, u, ucode) values ('门', '95e8', '95E8')"));
        env.exec(QStringLiteral("insert into yitizi (zi, u, ucode) values ('乙', 'fu', '4E59')"));
        env.exec(QStringLiteral("insert into yitizi (zi, u, ucode) values ('丙', '4e19', '')"));
        main = env.makeMainWindow();
        variant = std::make_unique<VariantWindow>(main.get(), settings());
        main->setVariantWindow(variant.get());
        setDesktopBrowserOpener([this](const QString& address) { opened << address; });
    }
    ~Windows() {
        setDesktopBrowserOpener({});
        variant.reset();
    }
    // The maker's website as a user would set it in qingwu.ini (it ships unset).
    static AppSettings settings() {
        AppSettings s = AppSettings::defaults();
        s.website = QStringLiteral("http://www.qingwu.example/");
        return s;
    }
    QString paneUrl() const { return variant->browserPane->currentUrl().toString(); }
    void lookUp(const QString& text) {
        variant->inputBox->setText(text);
        variant->lookupButton->click();
    }
};

} // namespace

class TestVariantWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layout();
    void lookup_data();
    void lookup();
    void failedLookupKeepsTheEarlierOne();
    void enterLooksUp();
    void detailsButton();
    void makerPages();
    void newWindow_data();
    void newWindow();
    void backButtonBeforeFirstNavigation();
    void noticePageOnEveryShow();
    void mainWindowButtonShowsIt();
    void usesARunningAddOn();
    void anotherProgramOnThePort();
    void startsAndStopsTheAddOn();
    void showsACharacterFromTheAddOn();
};

void TestVariantWindow::initTestCase() {
    // A test run must not find the port taken by something else.
    QVERIFY2(!portAnswers(), "something already listens on 127.0.0.1:8868");
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void TestVariantWindow::layout() {
    Windows w;
    VariantWindow& v = *w.variant;
    QCOMPARE(v.objectName(), QStringLiteral("Form12"));
    QCOMPARE(v.windowTitle(), QStringLiteral("异体字字典  ( 澄观书坊出品 qingwu.example )"));
    QCOMPARE(v.size(), QSize(1089, 663));
    QVERIFY(!v.isVisible());
    QCOMPARE(v.home(), kHome);
    // Closing the main window ends the program even while this one is open.
    QVERIFY(!v.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(w.main->testAttribute(Qt::WA_QuitOnClose));
    struct Control {
        QWidget* widget;
        const char* name;
        QRect geometry;
        const char* caption;
    };
    const Control controls[] = {
        {v.browserPane, "web1", {8, 63, 1075, 592}, nullptr},
        {v.inputFrame, "GroupBox1", {8, 8, 489, 49}, ""},
        {v.inputLabel, "Label1", {135, 15, 75, 16}, "输入汉字："},
        {v.inputBox, "Edit1", {216, 10, 121, 27}, ""},
        {v.lookupButton, "Button1", {368, 8, 73, 33}, "查找"},
        {v.navigationFrame, "GroupBox2", {503, 8, 582, 49}, ""},
        {v.detailsButton, "Button3", {240, 8, 93, 33}, "详细"},
        {v.homeButton, "Button2", {140, 8, 73, 33}, "主页"},
        {v.backButton, "Button4", {35, 8, 73, 33}, "后退"},
        {v.forwardButton, "Button5", {156, 32, 73, 33}, "前进"},
        {v.componentPageButton, "Button6", {360, 8, 93, 33}, "部件查字"},
        {v.hardCharactersButton, "Button7", {475, 8, 93, 33}, "难检字查字"},
    };
    for (const Control& c : controls) {
        QCOMPARE(c.widget->objectName(), QString::fromLatin1(c.name));
        QCOMPARE(c.widget->geometry(), c.geometry);
        if (!c.caption)
            continue;
        QString text;
        if (auto* b = qobject_cast<QPushButton*>(c.widget))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(c.widget))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(c.widget))
            text = e->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c.widget))
            text = g->title();
        QCOMPARE(text, QString::fromUtf8(c.caption));
    }
    QVERIFY(!v.detailsButton->isEnabled());
    QVERIFY(v.forwardButton->isHidden());
    QCOMPARE(v.inputBox->font().pixelSize(), 16);
    QCOMPARE(v.lookupButton->font().pixelSize(), 13);
    QCOMPARE(v.font().family(), QStringLiteral("Tahoma"));

    // Only the pane and the right-hand group follow the window's size.
    v.show();
    v.resize(1289, 763);
    QTRY_COMPARE(v.browserPane->geometry(), QRect(8, 63, 1275, 692));
    QCOMPARE(v.navigationFrame->geometry(), QRect(503, 8, 782, 49));
    QCOMPARE(v.inputFrame->geometry(), QRect(8, 8, 489, 49));
}

void TestVariantWindow::lookup_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("ucode");
    const QString notFound = QStringLiteral("檢索框只可以快速定位到49000個常用漢字，\r\r"
                                            "其他【非常用汉字】請用【部首索引】或【笔画索引】進行檢索。\r");
    QTest::newRow("our page name") << "門"
                                   << "" << kHome + "yiti9/fr9/fr9580.htm"
                                   << "9580";
    QTest::newRow("trimmed") << " \t門\r\n"
                             << "" << kHome + "yiti9/fr9/fr9580.htm"
                             << "9580";
    QTest::newRow("upper-case u") << "江"
                                  << "" << kHome + "yitib/frb/frb00123.htm"
                                  << "6C5F";
    QTest::newRow("fu shorter than three") << "乙"
                                           << "" << kHome + "yiti/fu/fu.htm"
                                           << "4E59";
    QTest::newRow("empty ucode") << "丙"
                                 << "" << kHome + "yiti4/fr4/fr4e19.htm"
                                 << "";
    QTest::newRow("empty input") << ""
                                 << "请输入一个汉字即可。"
                                 << ""
                                 << "";
    QTest::newRow("spaces only") << "   " << notFound << ""
                                 << "";
    QTest::newRow("not in yitizi") << "木" << notFound << ""
                                   << "";
    QTest::newRow("a quote is only text") << "' or '1'='1" << notFound << ""
                                          << "";
}

void TestVariantWindow::lookup() {
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(QString, address);
    QFETCH(QString, ucode);
    Windows w;
    w.lookUp(input);
    QCOMPARE(w.env.errors(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(w.variant->ucode(), ucode);
    if (address.isEmpty()) {
        QVERIFY(!w.variant->detailsButton->isEnabled());
        QCOMPARE(w.variant->detailsButton->text(), QStringLiteral("详细"));
        QCOMPARE(w.paneUrl(), QString());
        return;
    }
    QVERIFY(w.variant->detailsButton->isEnabled());
    QCOMPARE(w.variant->detailsButton->text(), QStringLiteral("详细：") + input.trimmed());
    QTRY_COMPARE(w.paneUrl(), address);
}

void TestVariantWindow::failedLookupKeepsTheEarlierOne() {
    Windows w;
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"));
    w.lookUp(QStringLiteral("木"));
    QCOMPARE(w.env.errors().size(), 1);
    QCOMPARE(w.variant->ucode(), QStringLiteral("9580"));
    QCOMPARE(w.variant->detailsButton->text(), QStringLiteral("详细：門"));
    QVERIFY(w.variant->detailsButton->isEnabled());
    QCOMPARE(w.variant->inputBox->text(), QStringLiteral("木"));
    w.variant->detailsButton->click();
    QCOMPARE(w.opened, QStringList{QStringLiteral(
                           "http://www.qingwu.example/zidian/so.php?sokeyzi=9580&submit=&kz=2")});
    QCOMPARE(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"));
}

void TestVariantWindow::enterLooksUp() {
    Windows w;
    w.variant->show();
    w.variant->inputBox->setText(QStringLiteral("門"));
    QTest::keyClick(w.variant->inputBox, Qt::Key_Return);
    QCOMPARE(w.variant->ucode(), QStringLiteral("9580"));
    QTest::keyClick(w.variant->inputBox, Qt::Key_A);
    QCOMPARE(w.variant->inputBox->text(), QStringLiteral("門a"));
    QCOMPARE(w.env.errors(), QStringList());
}

void TestVariantWindow::detailsButton() {
    Windows w;
    w.lookUp(QStringLiteral("丙"));
    QVERIFY(w.variant->detailsButton->isEnabled());
    w.variant->detailsButton->click();
    QCOMPARE(w.opened, QStringList());
}

void TestVariantWindow::makerPages() {
    Windows w;
    w.variant->componentPageButton->click();
    w.variant->hardCharactersButton->click();
    QCOMPARE(w.opened, (QStringList{QStringLiteral("http://www.qingwu.example/zidian/bujian/"),
                                    QStringLiteral("http://www.qingwu.example/zidian/nanjian/")}));
    w.variant->homeButton->click();
    QTRY_COMPARE(w.paneUrl(), kHome + QStringLiteral("index.htm"));
}

void TestVariantWindow::newWindow_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("address");
    QTest::newRow("add-on page opens in the pane") << "http://localhost:8868/yiti9/fr9/fr95e8.htm" << true
                                                   << "http://localhost:8868/yiti9/fr9/fr95e8.htm";
    QTest::newRow("maker's site opens outside") << "http://www.qingwu.example/x" << false << "";
    QTest::newRow("empty status text: nothing to open") << "" << true << "";
}

void TestVariantWindow::newWindow() {
    QFETCH(QString, status);
    QFETCH(bool, cancelled);
    QFETCH(QString, address);
    Windows w;
    w.variant->onPaneStatusTextChanged(status);
    QCOMPARE(w.variant->newUrl(), status);
    bool cancel = false;
    w.variant->onPaneNewWindow(&cancel);
    QCOMPARE(cancel, cancelled);
    if (!address.isEmpty())
        QTRY_COMPARE(w.paneUrl(), address);
    else
        QCOMPARE(w.paneUrl(), QString());
}

void TestVariantWindow::backButtonBeforeFirstNavigation() {
    Windows w;
    QVERIFY(w.variant->backButton->isEnabled());
    w.variant->backButton->click(); // nothing to go back to: nothing happens
    w.variant->show();
    QTRY_VERIFY(!w.variant->backButton->isEnabled());
    w.variant->homeButton->click();
    QTRY_VERIFY(w.variant->backButton->isEnabled());
}

void TestVariantWindow::noticePageOnEveryShow() {
    Windows w;
    QSignalSpy navigations(w.variant->browserPane, &BrowserPane::BeforeNavigate2);
    w.variant->show();
    QTRY_VERIFY(w.paneUrl().startsWith(QLatin1String("data:")));
    QTRY_VERIFY(!navigations.isEmpty());
    const QString notice = navigations.front().front().toString();
    QVERIFY(notice.startsWith(QLatin1String("about:")));
    const int body = notice.indexOf(QLatin1String("<body>"));
    QVERIFY(notice.mid(body + 6).startsWith(QLatin1String("<br><h2>")));
    const QStringList lines = notice.mid(notice.indexOf(QLatin1String("<h2>")) + 4)
                                  .section(QLatin1String("</h2>"), 0, 0)
                                  .split(QLatin1String("<br>"));
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("请先下载《异体字字典》补丁： "));
    QVERIFY(lines[1].contains(QStringLiteral("http://localhost:8868/index.htm")));
    QVERIFY(lines[2].contains(w.env.folder().path() + QStringLiteral("qingwu-variants")));
    for (int i : {1, 2})
        QVERIFY(lines[i].endsWith(QStringLiteral("  \u3000密码: 无需密码 ")));
    QCOMPARE(lines[3], QStringLiteral("声明：本补丁非本人提供，由热心网友提供；与本人无关。"));
    QCOMPARE(lines[4], QStringLiteral("本工具只提供检索方法，如需要自行下载。"));
    QCOMPARE(lines[5], QString());
    QCOMPARE(lines[6], QStringLiteral("如果上面的搜索框不能检索，请进QQ群咨询万能的网友。"));

    // Showing it again while visible changes nothing; closing hides it with its state, and the
    // next show brings the notice back.
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"));
    w.variant->show();
    QCOMPARE(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"));
    w.variant->close();
    QVERIFY(!w.variant->isVisible());
    QCOMPARE(w.variant->inputBox->text(), QStringLiteral("門"));
    QCOMPARE(w.variant->detailsButton->text(), QStringLiteral("详细：門"));
    w.variant->show();
    QTRY_VERIFY(w.paneUrl().startsWith(QLatin1String("data:")));
}

void TestVariantWindow::mainWindowButtonShowsIt() {
    Windows w;
    w.main->show();
    QCOMPARE(w.main->variantButton->objectName(), QStringLiteral("Button9"));
    w.main->variantButton->click();
    QVERIFY(w.variant->isVisible());
    QVERIFY(!w.variant->isModal());
}

void TestVariantWindow::usesARunningAddOn() {
    const VariantSite site(sampleVariantEntries());
    VariantServer server(&site);
    QString error;
    QVERIFY2(server.listenOnLoopback(VariantAddOn::kPort, &error), qPrintable(error));
    Windows w;
    QSignalSpy answered(w.variant->addOnLauncher(), &AddOnLauncher::portAnswered);
    w.variant->show();
    QTRY_COMPARE(answered.size(), 1);
    QVERIFY(!w.variant->addOnLauncher()->ownsRunningAddOn());
}

void TestVariantWindow::anotherProgramOnThePort() {
    // Something that accepts connections and answers nothing useful.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress(QHostAddress::LocalHost), VariantAddOn::kPort));
    connect(&other, &QTcpServer::newConnection, &other, [&other] {
        while (QTcpSocket* s = other.nextPendingConnection()) {
            s->write("not http\r\n");
            s->disconnectFromHost();
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    Windows w;
    QSignalSpy answered(w.variant->addOnLauncher(), &AddOnLauncher::portAnswered);
    w.variant->show();
    QTRY_COMPARE(answered.size(), 1);
    QVERIFY(!w.variant->addOnLauncher()->ownsRunningAddOn());
    QTRY_VERIFY(w.paneUrl().startsWith(QLatin1String("data:")));
    QSignalSpy loaded(w.variant->browserPane, &BrowserPane::DownloadComplete);
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"));
    // The pane finishes with whatever the other program gave it.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && w.paneUrl().contains(QLatin1String("fr9580")), 15000);
    QVERIFY(w.variant->isVisible());
    QCOMPARE(w.env.errors(), QStringList());
}

void TestVariantWindow::startsAndStopsTheAddOn() {
    Windows w;
    const QString folder = w.env.folder().path();
    QVERIFY(QFile::copy(QStringLiteral(QW_VARIANTS_PATH), folder + QStringLiteral("qingwu-variants")));
    QVERIFY(QDir(folder).mkpath(QStringLiteral("variants")));
    QString error;
    QVERIFY(VariantDataFile::write(folder + QStringLiteral("variants/variants.txt"), sampleVariantEntries(),
                                   &error));
    QSignalSpy started(w.variant->addOnLauncher(), &AddOnLauncher::addOnStarted);
    w.main->variantButton->click();
    QTRY_COMPARE(started.size(), 1);
    QVERIFY(w.variant->addOnLauncher()->ownsRunningAddOn());
    QTRY_VERIFY(portAnswers());
    // Showing again while it runs starts nothing more.
    w.variant->close();
    w.variant->show();
    QCOMPARE(started.size(), 1);
    w.variant.reset();
    QVERIFY(!portAnswers());
}

void TestVariantWindow::showsACharacterFromTheAddOn() {
    const VariantSite site(sampleVariantEntries());
    VariantServer server(&site);
    QString error;
    QVERIFY2(server.listenOnLoopback(VariantAddOn::kPort, &error), qPrintable(error));
    Windows w;
    w.main->show();
    w.main->variantButton->click();
    w.lookUp(QStringLiteral("門"));
    QWebEngineView* view = w.variant->browserPane->view();
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("門的异体字"), 15000);
    // The title arrives with the head; the body may still be on its way, so the page's markup
    // is asked for until it holds the link. The text outlives any answer still pending.
    const auto html = std::make_shared<QString>();
    const auto askForHtml = [view, html] {
        view->page()->toHtml([html](const QString& text) { *html = text; });
        return html->contains(QStringLiteral("href=\"/yiti9/fr9/fr95e8.htm\">门</a>"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(askForHtml(), 15000);
    QVERIFY(html->contains(QStringLiteral("简体、异体")));
    w.variant->detailsButton->click();
    QCOMPARE(w.opened, QStringList{QStringLiteral(
                           "http://www.qingwu.example/zidian/so.php?sokeyzi=9580&submit=&kz=2")});
    w.lookUp(QStringLiteral("门"));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("门的异体字"), 15000);
    QTRY_VERIFY(w.variant->backButton->isEnabled());
    w.variant->backButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("門的异体字"), 15000);
    // A link on the page leads to the variant's page.
    view->page()->runJavaScript(QStringLiteral("document.querySelector('td a').click();"));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("门的异体字"), 15000);
}

QTEST_MAIN(TestVariantWindow)
#include "tst_variantwindow.moc"
