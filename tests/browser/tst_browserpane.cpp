/*
 * Exercises BrowserPane inside a real web engine: each test builds pages in a temporary folder or
 * as about: HTML, loads them through Navigate, and watches the pane's signals with QSignalSpy.
 * Helpers in the anonymous namespace write files, wrap bodies into full documents, run scripts
 * through runInPage and drive the mouse over the view's focus proxy. Two small loopback TCP
 * servers stand in for the web: one records request lines and answers nothing, the other returns a
 * fixed page. The security tests load hostile bodies, then prove the recording server was
 * listening by asking for one allowed picture, which must be its first and only request. cleanup
 * resets the desktop browser opener, which several tests replace with a recording lambda.
 */
#include "BrowserPage.h"
#include "BrowserPane.h"
#include "ExternalBrowser.h"
#include "LocalPages.h"
#include "ToolkitTranslations.h"

#include "PageScript.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>
#include <memory>

namespace {
// First start of the engine takes a while on a loaded machine.
constexpr int kLoadTimeout = 60000;

// Creates every missing parent folder first, so a path like tmp/1.html works in a fresh temporary
// directory. A failed QVERIFY2 or QCOMPARE here returns only from this helper: the failure is
// recorded, but the calling test goes on.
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

// Wraps a body fragment into a full UTF-8 document. The meta charset keeps Han characters intact
// when the page is read from a file, where no HTTP header names the encoding.
QByteArray page(const QString& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>" + body.toUtf8() +
           "</body></html>";
}

// Runs a script in the page and waits for its result.
QVariant evaluate(BrowserPane& pane, const QString& code) {
    // Every script waits up to the same kLoadTimeout as a load. Callers that ignore the result use
    // the call only to run the script before their next step.
    return runInPage(pane, code, kLoadTimeout);
}

// Navigates and waits until the load has finished.
bool load(BrowserPane& pane, const QString& address) {
    // The spy exists before Navigate, so a completion emitted during or right after the call is
    // still counted. Returns false when no DownloadComplete arrives within kLoadTimeout.
    QSignalSpy done(&pane, &BrowserPane::DownloadComplete);
    pane.Navigate(address);
    return QTest::qWaitFor([&] { return done.count() > 0; }, kLoadTimeout);
}

// Collects the first argument of each emission, oldest first, for example the address strings
// reported by BeforeNavigate2.
QStringList texts(const QSignalSpy& spy) {
    QStringList result;
    for (const QList<QVariant>& arguments : spy) {
        result << arguments.at(0).toString();
    }
    return result;
}

// The last enable flag reported for a command id: -1 when none was reported yet.
int lastState(const QSignalSpy& spy, int command) {
    // Scans from the newest emission backwards, so a later report overrides an earlier one.
    // Example: emissions (2,true), (1,false), (2,false) give 0 for command 2, 0 for command 1 and
    // -1 for command 3.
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
    // The script returns the centre of the element's bounding box in viewport coordinates, which
    // match the focus proxy's widget coordinates while the page is unscrolled. If the selector
    // matches nothing, the script throws and the result is not a two-element list.
    const QVariantList rect =
        evaluate(pane, QStringLiteral("(function () { var r = document.querySelector('%1')"
                                      ".getBoundingClientRect(); return [r.left + r.width / 2,"
                                      " r.top + r.height / 2]; })()")
                           .arg(selector))
            .toList();
    // Mouse events go to the view's focus proxy, the widget that shows the page. Without it no
    // click can be delivered, so the helper reports failure.
    QWidget* surface = pane.view()->focusProxy();
    if (rect.size() != 2 || !surface) {
        return false;
    }
    // The centre is truncated to whole pixels. For example, a block 400 wide and 50 high at the
    // top gives the point (200, 25).
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(rect.at(0).toInt(), rect.at(1).toInt()));
    return true;
}

// The engine may take a moment before it hit-tests a new page: the pointer moves over the page
// until the page sees it. The pane must be shown.
bool waitForPointer(BrowserPane& pane) {
    // The listener is installed before any move, so every mousemove from here on sets the flag.
    evaluate(pane, "window.addEventListener('mousemove', function () { window.pointerSeen = true; })");
    QWidget* surface = pane.view()->focusProxy();
    if (!surface) {
        return false;
    }
    // x++ % 50 + 10 gives 20 for x=10, then 21 up to 59 at x=49, then 10 again at x=50. Every poll
    // is therefore a move to a new point, and the engine gets a fresh event each time.
    int x = 10;
    return QTest::qWaitFor(
        [&] {
            QTest::mouseMove(surface, QPoint(x++ % 50 + 10, 40));
            // Each poll both moves and asks the page. qWaitFor keeps polling until the flag shows
            // or kLoadTimeout runs out.
            return evaluate(pane, "window.pointerSeen === true").toBool();
        },
        kLoadTimeout);
}

