// The main window's side of the notebook: an entry shown is recorded, the switch and Ctrl+D keep
// it in the 生字本, 历史 and the 生字本 window bring it back; a notebook that did not open leaves
// the dictionary working.
#include "BrowserPane.h"
#include "HistoryMenu.h"
#include "MainWindow.h"
#include "NotebookStore.h"
#include "NotebookTsv.h"
#include "NotebookWindow.h"
#include "WindowTestEnvironment.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each test builds its own WindowTestEnvironment and main window. Tests that need a notebook give
// it a store in a fresh temporary directory.
class TestNotebookMain : public QObject {
    Q_OBJECT
private slots:
    void controlsStandClearOfTheOthers();
    void shownEntryIsRecordedAndKept();
    void notebookWindowShowsRemovesAndImports();
    void faultyNotebookLeavesTheDictionaryWorking();
};

void TestNotebookMain::controlsStandClearOfTheOthers() {
    WindowTestEnvironment env;
    auto form = env.makeMainWindow();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // 历史 and 生字本 on the search group's top edge, clear of its contents and of each other.
    for (QPushButton* b : {form->historyButton, form->notebookButton}) {
        QVERIFY(b->geometry().intersects(form->searchFrame->geometry()));
        QVERIFY(form->searchFrame->geometry().contains(b->geometry().topRight() + QPoint(0, 8)));
        // The search widgets' rectangles are mapped into the form's coordinates before they are
        // checked against the button.
        for (QWidget* inside :
             {static_cast<QWidget*>(form->searchBox), static_cast<QWidget*>(form->searchButton),
              static_cast<QWidget*>(form->searchPromptLabel)})
            QVERIFY(!b->geometry().intersects(QRect(inside->mapTo(form.get(), QPoint()), inside->size())));
        // Without a store they are greyed.
        QVERIFY(!b->isEnabled());
    }
    QVERIFY(!form->historyButton->geometry().intersects(form->notebookButton->geometry()));
    // The switch on the entry frame's top edge, above the pane, at the right.
    const QRect place = form->favouriteButton->geometry();
    // The switch sits above the browser pane and in the right half of the entry frame.
    QVERIFY(place.bottom() < form->browserPane->y());
    QVERIFY(place.left() > form->entryFrame->width() / 2);
    QVERIFY(!form->favouriteButton->isEnabled());
}

void TestNotebookMain::shownEntryIsRecordedAndKept() {
    WindowTestEnvironment env;
    QTemporaryDir data;
    // The qingwu subdirectory does not exist yet in the fresh temporary directory, and open must
    // still succeed.
    NotebookStore store(data.filePath(QStringLiteral("qingwu/notebook.sqlite")));
    QVERIFY(store.open());
    auto form = env.makeMainWindow();
    form->setNotebook(&store);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Setting a store enables 历史.
    QVERIFY(form->historyButton->isEnabled());

    searchCharacter(*form, QStringLiteral("江"));
    // The lookup and its record arrive asynchronously, so the test waits up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(store.history().size(), 1, 20000);
    QCOMPARE(store.history().first().character, QStringLiteral("江"));
    QCOMPARE(store.history().first().reading, QStringLiteral("jiang1"));
    QTRY_VERIFY_WITH_TIMEOUT(form->favouriteButton->isEnabled(), 20000);
    QVERIFY(!form->favouriteButton->isChecked());

    // Clicking the switch stores the entry as a card with its stroke count and a gloss, and checks
    // the switch.
    QTest::mouseClick(form->favouriteButton, Qt::LeftButton);
    QVERIFY(store.contains(QStringLiteral("江")));
    QVERIFY(form->favouriteButton->isChecked());
    const NotebookCard card = store.cards().value(0);
    QCOMPARE(card.character, QStringLiteral("江"));
    QCOMPARE(card.strokes, 6);
    QVERIFY(!card.gloss.isEmpty());
    // Ctrl+D takes it out again, wherever the focus is in the window.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->searchBox, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!store.contains(QStringLiteral("江")));
    QVERIFY(!form->favouriteButton->isChecked());

    // 历史 lists it; choosing it looks it up in mode 汉字.
    form->pinyinMode->setChecked(true);
    form->searchBox->clear();
    auto* menu = qobject_cast<HistoryMenu*>(form->historyButton->menu());
    QVERIFY(menu);
    // refill rebuilds the menu from the store's history before its actions are read.
    menu->refill();
    QAction* first = menu->actions().value(0);
    QVERIFY(first);
    QVERIFY(first->text().startsWith(QStringLiteral("江")));
    first->trigger();
    QVERIFY(form->characterMode->isChecked());
    QCOMPARE(form->searchBox->text(), QStringLiteral("江"));
    QVERIFY(env.errors().isEmpty());
}

