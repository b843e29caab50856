// The variant dictionary window beside the main window: layout, lookup, navigation, its own
// messages, the add-on it starts and restarts on the user's own channel, listeners that are not
// our add-on (on the channel, or on the add-on's HTTP port), and what a page in its pane may
// reach. Every test runs with a private runtime folder of its own, where the channel lies.
#include "AddOnIdentity.h"
#include "AddOnLauncher.h"
#include "AddOnRequestGuard.h"
#include "BrowserPane.h"
#include "ChannelPlace.h"
#include "ChannelRequest.h"
#include "ChannelServer.h"
#include "ExternalBrowser.h"
#include "MainWindow.h"
#include "SiteAnswers.h"
#include "VariantAddOn.h"
#include "VariantDataFile.h"
#include "VariantLookup.h"
#include "VariantSamples.h"
#include "VariantSite.h"
#include "VariantWindow.h"
#include "WindowTestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

const QString kHome = QStringLiteral("qingwu-variants://site/");

bool portAnswers() {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), VariantAddOn::kPort);
    return socket.waitForConnected(1000);
}

// What the channel of the runtime folder in use answers for `path`: its status, 0 for none.
int channelStatus(const QByteArray& path) {
    ChannelRequest request(ChannelPlace::socketPath(), path, nullptr, 3000);
    QSignalSpy finished(&request, &ChannelRequest::finished);
    request.start();
    finished.wait(5000);
    return request.outcome() == ChannelRequest::Outcome::Answered ? request.answer().status : 0;
}

QByteArray userSecret() {
    QString error;
    const QByteArray secret = AddOnIdentity::loadOrCreateSecret(AddOnIdentity::secretPath(), &error);
    if (secret.isEmpty())
        qFatal("%s", qPrintable(error));
    return secret;
}

// A listener on the user's channel answering through `handler`; records the paths asked for.
class ChannelListener {
public:
    explicit ChannelListener(std::function<ChannelAnswer(const QByteArray&)> handler)
        : m_server([this, handler](const QByteArray& path) {
              paths << QString::fromLatin1(path);
              return handler(path);
          }) {
        QString error;
        listening = m_server.listen(ChannelPlace::socketPath(), &error);
        if (!listening)
            qWarning("%s", qPrintable(error));
    }
    bool listening = false;
    QStringList paths;
    // Paths other than identity checks: what a pane asked for.
    QStringList pagePaths() const {
        QStringList pages;
        for (const QString& p : paths) {
            if (!p.startsWith(QLatin1String(AddOnIdentity::kPath)))
                pages << p;
        }
        return pages;
    }

private:
    ChannelServer m_server;
};

// Our add-on inside the test: the real answers over the sample entries, with the user's secret,
// on the user's channel.
struct AddOnInProcess {
    VariantSite site{sampleVariantEntries()};
    SiteAnswers answers{&site, userSecret()};
    ChannelListener channel{[this](const QByteArray& path) { return answers.answer(path); }};
    bool listening = channel.listening;
};

// A listener on the channel that knows the user's secret, so it passes for our add-on, and
// answers every other path with one page of the test's choosing.
struct FakeAddOn : ChannelListener {
    explicit FakeAddOn(const QByteArray& page)
        : ChannelListener([page](const QByteArray& path) {
              const SiteAnswers identity(nullptr, userSecret());
              if (path.startsWith(AddOnIdentity::kPath))
                  return identity.answer(path);
              return ChannelAnswer{200, "text/html; charset=utf-8", page};
          }) {}
};