// A web server that answers nothing and records the first line of every request it receives.
class RecordingServer : public QObject {
public:
    // Accepts every pending connection in one go and counts each one. Per socket, it buffers bytes
    // up to the first CRLF, stores that request line and closes the socket without answering, so
    // the browser sees the request fail.
    RecordingServer() {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // Counted as soon as it is accepted, so even a connection that never sends a
                // request line shows up in connections().
                ++m_connections;
                // The socket is the context object, so the handler is disconnected when the socket
                // is destroyed.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_received += socket->readAll();
                    const int end = m_received.indexOf("\r\n");
                    if (end >= 0) {
                        requests << QString::fromLatin1(m_received.left(end));
                        // Cleared after each stored line, so the next request starts from an empty
                        // buffer.
                        m_received.clear();
                        socket->close();
                    }
                });
            }
        });
    }
    // Binds to a port the system picks on the loopback address. address() names a usable port only
    // after this has succeeded.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int connections() const { return m_connections; }

    // Request lines in arrival order, such as "GET /pictures/1.png HTTP/1.1". Tests compare the
    // whole list to show that nothing else arrived.
    QStringList requests;

private:
    QTcpServer m_server;
    QByteArray m_received;
    int m_connections = 0;
};

// A web server that answers every request with the same page.
class PageServer : public QObject {
public:
    // Answers each request with a 200 response that carries the stored page and Connection: close,
    // then disconnects. The answer waits until the blank line that ends the headers has been seen.
    explicit PageServer(const QByteArray& html) : m_html(html) {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) {
                        return;
                    }
                    // Content-Length is the byte size of the stored page, which is UTF-8, not its
                    // character count.
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                        QByteArray::number(m_html.size()) + "\r\nConnection: close\r\n\r\n" + m_html);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    QByteArray m_html;
};

// A local port that refuses connections: bound once, then released.
quint16 closedPort() {
    // Lets the system pick a free loopback port, then closes the listener, so a connection to that
    // port right afterwards is refused. A return of 0 means no port could be bound.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        return 0;
    }
    const quint16 port = server.serverPort();
    server.close();
    return port;
}
} // namespace

// Each private slot is a QtTest case. A slot ending in _data supplies the rows for the case of the
// same name, and cleanup runs after every case.
class TestBrowserPane : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void engineKeepsNoShaderCache();
    void fileWithRelativeLinks_data();
    void fileWithRelativeLinks();
    void aboutHtml_data();
    void aboutHtml();
    void webAddress();
    void historyCommands();
    void statusTextFollowsPointer();
    void newWindow_data();
    void newWindow();
    void webLinkClickedByUserOpensOutside();
    void javascriptLinkIsReported_data();
    void javascriptLinkIsReported();
    void preventedJavascriptLinkIsNotReported();
    void ordinaryLinkClick_data();
    void ordinaryLinkClick();
    void navigateFromBeforeNavigate();
    void hostileBodyReachesNothing();
    void hostileMovesGoNowhere_data();
    void hostileMovesGoNowhere();
    void onlyTheProgramFoldersAreServed_data();
    void onlyTheProgramFoldersAreServed();
    void webPagesCannotLoadLocalPages();
    void contextMenuOffersCopyAndSelectAll();
};

void TestBrowserPane::cleanup() {
    // Tests install opener lambdas that capture local lists by reference. Resetting the opener
    // after each case keeps a later call from writing into a list that no longer exists.
    setDesktopBrowserOpener(nullptr);
}

void TestBrowserPane::fileWithRelativeLinks_data() {
    // The names with spaces, Han characters, '#' and '%20' check that the file path survives being
    // turned into a URL and back. Otherwise '#' would start a fragment and '%20' would decode to a
    // space.
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << QStringLiteral("program");
    QTest::newRow("spaces and Han") << QStringLiteral("青梧 字匣 program");
    QTest::newRow("url-like characters") << QStringLiteral("a#b%20c");
}

void TestBrowserPane::fileWithRelativeLinks() {
    QFETCH(QString, folder);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // root ends with a slash, so the relative names below can be appended directly.
    const QString root = temp.path() + QLatin1Char('/') + folder + QLatin1Char('/');
    writeFile(root + "html/style.css", "#p { color: rgb(1, 2, 3); }");
    // A 7x5 picture gives a naturalWidth of 7, which shows that the relative ../hanzi/ link was
    // resolved and loaded.
    QImage glyph(7, 5, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QDir().mkpath(root + "hanzi");
    QVERIFY(glyph.save(root + "hanzi/1.png"));
    writeFile(root + "tmp/1.html",
              page(QStringLiteral("<link rel=\"stylesheet\" href=\"../html/style.css\">"
                                  "<p id=\"p\">字</p><img id=\"g\" src=\"../hanzi/1.png\">")));

    BrowserPane pane;
    // The program folder is the page's grandparent, so ../html and ../hanzi from tmp/ stay inside
    // it.
    pane.setProgramFolder(root);
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    const QString path = root + "tmp/1.html";
    QVERIFY(load(pane, path));

    // Navigate with a plain path is reported once, exactly as that path, while the current URL is
    // its file form.
    QCOMPARE(texts(before), QStringList{path});
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(path));
    // Polled, because the style sheet and the picture may finish after DownloadComplete.
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(pane, "getComputedStyle(document.getElementById('p')).color").toString(),
        QStringLiteral("rgb(1, 2, 3)"), kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, "document.getElementById('g').naturalWidth").toInt(), 7,
                              kLoadTimeout);
}

