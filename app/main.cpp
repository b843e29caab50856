// The entry point: start the application, apply the style, create the four windows in order,
// run until the main window closes.
#include "AppSettings.h"
#include "AppStyle.h"
#include "ComponentPicker.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "ToolkitTranslations.h"
#include "VariantWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    // QtWebEngine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Every window's title shows this name; there is no separate taskbar owner on this platform.
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    QApplication::setApplicationDisplayName(QStringLiteral("青梧字匣"));
    installToolkitTranslations(app);
    MainWindow::initResources();
    applyAppStyle(QStringLiteral("Amethyst Kamri"));

    const AppSettings settings = AppSettings::load(AppSettings::iniPathBesideExecutable());
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    MainWindow mainWindow(settings, programFolder);
    ComponentPicker componentPicker(&mainWindow, &mainWindow);
    RadicalPicker radicalPicker(&mainWindow, &mainWindow);
    VariantWindow variantWindow(&mainWindow, settings);
    mainWindow.setPickers(&componentPicker, &radicalPicker);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    mainWindow.show();
    return app.exec();
}