// Any listener that records the first line of every request it gets and answers each with
// `body` (a wrong proof, for the identity check).
class RecordingListener : public QTcpServer {
public:
    RecordingListener(quint16 port, QByteArray body) : m_body(std::move(body)) {
        listening = listen(QHostAddress(QHostAddress::LocalHost), port);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    requests << QString::fromLatin1(request.left(request.indexOf('\r')));
                    const QByteArray body = request.contains("/identity") ? QByteArray(64, '0') : m_body;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool listening = false;
    QStringList requests;
    // Requests other than identity checks: what a pane asked for.
    QStringList pageRequests() const {
        QStringList pages;
        for (const QString& r : requests) {
            if (!r.contains(QLatin1String("/identity")))
                pages << r;
        }
        return pages;
    }

private:
    QByteArray m_body;
};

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
    QString paneTitle() const { return variant->browserPane->view()->title(); }
    AddOnLauncher::State addOnState() const { return variant->addOnLauncher()->state(); }
    // The pane on one of the window's own pages, one whose text holds `text`.
    bool showsNotice(const QString& text) const {
        const QUrl url = variant->browserPane->view()->url();
        return url.scheme() == QLatin1String("data") &&
               QString::fromUtf8(QByteArray::fromPercentEncoding(url.toEncoded())).contains(text);
    }
    void lookUp(const QString& text) {
        variant->inputBox->setText(text);
        variant->lookupButton->click();
    }
    // Puts the add-on and its data into the program folder.
    bool installAddOn() {
        const QString folder = env.folder().path();
        QString error;
        return QFile::copy(QStringLiteral(QW_VARIANTS_PATH), folder + QStringLiteral("qingwu-variants")) &&
               QDir(folder).mkpath(QStringLiteral("variants")) &&
               VariantDataFile::write(folder + QStringLiteral("variants/variants.txt"),
                                      sampleVariantEntries(), &error);
    }
};

QString linkTarget(const QString& path) {
    char target[512];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return n > 0 ? QString::fromLocal8Bit(target, int(n)) : QString();
}

// The targets of a process's open handles from 3 up, by handle number.
QMap<int, QString> handlesOf(qint64 pid) {
    QMap<int, QString> handles;
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& name : QDir(folder).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (name.toInt() >= 3)
            handles.insert(name.toInt(), linkTarget(folder + QLatin1Char('/') + name));
    }
    return handles;
}

} // namespace

class TestVariantWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void layout();
    void lookup_data();
    void lookup();
    void failedLookupKeepsTheEarlierOne();
    void enterLooksUp();
    void escapeCloses();
    void detailsButton();
    void makerPagesWithoutWebsite();
    void makerPages();
    void newWindow_data();
    void newWindow();
    void backButtonBeforeFirstNavigation();
    void opensOnTheAddOnsIndex();
    void noticeWhenTheAddOnCannotStart();
    void mainWindowButtonShowsAndRestoresIt();
    void hostileListenerIsNeverShown();
    void pagesReachNothingElse();
    void linksAwayOnlyOnARealClick();
    void aPageThatCannotLoadGetsAMessage();
    void startsCleanRestartsAndStops();
    void showsACharacterFromTheAddOn();
    void entryPageLinkOpensTheVariantWindow();
    void twoAddOnsOfTwoRuntimeFolders();

private:
    QTemporaryDir m_config;
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<RecordingListener> m_portSquatter;
};

void TestVariantWindow::initTestCase() {
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The add-on's secret goes to a configuration folder of the test's own, and the add-on
    // that a test starts finds it there too.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // Another program holds the add-on's HTTP port through every test, answering anything with a
    // page of its own: the window never asks it, and every test passes all the same.
    QVERIFY2(!portAnswers(), "something already listens on 127.0.0.1:8868");
    m_portSquatter = std::make_unique<RecordingListener>(
        VariantAddOn::kPort, "<html><head><title>squatter</title></head><body>squatter</body></html>");
    QVERIFY(m_portSquatter->listening);
}

