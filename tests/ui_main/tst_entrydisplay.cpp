/*
 * Checks the main window's entry display on the sample dictionary. Each test gets a fresh
 * WindowTestEnvironment from init, whose page template is one line of three placeholders. It
 * builds a MainWindow through makeForm, drives it with loadResultList, showIndexedEntry or
 * showImageOnlyEntry, and checks form->entry(), the window's labels and the page file written
 * under tmp/. lastPage finds that file through the current pageNumber, so it reads whatever the
 * last display wrote. The environment collects error messages, and most tests require that list to
 * stay empty.
 */
#include "BrowserPane.h"
#include "EntryPage.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "WindowTestEnvironment.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>
#include <memory>

// The entry display inside the main window, on the sample dictionary.
class TestEntryDisplay : public QObject {
    Q_OBJECT
private slots:
    // A new environment per test keeps pages and errors from leaking between tests. The written
    // template fixes the shape of image-only pages: with it, showImageOnlyEntry("99999") gives a
    // page that starts "<p>99999 ".
    void init();
    // Dropping the environment here pairs with the fresh one made in the next init.
    void cleanup();
    void firstRowShownAtStart();
    void dispatchById_data();
    void dispatchById();
    void keysBelongToTheEntryOnShow();
    void imageOnlyHasNoBookKeys();
    void entryWithoutBodyOrExplanation();
    void missingTmpFolder();

private:
    std::unique_ptr<MainWindow> makeForm();
    // The page file written last, without its byte-order mark.
    QString lastPage() const;
    // A non-owning pointer set by makeForm. The owning unique_ptr is each test's local, so the
    // pointer is valid only until that test ends; lastPage reads through it.
    MainWindow* m_form = nullptr;

    std::unique_ptr<WindowTestEnvironment> m_env;
};

void TestEntryDisplay::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    m_env->folder().writeFile(QStringLiteral("html/mban.html"), "<p>{{id}} {{tupian}} {{ym}}</p>");
}

void TestEntryDisplay::cleanup() {
    m_env.reset();
}

// The image server is set so that image-only pages carry a known picture address: id 90001 leads
// to the server's zi2 folder, 128165 to zi3.
std::unique_ptr<MainWindow> TestEntryDisplay::makeForm() {
    AppSettings settings = AppSettings::defaults();
    settings.imageServer = QStringLiteral("http://img.example/");
    auto form = m_env->makeMainWindow(settings);
    m_form = form.get();
    return form;
}

// mid(3) works on the raw bytes before decoding, which is where the UTF-8 byte-order mark takes
// exactly three.
QString TestEntryDisplay::lastPage() const {
    const QString name = QStringLiteral("tmp/%1.html").arg(m_form->entry().pageNumber);
    return QString::fromUtf8(m_env->folder().readFile(name).mid(3));
}

// Building the window already shows the first row: 一 with key 4E00, a page file, and picture
// hanzi/1.png. show() then resets the website caption but keeps that entry's dictionary key.
void TestEntryDisplay::firstRowShownAtStart() {
    auto form = makeForm();
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    const int pageNumber = form->entry().pageNumber;
    QVERIFY(pageNumber >= 1 && pageNumber <= 10);
    QVERIFY(QFile::exists(m_env->folder().file(QStringLiteral("tmp/%1.html").arg(pageNumber))));
    QVERIFY(QFile::exists(m_env->folder().file(QStringLiteral("hanzi/1.png"))));
    QCOMPARE(form->entry().character, QStringLiteral("一"));
    QCOMPARE(form->entry().dictionaryKey, QStringLiteral("4E00"));
    QCOMPARE(form->entryFrame->title(), QStringLiteral(" 汉字：一 "));
    form->show();
    // Shown: the home caption returns, the first entry's keys stay.
    QCOMPARE(form->websiteLabel->text(), QStringLiteral("《澄观书坊》官网"));
    QCOMPARE(form->entry().dictionaryKey, QStringLiteral("4E00"));
    QVERIFY(form->entry().codePoint.isEmpty());
}

// An empty character column means the id must leave the shown entry untouched. The other rows name
// the expected character and a piece of the written page: the local picture for 89999, the image
// server's zi2 folder for 90001, and zi3 for 128165.
void TestEntryDisplay::dispatchById_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("pageHas");
    QTest::newRow("89999 indexed") << QStringLiteral("89999") << QStringLiteral("𪛖")
                                   << QStringLiteral("../hanzi/89999.png");
    QTest::newRow("90000 nothing") << QStringLiteral("90000") << QString() << QString();
    QTest::newRow("90001 image-only") << QStringLiteral("90001") << QStringLiteral("图片字")
                                      << QStringLiteral("http://img.example/zi2/90001.png");
    QTest::newRow("128165 second folder")
        << QStringLiteral("128165") << QStringLiteral("图片字") << QStringLiteral("zi3/128165.png");
    QTest::newRow("empty id") << QString() << QString() << QString();
    QTest::newRow("unknown indexed id") << QStringLiteral("5") << QString() << QString();
}

// Each id is bound to both placeholders, so ID1 and ID match and the 汉字 column is the same dummy
// for every row. What is shown then depends on the id alone.
void TestEntryDisplay::dispatchById() {
    QFETCH(QString, id);
    QFETCH(QString, character);
    QFETCH(QString, pageHas);
    auto form = makeForm();
    const int before = form->entry().pageNumber;
    const CurrentEntry old = form->entry();
    form->loadResultList(QStringLiteral("select ? as ID1, ? as ID, 'x' as 汉字"), {id, id});
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    // No page is written for these ids: the page number and the character must both stay as they
    // were.
    if (character.isEmpty()) {
        QCOMPARE(form->entry().pageNumber, before);
        QCOMPARE(form->entry().character, old.character);
        return;
    }
    QCOMPARE(form->entry().character, character);
    // Every entry shown writes exactly one new page file.
    QCOMPARE(form->entry().pageNumber, before + 1);
    QVERIFY2(lastPage().contains(pageHas), qPrintable(lastPage()));
}

