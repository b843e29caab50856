#include "BrowserPane.h"
#include "ExternalBrowser.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

namespace {
// First start of the engine takes a while on a loaded machine.
constexpr int kLoadTimeout = 60000;

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// The in-page character functions of a page; they record their argument in the title.
const QString kPageFunctions =
    QStringLiteral("<script>function gotozi(z) { document.title = 'went ' + z; }"
                   "function gotozi2(z) { document.title = 'went ' + z; }</script>");

QByteArray page(const QString& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body.toUtf8() +
           "</body></html>";
}

// Runs a script in the page and waits for its result. The state is shared with the callback,
// which may come after a timeout.
QVariant evaluate(BrowserPane& pane, const QString& code) {
    struct Result {
        bool done = false;
        QVariant value;
    };
    auto result = std::make_shared<Result>();
    pane.view()->page()->runJavaScript(code, [result](const QVariant& value) {
        result->value = value;
        result->done = true;
    });
    if (!QTest::qWaitFor([&] { return result->done; }, kLoadTimeout)) {
        return QStringLiteral("<no result>");
    }
    return result->value;
}

// Navigates and waits until the load has finished.
bool load(BrowserPane& pane, const QString& address) {
    QSignalSpy done(&pane, &BrowserPane::DownloadComplete);
    pane.Navigate(address);
    return QTest::qWaitFor([&] { return done.count() > 0; }, kLoadTimeout);
}

QStringList texts(const QSignalSpy& spy) {
    QStringList result;
    for (const QList<QVariant>& arguments : spy) {
        result << arguments.at(0).toString();
    }
    return result;
}

// The last enable flag reported for a command id: -1 when none was reported yet.
int lastState(const QSignalSpy& spy, int command) {
    for (int i = spy.count() - 1; i >= 0; --i) {
        if (spy.at(i).at(0).toInt() == command) {
            return spy.at(i).at(1).toBool() ? 1 : 0;
        }
    }
    return -1;
}

// A local port that refuses connections: bound once, then released.
quint16 closedPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        return 0;
    }
    const quint16 port = server.serverPort();
    server.close();
    return port;
}
} // namespace

class TestBrowserPane : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void fileWithRelativeLinks_data();
    void fileWithRelativeLinks();
    void aboutHtml_data();
    void aboutHtml();
    void webAddress();
    void historyCommands();
    void statusTextFollowsPointer();
    void newWindow_data();
    void newWindow();
    void javascriptLinkIsReported_data();
    void javascriptLinkIsReported();
    void preventedJavascriptLinkIsNotReported();
    void ordinaryLinkClick_data();
    void ordinaryLinkClick();
    void navigateFromBeforeNavigate();
};

void TestBrowserPane::cleanup() {
    setDesktopBrowserOpener(nullptr);
}

void TestBrowserPane::fileWithRelativeLinks_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("program");
    QTest::newRow("spaces and Han") << QStringLiteral("青梧 字匣 program");
    QTest::newRow("url-like characters") << QStringLiteral("a#b%20c");
}

void TestBrowserPane::fileWithRelativeLinks() {
    QFETCH(QString, folder);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString root = temp.path() + QLatin1Char('/') + folder + QLatin1Char('/');
    writeFile(root + "html/style.css", "#p { color: rgb(1, 2, 3); }");
    QImage glyph(7, 5, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QDir().mkpath(root + "hanzi");
    QVERIFY(glyph.save(root + "hanzi/1.png"));
    writeFile(root + "tmp/1.html",
              page(QStringLiteral("<link rel=\"stylesheet\" href=\"../html/style.css\">"
                                  "<p id=\"p\">字</p><img id=\"g\" src=\"../hanzi/1.png\">")));

    BrowserPane pane;
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    const QString path = root + "tmp/1.html";
    QVERIFY(load(pane, path));

    QCOMPARE(texts(before), QStringList{path});
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(path));
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(pane, "getComputedStyle(document.getElementById('p')).color").toString(),
        QStringLiteral("rgb(1, 2, 3)"), kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, "document.getElementById('g').naturalWidth").toInt(), 7,
                              kLoadTimeout);
}