void TestVariantWindow::init() {
    // A private runtime folder of the test's own: its channel, and the add-on it starts.
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    QVERIFY(QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
}

void TestVariantWindow::cleanupTestCase() {
    QCOMPARE(m_portSquatter->requests, QStringList());
    m_portSquatter.reset();
}

void TestVariantWindow::layout() {
    Windows w;
    VariantWindow& v = *w.variant;
    QCOMPARE(v.objectName(), QStringLiteral("Form12"));
    // No domain is set: the program's own name stands in the caption.
    QCOMPARE(v.windowTitle(), QStringLiteral("异体字字典  ( 青梧字匣 )"));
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
    QCOMPARE(v.hardCharactersButton->x(), 475);
    // Narrower than designed, the navigation buttons close up and stay whole.
    v.resize(1000, 600);
    QTRY_COMPARE(v.navigationFrame->width(), 493);
    const QRect last = v.hardCharactersButton->geometry();
    QVERIFY2(last.right() < v.navigationFrame->width(), qPrintable(QString::number(last.right())));
    QVERIFY(v.componentPageButton->geometry().right() < last.left());
}

void TestVariantWindow::lookup_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("ucode");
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
    QTest::newRow("spaces only") << "   " << VariantLookup::notFoundMessage(QString()) << ""
                                 << "";
    QTest::newRow("not in yitizi") << "木" << VariantLookup::notFoundMessage(QStringLiteral("木")) << ""
                                   << "";
    QTest::newRow("a quote is only text")
        << "' or '1'='1" << VariantLookup::notFoundMessage(QStringLiteral("' or '1'='1")) << ""
        << "";
}

void TestVariantWindow::lookup() {
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(QString, address);
    QFETCH(QString, ucode);
    AddOnInProcess addOn;
    QVERIFY(addOn.listening);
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
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), address, 15000);
}

void TestVariantWindow::failedLookupKeepsTheEarlierOne() {
    AddOnInProcess addOn;
    Windows w;
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"), 15000);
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

// Esc closes the window as it closes the pickers and the 手写 pad, from the input box as from the
// pane (which keeps most keys for its page); it comes back as it was.
void TestVariantWindow::escapeCloses() {
    Windows w;
    w.lookUp(QStringLiteral("門"));
    for (QWidget* focus : {static_cast<QWidget*>(w.variant->inputBox),
                           static_cast<QWidget*>(w.variant->browserPane->view())}) {
        w.variant->show();
        w.variant->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.variant.get()));
        focus->setFocus();
        QWidget* receiver = QApplication::focusWidget();
        QVERIFY(receiver);
        QTest::keyClick(receiver, Qt::Key_Escape);
        QTRY_VERIFY(!w.variant->isVisible());
    }
    w.main->variantButton->click();
    QVERIFY(w.variant->isVisible());
    QCOMPARE(w.variant->ucode(), QStringLiteral("9580"));
}

void TestVariantWindow::detailsButton() {
    Windows w;
    w.lookUp(QStringLiteral("丙"));
    QVERIFY(w.variant->detailsButton->isEnabled());
    w.variant->detailsButton->click();
    QCOMPARE(w.opened, QStringList());
}

// As the program ships, the maker's website is unset: the buttons that would open its pages are
// greyed and say why, a lookup leaves 详细 greyed, and nothing reaches the desktop's browser.
void TestVariantWindow::makerPagesWithoutWebsite() {
    WindowTestEnvironment env;
    env.exec(QStringLiteral("insert into yitizi (zi, u, ucode) values ('門', '9580', '9580')"));
    const auto main = env.makeMainWindow();
    VariantWindow variant(main.get(), AppSettings::defaults());
    QStringList opened;
    setDesktopBrowserOpener([&](const QString& address) { opened << address; });
    for (QPushButton* button :
         {variant.detailsButton, variant.componentPageButton, variant.hardCharactersButton}) {
        QVERIFY(!button->isEnabled());
        QVERIFY(button->toolTip().contains(QStringLiteral("website=")));
    }
    variant.inputBox->setText(QStringLiteral("門"));
    variant.lookupButton->click();
    QCOMPARE(variant.detailsButton->text(), QStringLiteral("详细：門"));
    QVERIFY(!variant.detailsButton->isEnabled());
    variant.componentPageButton->click();
    variant.hardCharactersButton->click();
    setDesktopBrowserOpener({});
    QCOMPARE(opened, QStringList());
}

