#include "ComponentPicker.h"
#include "DisplayServer.h"
#include "FramePlacement.h"
#include "HandwritingWindow.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "ToolWindowPlacement.h"
#include "VariantWindow.h"
#include "WindowTestEnvironment.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// A loaded machine can keep the window manager waiting for a long while.
constexpr int kPatience = 60000;

// The frame as the window system reports it; a widget's own record of it can lag behind.
QRect outerFrame(const QWidget* window) {
    return window->windowHandle()->frameGeometry();
}

// For a failure's message.
QString describe(const QRect& frame, const QRect& screen) {
    return QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(screen.width())
        .arg(screen.height());
}

// One row of the placement table, for the record: the screen in its pixels, the scale, the
// window, its frame and where the frame lies, in the toolkit's pixels.
void record(const QWidget* window) {
    const QScreen* screen = window->screen();
    const qreal scale = screen->devicePixelRatio();
    const QRect frame = outerFrame(window);
    qInfo("placement | screen %dx%d | scale %g | %s | frame %dx%d | place %d,%d | on screen %s",
          qRound(screen->geometry().width() * scale), qRound(screen->geometry().height() * scale), scale,
          qPrintable(window->windowTitle()), frame.width(), frame.height(), frame.x(), frame.y(),
          screen->availableGeometry().contains(frame) ? "yes" : "no");
}
} // namespace

// Where the windows appear on a real X display: Xvfb started by the test itself, with the
// openbox window manager (--window-manager) or without one. With a window manager the frame
// is unknown until the window is first mapped, which is where placements go wrong.
class TestPlacement : public QObject {
    Q_OBJECT
public:
    explicit TestPlacement(bool windowManager) : m_windowManager(windowManager) {}

private slots:
    void init();
    void cleanup();
    void mainWindowCentredOnDesktop();
    void componentPickerBesideMainWindow();
    void radicalPickerBesideMainWindow();
    void handwritingPadBesideMainWindow();
    void variantWindowWithinScreen();

private:
    void start();
    void waitUntilPlaced(QWidget* window);
    // `keep`: the parts of the main window the tool window must not cover where there is room.
    // `exactAtFractionalScale`: false where a frame may stand a title bar off the rule's place at
    // a scale like 1.5 (still wholly on screen and clear of `keep`).
    void toolWindowPlacedBesideMainWindow(const std::function<QWidget*()>& tool, QAbstractButton* opener,
                                          const QList<QWidget*>& keep, bool exactAtFractionalScale = true);

    bool m_windowManager;
    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ComponentPicker> m_componentPicker;
    std::unique_ptr<RadicalPicker> m_radicalPicker;
    std::unique_ptr<VariantWindow> m_variant;
};

void TestPlacement::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    QVERIFY(m_env->folder().isValid());
}

void TestPlacement::cleanup() {
    m_variant.reset();
    m_radicalPicker.reset();
    m_componentPicker.reset();
    m_main.reset();
    m_env.reset();
}

// As the program starts: the main window, then the pickers, then the main window shown.
void TestPlacement::start() {
    m_main = m_env->makeMainWindow();
    m_componentPicker = std::make_unique<ComponentPicker>(m_main.get(), m_main.get());
    m_radicalPicker = std::make_unique<RadicalPicker>(m_main.get(), m_main.get());
    m_variant = std::make_unique<VariantWindow>(m_main.get(), AppSettings::defaults());
    m_main->setPickers(m_componentPicker.get(), m_radicalPicker.get());
    m_main->setVariantWindow(m_variant.get());
    m_main->show();
    waitUntilPlaced(m_main.get());
}

void TestPlacement::waitUntilPlaced(QWidget* window) {
    QVERIFY(QTest::qWaitForWindowExposed(window, kPatience));
    if (m_windowManager) {
        // Framed: a title bar above the client area.
        auto where = [window] {
            return QStringLiteral("frame %1,%2 client %3,%4")
                .arg(outerFrame(window).x())
                .arg(outerFrame(window).y())
                .arg(window->geometry().x())
                .arg(window->geometry().y());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(window->geometry().top() - outerFrame(window).top() > 5,
                                  qPrintable(where()), kPatience);
    } else {
        QCOMPARE(outerFrame(window), window->geometry());
    }
}

void TestPlacement::mainWindowCentredOnDesktop() {
    start();
    const QRect desktop = m_main->screen()->availableGeometry();
    QVERIFY2(desktop.width() > 1100, "the display is large enough to centre the window on");
    auto offCentre = [&] { return (outerFrame(m_main.get()).center() - desktop.center()).manhattanLength(); };
    QTRY_VERIFY2_WITH_TIMEOUT(offCentre() <= 2,
                              qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                             .arg(outerFrame(m_main.get()).x())
                                             .arg(outerFrame(m_main.get()).y())
                                             .arg(outerFrame(m_main.get()).width())
                                             .arg(outerFrame(m_main.get()).height())),
                              kPatience);
    QCOMPARE(m_main->size(), QSize(1030, 591));
}

