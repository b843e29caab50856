#include "AppSettings.h"
#include "ComponentPicker.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "StatementExecutor.h"
#include "WindowTestEnvironment.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <memory>

// The pickers beside a main window over the sample dictionary, as the program creates them.
// Radicals (zdbs): 1 一 丨, 2 亻, 3 口, 4 木 水. Components (zibujian3): 1 一, 3 口 工, 4 木 水.
class TestPickers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gridsFromTheDictionary_data();
    void gridsFromTheDictionary();
    void radicalClicks_data();
    void radicalClicks();
    void componentClicksCollectThenSearch();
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
    QPushButton* item(PickerWindow* picker, const QString& caption);
    QList<int> listedIds();

    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ComponentPicker> m_componentPicker;
    std::unique_ptr<RadicalPicker> m_radicalPicker;
};

void TestPickers::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    QVERIFY(m_env->folder().isValid());
}

void TestPickers::cleanup() {
    m_radicalPicker.reset();
    m_componentPicker.reset();
    m_main.reset();
    m_env.reset();
}

void TestPickers::start(const AppSettings& settings) {
    m_main = std::make_unique<MainWindow>(settings, m_env->folder().path());
    m_componentPicker = std::make_unique<ComponentPicker>(m_main.get(), m_main.get());
    m_radicalPicker = std::make_unique<RadicalPicker>(m_main.get(), m_main.get());
    m_main->setPickers(m_componentPicker.get(), m_radicalPicker.get());
}

void TestPickers::exec(const QString& sql) {
    m_env->exec(sql);
}

QPushButton* TestPickers::item(PickerWindow* picker, const QString& caption) {
    for (QPushButton* b : picker->itemButtons())
        if (b->text() == caption)
            return b;
    return nullptr;
}

