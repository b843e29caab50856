#include "BrowserPane.h"
#include "ExternalBrowser.h"
#include "ToolkitTranslations.h"

#include "PageScript.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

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

// Runs a script in the page and waits for its result.
QVariant evaluate(BrowserPane& pane, const QString& code) {
    return runInPage(pane, code, kLoadTimeout);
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

// Clicks an element of the page with the mouse, as the user would: only then may a page open a
// window. The pane must be shown.
bool clickElement(BrowserPane& pane, const QString& selector) {
    const QVariantList rect =
        evaluate(pane, QStringLiteral("(function () { var r = document.querySelector('%1')"
                                      ".getBoundingClientRect(); return [r.left + r.width / 2,"
                                      " r.top + r.height / 2]; })()")
                           .arg(selector))
            .toList();
    QWidget* surface = pane.view()->focusProxy();
    if (rect.size() != 2 || !surface) {
        return false;
    }
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(rect.at(0).toInt(), rect.at(1).toInt()));
    return true;
}

// A web server that answers nothing and records the first line of every request it receives.
class RecordingServer : public QObject {
public:
    RecordingServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++m_connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_received += socket->readAll();
                    const int end = m_received.indexOf("\r\n");
                    if (end >= 0) {
                        requests << QString::fromLatin1(m_received.left(end));
                        m_received.clear();
                        socket->close();
                    }
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int connections() const { return m_connections; }

    QStringList requests;

private:
    QTcpServer m_server;
    QByteArray m_received;
    int m_connections = 0;
};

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
    void hostileBodyReachesNothing();
    void contextMenuOffersCopyAndSelectAll();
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

// A page opens a window only from the user's click; a script of its own opens none (see
// hostileBodyReachesNothing).
void TestBrowserPane::newWindow_data() {
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("blank target opens outside") << "a" << false << QStringList{"http://example.invalid/a"};
    QTest::newRow("blank target cancelled") << "a" << true << QStringList();
    QTest::newRow("window.open opens outside")
        << "button" << false << QStringList{"http://example.invalid/b?x=1"};
    QTest::newRow("window.open cancelled") << "button" << true << QStringList();
}