void TestVariantWindow::makerPages() {
    AddOnInProcess addOn;
    Windows w;
    w.variant->componentPageButton->click();
    w.variant->hardCharactersButton->click();
    QCOMPARE(w.opened, (QStringList{QStringLiteral("http://www.qingwu.example/zidian/bujian/"),
                                    QStringLiteral("http://www.qingwu.example/zidian/nanjian/")}));
    w.variant->homeButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), kHome + QStringLiteral("index.htm"), 15000);
}

void TestVariantWindow::newWindow_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("inPane");
    QTest::addColumn<QString>("outside");
    QTest::newRow("add-on page opens in the pane")
        << kHome + "yiti9/fr9/fr95e8.htm" << kHome + "yiti9/fr9/fr95e8.htm"
        << "";
    QTest::newRow("maker's site opens outside") << "http://www.qingwu.example/x"
                                                << ""
                                                << "http://www.qingwu.example/x";
    QTest::newRow("a local page opens nowhere") << "qingwu-page://local/html/readme.html"
                                                << ""
                                                << "";
    QTest::newRow("empty status text: nothing to open") << ""
                                                        << ""
                                                        << "";
}

void TestVariantWindow::newWindow() {
    QFETCH(QString, status);
    QFETCH(QString, inPane);
    QFETCH(QString, outside);
    AddOnInProcess addOn;
    Windows w;
    w.variant->onPaneStatusTextChanged(status);
    QCOMPARE(w.variant->newUrl(), status);
    bool cancel = false;
    w.variant->onPaneNewWindow(&cancel);
    // The engine never opens a window of its own.
    QVERIFY(cancel);
    QCOMPARE(w.opened, outside.isEmpty() ? QStringList() : QStringList{outside});
    if (!inPane.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), inPane, 15000);
    else
        QCOMPARE(w.paneUrl(), QString());
}

void TestVariantWindow::backButtonBeforeFirstNavigation() {
    AddOnInProcess addOn;
    Windows w;
    QVERIFY(w.variant->backButton->isEnabled());
    w.variant->backButton->click(); // nothing to go back to: nothing happens
    w.variant->show();
    // The index has loaded, not only been asked for: a newer load would take its place.
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("异体字字典"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.variant->backButton->isEnabled(), 15000);
    w.lookUp(QStringLiteral("門"));
    QTRY_VERIFY_WITH_TIMEOUT(w.variant->backButton->isEnabled(), 15000);
}

void TestVariantWindow::opensOnTheAddOnsIndex() {
    AddOnInProcess addOn;
    Windows w;
    w.variant->show();
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), kHome + QStringLiteral("index.htm"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("异体字字典"), 15000);
    QCOMPARE(w.addOnState(), AddOnLauncher::State::Ready);
    QVERIFY(w.variant->requestGuard()->trusted());
    // A listener the program did not start is ours only by its proof.
    QVERIFY(!w.variant->addOnLauncher()->ownsRunningAddOn());

    // Showing it again while visible changes nothing; closing hides it with its state, and the
    // next show opens the index again.
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"), 15000);
    w.variant->show();
    QCOMPARE(w.paneUrl(), kHome + QStringLiteral("yiti9/fr9/fr9580.htm"));
    w.variant->close();
    QVERIFY(!w.variant->isVisible());
    QCOMPARE(w.variant->inputBox->text(), QStringLiteral("門"));
    QCOMPARE(w.variant->detailsButton->text(), QStringLiteral("详细：門"));
    w.variant->show();
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), kHome + QStringLiteral("index.htm"), 15000);
}

