// The entry point: start the application, apply the style, create the four windows in order,
// run until the main window closes.
#include "AppSettings.h"
#include "AppStyle.h"
#include "Fbj.h"
#include "Fbs.h"
#include "Form11.h"
#include "Form12.h"

#include <QApplication>

int main(int argc, char** argv) {
    // QtWebEngine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Every window's title shows this name; there is no separate taskbar owner on this platform.
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    QApplication::setApplicationDisplayName(QStringLiteral("青梧字匣"));
    Form11::initResources();
    applyAppStyle(QStringLiteral("Amethyst Kamri"));

    const AppSettings settings = AppSettings::load(AppSettings::iniPathBesideExecutable());
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    Form11 form11(settings, programFolder);
    Fbj fbj(&form11, &form11);
    Fbs fbs(&form11, &form11);
    Form12 form12(&form11, settings);
    form11.setPickers(&fbj, &fbs);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    form11.show();
    return app.exec();
}