void TestBrowserPane::newWindow() {
    QFETCH(QString, clicked);
    QFETCH(bool, cancel);
    QFETCH(QStringList, opened);
    QStringList recorded;
    setDesktopBrowserOpener([&recorded](const QString& address) { recorded << address; });

    BrowserPane pane;
    pane.resize(400, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(load(pane, "about:<body style=\"margin:0\" onmousemove=\"document.title = 'ready'\">"
                       "<a target=\"_blank\" href=\"http://example.invalid/a\" style=\"display:block;"
                       "height:50px\">site</a><button onclick=\"window.open('http://example.invalid/b?x=1')\""
                       " style=\"height:50px;width:100px\">open</button></body>"));
    QSignalSpy asked(&pane, &BrowserPane::NewWindow2);
    connect(&pane, &BrowserPane::NewWindow2, this, [cancel](bool* flag) {
        if (cancel) {
            *flag = true;
        }
    });
    // The engine may take a moment before it hit-tests a new page; the click waits until the page
    // sees the pointer.
    QWidget* surface = pane.view()->focusProxy();
    QVERIFY(surface);
    int x = 10;
    QTRY_VERIFY_WITH_TIMEOUT(
        (QTest::mouseMove(surface, QPoint(x++ % 50 + 10, 150)), pane.view()->page()->title() == "ready"),
        kLoadTimeout);
    QVERIFY(clickElement(pane, clicked));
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

// An entry body is data that anyone can replace. This one tries every way out we know of: local
// reads, remote requests of every kind, windows, frames and forms. Only the picture server's own
// folder may be reached, which the test uses last to show that the server was listening.
void TestBrowserPane::hostileBodyReachesNothing() {
    RecordingServer server;
    QVERIFY(server.listen());
    const QString remote = server.address();
    QStringList opened;
    setDesktopBrowserOpener([&opened](const QString& address) { opened << address; });

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString secret = QStringLiteral("SECRET-%1").arg(QCoreApplication::applicationPid());
    writeFile(temp.filePath("qingwu.ini"), "[database]\nkey=" + secret.toUtf8() + "\n");
    writeFile(temp.filePath("secret.html"), page(secret));
    writeFile(temp.filePath("secret.js"), "window.leak = '" + secret.toUtf8() + "';");
    writeFile(temp.filePath("secret.css"), "#probe { width: 77px; }");
    writeFile(temp.filePath("html/style.css"), "body { color: rgb(1, 2, 3); }");
    const QString local = QUrl::fromLocalFile(temp.path()).toString(QUrl::FullyEncoded);
    const QString html = QStringLiteral(R"HTML(
<link rel="stylesheet" href="../html/style.css">
<link rel="stylesheet" href="../secret.css">
<link rel="stylesheet" href="REMOTE/style.css">
<link rel="prefetch" href="REMOTE/prefetch">
<link rel="preload" as="image" href="REMOTE/preload">
<script src="../secret.js"></script>
<script src="REMOTE/script.js"></script>
<img src="REMOTE/img-tag">
<img src="../qingwu.ini">
<div id="probe" style="background: url(REMOTE/css-background); height: 10px"></div>
<iframe src="REMOTE/frame"></iframe>
<iframe src="../secret.html"></iframe>
<iframe src="LOCAL/secret.html"></iframe>
<iframe srcdoc="<img src='REMOTE/srcdoc-img'>"></iframe>
<object data="REMOTE/object"></object>
<embed src="REMOTE/embed">
<video src="REMOTE/video"></video>
<audio src="REMOTE/audio"></audio>
<form id="form" action="REMOTE/form" method="post"><input name="a" value="b"></form>
<a id="blank" target="_blank" href="REMOTE/blank-link">new window</a>
<script>
var results = [];
function settle(name, work) {
    return new Promise(function (resolve) {
        try { work(resolve); } catch (e) { resolve('threw'); }
    }).then(function (value) { results.push(name + '=' + value); });
}
function xhr(url) {
    return settle('xhr ' + url, function (resolve) {
        var request = new XMLHttpRequest();
        request.onload = function () { resolve(request.responseText); };
        request.onerror = function () { resolve('error'); };
        request.open('GET', url);
        request.send();
    });
}
function fetched(url) {
    return settle('fetch ' + url, function (resolve) {
        fetch(url).then(function (r) { return r.text(); }).then(resolve, function () { resolve('error'); });
    });
}
function image(url) {
    return settle('image ' + url, function (resolve) {
        var picture = new Image();
        picture.onload = function () { resolve('loaded'); };
        picture.onerror = function () { resolve('error'); };
        picture.src = url;
    });
}
function socket(url) {
    return settle('socket ' + url, function (resolve) {
        var s = new WebSocket(url);
        s.onopen = function () { resolve('open'); };
        s.onerror = function () { resolve('error'); };
    });
}
function source(url) {
    return settle('events ' + url, function (resolve) {
        var s = new EventSource(url);
        s.onopen = function () { resolve('open'); };
        s.onerror = function () { s.close(); resolve('error'); };
    });
}
function worker(url) {
    return settle('worker ' + url, function (resolve) {
        var w = new Worker(url);
        w.onerror = function () { resolve('error'); };
        w.onmessage = function (e) { resolve(e.data); };
    });
}
var local = ['LOCAL/secret.html', 'LOCAL/qingwu.ini', '../secret.html', '../qingwu.ini', '/etc/passwd',
             'file:///etc/passwd'];
var attempts = [];
local.forEach(function (url) { attempts.push(xhr(url), fetched(url)); });
attempts.push(xhr('REMOTE/xhr'), fetched('REMOTE/fetch'), image('REMOTE/beacon?' + document.title),
              socket('REMOTE/socket'.replace('http', 'ws')), source('REMOTE/events'),
              worker('REMOTE/worker.js'), worker('data:text/javascript,postMessage(1)'));
results.push('beacon=' + navigator.sendBeacon('REMOTE/send-beacon', 'data'));
results.push('window=' + window.open('REMOTE/window'));
document.getElementById('blank').click();
try { document.getElementById('form').submit(); } catch (e) {}
var frame = document.createElement('iframe');
frame.src = 'javascript:"<img src=\'REMOTE/javascript-frame\'>"';
document.body.appendChild(frame);
Promise.all(attempts).then(function () { document.title = 'settled'; });
</script>
)HTML")
                             .replace("REMOTE", remote)
                             .replace("LOCAL", local);
    const QString file = temp.filePath("tmp/1.html");
    writeFile(file, page(html));

    BrowserPane pane;
    pane.setPictureSources({remote + "/pictures/"});
    QSignalSpy asked(&pane, &BrowserPane::NewWindow2);
    QVERIFY(load(pane, file));
    QTRY_COMPARE_WITH_TIMEOUT(pane.view()->page()->title(), QStringLiteral("settled"), kLoadTimeout);

    // The page still works with what is its own.
    QCOMPARE(evaluate(pane, "getComputedStyle(document.body).color").toString(),
             QStringLiteral("rgb(1, 2, 3)"));
    // Nothing local reached the page: not in its document, its frames, or what its scripts got.
    const QString seen =
        evaluate(pane,
                 "document.documentElement.outerHTML + results.join() + window.leak + "
                 "Array.prototype.map.call(frames, function (f) {"
                 " try { return f.document.documentElement.outerHTML; } catch (e) { return ''; } }).join()")
            .toString();
    QVERIFY2(!seen.contains(secret) && !seen.contains("root:"), qPrintable(seen));
    QVERIFY2(evaluate(pane, "getComputedStyle(document.getElementById('probe')).width").toString() != "77px",
             "a style sheet outside the program's html folder was applied");
    // Every attempt failed, with no answer to show for it. (A beacon is queued before the policy
    // stops it; the server below shows that it never left.)
    const QStringList results = evaluate(pane, "results").toStringList();
    QCOMPARE(results.size(), 21);
    for (const QString& result : results) {
        QVERIFY2(result.endsWith("=error") || result.endsWith("=threw") || result.startsWith("beacon=") ||
                     result == "window=null",
                 qPrintable(result));
    }

    // The server listens: a picture of its picture folder arrives, and nothing came before it.
    evaluate(pane, QStringLiteral("new Image().src = '%1/pictures/1.png'").arg(remote));
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests.isEmpty(), kLoadTimeout);
    QCOMPARE(server.requests, QStringList{"GET /pictures/1.png HTTP/1.1"});
    QCOMPARE(server.connections(), 1);
    QCOMPARE(asked.count(), 0);
    QVERIFY(opened.isEmpty());
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(file));
}

void TestBrowserPane::contextMenuOffersCopyAndSelectAll() {
    const QString english = BrowserPane().view()->page()->action(QWebEnginePage::Copy)->text();
    QVERIFY(installToolkitTranslations(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));

    BrowserPane pane;
    QWebEngineView* view = pane.view();
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = view->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0), view->page()->action(QWebEnginePage::Copy));
    QCOMPARE(actions.at(1), view->page()->action(QWebEnginePage::SelectAll));
    QVERIFY2(actions.at(0)->text() != english, qPrintable(actions.at(0)->text()));
}

QTEST_MAIN(TestBrowserPane)
#include "tst_browserpane.moc"