QList<int> TestPickers::listedIds() {
    QList<int> ids;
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
    QTest::newRow("radicals") << false << "部首检索" << QSize(701, 508) << QStringList{"1", "2", "3", "4"}
                              << QStringList{"一", "丨", "亻", "口", "木", "水"} << "Tahoma" << 22 << 16;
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
    QCOMPARE(picker->size(), size);
    QCOMPARE(picker->minimumSize(), size);
    QCOMPARE(picker->maximumSize(), size);
    QVERIFY(!(picker->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(picker->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(picker->windowFlags() & Qt::WindowCloseButtonHint);
    picker->show();

    QStringList captions;
    for (QPushButton* h : picker->headerButtons()) {
        captions << h->text();
        QCOMPARE(h->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QCOMPARE(h->font().family(), family);
        QCOMPARE(h->font().pixelSize(), headerPixels);
        QCOMPARE(h->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(h->geometry().left(), 10);
    }
    QCOMPARE(captions, headers);
    captions.clear();
    for (QPushButton* b : picker->itemButtons()) {
        captions << b->text();
        QCOMPARE(b->font().family(), family);
        QCOMPARE(b->font().pixelSize(), itemPixels);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(b->size(), QSize(30, 24));
    }
    QCOMPARE(captions, items);
    QCOMPARE(picker->headerButtons().first()->geometry().top(), 5);
    // Every group of the sample has one row, so each header stands 23 pixels below the last.
    QCOMPARE(picker->headerButtons().at(1)->geometry().top(), 28);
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
    QRadioButton* radio = mode == QLatin1String("bs")   ? m_main->radicalMode
                          : mode == QLatin1String("hz") ? m_main->characterMode
                                                        : m_main->componentMode;
    m_main->onRadicalPickerClicked();
    QVERIFY(m_main->radicalMode->isChecked());
    radio->setChecked(true);
    for (const QString& caption : std::as_const(clicks)) {
        QPushButton* button = item(m_radicalPicker.get(), caption);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(m_main->searchBox->text(), clicks.last());
    QCOMPARE(listedIds(), ids);
    QVERIFY(m_env->errors().isEmpty());
}

void TestPickers::componentClicksCollectThenSearch() {
    start();
    const QList<int> fullList = listedIds();
    QCOMPARE(fullList.size(), 14);
    m_main->searchBox->clear();
    m_main->onComponentPickerClicked();
    QVERIFY(m_main->componentMode->isChecked());
    QTest::mouseClick(item(m_componentPicker.get(), QStringLiteral("木")), Qt::LeftButton);
    QTest::mouseClick(item(m_componentPicker.get(), QStringLiteral("口")), Qt::LeftButton);
    QCOMPARE(m_main->searchBox->text(), QStringLiteral("木口"));
    QCOMPARE(listedIds(), fullList);
    QTest::mouseClick(m_main->searchButton, Qt::LeftButton);
    // 保 呆 杏 束
    QCOMPARE(listedIds(), (QList<int>{478, 1607, 6480, 6496}));
    QVERIFY(m_env->errors().isEmpty());
}

void TestPickers::showingThePickers() {
    start();
    m_main->move(200, 150);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->characterMode->setChecked(true);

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
    const QPoint placed = m_componentPicker->frameGeometry().topLeft();
    // Moved away and shown again: back beside the main window.
    m_componentPicker->move(20, 20);
    m_main->onComponentPickerClicked();
    QCOMPARE(m_componentPicker->frameGeometry().topLeft(), placed);

    // Closing hides a picker; its buttons stay for the next showing.
    const int buttons = m_radicalPicker->itemButtons().size();
    m_radicalPicker->close();
    QVERIFY(!m_radicalPicker->isVisible());
    m_main->onRadicalPickerClicked();
    QVERIFY(m_radicalPicker->isVisible());
    QCOMPARE(m_radicalPicker->itemButtons().size(), buttons);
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
    QVERIFY(QTest::qWaitForWindowActive(picker));
    const int buttons = picker->itemButtons().size();
    // The key goes wherever the focus is inside the picker, as a user's key press would.
    QWidget* focus = picker->focusWidget() ? picker->focusWidget() : picker;
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    QVERIFY(m_main->isVisible());
    // Closed as by the close box: shown again with the same buttons.
    components ? m_main->onComponentPickerClicked() : m_main->onRadicalPickerClicked();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->itemButtons().size(), buttons);
}

void TestPickers::longTableScrolls() {
    // 800 components of 5 strokes: 27 rows of 30, taller than the window.
    exec(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < 799) "
                        "insert into zibujian3 (bhs, bs) select 5, char(19968 + i) from n"));
    start();
    QCOMPARE(m_componentPicker->itemButtons().size(), 805);
    m_componentPicker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_componentPicker.get()));
    QScrollBar* bar = m_componentPicker->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(!m_componentPicker->scrollArea()->horizontalScrollBar()->isVisible());
    bar->setValue(bar->maximum());
    QPushButton* last = m_componentPicker->itemButtons().last();
    const QPoint inViewport = last->mapTo(m_componentPicker->scrollArea()->viewport(), QPoint(0, 0));
    QVERIFY(m_componentPicker->scrollArea()->viewport()->rect().contains(QRect(inViewport, last->size())));
    // Every column still fits beside the scroll bar.
    int right = 0;
    for (QPushButton* b : m_componentPicker->itemButtons())
        right = qMax(right, b->geometry().right());
    QVERIFY2(right < m_componentPicker->scrollArea()->viewport()->width(),
             qPrintable(QString::number(right)));
    // The radical picker's short table needs no bar.
    m_radicalPicker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_radicalPicker.get()));
    QVERIFY(!m_radicalPicker->scrollArea()->verticalScrollBar()->isVisible());
}