void TestVariantWindow::noticeWhenTheAddOnCannotStart() {
    // No add-on in the program folder and nothing on the port.
    Windows w;
    w.variant->show();
    QTRY_COMPARE_WITH_TIMEOUT(w.addOnState(), AddOnLauncher::State::Unavailable, 15000);
    QTRY_VERIFY(w.showsNotice(QStringLiteral("异体字字典补丁未能启动")));
    QVERIFY(w.showsNotice(w.env.folder().path() + QStringLiteral("qingwu-variants")));
    QVERIFY(w.showsNotice(QStringLiteral("不必另行下载")));
    for (const char* absent : {"下载《异体字字典》补丁", "密码", "QQ群", "热心网友"})
        QVERIFY2(!w.showsNotice(QString::fromUtf8(absent)), absent);

    // The add-on's files present but its data broken: the add-on's own words are shown.
    QVERIFY(w.installAddOn());
    w.env.folder().writeFile(QStringLiteral("variants/variants.txt"), "not the add-on's data\n");
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE_WITH_TIMEOUT(w.addOnState(), AddOnLauncher::State::Unavailable, 15000);
    QTRY_VERIFY(w.showsNotice(QStringLiteral("is not a data file of the add-on")));
}

void TestVariantWindow::mainWindowButtonShowsAndRestoresIt() {
    Windows w;
    w.main->show();
    QCOMPARE(w.main->variantButton->objectName(), QStringLiteral("Button9"));
    w.main->variantButton->click();
    QVERIFY(w.variant->isVisible());
    QVERIFY(!w.variant->isModal());
    w.variant->showMinimized();
    QTRY_VERIFY(w.variant->isMinimized());
    w.main->variantButton->click();
    QTRY_VERIFY(!w.variant->isMinimized());
    QVERIFY(w.variant->isVisible());
}

void TestVariantWindow::hostileListenerIsNeverShown() {
    // Something on the channel that cannot prove itself: a wrong proof, and a page of its own
    // for anything else.
    ChannelListener hostile([](const QByteArray& path) {
        if (path.startsWith(AddOnIdentity::kPath))
            return ChannelAnswer{200, "text/plain", QByteArray(64, '0')};
        return ChannelAnswer{200, "text/html",
                             "<html><head><title>hostile</title></head><body>"
                             "<img src=\"qingwu-page://local/html/readme.html\">"
                             "<script>document.title='hostile script';</script></body></html>"};
    });
    QVERIFY(hostile.listening);
    Windows w;
    QVERIFY(w.installAddOn()); // ours cannot have the channel
    w.variant->show();
    QTRY_COMPARE_WITH_TIMEOUT(w.addOnState(), AddOnLauncher::State::Foreign, 15000);
    QTRY_VERIFY(w.showsNotice(QStringLiteral("没能证明自己")));
    QVERIFY(!w.variant->requestGuard()->trusted());
    // A lookup checks again and shows the same.
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE_WITH_TIMEOUT(w.addOnState(), AddOnLauncher::State::Foreign, 15000);
    QTRY_VERIFY(w.showsNotice(QStringLiteral("没能证明自己")));
    // Even asked for directly, the pane loads nothing from it.
    QSignalSpy loads(w.variant->browserPane->view()->page(), &QWebEnginePage::loadFinished);
    w.variant->browserPane->Navigate(kHome + QStringLiteral("index.htm"));
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 15000);
    QTRY_VERIFY(w.showsNotice(QStringLiteral("没能证明自己")));
    QVERIFY(!w.paneTitle().contains(QLatin1String("hostile")));
    QCOMPARE(hostile.pagePaths(), QStringList());
    QVERIFY(hostile.paths.size() >= 2);
    QCOMPARE(w.opened, QStringList());
}

