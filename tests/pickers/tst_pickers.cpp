/*
 * Drives the radical and component picker windows beside a MainWindow, checking their size, fonts
 * and layout, mouse and keyboard picks, and what each pick does to the main window's search box,
 * search mode and result list. start builds the main window, both pickers and the link between
 * them, then waits for the dictionary. Tests that change the sample tables call exec before start,
 * so the pickers read the changed tables. The item, pick and itemPicture helpers find a grid item
 * by caption, click its centre and grab its painted cell. Errors the program reports are read back
 * from the environment as a list and checked by count and text.
 */
#include "AppSettings.h"
#include "ComponentPicker.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "PickerGridView.h"
#include "RadicalPicker.h"
#include "StatementExecutor.h"
#include "WindowTestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

// The pickers beside a main window over the sample dictionary, as the program creates them.
// Radicals (zdbs): 1 一 丨, 2 亻, 3 口, 4 木 水 (and the side forms 氵 氺 after 水).
// Components (zibujian3): 1 一, 3 口 工, 4 木 水.
class TestPickers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridsFromTheDictionary_data();
    void gridsFromTheDictionary();
    void radicalClicks_data();
    void radicalClicks();
    void radicalSideFormFindsAsItsRadical();
    void componentPicksSearchAtOnce();
    void componentPickAfterOtherSearchStartsAfresh_data();
    void componentPickAfterOtherSearchStartsAfresh();
    void showingThePickers();
    void escapeClosesAPicker_data();
    void escapeClosesAPicker();
    void longTableScrolls();
    void rareComponentsAreDrawn();
    void captionsDrawnLarge_data();
    void captionsDrawnLarge();
    void keyboardPicks();
    void missingTableLeavesPickerEmpty();
    void dictionaryThatDoesNotOpenIsNamedOnce_data();
    void dictionaryThatDoesNotOpenIsNamedOnce();

private:
    void start(const AppSettings& settings = AppSettings::defaults());
    void exec(const QString& sql);
    // The item's index in the picker's grid, or -1.
    int item(PickerWindow* picker, const QString& caption);
    void pick(PickerWindow* picker, const QString& caption);
    // The picture of an item as painted.
    QImage itemPicture(PickerWindow* picker, int item);
    QList<int> listedIds();

    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ComponentPicker> m_componentPicker;
    std::unique_ptr<RadicalPicker> m_radicalPicker;
};

// A new folder for every test and data row, so tables dropped or filled by one test are back for
// the next.
void TestPickers::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    QVERIFY(m_env->folder().isValid());
}

// The pickers go first, then the main window they were built with, and the environment with its
// folder last, once no window uses it.
void TestPickers::cleanup() {
    m_radicalPicker.reset();
    m_componentPicker.reset();
    m_main.reset();
    m_env.reset();
}

// In the program's order: the pickers are made while the main dictionary is still opening in
// the background, and read their entries once it has opened.
void TestPickers::start(const AppSettings& settings) {
    m_main = std::make_unique<MainWindow>(settings, m_env->folder().path());
    m_componentPicker = std::make_unique<ComponentPicker>(m_main.get(), m_main.get());
    m_radicalPicker = std::make_unique<RadicalPicker>(m_main.get(), m_main.get());
    // The main window learns of both pickers only once both exist.
    m_main->setPickers(m_componentPicker.get(), m_radicalPicker.get());
    // Once the dictionary has opened, repeated errors are shown each time again, so the merging a
    // test switches on before start covers start-up only.
    connect(m_main.get(), &MainWindow::dictionaryOpened, this, [] { setRepeatedErrorsShownOnce(false); });
    waitForDictionary(*m_main);
}

void TestPickers::exec(const QString& sql) {
    // Called before start, while no window has the dictionary open.
    m_env->exec(sql);
}

int TestPickers::item(PickerWindow* picker, const QString& caption) {
    // Returns the first item whose caption matches.
    for (int i = 0; i < picker->grid()->itemCount(); ++i)
        if (picker->grid()->itemCaption(i) == caption)
            return i;
    return -1;
}

void TestPickers::pick(PickerWindow* picker, const QString& caption) {
    const int i = item(picker, caption);
    // A missing caption fails here with the caption as its message; the failure returns only from
    // this helper.
    QVERIFY2(i >= 0, qPrintable(caption));
    // Clicks the centre of the item's cell, so the grid's own mouse handling does the pick.
    QTest::mouseClick(picker->grid(), Qt::LeftButton, Qt::NoModifier, picker->grid()->itemRect(i).center());
}