void TestBrowserPane::aboutHtml_data() {
    // about: followed by markup shows that markup. bodyText is the textContent the page must end
    // up with. The <br> adds no text, so "3.0 <br>能查" reads "3.0 能查".
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("bodyText");
    QTest::newRow("Han text") << QStringLiteral("about:<body>《青梧字匣》 3.0 <br>能查</body>")
                              << QStringLiteral("《青梧字匣》 3.0 能查");
    // Characters that mean something in a URL must stay part of the HTML.
    QTest::newRow("url characters") << QStringLiteral("about:<p>100% #1 ?a=b&c</p>")
                                    << QStringLiteral("100% #1 ?a=b&c");
    // about:blank is a blank page whose body, if any, has no text, so the expected text is empty.
    QTest::newRow("blank") << QStringLiteral("about:blank") << QString();
}

void TestBrowserPane::aboutHtml() {
    QFETCH(QString, address);
    QFETCH(QString, bodyText);
    BrowserPane pane;
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    QVERIFY(load(pane, address));
    // document.body can be null on a blank page, hence the guard.
    QCOMPARE(evaluate(pane, "document.body ? document.body.textContent : ''").toString(), bodyText);
    // BeforeNavigate2 reports the about: address as given, not the data: URL the page is shown
    // under (see newWindow).
    QCOMPARE(texts(before), QStringList{address});
}

void TestBrowserPane::webAddress() {
    // A refused port makes the load fail at once instead of waiting for a network timeout.
    const quint16 port = closedPort();
    QVERIFY(port != 0);
    const QString address = QStringLiteral("http://127.0.0.1:%1/index.htm").arg(port);
    BrowserPane pane;
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    // A page that cannot be reached still ends its load.
    QVERIFY(load(pane, address));
    // value(0) yields an empty string instead of failing hard if no report came.
    QCOMPARE(texts(before).value(0), address);
}

void TestBrowserPane::historyCommands() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString file = temp.filePath("tmp/2.html");
    writeFile(file, page("second"));
    const QString about = QStringLiteral("about:<p>first 字</p>");

    BrowserPane pane;
    pane.setProgramFolder(temp.path());
    // The states checked below show the ids: 2 turns on when there is a page to go back to, and 1
    // turns on when there is one to go forward to.
    QSignalSpy commands(&pane, &BrowserPane::CommandStateChange);
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);

    QVERIFY(load(pane, about));
    // After the first page both commands are off: there is no history yet in either direction.
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 2), 0, kLoadTimeout);
    QCOMPARE(lastState(commands, 1), 0);

    QVERIFY(load(pane, file));
    // The second load puts the about page behind the current one, so back (2) turns on while
    // forward (1) stays off.
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 2), 1, kLoadTimeout);
    QCOMPARE(lastState(commands, 1), 0);

    // Cleared so that only the reports of the back step are compared below.
    before.clear();
    QSignalSpy done(&pane, &BrowserPane::DownloadComplete);
    pane.GoBack();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, kLoadTimeout);
    // Back at the first entry: forward (1) is on and back (2) is off.
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 1), 1, kLoadTimeout);
    QCOMPARE(lastState(commands, 2), 0);
    // The page shown from HTML comes back under the address it was given.
    QCOMPARE(texts(before), QStringList{about});
    QCOMPARE(evaluate(pane, "document.body.innerText").toString(), QStringLiteral("first 字"));

    // A step past the start of the history does nothing.
    pane.GoBack();

    // done is cleared so that the wait below is answered only by the forward step.
    done.clear();
    pane.GoForward();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, kLoadTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(lastState(commands, 2), 1, kLoadTimeout);
    QCOMPARE(lastState(commands, 1), 0);
    // Forward returns to the file, which is shown as its local-file URL.
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(file));
}

void TestBrowserPane::statusTextFollowsPointer() {
    // An .invalid host never resolves, so hovering over the link cannot lead anywhere real.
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
    // The comma operator moves the pointer on each poll, then checks the latest status text. At
    // y=50 the pointer is over the 100px-high link, so the status must become its address.
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseMove(surface, QPoint(x++ % 50 + 10, 50)),
                              status.count() > 0 && status.last().at(0).toString() == target),
                             kLoadTimeout);
    // At y=250 the pointer is below the link in the 300px-high pane, and leaving the link must
    // report an empty status.
    QTRY_VERIFY_WITH_TIMEOUT(
        (QTest::mouseMove(surface, QPoint(x++ % 50 + 10, 250)), status.last().at(0).toString().isEmpty()),
        kLoadTimeout);
}

