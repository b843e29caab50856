#include "ComponentPicker.h"
#include "DisplayServer.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "ToolWindowPlacement.h"
#include "WindowTestEnvironment.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {
// A loaded machine can keep the window manager waiting for a long while.
constexpr int kPatience = 60000;

// The frame as the window system reports it; a widget's own record of it can lag behind.
QRect outerFrame(const QWidget* window) {
    return window->windowHandle()->frameGeometry();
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

private:
    void start();
    void waitUntilPlaced(QWidget* window);
    void pickerPlacedBesideMainWindow(QWidget* picker, QAbstractButton* opener);

    bool m_windowManager;
    std::unique_ptr<WindowTestEnvironment> m_env;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<ComponentPicker> m_componentPicker;
    std::unique_ptr<RadicalPicker> m_radicalPicker;
};

void TestPlacement::init() {
    m_env = std::make_unique<WindowTestEnvironment>();
    QVERIFY(m_env->folder().isValid());
}

void TestPlacement::cleanup() {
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
    m_main->setPickers(m_componentPicker.get(), m_radicalPicker.get());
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

void TestPlacement::pickerPlacedBesideMainWindow(QWidget* picker, QAbstractButton* opener) {
    QTest::mouseClick(opener, Qt::LeftButton);
    waitUntilPlaced(picker);
    const QRect screen = m_main->screen()->availableGeometry();
    const QRect list(m_main->resultFrame->mapToGlobal(QPoint(0, 0)), m_main->resultFrame->size());
    auto wanted = [&] {
        return ToolWindowPlacement::place(
            {screen, outerFrame(m_main.get()), list, outerFrame(picker).size()});
    };
    auto where = [&] {
        const QRect f = outerFrame(picker);
        const QRect w = wanted();
        return QStringLiteral("frame %1,%2 %3x%4, wanted at %5,%6, on %7x%8")
            .arg(f.x())
            .arg(f.y())
            .arg(f.width())
            .arg(f.height())
            .arg(w.x())
            .arg(w.y())
            .arg(screen.width())
            .arg(screen.height());
    };
    // At a fractional scale the window system rounds to whole device pixels: a pixel either way.
    auto offPlace = [&] { return (outerFrame(picker).topLeft() - wanted().topLeft()).manhattanLength(); };
    QTRY_VERIFY2_WITH_TIMEOUT(offPlace() <= 2, qPrintable(where()), kPatience);
    // Frame and all on the screen, at whatever scale the toolkit runs.
    QVERIFY2(screen.contains(outerFrame(picker)), qPrintable(where()));
    // Where the screen has room for both, the result list stays in sight; down to 1600x1000 at
    // 1.5 a smaller picker leaves it and the search box in sight.
    const QRect searchBox(m_main->searchBox->mapToGlobal(QPoint(0, 0)), m_main->searchBox->size());
    if (screen.width() >= 1066) {
        QVERIFY2(!outerFrame(picker).intersects(list), qPrintable(where()));
        QVERIFY2(!outerFrame(picker).intersects(searchBox), qPrintable(where()));
    }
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
    pickerPlacedBesideMainWindow(m_componentPicker.get(), m_main->componentPickerButton);
}

void TestPlacement::radicalPickerBesideMainWindow() {
    start();
    pickerPlacedBesideMainWindow(m_radicalPicker.get(), m_main->radicalPickerButton);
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
