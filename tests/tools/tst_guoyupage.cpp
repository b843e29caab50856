// The 國語小字典 section in the browser pane: the dictionary built from the miniature sources,
// html/guoyu.js and the style sheet laid out in the program folder, the entries shown by the main
// window. One click hides the ruby; the choice holds for
// the next entry and after a restart.

#include "AppSettings.h"
#include "BrowserPane.h"
#include "DictionaryBuilder.h"
#include "DictionaryWriter.h"
#include "FixtureSources.h"
#include "MainWindow.h"
#include "PageScript.h"
#include "WindowTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kTimeout = 30000;

// What the page shows of the section once it is there: whether its ruby is drawn and in which
// script, and the choice the control marks; "not yet" before the section and its script are in
// (the control is in the page before the script, and a click before it does nothing).
const char kState[] =
    "(function(){var box=document.querySelector('.guoyu'); var rt=document.querySelector('.guoyu rt');"
    "var on=document.querySelector('a.zymode.on');"
    "if(!box||!rt||!on||typeof window.qingwuZhuyin!=='function') return 'not yet';"
    "var script=/[a-z]/.test(rt.textContent) ? 'pinyin' : 'zhuyin';"
    "return (getComputedStyle(rt).display==='none' ? 'hidden ' : 'shown '+script+' ')+on.textContent;})()";

QString click(const char* mode) {
    return QStringLiteral("document.querySelector('a.zymode[data-mode=\"%1\"]').click()")
        .arg(QLatin1String(mode));
}

const QString kZhuyin = QStringLiteral("shown zhuyin 注音");
const QString kNone = QStringLiteral("hidden 不标");
const QString kPinyin = QStringLiteral("shown pinyin 拼音");

} // namespace

class TestGuoyuPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneClickChoosesTheRubyAndTheChoiceLasts();
    void pageFromTheHistoryFollowsTheLastChoice();
    void simplifiedEntryNamesItsTraditionalForm();

private:
    void show(const QString& zi);
    QString state();
    // What the program keeps of the choice for later pages and restarts.
    QByteArray readZhuyinChoice();
    // The path of the document the page holds: the pane names the page it was sent to at once,
    // and the one before stays until the new one comes.
    QString documentPath();

    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_main;
    QTemporaryDir m_sourcesDir;
};

void TestGuoyuPage::initTestCase() {
    m_env = std::make_unique<WindowTestEnvironment>();
    const QString folder = m_env->folder().path();
    const SourcePaths sources = FixtureSources::write(m_sourcesDir.path());
    DictionaryWriter(folder, AppSettings::defaults().databaseKey).write(DictionaryBuilder(sources).build());
    QVERIFY(m_env->copyPageFiles({QStringLiteral("guoyu.js"), QStringLiteral("style.css")}));
    m_main = m_env->makeMainWindow();
    m_main->show();
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
}

void TestGuoyuPage::show(const QString& zi) {
    searchCharacter(*m_main, zi);
    QCOMPARE(m_main->entry().character, zi);
}

QString TestGuoyuPage::state() {
    return runInPage(*m_main->browserPane, QString::fromLatin1(kState), kTimeout).toString();
}

QByteArray TestGuoyuPage::readZhuyinChoice() {
    QFile file(m_env->folder().path() + QStringLiteral("tmp/zhuyin.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

QString TestGuoyuPage::documentPath() {
    return QUrl(runInPage(*m_main->browserPane, QStringLiteral("location.href"), kTimeout).toString()).path();
}

void TestGuoyuPage::oneClickChoosesTheRubyAndTheChoiceLasts() {
    show(QStringLiteral("江"));
    QTRY_COMPARE_WITH_TIMEOUT(state(), kZhuyin, kTimeout);
    runInPage(*m_main->browserPane, click("pinyin"), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kPinyin, kTimeout);
    // The program hears of it and keeps it for the pages that follow.
    QTRY_COMPARE_WITH_TIMEOUT(readZhuyinChoice(), QByteArray("pinyin"), kTimeout);
    runInPage(*m_main->browserPane, click("none"), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kNone, kTimeout);

    // The next entry comes hidden, once the program has heard of the click.
    QTRY_COMPARE_WITH_TIMEOUT(readZhuyinChoice(), QByteArray("none"), kTimeout);
    show(QStringLiteral("水"));
    QTRY_COMPARE_WITH_TIMEOUT(state(), kNone, kTimeout);

    // A restart: a new window over the same program folder, a new page. The engine's storage of
    // this process outlives the window, so the page file itself must say so: the program wrote it.
    m_main.reset();
    m_main = m_env->makeMainWindow();
    m_main->show();
    show(QStringLiteral("江"));
    QTRY_COMPARE_WITH_TIMEOUT(state(), kNone, kTimeout);
    QFile page(m_main->browserPane->currentUrl().toLocalFile());
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    QVERIFY(page.readAll().contains("<div class=\"guoyu zyoff\">"));

    // And back: zhuyin again from here on.
    runInPage(*m_main->browserPane, click("zhuyin"), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kZhuyin, kTimeout);
    show(QStringLiteral("江"));
    QTRY_COMPARE_WITH_TIMEOUT(state(), kZhuyin, kTimeout);
}

void TestGuoyuPage::pageFromTheHistoryFollowsTheLastChoice() {
    BrowserPane& pane = *m_main->browserPane;
    show(QStringLiteral("江"));
    QTRY_COMPARE_WITH_TIMEOUT(documentPath(), pane.currentUrl().toLocalFile(), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kZhuyin, kTimeout);
    const QUrl written = pane.currentUrl();
    show(QStringLiteral("水"));
    QTRY_COMPARE_WITH_TIMEOUT(documentPath(), pane.currentUrl().toLocalFile(), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kZhuyin, kTimeout);
    runInPage(pane, click("none"), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kNone, kTimeout);

    // The page of 江 was written with the zhuyin shown; brought back, it follows the click.
    pane.GoBack();
    QTRY_COMPARE_WITH_TIMEOUT(documentPath(), written.toLocalFile(), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kNone, kTimeout);
    QFile page(written.toLocalFile());
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    QVERIFY(!page.readAll().contains("zyoff"));

    // Shown again, for what follows.
    runInPage(pane, click("zhuyin"), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(state(), kZhuyin, kTimeout);
}

void TestGuoyuPage::simplifiedEntryNamesItsTraditionalForm() {
    show(QStringLiteral("说"));
    const QString check = QStringLiteral(
        "(function(){var f=document.querySelector('.guoyu p.form'); var s=document.querySelector('.guoyu "
        "p.source');"
        "return f&&s ? f.textContent+'|'+(s.textContent.indexOf('國語小字典')>=0) : 'not yet';})()");
    QTRY_COMPARE_WITH_TIMEOUT(runInPage(*m_main->browserPane, check, kTimeout).toString(),
                              QStringLiteral("以下释文属繁体字「說」（说 → 說）|true"), kTimeout);
}

QTEST_MAIN(TestGuoyuPage)
#include "tst_guoyupage.moc"