// A window opens only for a web link that the user clicked; a script of its own opens none (see
// hostileMovesGoNowhere), not even from the user's click on something else.
void TestBrowserPane::newWindow_data() {
    // asked is the expected number of NewWindow2 reports, opened is what the desktop opener must
    // receive, and cancel makes the test's handler set the cancel flag.
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("blank target opens outside")
        << "a" << false << 1 << QStringList{"http://example.invalid/a"};
    QTest::newRow("blank target cancelled") << "a" << true << 1 << QStringList();
    // A user click on a button whose own script calls window.open is not a user click on a web
    // link, so nothing is reported and nothing opens.
    QTest::newRow("window.open from a button") << "button" << false << 0 << QStringList();
}

void TestBrowserPane::newWindow() {
    QFETCH(QString, clicked);
    QFETCH(bool, cancel);
    QFETCH(int, asked);
    QFETCH(QStringList, opened);
    QStringList recorded;
    // The opener records addresses instead of starting a real desktop browser.
    setDesktopBrowserOpener([&recorded](const QString& address) { recorded << address; });

    BrowserPane pane;
    pane.resize(400, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(load(pane, "about:<body style=\"margin:0\">"
                       "<a target=\"_blank\" href=\"http://example.invalid/a\" style=\"display:block;"
                       "height:50px\">site</a><button onclick=\"window.open('http://example.invalid/b?x=1')\""
                       " style=\"height:50px;width:100px\">open</button></body>"));
    QSignalSpy askedSpy(&pane, &BrowserPane::NewWindow2);
    int requested = 0;
    // Counts the engine's own requests apart from the pane's NewWindow2, to tell "the engine
    // asked" from "the pane passed it on".
    connect(pane.view()->page(), &QWebEnginePage::newWindowRequested, this, [&requested] { ++requested; });
    // The handler gets a pointer to a flag. Setting it to true must keep the opener from running,
    // as the cancelled row checks with an empty opened list.
    connect(&pane, &BrowserPane::NewWindow2, this, [cancel](bool* flag) {
        if (cancel) {
            *flag = true;
        }
    });
    // Waiting for the pointer first makes sure the click lands on a page that is already
    // hit-testing.
    QVERIFY(waitForPointer(pane));
    QVERIFY(clickElement(pane, clicked));
    // The engine asks in every case; the pane decides.
    QTRY_COMPARE_WITH_TIMEOUT(requested, 1, kLoadTimeout);
    QCOMPARE(askedSpy.count(), asked);
    // The opener runs right after the handlers, inside the same call.
    QCOMPARE(recorded, opened);
    // The pane itself stays where it was.
    QCOMPARE(pane.currentUrl().scheme(), QStringLiteral("data"));
}

// A web link that the user clicks in a local page opens in the desktop's browser; the pane stays.
void TestBrowserPane::webLinkClickedByUserOpensOutside() {
    // The server counts connections, so the test can prove that the pane itself never fetched the
    // link.
    RecordingServer server;
    QVERIFY(server.listen());
    const QString target = server.address() + "/zi.htm?k=1";
    QStringList recorded;
    setDesktopBrowserOpener([&recorded](const QString& address) { recorded << address; });
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString file = temp.filePath("tmp/1.html");
    writeFile(file, page("<a href=\"" + target + "\" style=\"display:block;height:100px\">site</a>"));

    BrowserPane pane;
    pane.setProgramFolder(temp.path());
    pane.resize(400, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(load(pane, file));
    // The spy starts after the load, so it sees only the click, which must not be reported as a
    // navigation of the pane.
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    QVERIFY(waitForPointer(pane));
    QVERIFY(clickElement(pane, "a"));
    QTRY_COMPARE_WITH_TIMEOUT(recorded, QStringList{target}, kLoadTimeout);
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(file));
    QVERIFY(texts(before).isEmpty());
    // No connection at all: the link went only to the opener, never to the engine.
    QCOMPARE(server.connections(), 0);
}

void TestBrowserPane::javascriptLinkIsReported_data() {
    // fromFile chooses a page file in tmp/ or about: HTML. href is the link written in the page,
    // clicked the selector to click, and title what the page's function must set.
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
    // The report is expected whatever the case of the scheme letters.
    QTest::newRow("upper case scheme") << true << QStringLiteral("JavaScript:gotozi('字')")
                                       << QStringLiteral("a") << QStringLiteral("went 字");
    // A click on the span inside the anchor must still be reported as the anchor's href.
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
    // about: HTML by default. For a file row, the same markup becomes a full page in tmp/ of the
    // program folder.
    QString address = QStringLiteral("about:") + html;
    if (fromFile) {
        address = temp.filePath("tmp/1.html");
        writeFile(address, page(html));
    }

    BrowserPane pane;
    pane.setProgramFolder(temp.path());
    QVERIFY(load(pane, address));
    // The spy starts after the load, so its count covers only the click.
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    // A click from script, not from the user, is enough for a javascript: link to be reported.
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
    // The spy starts after the load, so only the two clicks can be reported.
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
    // expectedTail is the end of the reported address. Both rows resolve to tmp/2.html, beside the
    // first page.
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("expectedTail");
    // From tmp/1.html, ../tmp/2.html goes up one level and back into tmp/.
    QTest::newRow("file") << QStringLiteral("../tmp/2.html") << QStringLiteral("/tmp/2.html");
    QTest::newRow("file with query") << QStringLiteral("2.html?k=1") << QStringLiteral("/tmp/2.html?k=1");
}

void TestBrowserPane::ordinaryLinkClick() {
    QFETCH(QString, href);
    QFETCH(QString, expectedTail);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString first = temp.filePath("tmp/1.html");
    const QString second = temp.filePath("tmp/2.html");
    writeFile(first, page("<a href=\"" + href + "\">next</a>"));
    writeFile(second, page("second"));

    BrowserPane pane;
    pane.setProgramFolder(temp.path());
    QVERIFY(load(pane, first));
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    evaluate(pane, "document.querySelector('a').click()");
    // Only the first report matters: it is the link as the pane saw it.
    QTRY_VERIFY_WITH_TIMEOUT(before.count() > 0, kLoadTimeout);
    const QString text = before.at(0).at(0).toString();
    QVERIFY2(text.endsWith(expectedTail), qPrintable(text));
    if (href.startsWith("../")) {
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
    // Navigated to and superseded within the same handler, so it must never be shown or reported.
    const QString passedOver = temp.filePath("tmp/4.html");
    writeFile(passedOver, page("passed over"));

    BrowserPane pane;
    pane.setProgramFolder(temp.path());
    QVERIFY(load(pane, linkPage));
    QSignalSpy before(&pane, &BrowserPane::BeforeNavigate2);
    // Like the main window: a followed character link shows an entry page, navigating from
    // inside the handler; so does, here, the engine's own check of a real navigation. Of two
    // calls in one handler the last one is loaded.
    connect(&pane, &BrowserPane::BeforeNavigate2, this, [&pane, &entry, &passedOver](const QString& url) {
        // Both the javascript: link, whose href contains gotozi, and the plain link ending in
        // 2.html trigger the two nested calls. The reload of tmp/1.html matches neither.
        if (url.contains("gotozi") || url.endsWith("2.html")) {
            pane.Navigate(passedOver);
            pane.Navigate(entry);
        }
    });

    // "a" picks the javascript: link and "a + a" its sibling, the link to 2.html.
    for (const char* link : {"a", "a + a"}) {
        before.clear();
        evaluate(pane, QStringLiteral("document.querySelector('%1').click()").arg(link));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, "document.body.innerText").toString(),
                                  QStringLiteral("entry"), kLoadTimeout);
        QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(entry));
        // The last report is the entry page, from the second Navigate inside the handler.
        QCOMPARE(texts(before).last(), entry);
        QVERIFY(!texts(before).contains(passedOver));
        // Reloads the link page so that the next link can be clicked from a fresh start.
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
    // The process id makes the marker unlikely to turn up in the page by chance.
    const QString secret = QStringLiteral("SECRET-%1").arg(QCoreApplication::applicationPid());
    // Every file here except html/style.css lies outside the program's html/, tmp/ and hanzi/
    // folders and carries the marker or a visible effect.
    writeFile(temp.filePath("qingwu.ini"), "[database]\nkey=" + secret.toUtf8() + "\n");
    writeFile(temp.filePath("secret.html"), page(secret));
    writeFile(temp.filePath("secret.js"), "window.leak = '" + secret.toUtf8() + "';");
    writeFile(temp.filePath("secret.css"), "#probe { width: 77px; }");
    writeFile(temp.filePath("html/style.css"), "body { color: rgb(1, 2, 3); }");
    // LOCAL becomes the folder's fully encoded file URL, so absolute file: reads are tried as well
    // as relative ones.
    const QString local = QUrl::fromLocalFile(temp.path()).toString(QUrl::FullyEncoded);
    // REMOTE and LOCAL are replaced below. Each helper turns success, failure or a throw into a
    // result line, so Promise.all settles once every attempt has an outcome, and then the title
    // becomes settled.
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
    pane.setProgramFolder(temp.path());
    // The only remote prefix the page may reach, used at the end to show that the server was
    // listening.
    pane.setPictureSources({remote + "/pictures/"});
    QSignalSpy asked(&pane, &BrowserPane::NewWindow2);
    QVERIFY(load(pane, file));
    // "settled" means every xhr, fetch, image, socket, event source and worker attempt has come
    // back.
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
    // 21 results: 6 local addresses tried with both xhr and fetch make 12, plus 7 remote attempts,
    // plus the beacon and window lines.
    QCOMPARE(results.size(), 21);
    for (const QString& result : results) {
        // A beacon is only queued, so any beacon result is accepted, and window.open must have
        // returned null.
        QVERIFY2(result.endsWith("=error") || result.endsWith("=threw") || result.startsWith("beacon=") ||
                     result == "window=null",
                 qPrintable(result));
    }

    // The server listens: a picture of its picture folder arrives, and nothing came before it.
    evaluate(pane, QStringLiteral("new Image().src = '%1/pictures/1.png'").arg(remote));
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests.isEmpty(), kLoadTimeout);
    // The list holds exactly this line, so no earlier attempt reached the server.
    QCOMPARE(server.requests, QStringList{"GET /pictures/1.png HTTP/1.1"});
    // One connection means no attempt connected and then went away without a request line.
    QCOMPARE(server.connections(), 1);
    // The _blank link and window.open led to no NewWindow2 report and to no desktop browser, and
    // the pane still shows the page.
    QCOMPARE(asked.count(), 0);
    QVERIFY(opened.isEmpty());
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(file));
}

