#include "ComponentPicker.h"
#include "DisplayServer.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "WindowTestEnvironment.h"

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
    void componentPickerBesideMainWindowAtFirstShowing();
    void radicalPickerCentredOnMainWindow();

private:
    void start();
    void waitUntilPlaced(QWidget* window);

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

void TestPlacement::componentPickerBesideMainWindowAtFirstShowing() {
    start();
    QTest::mouseClick(m_main->componentPickerButton, Qt::LeftButton);
    waitUntilPlaced(m_componentPicker.get());
    const QPoint wanted = outerFrame(m_main.get()).topLeft() + QPoint(0, 90);
    QTRY_COMPARE_WITH_TIMEOUT(outerFrame(m_componentPicker.get()).topLeft(), wanted, kPatience);
    // Moved away, hidden and shown again: back in the same place.
    m_componentPicker->move(outerFrame(m_main.get()).topLeft() + QPoint(200, 20));
    QTRY_VERIFY_WITH_TIMEOUT(outerFrame(m_componentPicker.get()).topLeft() != wanted, kPatience);
    m_componentPicker->close();
    QTest::mouseClick(m_main->componentPickerButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(outerFrame(m_componentPicker.get()).topLeft(), wanted, kPatience);
}

void TestPlacement::radicalPickerCentredOnMainWindow() {
    start();
    QTest::mouseClick(m_main->radicalPickerButton, Qt::LeftButton);
    waitUntilPlaced(m_radicalPicker.get());
    auto offCentre = [&] {
        return (outerFrame(m_radicalPicker.get()).center() - outerFrame(m_main.get()).center())
            .manhattanLength();
    };
    QTRY_VERIFY_WITH_TIMEOUT(offCentre() <= 2, kPatience);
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