// Shows 江, which has every book key, then 呆, which has none. After the second call each key must
// be empty and each label back to its generic text, so nothing is carried over from the previous
// entry.
void TestEntryDisplay::keysBelongToTheEntryOnShow() {
    auto form = makeForm();
    form->showIndexedEntry(QStringLiteral("7776"), 1); // 江: every key
    QCOMPARE(form->entry().kangxiKey, QStringLiteral("kx7776"));
    QCOMPARE(form->entry().shuowenKey, QStringLiteral("sw7776"));
    QCOMPARE(form->entry().hanyuKey, QStringLiteral("1551"));
    QCOMPARE(form->kangxiLabel->text(), QStringLiteral("《康熙字典》文字:江"));
    QCOMPARE(form->shuowenLabel->text(), QStringLiteral("《说文解字注》文字:江"));
    QCOMPARE(form->hanyuLabel->text(), QStringLiteral("《汉语大字典》江"));
    form->showIndexedEntry(QStringLiteral("1607"), 1); // 呆: none of them
    QCOMPARE(form->entry().character, QStringLiteral("呆"));
    QCOMPARE(form->websiteLabel->text(), QStringLiteral("联网查看：呆"));
    // The keys are the entry's own: 江's pages are not offered for 呆.
    QCOMPARE(form->entry().kangxiKey, QString());
    QCOMPARE(form->entry().shuowenKey, QString());
    QCOMPARE(form->entry().hanyuKey, QString());
    QCOMPARE(form->kangxiLabel->text(), QStringLiteral("《康熙字典》文字版"));
    QCOMPARE(form->shuowenLabel->text(), QStringLiteral("《说文解字》文字版"));
    QCOMPARE(form->hanyuLabel->text(), QStringLiteral("《汉语大字典》"));
    const QString page = lastPage();
    QVERIFY(page.contains(QStringLiteral("<span class=\"zi2\">呆</span>")));
    QVERIFY(page.contains(QStringLiteral("痴，傻。</p>")));
    QVERIFY(page.contains(QStringLiteral("javascript:gotozi('呆');")));
}

// An image-only entry shown after 江 must clear 江's book keys. Its dictionary key is "zi_" plus the
// id, and the website caption uses the id in place of a character.
void TestEntryDisplay::imageOnlyHasNoBookKeys() {
    auto form = makeForm();
    form->showIndexedEntry(QStringLiteral("7776"), 1);
    form->showImageOnlyEntry(QStringLiteral("99999"), 1);
    QCOMPARE(form->entry().character, QStringLiteral("图片字"));
    QCOMPARE(form->entry().codePoint, QStringLiteral("99999"));
    QCOMPARE(form->entry().dictionaryKey, QStringLiteral("zi_99999"));
    QCOMPARE(form->websiteLabel->text(), QStringLiteral("联网查看：99999"));
    QCOMPARE(form->entry().kangxiKey, QString());
    QCOMPARE(form->kangxiLabel->text(), QStringLiteral("《康熙字典》文字版"));
    // {{ym}} in the test template became the 《汉语大字典》 page reference, and {{id}} the id.
    QVERIFY(lastPage().contains(QStringLiteral("《汉语大字典》第34页，第5字")));
    QVERIFY(lastPage().startsWith(QStringLiteral("<p>99999 ")));
}

// Id 2 has no body, so its page is the document head alone. Id 27485 has a blank explanation, so
// {{jb}} is not replaced, yet its picture is still written.
void TestEntryDisplay::entryWithoutBodyOrExplanation() {
    auto form = makeForm();
    form->showIndexedEntry(QStringLiteral("2"), 1); // 丁 has no body
    QCOMPARE(lastPage(), EntryPage::documentHead());
    form->showIndexedEntry(QStringLiteral("27485"), 1); // blank explanation: the placeholder stays
    QVERIFY(lastPage().contains(QStringLiteral("{{jb}}")));
    QVERIFY(QFile::exists(m_env->folder().file(QStringLiteral("hanzi/27485.png"))));
}

// With tmp/ removed, the page write fails. Exactly one error, naming the tmp/ path, is reported,
// and the display keeps going.
void TestEntryDisplay::missingTmpFolder() {
    auto form = makeForm();
    QDir(m_env->folder().file(QStringLiteral("tmp"))).removeRecursively();
    const int before = form->entry().pageNumber;
    form->loadResultList(QStringLiteral("select id as ID1,id as ID,zi as 汉字 from ziindex where id=7776"));
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(QStringLiteral("tmp/")), qPrintable(m_env->errors().first()));
    // The state set before the save stays; the number has advanced; the list is shown.
    QCOMPARE(form->entry().character, QStringLiteral("江"));
    // The number advances even though the write failed, and wraps from 50 to 1 as PageFiles::next
    // does.
    QCOMPARE(form->entry().pageNumber, before + 1 > 50 ? 1 : before + 1);
    QCOMPARE(form->resultQuery.recordCount(), 1);
    QVERIFY(form->scratchQuery.isOpen());
}

QTEST_MAIN(TestEntryDisplay)
#include "tst_entrydisplay.moc"
