// The play controls in the main window: entry pages written as the dictionary build writes them,
// clicked in the pane, against a stand-in espeak-ng (FakeEspeak); F5; and the greyed controls
// when espeak-ng is not on PATH.
#include "BrowserPane.h"
#include "CharRecord.h"
#include "Connection.h"
#include "DictionarySchema.h"
#include "EntryBody.h"
#include "FakeEspeak.h"
#include "MainWindow.h"
#include "PageScript.h"
#include "ReadingSpeaker.h"
#include "StatementExecutor.h"
#include "WindowTestEnvironment.h"

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {
// Upper bound in milliseconds for every page script and every QTRY wait below; the QTRY macros
// return as soon as their condition holds, so the full wait is spent only when a check fails.
constexpr int kWaitMs = 20000;
// Entry id of 江, kept as a string because showIndexedEntry takes one; storeBody turns it into the
// integer key with toInt.
const QString kJiang = QStringLiteral("7776");
// Must equal the literal 8000 that init writes into ziindex for 行, since that insert does not use
// this constant.
const QString kXing = QStringLiteral("8000"); // added to the sample dictionary here

// 江 with one main reading, one word and one 國語小字典 entry; each carries a reading, which is why its
// page is expected to show three controls.
CharRecord jiang() {
    CharRecord r;
    r.zi = QStringLiteral("江");
    r.ucode = QStringLiteral("6C5F");
    r.readings = {QStringLiteral("jiāng")};
    r.mainReadingCount = 1;
    r.words = {
        {QStringLiteral("江山"), QStringLiteral("jiāng shān"), QStringLiteral("rivers and mountains")}};
    r.guoyu = {{QStringLiteral("江"), QStringLiteral("ㄐㄧㄤ"), QStringLiteral("大河的通稱。")}};
    return r;
}

// 行 with two main readings and no words or dictionary entries, so its page shows exactly two
// controls, as eachReadingSpeaksItself checks.
CharRecord xing() {
    CharRecord r;
    r.zi = QStringLiteral("行");
    r.ucode = QStringLiteral("884C");
    r.readings = {QStringLiteral("xíng"), QStringLiteral("háng")};
    r.mainReadingCount = 2;
    return r;
}

// The controls of the page on show: the reading before each (the text node or <i> it follows)
// and its class and tooltip, in page order.
const QString kControls =
    QStringLiteral("Array.from(document.querySelectorAll('a.say')).map(function (a) {"
                   "  var before = a.previousSibling;"
                   "  var reading = before ? before.textContent.split('\\u3000').pop().trim() : '';"
                   "  return reading + '|' + a.className + '|' + a.title;"
                   "});");
} // namespace

// Each test shows an entry page, reads its controls back with kControls, clicks them by reading
// and checks the argument lists FakeEspeak recorded; QtTest runs init before and cleanup after
// every slot, so each starts from a new folder, environment and window.
class TestSpeechPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachReadingSpeaksItself();
    void wordsAndHeadingsSpeakTheirReadings();
    void secondClickStops();
    void f5SpeaksTheFirstReading();
    void greyedWithoutEspeak();

private:
    void storeBody(const QString& id, const CharRecord& record);
    void show(const QString& id);
    QStringList controls();
    void click(const QString& reading);
    QStringList lastSpoken() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeEspeak> m_fake;
    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_form;
};

// The temporary folder comes first because FakeEspeak is made inside its path; the window is left
// to show(), so greyedWithoutEspeak can hide espeak-ng before any window exists.
void TestSpeechPage::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_fake = std::make_unique<FakeEspeak>(m_dir->path());
    QVERIFY(m_fake->isValid());
    m_env = std::make_unique<WindowTestEnvironment>();
    QVERIFY(m_env->copyPageFiles({QStringLiteral("style.css")}));
    // Gives 行 its index row under id 8000 so showIndexedEntry(kXing) finds a character; storeBody
    // below supplies only the body.
    m_env->exec(QStringLiteral("insert into ziindex (id, zi, ucode, bishun, bhs) values (8000, '行', '884C', "
                               "'332112', 6)"));
    storeBody(kJiang, jiang());
    storeBody(kXing, xing());
}

// Reverse order of creation: the window before the environment that made it, and the folder last
// because FakeEspeak lives in it.
void TestSpeechPage::cleanup() {
    m_form.reset();
    m_env.reset();
    m_fake.reset();
    m_dir.reset();
}