void TestBrowserPane::aboutHtml_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("bodyText");
    QTest::newRow("Han text") << QStringLiteral("about:<body>《青梧字匣》 3.0 <br>能查</body>")
                              << QStringLiteral("《青梧字匣》 3.0 能查");
    // Characters that mean something in a URL must stay part of the HTML.
    QTest::newRow("url characters") << QStringLiteral("about:<p>100% #1 ?a=b&c</p>")
                                    << QStringLiteral("100% #1 ?a=b&c");
    QTest::newRow("blank") << QStringLiteral("about:blank") << QString();
}

void TestBrowserPane::aboutHtml() {
    QFETCH(QString, address);
    QFETCH(QString, bodyText);
    BrowserPane pane;
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    QVERIFY(load(pane, address));
    QCOMPARE(evaluate(pane, "document.body ? document.body.textContent : ''").toString(), bodyText);
    QCOMPARE(texts(before), QStringList{address});
}

void TestBrowserPane::webAddress() {
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    const QString address = QStringLiteral("http://127.0.0.1:%1/index.htm").arg(port);
    BrowserPane pane;
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    // A page that cannot be reached still ends its load.
    QVERIFY(load(pane, address));
    QCOMPARE(texts(before).value(0), address);
}

void TestBrowserPane::historyCommands() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString file = temp.filePath("tmp/2.html");
    writeFile(file, page("second"));
    const QString about = QStringLiteral("about:<p>first 字</p>");

    BrowserPane pane;
    QSignalSpy commands(&pane, &BrowserPane::CommandStateChange);
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);

    QVERIFY(load(pane, about));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 2), 0, kLoadTimeout);
    QCOMPARE(lastState(commands, 1), 0);

    QVERIFY(load(pane, file));
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 2), 1, kLoadTimeout);
    QCOMPARE(lastState(commands, 1), 0);

    before.clear();
    QSignalSpy done(&pane, &BrowserPane::DownloadComplete);
    pane.GoBack();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 1), 1, kLoadTimeout);
    QCOMPARE(lastState(commands, 2), 0);
    // The page shown from HTML comes back under the address it was given.
    QCOMPARE(texts(before), QStringList{about});
    QCOMPARE(evaluate(pane, "document.body.innerText").toString(), QStringLiteral("first 字"));

    // A step past the start of the history does nothing.
    pane.GoBack();

    done.clear();
    pane.GoForward();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 2), 1, kLoadTimeout);
    QCOMPARE(lastState(commands, 1), 0);
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(file));
}

void TestBrowserPane::statusTextFollowsPointer() {
    const QString target = QStringLiteral("http://example.invalid/zidian/");
    BrowserPane pane;
    pane.resize(400, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(load(pane, "about:<body style=\"margin:0\"><a href=\"" + target +
                           "\" style=\"display:block;height:100px\">link</a></body>"));

    QSignalSpy status(&pane, &BrowserPane::StatusTextChange);
    QWidget* surface = pane.view()->focusProxy();
    QVERIFY(surface);
    // The engine may take a moment before it hit-tests a new page, so the pointer keeps moving.
    int x = 10;
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseMove(surface, QPoint(x++ % 50 + 10, 50)),
                              status.count() > 0 && status.last().at(0).toString() == target),
                             kLoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(
        (QTest::mouseMove(surface, QPoint(x++ % 50 + 10, 250)), status.last().at(0).toString().isEmpty()),
        kLoadTimeout);
}