void TestVariantWindow::pagesReachNothingElse() {
    // A page that passes for our add-on's and tries every way out; another port of this machine
    // stands for everything outside.
    RecordingListener outside(8869, "x");
    QVERIFY(outside.listening);
    FakeAddOn addOn(
        "<html><head><title>probe</title>"
        "<link rel=\"stylesheet\" href=\"http://127.0.0.1:8869/style.css\">"
        "<script src=\"qingwu-page://local/html/probe.js\"></script></head><body>"
        "<img src=\"http://127.0.0.1:8869/picture.png\"><img src=\"http://localhost:8869/name.png\">"
        "<img src=\"http://127.0.0.1:8868/port.png\">"
        "<img src=\"qingwu-page://local/html/readme.html\"><iframe src=\"http://127.0.0.1:8869/frame.htm\">"
        "</iframe><script>"
        "fetch('http://127.0.0.1:8869/fetch').catch(function () {});"
        "try { window.open('http://127.0.0.1:8869/window'); } catch (e) {}"
        "var x = new XMLHttpRequest(); try { x.open('GET', 'http://127.0.0.1:8869/xhr'); x.send(); } catch "
        "(e) {}"
        "var img = new Image(); img.onload = img.onerror = function () { document.title = 'probed'; };"
        "img.src = '/last.png';"
        "</script></body></html>");
    QVERIFY(addOn.listening);
    Windows w;
    w.variant->show();
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("probed"), 15000);
    QVERIFY(addOn.paths.contains(QStringLiteral("/last.png")));
    // The add-on's HTTP address is no way out either.
    QCOMPARE(m_portSquatter->requests, QStringList());
    // The engine has had time to send whatever it was going to.
    QTest::qWait(300);
    QCOMPARE(outside.requests, QStringList());
    QCOMPARE(w.opened, QStringList());
}

void TestVariantWindow::linksAwayOnlyOnARealClick() {
    RecordingListener outside(8869, "x");
    FakeAddOn addOn("<html><head><title>links</title></head><body style=\"margin:0\">"
                    "<a id=\"away\" href=\"http://127.0.0.1:8869/clicked\" "
                    "style=\"display:block;width:300px;height:100px\">away</a></body></html>");
    QVERIFY(outside.listening && addOn.listening);
    Windows w;
    w.variant->show();
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("links"), 15000);
    QWebEngineView* view = w.variant->browserPane->view();
    // A script's move goes nowhere: not into the pane, not to the desktop's browser.
    view->page()->runJavaScript(QStringLiteral("location.href = 'http://127.0.0.1:8869/script';"));
    QTRY_VERIFY_WITH_TIMEOUT(w.showsNotice(QStringLiteral("这个链接不在异体字字典内")), 15000);
    QVERIFY(w.showsNotice(QStringLiteral("本窗口只显示")));
    QCOMPARE(w.opened, QStringList());
    // The user's click on a link: the desktop's browser gets it, the pane does not. The pane
    // names the message as soon as it starts loading it; the step back waits until the message
    // is the page the history stands on, or it would step back from the page before.
    QTRY_COMPARE_WITH_TIMEOUT(view->history()->currentItem().url().scheme(), QStringLiteral("data"), 15000);
    w.variant->onBackClicked();
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("links"), 15000);
    QWidget* surface = view->focusProxy();
    QVERIFY(surface);
    // The title comes before the body is laid out: the pointer moves until the link is under it.
    int step = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QTest::mouseMove(surface, QPoint(50 + step++ % 2, 50));
            return w.variant->newUrl() == QStringLiteral("http://127.0.0.1:8869/clicked");
        }(),
        15000);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTRY_COMPARE_WITH_TIMEOUT(w.opened, QStringList{QStringLiteral("http://127.0.0.1:8869/clicked")}, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(w.showsNotice(QStringLiteral("已交给系统的浏览器打开")), 15000);
    QCOMPARE(outside.requests, QStringList());
}