void TestPlacement::toolWindowPlacedBesideMainWindow(const std::function<QWidget*()>& tool,
                                                     QAbstractButton* opener, const QList<QWidget*>& keep,
                                                     bool exactAtFractionalScale) {
    QTest::mouseClick(opener, Qt::LeftButton);
    QWidget* picker = tool();
    QVERIFY(picker);
    waitUntilPlaced(picker);
    const QRect screen = m_main->screen()->availableGeometry();
    QRect list;
    for (const QWidget* part : keep)
        list |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
    auto wanted = [&] {
        return ToolWindowPlacement::place({FramePlacement::usableArea(m_main->screen()),
                                           outerFrame(m_main.get()), list, outerFrame(picker).size()});
    };
    auto where = [&] {
        return describe(outerFrame(picker), screen) +
               QStringLiteral(", wanted at %1,%2").arg(wanted().x()).arg(wanted().y());
    };
    // At a fractional scale the window system rounds to whole device pixels: a pixel either way.
    auto offPlace = [&] { return (outerFrame(picker).topLeft() - wanted().topLeft()).manhattanLength(); };
    const qreal ratio = picker->devicePixelRatio();
    const bool exact = exactAtFractionalScale || qFuzzyCompare(ratio, qreal(qRound(ratio)));
    if (exact) {
        QTRY_VERIFY2_WITH_TIMEOUT(offPlace() <= 2, qPrintable(where()), kPatience);
    } else {
        // Off the rule's place by a title bar at most: still clear of the search box and the list.
        auto globalRect = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        auto clear = [&] {
            const QRect f = outerFrame(picker);
            return screen.contains(f) && !f.intersects(globalRect(m_main->searchBox)) &&
                   !f.intersects(globalRect(m_main->resultFrame)) && offPlace() <= 16;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(clear(), qPrintable(where()), kPatience);
    }
    // Frame and all on the screen, at whatever scale the toolkit runs.
    record(picker);
    QVERIFY2(screen.contains(outerFrame(picker)), qPrintable(where()));
    // Where the screen has room for both, the result list and the search box stay in sight: down
    // to 1600x1000 at 1.5 a smaller picker leaves them in sight, and the small pad at every size.
    // Each part on its own: the corner between the search box and the list may be covered.
    if (screen.width() >= 1066 || picker->width() < screen.width() / 2) {
        // Off by a title bar at a fractional scale, the pad may touch the search frame's edge.
        QList<QWidget*> parts = exact ? keep : QList<QWidget*>{m_main->resultFrame};
        parts << m_main->searchBox;
        for (const QWidget* part : parts) {
            const QRect onScreen(part->mapToGlobal(QPoint(0, 0)), part->size());
            QVERIFY2(!outerFrame(picker).intersects(onScreen), qPrintable(where()));
        }
    }
    if (!exact)
        return;
    // Moved away, hidden and shown again: back in the same place.
    const QPoint placed = outerFrame(picker).topLeft();
    picker->move(screen.topLeft() + QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(outerFrame(picker).topLeft() != placed, kPatience);
    picker->close();
    QTest::mouseClick(opener, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT((outerFrame(picker).topLeft() - placed).manhattanLength() <= 2,
                              qPrintable(where()), kPatience);
}

void TestPlacement::componentPickerBesideMainWindow() {
    start();
    toolWindowPlacedBesideMainWindow([this] { return m_componentPicker.get(); },
                                     m_main->componentPickerButton, {m_main->resultFrame});
}

void TestPlacement::radicalPickerBesideMainWindow() {
    start();
    toolWindowPlacedBesideMainWindow([this] { return m_radicalPicker.get(); }, m_main->radicalPickerButton,
                                     {m_main->resultFrame});
}

void TestPlacement::handwritingPadBesideMainWindow() {
    // With its model in place, as the program ships; without it the pad shows a longer message.
    QVERIFY(QDir(m_env->folder().path()).mkpath(QStringLiteral("handwriting")));
    QVERIFY(QFile::link(QStringLiteral(QW_HANDWRITING_MODEL),
                        m_env->folder().file(QStringLiteral("handwriting/medians.model"))));
    start();
    toolWindowPlacedBesideMainWindow([this] { return m_main->findChild<HandwritingWindow*>(); },
                                     m_main->handwritingButton, {m_main->searchFrame, m_main->resultFrame},
                                     false);
}

// Sized and centred by its frame as the window manager draws it, bottom handle and all.
void TestPlacement::variantWindowWithinScreen() {
    start();
    QTest::mouseClick(m_main->variantButton, Qt::LeftButton);
    waitUntilPlaced(m_variant.get());
    const QRect screen = m_main->screen()->availableGeometry();
    auto where = [&] { return describe(outerFrame(m_variant.get()), screen); };
    QTRY_VERIFY2_WITH_TIMEOUT(screen.contains(outerFrame(m_variant.get())), qPrintable(where()), kPatience);
    record(m_variant.get());
    const QPoint offCentre = outerFrame(m_variant.get()).center() - screen.center();
    QVERIFY2(offCentre.manhattanLength() <= 3, qPrintable(where()));
}

int main(int argc, char** argv) {
    // Our own option first; QTest reads the rest.
    bool windowManager = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "--window-manager") == 0)
            windowManager = true;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    args.push_back(nullptr);

    DisplayServer server;
    if (!server.start() || (windowManager && !server.startWindowManager())) {
        fprintf(stderr, "FAIL: %s\n", qPrintable(server.error()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(count, args.data());
    TestPlacement test(windowManager);
    return QTest::qExec(&test, count, args.data());
}

#include "tst_placement.moc"