// Any existing row for the id is deleted first, so storing the same id twice leaves one row; a
// non-numeric id would be stored under 0 by toInt.
void TestSpeechPage::storeBody(const QString& id, const CharRecord& record) {
    Connection bodies(m_env->folder().file(QString::fromLatin1(DictionarySchema::kBodiesFile)));
    StatementExecutor exec(&bodies);
    exec.execute(QStringLiteral("delete from hanzi where id=?"), {id.toInt()});
    exec.execute(QStringLiteral("insert into hanzi (id, body) values (?,?)"),
                 {id.toInt(), EntryBody::compose(record)});
}

// The first call creates, shows and waits for the window's home page; later calls reuse that
// window.
void TestSpeechPage::show(const QString& id) {
    if (!m_form) {
        m_form = m_env->makeMainWindow();
        m_form->show();
        // Else the home page's load could be taken for the entry's.
        QVERIFY(waitForFirstPage(*m_form));
    }
    // Attached before showIndexedEntry so a load that finishes quickly is still counted.
    QSignalSpy loaded(m_form->browserPane->view(), &QWebEngineView::loadFinished);
    m_form->showIndexedEntry(id, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kWaitMs);
}

// One string per a.say in page order, shaped "reading|class|title", e.g. "jiāng|say|朗读"; tests
// split it with section on '|'.
QStringList TestSpeechPage::controls() {
    return runInPage(*m_form->browserPane, kControls, kWaitMs).toStringList();
}

// Clicks the first control whose preceding text, after its last U+3000 and trimmed, equals
// reading; the script returns false when none matches, which fails the comparison instead of
// clicking nothing.
void TestSpeechPage::click(const QString& reading) {
    const QString script =
        QStringLiteral("(function () { var links = document.querySelectorAll('a.say');"
                       "for (var i = 0; i < links.length; ++i) {"
                       "  var before = links[i].previousSibling;"
                       "  if (before && before.textContent.split('\\u3000').pop().trim() === '%1') {"
                       "    links[i].click(); return true; } }"
                       "return false; })();")
            .arg(reading);
    QCOMPARE(runInPage(*m_form->browserPane, script, kWaitMs).toBool(), true);
}

// Arguments after "--" are joined and split on spaces, so "jiang1 shan1" as one argument or two
// gives {"jiang1","shan1"}; with no calls yet the empty list keeps a QTRY comparison waiting.
QStringList TestSpeechPage::lastSpoken() const {
    const QList<QStringList> calls = m_fake->calls();
    if (calls.isEmpty())
        return {};
    // After the options' end: the text, never a character.
    const QStringList call = calls.last();
    const int end = call.indexOf(QStringLiteral("--"));
    return call.mid(end + 1).join(QLatin1Char(' ')).split(QLatin1Char(' '));
}

void TestSpeechPage::eachReadingSpeaksItself() {
    show(kJiang);
    QVERIFY(controls().contains(QStringLiteral("jiāng|say|朗读")));
    click(QStringLiteral("jiāng"));
    QTRY_COMPARE_WITH_TIMEOUT(lastSpoken(), QStringList{QStringLiteral("jiang1")}, kWaitMs);
    const QStringList call = m_fake->calls().last();
    QCOMPARE(call.at(call.indexOf(QStringLiteral("-v")) + 1), QStringLiteral("qingwu-pinyin"));

    // Whatever order the page gives 行's readings, each control speaks its own.
    show(kXing);
    const QStringList shown = controls();
    QCOMPARE(shown.size(), 2);
    for (const auto& [reading, numbered] : {std::pair{QStringLiteral("xíng"), QStringLiteral("xing2")},
                                            {QStringLiteral("háng"), QStringLiteral("hang2")}}) {
        // Waiting for exactly one more call makes lastSpoken read this click's call, not the
        // previous one.
        const int before = m_fake->calls().size();
        click(reading);
        QTRY_COMPARE_WITH_TIMEOUT(m_fake->calls().size(), before + 1, kWaitMs);
        QCOMPARE(lastSpoken(), QStringList{numbered});
    }
}