void TestVariantWindow::aPageThatCannotLoadGetsAMessage() {
    Windows w;
    {
        AddOnInProcess addOn;
        w.variant->show();
        QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("异体字字典"), 15000);
    }
    QWebEnginePage* page = w.variant->browserPane->view()->page();
    // Whether the page the pane stands on has finished loading: a step back while a load is still
    // under way can be lost in it, as a user's click would be, and a user clicks on a page shown.
    // A failed load of the site is not the end: the pane then asks for a message, and names it
    // at once, before the engine reports that load as started.
    bool settled = false;
    connect(page, &QWebEnginePage::loadingChanged, this, [&](const QWebEngineLoadingInfo& info) {
        settled = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && info.url() == page->url();
    });
    // The add-on is gone and none can be started: the next page is a message of ours.
    w.lookUp(QStringLiteral("門"));
    QTRY_VERIFY_WITH_TIMEOUT(w.showsNotice(QStringLiteral("异体字字典补丁未能启动")) && settled, 15000);
    // Back to a page of the add-on: a short Chinese message, not the engine's page. The pane
    // already shows that message before the step, so the step's load is awaited first, and then
    // a finished load of the message.
    bool startedOnSite = false;
    bool finishedAfter = false;
    connect(page, &QWebEnginePage::loadingChanged, this, [&](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus && VariantAddOn::isOnSite(info.url()))
            startedOnSite = true;
        else if (startedOnSite && info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            finishedAfter = true;
    });
    w.variant->onBackClicked();
    QTRY_VERIFY_WITH_TIMEOUT(finishedAfter, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(w.showsNotice(QStringLiteral("异体字字典补丁未能启动")) && w.paneUrl() != kHome,
                             15000);
    // Asked until the page answers: a request made while a load starts gets no text.
    const auto html = std::make_shared<QString>();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            page->toHtml([html](const QString& text) { *html = text; });
            return !html->isEmpty();
        }(),
        15000);
    disconnect(page, &QWebEnginePage::loadingChanged, this, nullptr);
    QVERIFY(!html->contains(QLatin1String("reached")));
}

void TestVariantWindow::startsCleanRestartsAndStops() {
    Windows w;
    QVERIFY(w.installAddOn());
    AddOnLauncher* launcher = w.variant->addOnLauncher();
    // At program start, before the window was ever shown.
    w.variant->startAddOn();
    QTRY_COMPARE_WITH_TIMEOUT(w.addOnState(), AddOnLauncher::State::Ready, 20000);
    QVERIFY(launcher->ownsRunningAddOn());
    // On the channel of this user's runtime folder, not on the port another program holds.
    QCOMPARE(channelStatus("/index.htm"), 200);
    QVERIFY(!w.variant->isVisible());

    // Of the program's handles the add-on holds none: only its standard streams and its own.
    const qint64 pid = launcher->processId();
    QMap<int, QString> ours = handlesOf(QCoreApplication::applicationPid());
    const QStringList ourTargets = ours.values();
    const QMap<int, QString> its = handlesOf(pid);
    QVERIFY(!its.isEmpty());
    for (auto it = its.cbegin(); it != its.cend(); ++it) {
        if (it.value().startsWith(QLatin1String("anon_inode:")))
            continue; // the add-on's own event loop; such handles have no identity to compare
        QVERIFY2(!ourTargets.contains(it.value()),
                 qPrintable(QStringLiteral("%1 -> %2").arg(it.key()).arg(it.value())));
    }
    qInfo("the add-on holds %d handles above its standard streams: %s", int(its.size()),
          qPrintable(QStringList(its.values()).join(QLatin1String(", "))));

    // It dies; the next lookup starts it again and shows the page.
    QSignalSpy states(launcher, &AddOnLauncher::stateChanged);
    ::kill(pid_t(pid), SIGKILL);
    QTRY_COMPARE_WITH_TIMEOUT(w.addOnState(), AddOnLauncher::State::Unknown, 15000);
    QVERIFY(!w.variant->requestGuard()->trusted());
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("門的异体字"), 20000);
    QVERIFY(launcher->ownsRunningAddOn());
    QVERIFY(launcher->processId() != pid);
    QVERIFY(states.contains(QVariantList{QVariant::fromValue(AddOnLauncher::State::Starting)}));

    // Showing the window starts nothing more.
    states.clear();
    w.variant->show();
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), kHome + QStringLiteral("index.htm"), 15000);
    QCOMPARE(states.size(), 0);

    QElapsedTimer stopping;
    stopping.start();
    w.variant.reset();
    qInfo("the add-on stopped in %lld ms", stopping.elapsed());
    QCOMPARE(channelStatus("/index.htm"), 0);
    QCOMPARE(m_portSquatter->requests, QStringList());
}

