#include "ToolWindowFit.h"
#include "ToolWindowPlacement.h"

#include <QtTest>

// Where a picker opens, for the screens a user may have, at the toolkit's scale factor: the
// screen's logical size is its pixel size divided by the scale. The main window (client
// 1030 × 591) is centred on the screen as the program places it; the picker must not cover its
// result list where the screen has room, and must always lie wholly on the screen.
class TestToolWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placeOnScreen_data();
    void placeOnScreen();
    void fitKeepsListAndSearchBoxInSight_data();
    void fitKeepsListAndSearchBoxInSight();
};

namespace {
// A window manager's frame around a client area: borders and a title bar.
const QMargins kFrame(2, 26, 2, 2);
const QSize kMainClient(1030, 591);
const QSize kRadicals(701, 508);
const QSize kComponents(958, 596);
// The main window centred on a screen of `pixels` at `scale`, as the program places it, and its
// result list.
struct Desk {
    QRect screen;
    QRect owner;
    QRect list;
};
Desk desk(const QRect& pixels, double scale) {
    const QRect screen(pixels.topLeft(), QSize(int(pixels.width() / scale), int(pixels.height() / scale)));
    const QSize mainFrame = kMainClient.grownBy(kFrame);
    const QRect owner(screen.topLeft() + QPoint((screen.width() - mainFrame.width()) / 2,
                                                (screen.height() - mainFrame.height()) / 2),
                      mainFrame);
    // The result list's frame: 8 px in from the client's left, below the top row, 168 × 498.
    const QRect list(owner.topLeft() + QPoint(kFrame.left() + 8, kFrame.top() + 67), QSize(168, 498));
    return {screen, owner, list};
}
} // namespace

void TestToolWindowPlacement::placeOnScreen_data() {
    QTest::addColumn<QRect>("screenPixels");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("pickerClient");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("listInSight");
    const QSize components = kComponents.grownBy(kFrame);
    const QSize radicals = kRadicals.grownBy(kFrame);
    // A laptop: no room beside the window, so over its entry pane, right of the list, pushed up
    // just enough to keep the bottom on the screen.
    QTest::newRow("1366x768 components")
        << QRect(0, 0, 1366, 768) << 1.0 << kComponents << QRect(QPoint(344, 144), components) << true;
    QTest::newRow("1366x768 radicals")
        << QRect(0, 0, 1366, 768) << 1.0 << kRadicals << QRect(QPoint(344, 167), radicals) << true;
    // 1600x1000 at 1.5 is 1066x666 to the toolkit: the component picker cannot help covering
    // part of the list, and covers as little of it as the screen allows.
    QTest::newRow("1600x1000 at 1.5 components")
        << QRect(0, 0, 1600, 1000) << 1.5 << kComponents << QRect(QPoint(104, 42), components) << false;
    QTest::newRow("1600x1000 at 1.5 radicals")
        << QRect(0, 0, 1600, 1000) << 1.5 << kRadicals << QRect(QPoint(194, 116), radicals) << true;
    QTest::newRow("1920x1080 components")
        << QRect(0, 0, 1920, 1080) << 1.0 << kComponents << QRect(QPoint(621, 323), components) << true;
    // Wide enough: beside the main window, tops level.
    QTest::newRow("2560x1440 radicals")
        << QRect(0, 0, 2560, 1440) << 1.0 << kRadicals << QRect(QPoint(1797, 410), radicals) << true;
    QTest::newRow("3840x2160 components")
        << QRect(0, 0, 3840, 2160) << 1.0 << kComponents << QRect(QPoint(2437, 770), components) << true;
    // Tall and narrow: below the main window.
    QTest::newRow("1200x1920 portrait")
        << QRect(0, 0, 1200, 1920) << 1.0 << kComponents << QRect(QPoint(83, 1269), components) << true;
    // A second screen to the right of the first: its own coordinates.
    QTest::newRow("second screen 1366x768")
        << QRect(1920, 0, 1366, 768) << 1.0 << kRadicals << QRect(QPoint(2264, 167), radicals) << true;
    // Smaller than the picker: shrunk to the screen, and wholly on it.
    QTest::newRow("1366x768 at 1.5 components")
        << QRect(0, 0, 1366, 768) << 1.5 << kComponents << QRect(0, 0, 910, 512) << false;
    // (Here the main window's list itself lies left of the screen's edge.)
    QTest::newRow("1280x720 at 2 radicals")
        << QRect(0, 0, 1280, 720) << 2.0 << kRadicals << QRect(0, 0, 640, 360) << true;
}

void TestToolWindowPlacement::placeOnScreen() {
    QFETCH(QRect, screenPixels);
    QFETCH(double, scale);
    QFETCH(QSize, pickerClient);
    QFETCH(QRect, expected);
    QFETCH(bool, listInSight);
    const auto [screen, owner, list] = desk(screenPixels, scale);
    const QRect placed = ToolWindowPlacement::place({screen, owner, list, pickerClient.grownBy(kFrame)});
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed));
    QCOMPARE(!placed.intersects(list), listInSight);
}

// Where the screen leaves no room beside the main window, the picker is made smaller rather than
// cover the list or the search box above it; where it has room, it keeps its size.
void TestToolWindowPlacement::fitKeepsListAndSearchBoxInSight_data() {
    QTest::addColumn<QRect>("screenPixels");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("pickerClient");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("1600x1000 at 1.5 components")
        << QRect(0, 0, 1600, 1000) << 1.5 << kComponents << QSize(860, 514);
    QTest::newRow("1600x1000 at 1.5 radicals") << QRect(0, 0, 1600, 1000) << 1.5 << kRadicals << kRadicals;
    QTest::newRow("1366x768 components") << QRect(0, 0, 1366, 768) << 1.0 << kComponents << QSize(958, 565);
    QTest::newRow("1920x1080 components") << QRect(0, 0, 1920, 1080) << 1.0 << kComponents << kComponents;
    QTest::newRow("2560x1440 radicals") << QRect(0, 0, 2560, 1440) << 1.0 << kRadicals << kRadicals;
}

void TestToolWindowPlacement::fitKeepsListAndSearchBoxInSight() {
    QFETCH(QRect, screenPixels);
    QFETCH(double, scale);
    QFETCH(QSize, pickerClient);
    QFETCH(QSize, expected);
    const auto [screen, owner, list] = desk(screenPixels, scale);
    const QSize fitted = ToolWindowFit::size(pickerClient, kFrame, screen, owner, list);
    QCOMPARE(fitted, expected);
    const QRect placed = ToolWindowPlacement::place({screen, owner, list, fitted.grownBy(kFrame)});
    QVERIFY(screen.contains(placed));
    QVERIFY(!placed.intersects(list));
    // The search box stands above the list: a picker over the window starts no higher.
    if (placed.intersects(owner))
        QVERIFY(placed.top() >= list.top());
}

QTEST_APPLESS_MAIN(TestToolWindowPlacement)
#include "tst_toolwindowplacement.moc"