void TestBrowserPane::newWindow_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("opened");
    const QString link = QStringLiteral("document.querySelector('a').click()");
    const QString open = QStringLiteral("window.open('http://example.invalid/b?x=1')");
    QTest::newRow("blank target opens outside") << link << false << QStringList{"http://example.invalid/a"};
    QTest::newRow("blank target cancelled") << link << true << QStringList();
    QTest::newRow("window.open opens outside")
        << open << false << QStringList{"http://example.invalid/b?x=1"};
    QTest::newRow("window.open cancelled") << open << true << QStringList();
}

void TestBrowserPane::newWindow() {
    QFETCH(QString, script);
    QFETCH(bool, cancel);
    QFETCH(QStringList, opened);
    QStringList recorded;
    setDesktopBrowserOpener([&recorded](const QString& address) { recorded << address; });

    BrowserPane pane;
    QVERIFY(load(pane, "about:<a target=\"_blank\" href=\"http://example.invalid/a\">site</a>"));
    QSignalSpy asked(&pane, &BrowserPane::NewWindow2);
    connect(&pane, &BrowserPane::NewWindow2, this, [cancel](bool* flag) {
        if (cancel) {
            *flag = true;
        }
    });
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    evaluate(pane, script);
    QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, kLoadTimeout);
    // The opener runs right after the handlers, inside the same call.
    QCOMPARE(recorded, opened);
    // The pane itself stays where it was.
    QCOMPARE(pane.currentUrl().scheme(), QStringLiteral("data"));
}

void TestBrowserPane::javascriptLinkIsReported_data() {
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("title");
    const QString zi = QStringLiteral("javascript:gotozi('字');");
    QTest::newRow("file page") << true << zi << QStringLiteral("a") << QStringLiteral("went 字");
    QTest::newRow("about page") << false << zi << QStringLiteral("a") << QStringLiteral("went 字");
    QTest::newRow("second form") << true << QStringLiteral("javascript:gotozi2('5B57');")
                                 << QStringLiteral("a") << QStringLiteral("went 5B57");
    // Reported exactly as written, while the engine decodes it before running it.
    QTest::newRow("raw text") << true << QStringLiteral("javascript:gotozi('%E5%AD%97'); void 0")
                              << QStringLiteral("a") << QStringLiteral("went 字");
    QTest::newRow("upper case scheme") << true << QStringLiteral("JavaScript:gotozi('字')")
                                       << QStringLiteral("a") << QStringLiteral("went 字");
    QTest::newRow("click on a child") << true << zi << QStringLiteral("a span") << QStringLiteral("went 字");
}

void TestBrowserPane::javascriptLinkIsReported() {
    QFETCH(bool, fromFile);
    QFETCH(QString, href);
    QFETCH(QString, clicked);
    QFETCH(QString, title);
    const QString html =
        kPageFunctions + QStringLiteral("<a href=\"%1\"><span>字</span></a>").arg(href.toHtmlEscaped());
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QString address = QStringLiteral("about:") + html;
    if (fromFile) {
        address = temp.filePath("tmp/1.html");
        writeFile(address, page(html));
    }

    BrowserPane pane;
    QVERIFY(load(pane, address));
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    evaluate(pane, QStringLiteral("document.querySelector('%1').click()").arg(clicked));
    QTRY_COMPARE_WITH_TIMEOUT(before.count(), 1, kLoadTimeout);
    QCOMPARE(before.at(0).at(0).toString(), href);
    // The page's own handling of the link is untouched.
    QTRY_COMPARE_WITH_TIMEOUT(pane.view()->page()->title(), title, kLoadTimeout);
}