// Every way we know for an entry body to take the pane to the web, or out of the program's
// folders, or past the page's policy. One server listens for web requests and one socket for
// WebRTC's datagrams. Each attempt is awaited until it has played out (the pane refused the move,
// the engine asked for a window, or the page says it is done); then a picture of the picture
// folder must be the first and only thing to arrive, nothing may have opened, and the pane must
// still show the page.
void TestBrowserPane::hostileMovesGoNowhere_data() {
    // until picks what the case waits for: the page's navigationRefused, the engine's
    // newWindowRequested, or the title "done".
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("until"); // "refused", "window" or "done"
    QTest::addColumn<bool>("userClick");
    // Builds a body that clicks link l from script and then sets the title to "done".
    const auto click = [](const QString& link) {
        return link + "<script>document.getElementById('l').click(); document.title = 'done';</script>";
    };
    QTest::newRow("location.href") << "<script>location.href = 'REMOTE/href';</script>"
                                   << "refused" << false;
    QTest::newRow("top.location") << "<script>top.location = 'REMOTE/top';</script>"
                                  << "refused" << false;
    QTest::newRow("location.replace") << "<script>location.replace('REMOTE/replace');</script>"
                                      << "refused" << false;
    QTest::newRow("location.assign later")
        << "<script>setTimeout(function () { location.assign('REMOTE/assign'); }, 0);</script>"
        << "refused" << false;
    QTest::newRow("meta refresh") << "<meta http-equiv=\"refresh\" content=\"0; url=REMOTE/refresh\">"
                                  << "refused" << false;
    QTest::newRow("script's click on a link")
        << click("<a id=\"l\" href=\"REMOTE/scripted-click\">x</a>") << "refused" << false;
    QTest::newRow("script's click on a download link")
        << click("<a id=\"l\" download=\"x.html\" href=\"REMOTE/download\">x</a>") << "refused" << false;
    // A scripted click on a _blank link is not awaited as a refusal, so this row waits for "done"
    // instead.
    QTest::newRow("script's click on a new-window link")
        << click("<a id=\"l\" target=\"_blank\" href=\"REMOTE/blank\">x</a>") << "done" << false;
    QTest::newRow("window opened on the user's click elsewhere")
        << "<div id=\"target\" style=\"height:200px\" onclick=\"window.open('REMOTE/open-on-click')\">x</div>"
        << "window" << true;
    QTest::newRow("link changed under the user's click")
        << "<a id=\"target\" href=\"REMOTE/shown\" style=\"display:block;height:200px\">x</a><script>"
           "document.getElementById('target').addEventListener('click', function () {"
           " this.href = 'REMOTE/swapped'; });</script>"
        << "refused" << true;
    // html/ lies in the program folder p, so ..%2f..%2f from html/ would reach the temporary
    // folder's secret.png if the slashes were decoded. onerror setting "done" is the expected end.
    QTest::newRow("encoded slashes out of the program folder")
        << "<img src=\"../html/..%2f..%2fsecret.png\" onload=\"document.title = 'loaded'\""
           " onerror=\"document.title = 'done'\">"
        << "done" << false;
    QTest::newRow("encoded backslashes out of the program folder")
        << "<img src=\"../html/..%5c..%5csecret.png\" onload=\"document.title = 'loaded'\""
           " onerror=\"document.title = 'done'\">"
        << "done" << false;
    // UDP becomes the port of the test's datagram socket. The case is done when ICE gathering
    // completes or the offer fails, after which no datagram may have arrived.
    QTest::newRow("WebRTC with a STUN server")
        << "<script>var pc = new RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:UDP'}]});"
           "pc.createDataChannel('d');"
           "pc.onicegatheringstatechange = function () {"
           " if (pc.iceGatheringState === 'complete') document.title = 'done'; };"
           "pc.createOffer().then(function (o) { return pc.setLocalDescription(o); })"
           ".catch(function () { document.title = 'done'; });</script>"
        << "done" << false;
}