void TestPickers::rareComponentsAreDrawn() {
    // The first face the toolkit falls back to lists these two with empty outlines.
    exec(QStringLiteral("insert into zibujian3 (bhs, bs) values (2, '𠂉'), (10, '𡗗')"));
    start();
    for (const QString& caption : {QStringLiteral("口"), QStringLiteral("𠂉"), QStringLiteral("𡗗")}) {
        QPushButton* button = item(m_componentPicker.get(), caption);
        QVERIFY(button);
        const QImage picture = button->grab().toImage();
        int ink = 0;
        for (int y = 2; y < picture.height() - 2; ++y)
            for (int x = 2; x < picture.width() - 2; ++x)
                ink += qGray(picture.pixel(x, y)) < 100;
        QVERIFY2(ink >= 10, qPrintable(caption + QStringLiteral(": %1 dark pixels").arg(ink)));
        QCOMPARE(button->font().pixelSize(), PickerGrid::kCaptionPixels);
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
    QPushButton* button = item(picker, QStringLiteral("木"));
    QVERIFY(button);
    const QImage picture = button->grab().toImage();
    int top = picture.height();
    int bottom = -1;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    const int drawn = bottom - top + 1;
    QVERIFY2(drawn >= 18, qPrintable(QStringLiteral("木 drawn %1 px high").arg(drawn)));
}

void TestPickers::keyboardPicks() {
    start();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->searchBox->clear();
    m_main->onComponentPickerClicked();
    QVERIFY(QTest::qWaitForWindowActive(m_componentPicker.get()));
    // Components: row 1 一 (group 1); 口 工 (group 3); 木 水 (group 4). The keys start on the first.
    auto focused = [this] { return qobject_cast<QPushButton*>(m_componentPicker->focusWidget()); };
    QVERIFY(focused());
    QCOMPARE(focused()->text(), QStringLiteral("一"));
    QTest::keyClick(focused(), Qt::Key_Right);
    QCOMPARE(focused()->text(), QStringLiteral("口"));
    QTest::keyClick(focused(), Qt::Key_Right);
    QCOMPARE(focused()->text(), QStringLiteral("工"));
    QTest::keyClick(focused(), Qt::Key_Down); // the next row's nearest: 水 stands under 工
    QCOMPARE(focused()->text(), QStringLiteral("水"));
    QTest::keyClick(focused(), Qt::Key_Left);
    QCOMPARE(focused()->text(), QStringLiteral("木"));
    QTest::keyClick(focused(), Qt::Key_Up);
    QCOMPARE(focused()->text(), QStringLiteral("口"));
    QTest::keyClick(focused(), Qt::Key_Up);
    QCOMPARE(focused()->text(), QStringLiteral("一"));
    QTest::keyClick(focused(), Qt::Key_Up); // nothing above: stays
    QCOMPARE(focused()->text(), QStringLiteral("一"));
    // Enter and Space both pick.
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    QTest::keyClick(focused(), Qt::Key_Right);
    QTest::keyClick(focused(), Qt::Key_Space);
    QTRY_COMPARE(m_main->searchBox->text(), QStringLiteral("口工"));
    // Tab moves on as well, and never to a stroke-count header.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->text(), QStringLiteral("木"));
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!m_componentPicker->isVisible());
}

void TestPickers::missingTableLeavesPickerEmpty() {
    exec(QStringLiteral("drop table zdbs"));
    start();
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(QStringLiteral("zdbs")), qPrintable(m_env->errors().first()));
    QVERIFY(m_radicalPicker->itemButtons().isEmpty());
    QVERIFY(m_radicalPicker->headerButtons().isEmpty());
    // The other picker is built all the same.
    QCOMPARE(m_componentPicker->itemButtons().size(), 5);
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
    if (removed)
        QVERIFY(QFile::remove(m_env->folder().file(QStringLiteral("hanzi.dbx"))));
    AppSettings settings = AppSettings::defaults();
    settings.databaseKey = key;
    setRepeatedErrorsShownOnce(true);
    start(settings);
    setRepeatedErrorsShownOnce(false);
    QCOMPARE(m_env->errors().size(), 1);
    QVERIFY2(m_env->errors().first().contains(named), qPrintable(m_env->errors().first()));
    QVERIFY(!m_env->errors().first().contains(key));
    QVERIFY(m_radicalPicker->itemButtons().isEmpty());
    // After start-up, a search tells again.
    m_main->onSearchClicked();
    QCOMPARE(m_env->errors().size(), 2);
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