void TestNotebookMain::notebookWindowShowsRemovesAndImports() {
    WindowTestEnvironment env;
    QTemporaryDir data;
    NotebookStore store(data.filePath(QStringLiteral("notebook.sqlite")));
    QVERIFY(store.open());
    // The card is added before the main window exists, so the 生字本 window must list it from the
    // store.
    NotebookCard jiang;
    jiang.character = QStringLiteral("江");
    jiang.readings = QStringLiteral("jiāng");
    jiang.gloss = QStringLiteral("river; Yangtze");
    jiang.strokes = 6;
    store.add(jiang);
    auto form = env.makeMainWindow();
    form->setNotebook(&store);
    form->show();
    QTest::mouseClick(form->notebookButton, Qt::LeftButton);
    auto* window = form->findChild<NotebookWindow*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->cardList->rowCount(), 1);
    // Column 2 shows only "river", the part of the gloss before the semicolon.
    QCOMPARE(window->cardList->item(0, 2)->text(), QStringLiteral("river"));

    // Double-clicking a row shows its entry.
    QSignalSpy chosen(window, &NotebookWindow::characterChosen);
    // The double-click signal is emitted directly, and the chosen character must reach the main
    // window's search box.
    emit window->cardList->cellDoubleClicked(0, 1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(form->searchBox->text(), QStringLiteral("江"));

    const QString file = data.filePath(QStringLiteral("out.tsv"));
    // The test exports, removes and imports the card again; the card read back must equal the
    // original field for field.
    window->exportTo(file);
    window->cardList->setCurrentCell(0, 0);
    QTest::mouseClick(window->removeButton, Qt::LeftButton);
    QCOMPARE(window->cardList->rowCount(), 0);
    window->importFrom(file);
    QCOMPARE(window->cardList->rowCount(), 1);
    QCOMPARE(store.cards().value(0), jiang);
    QVERIFY(env.errors().isEmpty());
}

void TestNotebookMain::faultyNotebookLeavesTheDictionaryWorking() {
    WindowTestEnvironment env;
    QTemporaryDir data;
    const QString file = data.filePath(QStringLiteral("notebook.sqlite"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file holds 4096 copies of one byte, which the store refuses to open.
        f.write(QByteArray(4096, '\x5a'));
    }
    NotebookStore store(file);
    QVERIFY(!store.open());
    auto form = env.makeMainWindow();
    form->setNotebook(&store);
    form->show();
    searchCharacter(*form, QStringLiteral("江"));
    // Lookup still works with a store that failed to open.
    QCOMPARE(form->entryFrame->title(), QStringLiteral(" 汉字：江 "));
    QVERIFY(!form->favouriteButton->isEnabled());
    // The switch stays disabled, and its tooltip names the file that failed.
    QVERIFY(form->favouriteButton->toolTip().contains(file));
    // Calling the slot directly, past the disabled switch, must log no error.
    form->onFavouriteClicked();
    QVERIFY(env.errors().isEmpty());
    // The faulty file must come out byte for byte unchanged.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray(4096, '\x5a'));
}

QTEST_MAIN(TestNotebookMain)
#include "tst_notebookmain.moc"