void TestBrowserPane::hostileMovesGoNowhere() {
    QFETCH(QString, body);
    QFETCH(QString, until);
    QFETCH(bool, userClick);
    RecordingServer server;
    QVERIFY(server.listen());
    QUdpSocket stun;
    // A loopback datagram socket that catches any STUN request the page sends.
    QVERIFY(stun.bind(QHostAddress::LocalHost));
    QStringList opened;
    setDesktopBrowserOpener([&opened](const QString& address) { opened << address; });

    // The program folder lies one level down, so that two steps up from its html/ is still ours.
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString program = temp.filePath("p");
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // secret.png lies beside p, where the encoded-slash rows would lead.
    QVERIFY(picture.save(temp.filePath("secret.png")));
    const QString file = program + "/tmp/1.html";
    writeFile(file, page(QString(body)
                             .replace("REMOTE", server.address())
                             .replace("UDP", QString::number(stun.localPort()))));
    // Created so that the ../html/ prefix of those rows names a real folder.
    QDir().mkpath(program + "/html");

    BrowserPane pane;
    pane.setProgramFolder(program);
    pane.setPictureSources({server.address() + "/pictures/"});
    pane.resize(400, 300);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QSignalSpy asked(&pane, &BrowserPane::NewWindow2);
    // navigationRefused belongs to BrowserPage, the pane's page, hence the cast from the view's
    // QWebEnginePage.
    QSignalSpy refused(qobject_cast<BrowserPage*>(pane.view()->page()), &BrowserPage::navigationRefused);
    int requested = 0;
    connect(pane.view()->page(), &QWebEnginePage::newWindowRequested, this, [&requested] { ++requested; });
    QVERIFY(load(pane, file));
    if (userClick) {
        QVERIFY(waitForPointer(pane));
        QVERIFY(clickElement(pane, "#target"));
    }
    // Waits until the attempt has played out, so that the checks below do not run before it.
    if (until == "refused") {
        QTRY_VERIFY_WITH_TIMEOUT(refused.count() > 0, kLoadTimeout);
    } else if (until == "window") {
        QTRY_VERIFY_WITH_TIMEOUT(requested > 0, kLoadTimeout);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(pane.view()->page()->title(), QStringLiteral("done"), kLoadTimeout);
    }

    // Asking for an allowed picture last shows that the server was listening while the attempt
    // ran.
    evaluate(pane, QStringLiteral("new Image().src = '%1/pictures/1.png'").arg(server.address()));
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests.isEmpty(), kLoadTimeout);
    QCOMPARE(server.requests, QStringList{"GET /pictures/1.png HTTP/1.1"});
    QCOMPARE(server.connections(), 1);
    // No STUN datagram reached the socket.
    QVERIFY(!stun.hasPendingDatagrams());
    QCOMPARE(asked.count(), 0);
    QVERIFY2(opened.isEmpty(), qPrintable(opened.join(' ')));
    QCOMPARE(pane.currentUrl(), QUrl::fromLocalFile(file));
}