void TestVariantWindow::showsACharacterFromTheAddOn() {
    AddOnInProcess addOn;
    QVERIFY(addOn.listening);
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
    // A link on the page leads to the variant's page. The title comes with the head, before the
    // body holds the link, so the click is tried until the link is there.
    const auto clickVariant = [view] {
        view->page()->runJavaScript(QStringLiteral(
            "var a = document.querySelector('td a'); if (a && !window.clicked) { window.clicked = "
            "true; a.click(); }"));
        return view->title() == QStringLiteral("门的异体字");
    };
    QTRY_VERIFY_WITH_TIMEOUT(clickVariant(), 15000);
}

// A click on an entry page's link to the add-on's site, in the main window: the variant window
// comes forward on that page; neither the main pane nor the desktop's browser gets it.
void TestVariantWindow::entryPageLinkOpensTheVariantWindow() {
    AddOnInProcess addOn;
    QVERIFY(addOn.listening);
    Windows w;
    const QString target = kHome + QStringLiteral("yiti9/fr9/fr9580.htm");
    w.env.folder().writeFile(QStringLiteral("tmp/link.html"),
                             "<html><head><title>entry</title></head><body style=\"margin:0\">"
                             "<a href=\"" +
                                 target.toUtf8() +
                                 "\" style=\"display:block;width:300px;height:100px\">門</a></body></html>");
    w.main->show();
    BrowserPane* pane = w.main->browserPane;
    pane->Navigate(w.env.folder().path() + QStringLiteral("tmp/link.html"));
    QTRY_COMPARE_WITH_TIMEOUT(pane->view()->title(), QStringLiteral("entry"), 15000);
    QWidget* surface = pane->view()->focusProxy();
    QVERIFY(surface);
    QSignalSpy hovered(pane->view()->page(), &QWebEnginePage::linkHovered);
    // The title comes before the body is laid out: the pointer moves until the link is under it.
    int step = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QTest::mouseMove(surface, QPoint(50 + step++ % 2, 50));
            return hovered.contains(QVariantList{target});
        }(),
        15000);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTRY_VERIFY_WITH_TIMEOUT(w.variant->isVisible(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(w.paneUrl(), target, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("門的异体字"), 15000);
    QCOMPARE(pane->view()->title(), QStringLiteral("entry"));
    QCOMPARE(w.opened, QStringList());
}

// Two runtime folders, as two users have: an add-on on each channel at once, each window's own,
// while another program holds the HTTP port.
void TestVariantWindow::twoAddOnsOfTwoRuntimeFolders() {
    Windows w;
    QVERIFY(w.installAddOn());
    QTemporaryDir other;
    QVERIFY(other.isValid());
    QVERIFY(QFile::setPermissions(other.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess otherAddOn;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), other.path());
    otherAddOn.setProcessEnvironment(environment);
    otherAddOn.start(w.env.folder().path() + QStringLiteral("qingwu-variants"),
                     {QStringLiteral("--private")});
    QVERIFY(otherAddOn.waitForReadyRead(10000));
    QVERIFY(otherAddOn.readAllStandardOutput().contains(other.path().toUtf8()));

    // This window finds nothing on its own channel and starts its own add-on there.
    w.lookUp(QStringLiteral("門"));
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("門的异体字"), 20000);
    QVERIFY(w.variant->addOnLauncher()->ownsRunningAddOn());
    QCOMPARE(otherAddOn.state(), QProcess::Running);

    // Both answer at once, each on its own channel.
    QCOMPARE(channelStatus("/index.htm"), 200);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(other.path()));
    QCOMPARE(channelStatus("/yiti9/fr9/fr95e8.htm"), 200);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
    w.lookUp(QStringLiteral("门"));
    QTRY_COMPARE_WITH_TIMEOUT(w.paneTitle(), QStringLiteral("门的异体字"), 15000);
    otherAddOn.terminate();
    QVERIFY(otherAddOn.waitForFinished(5000));
}

QTEST_MAIN(TestVariantWindow)
#include "tst_variantwindow.moc"