QImage TestPickers::itemPicture(PickerWindow* picker, int item) {
    // Renders just that cell of the grid into an image, as it would be painted now.
    return picker->grid()->grab(picker->grid()->itemRect(item)).toImage();
}

QList<int> TestPickers::listedIds() {
    QList<int> ids;
    // The first column of each row of the result list, in the order shown.
    for (int row = 0; row < m_main->resultQuery.recordCount(); ++row)
        ids << m_main->resultQuery.valueText(row, 0).toInt();
    return ids;
}

void TestPickers::gridsFromTheDictionary_data() {
    QTest::addColumn<bool>("components");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("itemPixels");
    QTest::addColumn<int>("headerPixels");
    // Radicals take a fixed 701 × 508 and components 958 × 596; both use 22-pixel captions and
    // 16-pixel headers.
    QTest::newRow("radicals") << false << "部首检索" << QSize(701, 508) << QStringList{"1", "2", "3", "4"}
                              << QStringList{"一", "丨", "亻", "口", "木", "水", "氵", "氺"} << "Tahoma" << 22
                              << 16;
    QTest::newRow("components") << true << "部件选择" << QSize(958, 596) << QStringList{"1", "3", "4"}
                                << QStringList{"一", "口", "工", "木", "水"} << "KaiXinSong" << 22 << 16;
}