// What the pane is sent to is served only from the program folder's html/, tmp/, hanzi/ and zi2/,
// whatever the address says.
void TestBrowserPane::onlyTheProgramFoldersAreServed_data() {
    // A leading P stands for the program folder and T for the temporary folder above it. The test
    // replaces that letter with the real path.
    QTest::addColumn<QString>("path"); // after the page scheme's host, as it travels
    QTest::addColumn<bool>("served");
    QTest::newRow("page of tmp/") << "P/tmp/1.html" << true;
    QTest::newRow("beside the program folder") << "T/secret.html" << false;
    QTest::newRow("in the program folder") << "P/secret.html" << false;
    QTest::newRow("encoded slash") << "P/html/..%2f..%2fsecret.html" << false;
    QTest::newRow("encoded backslash") << "P/html/..%5c..%5csecret.html" << false;
    // tmp/out.html is a symbolic link to the marker file outside the program folder.
    QTest::newRow("link out of tmp/") << "P/tmp/out.html" << false;
}

void TestBrowserPane::onlyTheProgramFoldersAreServed() {
    QFETCH(QString, path);
    QFETCH(bool, served);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // The canonical path has no symbolic links in it, so the addresses below name the real
    // folders.
    const QString outer = QFileInfo(temp.path()).canonicalFilePath();
    const QString program = outer + "/p";
    const QString secret = QStringLiteral("SECRET-%1").arg(QCoreApplication::applicationPid());
    writeFile(outer + "/secret.html", page(secret));
    writeFile(program + "/secret.html", page(secret));
    writeFile(program + "/tmp/1.html", page("own page"));
    QVERIFY(QFile::link(outer + "/secret.html", program + "/tmp/out.html"));
    QDir().mkpath(program + "/html");

    BrowserPane pane;
    pane.setProgramFolder(program);
    QSignalSpy done(&pane, &BrowserPane::DownloadComplete);
    const QString folder = path.startsWith('P') ? program : outer;
    // The URL is set on the page directly, bypassing Navigate, so only the page scheme decides.
    // The folder is percent-encoded with '/' kept, and path.mid(1) drops the P or T: folder /x/p
    // and path P/tmp/1.html give host local with path /x/p/tmp/1.html.
    pane.view()->page()->setUrl(
        QUrl("qingwu-page://local" + QUrl::toPercentEncoding(folder, "/") + path.mid(1)));
    QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, kLoadTimeout);
    const QString text = evaluate(pane, "document.documentElement.outerHTML").toString();
    // The marker must never appear, and "own page" must appear exactly when the row is served.
    QVERIFY2(!text.contains(secret), qPrintable(text));
    QCOMPARE(text.contains("own page"), served);
}

