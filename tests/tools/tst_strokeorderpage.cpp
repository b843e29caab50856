// The stroke-order animation in the browser pane: the dictionary built from the sample sources
// with the real drawing library, its files laid out in the program folder, and the entries shown
// by the main window.

#include "AppSettings.h"
#include "BrowserPane.h"
#include "DictionaryBuilder.h"
#include "DictionaryWriter.h"
#include "FixtureSources.h"
#include "MainWindow.h"
#include "StrokeAnimations.h"
#include "WindowTestEnvironment.h"

#include "PageScript.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

namespace {

constexpr int kTimeout = 30000;

QVariant evaluate(BrowserPane& pane, const QString& code) {
    return runInPage(pane, code, kTimeout);
}

// How many strokes the drawing area says stand, and whether the drawing holds the character's
// three strokes as paths of its picture.
const char kDrawn[] = "(function(){var a=document.getElementById('hw'); if(!a) return 'no area';"
                      "return (a.getAttribute('data-drawn')||'none')+"
                      "(a.querySelectorAll('svg path').length>=3 ? ' drawn' : ' empty');})()";

} // namespace

class TestStrokeOrderPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entryWithPathsWritesTheCharacter();
    void entryWithoutPathsHasNoDrawingArea();

private:
    void show(const QString& zi);

    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_main;
    QTemporaryDir m_sourcesDir;
};

void TestStrokeOrderPage::initTestCase() {
    const QString library = QStringLiteral(QW_SOURCES_DIR "/hanzi-writer/dist/hanzi-writer.min.js");
    QVERIFY2(
        QFile::exists(library),
        qPrintable(
            QStringLiteral("%1 is missing: scripts/fetch-sources.sh build/sources fetches it").arg(library)));
    m_env = std::make_unique<WindowTestEnvironment>();
    const QString folder = m_env->folder().path();

    SourcePaths sources = FixtureSources::write(m_sourcesDir.path());
    const DictionaryContent content = DictionaryBuilder(sources).build();
    DictionaryWriter(folder, AppSettings::defaults().databaseKey).write(content);
    QHash<QString, QString> animated;
    for (const CharRecord& r : content.records) {
        if (r.strokeAnimation)
            animated.insert(r.zi, r.ucode);
    }
    QCOMPARE(content.strokeAnimations.writeLayout(folder + QStringLiteral("html"), library, animated), 3);
    QVERIFY(m_env->copyPageFiles({QStringLiteral("strokeorder.js"), QStringLiteral("style.css")}));

    m_main = m_env->makeMainWindow();
    m_main->show();
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
}

void TestStrokeOrderPage::show(const QString& zi) {
    searchCharacter(*m_main, zi);
    QCOMPARE(m_main->entry().character, zi);
}

void TestStrokeOrderPage::entryWithPathsWritesTheCharacter() {
    show(QStringLiteral("工"));
    BrowserPane& pane = *m_main->browserPane;
    // Written on opening: all three strokes stand at the end.
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, QString::fromLatin1(kDrawn)).toString(),
                              QStringLiteral("3 drawn"), kTimeout);
    // A click on the drawing writes it again from the first stroke.
    evaluate(pane, QStringLiteral("document.getElementById('hw').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(
        evaluate(pane, QStringLiteral("document.getElementById('hw').getAttribute('data-drawn')")).toString(),
        QStringLiteral("0"), kTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, QString::fromLatin1(kDrawn)).toString(),
                              QStringLiteral("3 drawn"), kTimeout);
    // The step button starts over with one stroke, then adds the next.
    evaluate(pane, QStringLiteral("document.getElementById('hwstep').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, QString::fromLatin1(kDrawn)).toString(),
                              QStringLiteral("1 drawn"), kTimeout);
    evaluate(pane, QStringLiteral("document.getElementById('hwstep').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, QString::fromLatin1(kDrawn)).toString(),
                              QStringLiteral("2 drawn"), kTimeout);
}

void TestStrokeOrderPage::entryWithoutPathsHasNoDrawingArea() {
    show(QStringLiteral("江"));
    BrowserPane& pane = *m_main->browserPane;
    const QString check =
        QStringLiteral("(function(){ if(document.body.innerText.indexOf('441121')<0) return 'not yet';"
                       "return document.getElementById('hw')||document.getElementById('hwstep')||"
                       "document.querySelector('script[src*=strokeorder]') ? 'animation' : 'plain';})()");
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(pane, check).toString(), QStringLiteral("plain"), kTimeout);
}

QTEST_MAIN(TestStrokeOrderPage)
#include "tst_strokeorderpage.moc"