void TestPickers::gridsFromTheDictionary() {
    QFETCH(bool, components);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, items);
    QFETCH(QString, family);
    QFETCH(int, itemPixels);
    QFETCH(int, headerPixels);
    start();
    QVERIFY2(m_env->errors().isEmpty(), qPrintable(m_env->errors().join('\n')));
    PickerWindow* picker =
        components ? static_cast<PickerWindow*>(m_componentPicker.get()) : m_radicalPicker.get();
    QCOMPARE(picker->windowTitle(), title);
    // Size, minimum and maximum are all equal, so the window cannot be resized.
    QCOMPARE(picker->size(), size);
    QCOMPARE(picker->minimumSize(), size);
    QCOMPARE(picker->maximumSize(), size);
    // The title bar offers only a close button.
    QVERIFY(!(picker->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(picker->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(picker->windowFlags() & Qt::WindowCloseButtonHint);
    picker->show();

    PickerGridView* grid = picker->grid();
    QCOMPARE(grid->headerCaptions(), headers);
    for (int h = 0; h < headers.size(); ++h) {
        QCOMPARE(grid->headerFont(h).family(), family);
        QCOMPARE(grid->headerFont(h).pixelSize(), headerPixels);
        // Every header starts at x 10.
        QCOMPARE(grid->headerRects().at(h).left(), 10);
    }
    // Headers in red, unclipped.
    const QImage header = grid->grab(grid->headerRects().first()).toImage();
    // Counts strongly red pixels (red above 200, green below 80) in the first header's cell; at
    // least 5 show the header is drawn in red and not clipped away.
    int red = 0;
    for (int y = 0; y < header.height(); ++y)
        for (int x = 0; x < header.width(); ++x)
            red += QColor(header.pixel(x, y)).red() > 200 && QColor(header.pixel(x, y)).green() < 80;
    QVERIFY(red >= 5);
    QStringList captions;
    for (int i = 0; i < grid->itemCount(); ++i) {
        captions << grid->itemCaption(i);
        QCOMPARE(grid->itemFont(i).family(), family);
        QCOMPARE(grid->itemFont(i).pixelSize(), itemPixels);
        // Every item cell is 30 × 24.
        QCOMPARE(grid->itemRect(i).size(), QSize(30, 24));
    }
    QCOMPARE(captions, items);
    // A hand over an item, an arrow over a header.
    QMouseEvent overItem(QEvent::MouseMove, QPointF(grid->itemRect(0).center()),
                         grid->mapToGlobal(QPointF(grid->itemRect(0).center())), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    // The move is sent straight to the grid, so the cursor check does not depend on the real
    // pointer.
    QCoreApplication::sendEvent(grid, &overItem);
    QCOMPARE(grid->cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent overHeader(QEvent::MouseMove, QPointF(grid->headerRects().first().center()),
                           grid->mapToGlobal(QPointF(grid->headerRects().first().center())), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &overHeader);
    QCOMPARE(grid->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(grid->headerRects().first().top(), 5);
    // Every group of the sample has one row, so each header stands 23 pixels below the last.
    QCOMPARE(grid->headerRects().at(1).top(), 28);
}

void TestPickers::radicalClicks_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("radical search") << "bs" << QStringList{"口"} << QList<int>{1508, 1607};
    QTest::newRow("a second click replaces the text")
        << "bs" << QStringList{"口", "木"} << QList<int>{6441, 6480, 6496};
    QTest::newRow("the mode checked at the time") << "hz" << QStringList{"口"} << QList<int>{1508};
    QTest::newRow("component mode") << "bj" << QStringList{"水"} << QList<int>{7776};
}

void TestPickers::radicalClicks() {
    QFETCH(QString, mode);
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, ids);
    start();
    // bs selects radical mode, hz character mode, and anything else component mode.
    QRadioButton* radio = mode == QLatin1String("bs")   ? m_main->radicalMode
                          : mode == QLatin1String("hz") ? m_main->characterMode
                                                        : m_main->componentMode;
    // Opening the radical picker checks radical mode; the row's mode is checked after that, so the
    // click searches in whatever mode is checked at the time.
    m_main->onRadicalPickerClicked();
    QVERIFY(m_main->radicalMode->isChecked());
    radio->setChecked(true);
    for (const QString& caption : std::as_const(clicks))
        pick(m_radicalPicker.get(), caption);
    // The box holds only the last caption: a second radical replaces the first.
    QCOMPARE(m_main->searchBox->text(), clicks.last());
    QCOMPARE(listedIds(), ids);
    QVERIFY(m_env->errors().isEmpty());
}

void TestPickers::radicalSideFormFindsAsItsRadical() {
    start();
    m_main->onRadicalPickerClicked();
    pick(m_radicalPicker.get(), QStringLiteral("水"));
    // The ids found for 水 are kept to compare with its side form.
    const QList<int> water = listedIds();
    QVERIFY(!water.isEmpty());
    // 氵 stands beside 水, in its group.
    const int sideForm = item(m_radicalPicker.get(), QStringLiteral("氵"));
    QCOMPARE(sideForm, item(m_radicalPicker.get(), QStringLiteral("水")) + 1);
    // The box is cleared and the picker opened again, so the side-form pick starts from an empty
    // box.
    m_main->searchBox->clear();
    m_main->onRadicalPickerClicked();
    pick(m_radicalPicker.get(), QStringLiteral("氵"));
    // The box shows 氵 itself, while the list matches 水's.
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("氵"));
    QCOMPARE(listedIds(), water);
    QVERIFY(m_env->errors().isEmpty());
}

void TestPickers::componentPicksSearchAtOnce() {
    start();
    const QList<int> fullList = listedIds();
    // Before any search the result list holds 14 rows.
    QCOMPARE(fullList.size(), 14);
    // A search in another mode first: the first part replaces its text.
    m_main->characterMode->setChecked(true);
    m_main->searchBox->setText(QStringLiteral("江"));
    // A character search for 江 runs first.
    QTest::mouseClick(m_main->searchButton, Qt::LeftButton);
    // Opening the component picker switches to component mode.
    m_main->onComponentPickerClicked();
    QVERIFY(m_main->componentMode->isChecked());
    ComponentPicker* picker = m_componentPicker.get();
    pick(picker, QStringLiteral("木"));
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("木"));
    const QList<int> wood = listedIds();
    QVERIFY(wood.contains(6496));
    pick(picker, QStringLiteral("口"));
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("木口"));
    // 保 呆 杏 束, without 检索.
    QCOMPARE(listedIds(), (QList<int>{478, 1607, 6480, 6496}));
    // The label lists the picked parts with a space between them.
    QCOMPARE(picker->partsLabel()->text(), QStringLiteral("木 口"));
    // Backspace takes back the last part, the button as well; the list follows.
    QTest::keyClick(picker->grid(), Qt::Key_Backspace);
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("木"));
    QCOMPARE(listedIds(), wood);
    pick(picker, QStringLiteral("口"));
    // The take-back button does the same as Backspace.
    QTest::mouseClick(picker->takeBackButton(), Qt::LeftButton);
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("木"));
    // Clearing leaves an empty box and the full list.
    pick(picker, QStringLiteral("口"));
    QTest::mouseClick(picker->clearButton(), Qt::LeftButton);
    QCOMPARE(m_main->searchBox->text(), QString());
    QCOMPARE(picker->partsLabel()->text(), QString());
    // With no parts left, the clear button is disabled.
    QVERIFY(!picker->clearButton()->isEnabled());
    QCOMPARE(listedIds(), fullList);
    QVERIFY(m_env->errors().isEmpty());
}