void TestSpeechPage::wordsAndHeadingsSpeakTheirReadings() {
    show(kJiang);
    // The reading line, the 國語小字典 heading and the word.
    QCOMPARE(controls().size(), 3);
    click(QStringLiteral("jiāng shān"));
    QTRY_COMPARE_WITH_TIMEOUT(lastSpoken(), (QStringList{QStringLiteral("jiang1"), QStringLiteral("shan1")}),
                              kWaitMs);
    const int before = m_fake->calls().size();
    // Picked by the h3.reading selector rather than through click(), which takes the first control
    // whose preceding text matches.
    QVERIFY(runInPage(*m_form->browserPane,
                      QStringLiteral("document.querySelector('h3.reading a.say').click(); true;"), kWaitMs)
                .toBool());
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->calls().size(), before + 1, kWaitMs);
    QCOMPARE(lastSpoken(), QStringList{QStringLiteral("jiang1")});
}

void TestSpeechPage::secondClickStops() {
    show(kJiang);
    click(QStringLiteral("jiāng"));
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->calls().size(), 1, kWaitMs);
    // The first element of each recorded call is the process id; the second click must end it
    // without starting another, so the count stays at 1.
    const QString pid = m_fake->calls().first().first();
    QVERIFY(FakeEspeak::running(pid));
    click(QStringLiteral("jiāng"));
    QTRY_VERIFY_WITH_TIMEOUT(!FakeEspeak::running(pid), kWaitMs);
    QCOMPARE(m_fake->calls().size(), 1);
}

void TestSpeechPage::f5SpeaksTheFirstReading() {
    show(kXing);
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    const QStringList shown = controls();
    // Section 0 of "xíng|say|朗读" is "xíng"; if the page lists "háng" first, the call must be
    // hang2.
    const QString first = shown.first().section(QLatin1Char('|'), 0, 0);
    QTest::keyClick(m_form->searchBox, Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->calls().size(), 1, kWaitMs);
    QCOMPARE(lastSpoken(), QStringList{first == QStringLiteral("xíng") ? QStringLiteral("xing2")
                                                                       : QStringLiteral("hang2")});
    // Again: it stops.
    const QString pid = m_fake->calls().first().first();
    QTest::keyClick(m_form->searchBox, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(!FakeEspeak::running(pid), kWaitMs);
    // With the focus in the page, the window still hears it.
    QWidget* page = m_form->browserPane->view()->focusProxy();
    QVERIFY(page);
    page->setFocus();
    QTest::keyClick(page, Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(m_fake->calls().size(), 2, kWaitMs);
}

void TestSpeechPage::greyedWithoutEspeak() {
    m_fake->hide();
    show(kJiang);
    const QStringList shown = controls();
    QCOMPARE(shown.size(), 3);
    for (const QString& control : shown)
        QCOMPARE(control.section(QLatin1Char('|'), 1),
                 QStringLiteral("say off|") + ReadingSpeaker::unavailableReason());
    QVERIFY(ReadingSpeaker::unavailableReason().contains(QStringLiteral("espeak-ng")));
    // Greyed, the control shows so; clicking it or F5 runs nothing, and the page stays.
    const QString colour =
        runInPage(*m_form->browserPane,
                  QStringLiteral("getComputedStyle(document.querySelector('a.say')).color"), kWaitMs)
            .toString();
    QCOMPARE(colour, QStringLiteral("rgb(184, 178, 168)"));
    const QString page = m_form->browserPane->view()->url().toString();
    // Clicking a greyed control still raises BeforeNavigate2 once; the URL check below shows the
    // page was not left.
    QSignalSpy followed(m_form->browserPane, &BrowserPane::BeforeNavigate2);
    click(QStringLiteral("jiāng"));
    QTRY_COMPARE_WITH_TIMEOUT(followed.size(), 1, kWaitMs);
    QTest::keyClick(m_form->searchBox, Qt::Key_F5);
    // No QProcess child and no recorded call mean neither the click nor F5 started anything, and
    // the empty search box shows F5 typed nothing.
    QVERIFY(m_form->findChildren<QProcess*>().isEmpty());
    QVERIFY(m_fake->calls().isEmpty());
    QCOMPARE(m_form->browserPane->view()->url().toString(), page);
    QCOMPARE(m_form->searchBox->text(), QString());
    QVERIFY(m_env->errors().isEmpty());
}

QTEST_MAIN(TestSpeechPage)
#include "tst_speechpage.moc"
