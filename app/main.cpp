// The entry point: start the application, apply the style, create the four windows in order,
// run until the main window closes.
#include "AppSettings.h"
#include "AppStyle.h"
#include "ComponentPicker.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "ToolkitTranslations.h"
#include "VariantWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
    // QtWebEngine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    // The application's title names the message boxes. It is not the toolkit's display name,
    // which the toolkit would append to every window's caption.
    setApplicationTitle(QStringLiteral("青梧字匣"));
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
    mainWindow.setVariantWindow(&variantWindow);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    mainWindow.show();
    return app.exec();
}