void TestPickers::componentPickAfterOtherSearchStartsAfresh_data() {
    QTest::addColumn<QString>("between");
    // Typing over the box, or searching again with the same text, counts as another search, so the
    // next pick starts a set of one; with nothing in between, the set grows to 木口.
    QTest::newRow("text typed over") << "typed";
    QTest::newRow("the same text searched again") << "searched";
    QTest::newRow("nothing between: the set grows") << "";
}

void TestPickers::componentPickAfterOtherSearchStartsAfresh() {
    QFETCH(QString, between);
    start();
    m_main->onComponentPickerClicked();
    pick(m_componentPicker.get(), QStringLiteral("木"));
    if (between == QLatin1String("typed"))
        m_main->searchBox->setText(QStringLiteral("水"));
    else if (between == QLatin1String("searched"))
        QTest::mouseClick(m_main->searchButton, Qt::LeftButton);
    pick(m_componentPicker.get(), QStringLiteral("口"));
    QCOMPARE(m_main->searchBox->text(), between.isEmpty() ? QStringLiteral("木口") : QStringLiteral("口"));
    QCOMPARE(m_componentPicker->pickedParts().parts().size(), between.isEmpty() ? 2 : 1);
}

void TestPickers::showingThePickers() {
    start();
    // The main window is placed and shown; character mode is checked so that opening a picker
    // visibly changes the mode.
    m_main->move(200, 150);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->characterMode->setChecked(true);

    // The available geometry leaves out the parts of the screen that panels and task bars take.
    const QRect screen = m_main->screen()->availableGeometry();
    m_main->onRadicalPickerClicked();
    QVERIFY(m_main->radicalMode->isChecked());
    QVERIFY(m_radicalPicker->isVisible());
    // Wholly on the screen, whatever its size (where the main window itself is not).
    QVERIFY2(screen.contains(m_radicalPicker->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())));

    m_main->onComponentPickerClicked();
    QVERIFY(m_main->componentMode->isChecked());
    QVERIFY(m_componentPicker->isVisible());
    QVERIFY(screen.contains(m_componentPicker->frameGeometry()));
    // The place chosen on first showing is remembered.
    const QPoint placed = m_componentPicker->frameGeometry().topLeft();
    // Moved away and shown again: back beside the main window.
    m_componentPicker->move(20, 20);
    m_main->onComponentPickerClicked();
    // Showing again moves the picker back to that place, not where it was moved to.
    QCOMPARE(m_componentPicker->frameGeometry().topLeft(), placed);

    // Closing hides a picker; its items stay for the next showing.
    const int buttons = m_radicalPicker->grid()->itemCount();
    m_radicalPicker->close();
    QVERIFY(!m_radicalPicker->isVisible());
    m_main->onRadicalPickerClicked();
    QVERIFY(m_radicalPicker->isVisible());
    // Closing only hides the picker, so the grid is not built again.
    QCOMPARE(m_radicalPicker->grid()->itemCount(), buttons);
}

void TestPickers::escapeClosesAPicker_data() {
    QTest::addColumn<bool>("components");
    QTest::newRow("radicals") << false;
    QTest::newRow("components") << true;
}

void TestPickers::escapeClosesAPicker() {
    QFETCH(bool, components);
    start();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    PickerWindow* picker =
        components ? static_cast<PickerWindow*>(m_componentPicker.get()) : m_radicalPicker.get();
    components ? m_main->onComponentPickerClicked() : m_main->onRadicalPickerClicked();
    // Waits until the picker is the active window, so the key reaches it.
    QVERIFY(QTest::qWaitForWindowActive(picker));
    const int buttons = picker->grid()->itemCount();
    // The key goes wherever the focus is inside the picker, as a user's key press would.
    QWidget* focus = picker->focusWidget() ? picker->focusWidget() : picker;
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    // Escape closes only the picker.
    QVERIFY(m_main->isVisible());
    // Closed as by the close box: shown again with the same buttons.
    components ? m_main->onComponentPickerClicked() : m_main->onRadicalPickerClicked();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->grid()->itemCount(), buttons);
}