void TestBrowserPane::preventedJavascriptLinkIsNotReported() {
    BrowserPane pane;
    QVERIFY(load(pane, "about:" + kPageFunctions +
                           "<a id=\"stopped\" href=\"javascript:gotozi('甲');\">甲</a>"
                           "<a id=\"followed\" href=\"javascript:gotozi('乙');\">乙</a>"
                           "<script>document.getElementById('stopped').addEventListener('click',"
                           " function (e) { e.preventDefault(); e.stopPropagation(); });</script>"));
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    // Reports arrive in click order, so the followed link coming first shows that the stopped
    // one was never reported.
    evaluate(pane, "document.getElementById('stopped').click();"
                   "document.getElementById('followed').click();");
    QTRY_COMPARE_WITH_TIMEOUT(before.count(), 1, kLoadTimeout);
    QCOMPARE(before.at(0).at(0).toString(), QStringLiteral("javascript:gotozi('乙');"));
    QTRY_COMPARE_WITH_TIMEOUT(pane.view()->page()->title(), QStringLiteral("went 乙"), kLoadTimeout);
}

void TestBrowserPane::ordinaryLinkClick_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("expectedTail");
    QTest::newRow("file") << QStringLiteral("../tmp/2.html") << QStringLiteral("/tmp/2.html");
    QTest::newRow("file with query") << QStringLiteral("2.html?k=1") << QStringLiteral("/tmp/2.html?k=1");
    QTest::newRow("web") << QStringLiteral("http://127.0.0.1:%1/zi.htm") << QStringLiteral("/zi.htm");
}

void TestBrowserPane::ordinaryLinkClick() {
    QFETCH(QString, href);
    QFETCH(QString, expectedTail);
    if (href.contains("%1")) {
        href = href.arg(closedPort());
    }
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString first = temp.filePath("tmp/1.html");
    const QString second = temp.filePath("tmp/2.html");
    writeFile(first, page("<a href=\"" + href + "\">next</a>"));
    writeFile(second, page("second"));

    BrowserPane pane;
    QVERIFY(load(pane, first));
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    evaluate(pane, "document.querySelector('a').click()");
    QTRY_VERIFY_WITH_TIMEOUT(before.count() > 0, kLoadTimeout);
    const QString text = before.at(0).at(0).toString();
    QVERIFY2(text.endsWith(expectedTail), qPrintable(text));
    if (href.startsWith("http")) {
        QCOMPARE(text, href);
    } else if (href.startsWith("../")) {
        // A plain file is given as its path, the form Navigate takes.
        QCOMPARE(text, second);
    } else {
        // With a query it is the whole file URL.
        QCOMPARE(QUrl(text), QUrl::fromLocalFile(first).resolved(QUrl(href)));
    }
}

void TestBrowserPane::navigateFromBeforeNavigate() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString entry = temp.filePath("tmp/3.html");
    writeFile(entry, page("entry"));
    const QString linkPage = temp.filePath("tmp/1.html");
    writeFile(linkPage, page(kPageFunctions +
                             "<a href=\"javascript:gotozi('字');\">字</a><a href=\"2.html\">next</a>"));
    writeFile(temp.filePath("tmp/2.html"), page("second"));
    const QString passedOver = temp.filePath("tmp/4.html");
    writeFile(passedOver, page("passed over"));

    BrowserPane pane;
    QVERIFY(load(pane, linkPage));
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    // Like the main window: a followed character link shows an entry page, navigating from
    // inside the handler; so does, here, the engine's own check of a real navigation. Of two
    // calls in one handler the last one is loaded.
    connect(&pane, &BrowserPane::BeforeNavigate2, this, [&pane, &entry, &passedOver](const QString& url) {
        if (url.contains("gotozi") || url.endsWith("2.html")) {
            pane.Navigate(passedOver);
            pane.Navigate(entry);
        }
    });

    for (const char* link : {"a", "a + a"}) {
        before.clear();
        evaluate(pane, QStringLiteral("document.querySelector('%1').click()").arg(link));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, "document.body.innerText").toString(),
                                  QStringLiteral("entry"), kLoadTimeout);
        QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(entry));
        QCOMPARE(texts(before).last(), entry);
        QVERIFY(!texts(before).contains(passedOver));
        QVERIFY(load(pane, linkPage));
    }
}

QTEST_MAIN(TestBrowserPane)
#include "tst_browserpane.moc"