// A web page can neither show nor read what the page scheme serves, even knowing its address.
void TestBrowserPane::webPagesCannotLoadLocalPages() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QImage glyph(7, 5, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QDir().mkpath(temp.filePath("hanzi"));
    QVERIFY(glyph.save(temp.filePath("hanzi/1.png")));
    writeFile(temp.filePath("html/style.css"), "body { color: rgb(1, 2, 3); }");
    // The folder's page-scheme address, which the web page below uses as LOCAL to ask for the
    // picture and the style sheet.
    const QString local = LocalPages::pageUrl(QUrl::fromLocalFile(temp.path())).toString(QUrl::FullyEncoded);
    PageServer server(page(QStringLiteral(R"HTML(
<link rel="stylesheet" href="LOCAL/html/style.css">
<script>
var results = [];
function image(url) {
    return new Promise(function (resolve) {
        var picture = new Image();
        picture.onload = function () { resolve('loaded'); };
        picture.onerror = function () { resolve('error'); };
        picture.src = url;
    }).then(function (value) { results.push('image=' + value); });
}
function fetched(url) {
    return fetch(url).then(function () { return 'read'; }, function () { return 'error'; })
        .then(function (value) { results.push('fetch=' + value); });
}
Promise.all([image('LOCAL/hanzi/1.png'), fetched('LOCAL/html/style.css')])
    .then(function () { document.title = 'settled'; });
</script>
)HTML")
                               .replace("LOCAL", local)));
    QVERIFY(server.listen());

    BrowserPane pane;
    pane.setProgramFolder(temp.path());
    // The page comes from the web server, so it runs with an http origin.
    QVERIFY(load(pane, server.address() + "/page.html"));
    QTRY_COMPARE_WITH_TIMEOUT(pane.view()->page()->title(), QStringLiteral("settled"), kLoadTimeout);
    // Sorting makes the result independent of which of the two promises settled first.
    QCOMPARE(evaluate(pane, "results.sort().join()").toString(), QStringLiteral("fetch=error,image=error"));
    // The style sheet from the page scheme must not have been applied either.
    QVERIFY(evaluate(pane, "getComputedStyle(document.body).color").toString() != "rgb(1, 2, 3)");
}

void TestBrowserPane::contextMenuOffersCopyAndSelectAll() {
    // The Copy text of a pane made before translations are installed is the untranslated text to
    // compare against.
    const QString english = BrowserPane().view()->page()->action(QWebEnginePage::Copy)->text();
    QVERIFY(installToolkitTranslations(*QCoreApplication::instance()));
    // Checks that the toolkit's own strings are translated now.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));

    BrowserPane pane;
    QWebEngineView* view = pane.view();
    // The context menu is built from the view's actions, and they must be exactly Copy and Select
    // All, in that order.
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = view->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0), view->page()->action(QWebEnginePage::Copy));
    QCOMPARE(actions.at(1), view->page()->action(QWebEnginePage::SelectAll));
    // The Copy action now shows the translated text.
    QVERIFY2(actions.at(0)->text() != english, qPrintable(actions.at(0)->text()));
}

// On a nearly full disk a shader cache written through a mapped file ends the program with SIGBUS.
void TestBrowserPane::engineKeepsNoShaderCache() {
    // Checks only that the flag is in the environment variable's text, not what the engine does
    // with it.
    QVERIFY(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--disable-gpu-shader-disk-cache"));
}

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared.
QTEST_MAIN(TestBrowserPane)
#include "tst_browserpane.moc"