void TestPickers::longTableScrolls() {
    // 800 components of 5 strokes: 27 rows of 30, taller than the window.
    exec(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < 799) "
                        "insert into zibujian3 (bhs, bs) select 5, char(19968 + i) from n"));
    // The grid holds the 5 sample components plus the 800 added: 805.
    start();
    PickerGridView* grid = m_componentPicker->grid();
    QCOMPARE(grid->itemCount(), 805);
    m_componentPicker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_componentPicker.get()));
    QScrollBar* bar = m_componentPicker->scrollArea()->verticalScrollBar();
    // Polls while events run, since the bar shows only once the layout has been done.
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(!m_componentPicker->scrollArea()->horizontalScrollBar()->isVisible());
    // Scrolled to the bottom, the last item's cell, mapped into viewport coordinates, must lie
    // wholly inside the visible area.
    bar->setValue(bar->maximum());
    const QRect last = grid->itemRect(grid->itemCount() - 1);
    const QPoint inViewport = grid->mapTo(m_componentPicker->scrollArea()->viewport(), last.topLeft());
    QVERIFY(m_componentPicker->scrollArea()->viewport()->rect().contains(QRect(inViewport, last.size())));
    // Every column still fits beside the scroll bar.
    int right = 0;
    // The rightmost edge of any cell must stay left of the viewport's width, or a horizontal bar
    // would be needed.
    for (int i = 0; i < grid->itemCount(); ++i)
        right = qMax(right, grid->itemRect(i).right());
    QVERIFY2(right < m_componentPicker->scrollArea()->viewport()->width(),
             qPrintable(QString::number(right)));
    // Narrower, the rows hold fewer items and still fit across.
    m_componentPicker->setFixedSize(500, 400);
    // Measured again after the window was narrowed to 500 × 400.
    right = 0;
    for (int i = 0; i < grid->itemCount(); ++i)
        right = qMax(right, grid->itemRect(i).right());
    QVERIFY2(right < m_componentPicker->scrollArea()->viewport()->width(),
             qPrintable(QString::number(right)));
    // Polls, as the bar's state follows the new layout only after events run.
    QTRY_VERIFY(!m_componentPicker->scrollArea()->horizontalScrollBar()->isVisible());
    // The radical picker's short table needs no bar.
    m_radicalPicker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_radicalPicker.get()));
    // The radical picker's short table shows no vertical bar.
    QVERIFY(!m_radicalPicker->scrollArea()->verticalScrollBar()->isVisible());
}

void TestPickers::rareComponentsAreDrawn() {
    // The first face the toolkit falls back to lists these two with empty outlines.
    exec(QStringLiteral("insert into zibujian3 (bhs, bs) values (2, '𠂉'), (10, '𡗗')"));
    // The two added components join the sample; 口 is checked alongside them as a common character.
    start();
    for (const QString& caption : {QStringLiteral("口"), QStringLiteral("𠂉"), QStringLiteral("𡗗")}) {
        const int i = item(m_componentPicker.get(), caption);
        QVERIFY(i >= 0);
        // The face is checked once the cell has been painted, and the cell painted again.
        const auto ink = [&] {
            const QImage picture = itemPicture(m_componentPicker.get(), i);
            int dark = 0;
            // Pixels darker than gray 100 are counted, leaving out a 2-pixel margin on each side.
            for (int y = 2; y < picture.height() - 2; ++y)
                for (int x = 2; x < picture.width() - 2; ++x)
                    dark += qGray(picture.pixel(x, y)) < 100;
            return dark;
        };
        // Grabs again and again until 10 dark pixels appear or the default timeout passes; the
        // message gives the count from a fresh grab.
        QTRY_VERIFY2(ink() >= 10, qPrintable(caption + QStringLiteral(": %1 dark pixels").arg(ink())));
        // Rare captions keep the same size as the others.
        QCOMPARE(m_componentPicker->grid()->itemFont(i).pixelSize(), PickerGrid::kCaptionPixels);
    }
}

void TestPickers::captionsDrawnLarge_data() {
    QTest::addColumn<bool>("components");
    QTest::newRow("radicals") << false;
    QTest::newRow("components") << true;
}

void TestPickers::captionsDrawnLarge() {
    QFETCH(bool, components);
    start();
    PickerWindow* picker =
        components ? static_cast<PickerWindow*>(m_componentPicker.get()) : m_radicalPicker.get();
    // 木 spans the full height of a character cell: its ink is the caption's drawn height.
    const int i = item(picker, QStringLiteral("木"));
    QVERIFY(i >= 0);
    const QImage picture = itemPicture(picker, i);
    // top starts past the last row and bottom before the first, so the first dark pixel sets both.
    int top = picture.height();
    int bottom = -1;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    // With no dark pixel, bottom − top + 1 is minus the height, which fails the check as well.
    const int drawn = bottom - top + 1;
    // 18 of the cell's 24 rows must carry ink.
    QVERIFY2(drawn >= 18, qPrintable(QStringLiteral("木 drawn %1 px high").arg(drawn)));
}

void TestPickers::keyboardPicks() {
    start();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The box is emptied, so the first pick starts a new set.
    m_main->searchBox->clear();
    m_main->onComponentPickerClicked();
    QVERIFY(QTest::qWaitForWindowActive(m_componentPicker.get()));
    // Components: row 1 一 (group 1); 口 工 (group 3); 木 水 (group 4). The keys start on the first.
    PickerGridView* grid = m_componentPicker->grid();
    // On opening, the grid has the focus and the first item, 一, is current.
    QCOMPARE(m_componentPicker->focusWidget(), grid);
    auto focused = [grid] { return grid->itemCaption(grid->currentItem()); };
    QCOMPARE(focused(), QStringLiteral("一"));
    QTest::keyClick(grid, Qt::Key_Right);
    // Right moves on from a group's last item to the next group's first.
    QCOMPARE(focused(), QStringLiteral("口"));
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("工"));
    QTest::keyClick(grid, Qt::Key_Down); // the next row's nearest: 水 stands under 工
    QCOMPARE(focused(), QStringLiteral("水"));
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("木"));
    // Up from 木 goes to 口, in the same column of the row above.
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("口"));
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(focused(), QStringLiteral("一"));
    QTest::keyClick(grid, Qt::Key_Up); // nothing above: stays
    QCOMPARE(focused(), QStringLiteral("一"));
    // Enter and Space both pick, and each pick searches.
    QTest::keyClick(grid, Qt::Key_Down);
    // Down from 一 lands on 口 and Return picks it; Right then Space picks 工, so the box reads 口工.
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("口工"));
    QVERIFY(m_main->componentMode->isChecked());
    // Backspace takes back the last part.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("口"));
    // Tab moves on as well, and never to a stroke-count header.
    QTest::keyClick(grid, Qt::Key_Tab);
    // Tab moves on from 工 to 木, passing over the header of group 4.
    QCOMPARE(focused(), QStringLiteral("木"));
    // Tab keeps the focus inside the grid.
    QCOMPARE(m_componentPicker->focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(!m_componentPicker->isVisible());
}

void TestPickers::missingTableLeavesPickerEmpty() {
    // Dropping zdbs before start leaves the radical picker with no table to read.
    exec(QStringLiteral("drop table zdbs"));
    start();
    // Exactly one error, and it names the table.
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(QStringLiteral("zdbs")), qPrintable(m_env->errors().first()));
    QCOMPARE(m_radicalPicker->grid()->itemCount(), 0);
    QVERIFY(m_radicalPicker->grid()->headerCaptions().isEmpty());
    // The other picker is built all the same.
    QCOMPARE(m_componentPicker->grid()->itemCount(), 5);
}

// The three windows that read the dictionary at start-up say once, between them, why it does not
// open, as the program makes them; a wrong key is named as the setting it comes from.
void TestPickers::dictionaryThatDoesNotOpenIsNamedOnce_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("named");
    QTest::newRow("wrong key") << "not the key" << false << "[database] key";
    QTest::newRow("missing file") << AppSettings::defaults().databaseKey << true << "does not exist";
}

void TestPickers::dictionaryThatDoesNotOpenIsNamedOnce() {
    QFETCH(QString, key);
    QFETCH(bool, removed);
    QFETCH(QString, named);
    // The missing-file row removes the dictionary file from the folder.
    if (removed)
        QVERIFY(QFile::remove(m_env->folder().file(QStringLiteral("hanzi.dbx"))));
    AppSettings settings = AppSettings::defaults();
    settings.databaseKey = key;
    // Switched on before start, so the three windows' identical reports at start-up come out as
    // one.
    setRepeatedErrorsShownOnce(true);
    start(settings);
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(named), qPrintable(m_env->errors().first()));
    // The message names the setting, not the wrong value given for it.
    QVERIFY(!m_env->errors().first().contains(key));
    QCOMPARE(m_radicalPicker->grid()->itemCount(), 0);
    // After start-up, a search tells again.
    m_main->onSearchClicked();
    QCOMPARE(m_env->errors().size(), 2);
}

// With widgets involved, QTEST_MAIN creates a QApplication.
QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
