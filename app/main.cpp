// The entry point: start the application, apply the style, create the four windows in order,
// run until the main window closes.
#include "AppSettings.h"
#include "AppStyle.h"
#include "ComponentPicker.h"
#include "DictionaryBuildCheck.h"
#include "ErrorBox.h"
#include "FontRules.h"
#include "FreeSpace.h"
#include "MainWindow.h"
#include "NotebookCommandLine.h"
#include "NotebookStore.h"
#include "ProgramFolders.h"
#include "RadicalPicker.h"
#include "SingleInstance.h"
#include "ToolkitTranslations.h"
#include "VariantWindow.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <future>

int main(int argc, char** argv) {
    // Mesa's software renderer compiles the few shaders the windows use in no time, yet by
    // default keeps them in a cache in the user's cache folder, written through a mapped file: on
    // a nearly full disk growing that file ends the program with SIGBUS before it can say
    // anything. Read when Mesa starts, so set before the application; a user's choice stands.
    if (!qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DISABLE"))
        qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    // "--export-notebook FILE" writes the 生字本 and ends, without a window or a display.
    if (const std::optional<int> status = NotebookCommandLine::run(argc, argv))
        return *status;
    // QtWebEngine shares its GL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The face rules travel with the program; they must be in place before any font resolves.
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    if (!FontRules::load(FontRules::pathIn(programFolder)))
        qWarning("Font rules not loaded from %s: the system's substitutes stand in for the faces",
                 qPrintable(FontRules::pathIn(programFolder)));
    QApplication::setApplicationName(QStringLiteral("qingwu"));
    // The application's title names the message boxes. It is not the toolkit's display name,
    // which the toolkit would append to every window's caption.
    setApplicationTitle(QStringLiteral("青梧字匣"));
    installToolkitTranslations(app);
    MainWindow::initResources();
    applyAppStyle(QStringLiteral("Amethyst Kamri"));

    // "qingwu 江" looks the text up as if typed in mode 汉字: here, or in the running instance.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto typedArgument = std::find_if(arguments.cbegin(), arguments.cend(),
                                            [](const QString& a) { return !a.startsWith(QLatin1Char('-')); });
    const QString typed = typedArgument == arguments.cend() ? QString() : *typedArgument;

    // Two instances in one folder would write the same page files and the same scratch table.
    SingleInstance instance(programFolder);
    if (!instance.claim(typed))
        return 0;

    // An installed copy cannot write beside itself: it keeps its pages and pictures per user.
    const ProgramFolders folders = ProgramFolders::locate(programFolder);
    const QString unwritable = folders.makeWritable();
    if (!unwritable.isEmpty()) {
        showMessageBox(nullptr, unwritable);
        return 1;
    }

    // Said before the windows are made: a disk too full to write on fails later, and not always
    // with a message.
    const QString lowSpace = FreeSpace::shortage(
        {QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), folders.writableFolder()});
    if (!lowSpace.isEmpty())
        showMessageBox(nullptr, lowSpace);

    QStringList settingsProblems;
    const AppSettings settings = AppSettings::load(folders.settingsFiles(), &settingsProblems);
    if (!settingsProblems.isEmpty())
        showMessageBox(nullptr, settingsProblems.join(QLatin1Char('\n')));
    // A dictionary of mixed or damaged pieces is named once, with what to run, not shown empty.
    // Deriving the key to read the main file's build takes tens of milliseconds: the check runs
    // while the windows are made, and is waited for before any of them is shown.
    std::future<QString> damaged =
        std::async(std::launch::async, [programFolder = folders.programFolder(), key = settings.databaseKey,
                                        readOnly = folders.isPerUser()] {
            return DictionaryBuildCheck::problem(programFolder, key, readOnly);
        });
    // The history and the 生字本: a notebook that cannot be used is named once, and the
    // dictionary works on without it. It outlives the windows that show it.
    NotebookStore notebook(NotebookStore::defaultFileName());
    if (!notebook.open())
        showMessageBox(nullptr, notebook.error());
    // Each window reads the dictionary once it has opened; a dictionary that cannot be opened is
    // named once. The pickers, made after the main window, hear of the opening before this does.
    setRepeatedErrorsShownOnce(true);
    MainWindow mainWindow(settings, folders);
    ComponentPicker componentPicker(&mainWindow, &mainWindow);
    RadicalPicker radicalPicker(&mainWindow, &mainWindow);
    VariantWindow variantWindow(&mainWindow, settings);
    QObject::connect(&mainWindow, &MainWindow::dictionaryOpened, &app, [] { setRepeatedErrorsShownOnce(false); });
    if (const QString problem = damaged.get(); !problem.isEmpty()) {
        // The main window's own opening is let go unheard: its errors would only repeat this.
        mainWindow.mainDictionary.close();
        showMessageBox(nullptr, problem);
        return 1;
    }
    mainWindow.setPickers(&componentPicker, &radicalPicker);
    mainWindow.setVariantWindow(&variantWindow);
    mainWindow.setNotebook(&notebook);
    instance.setWindow(&mainWindow);
    QObject::connect(&instance, &SingleInstance::lookUpRequested, &mainWindow, &MainWindow::lookUpTyped);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    mainWindow.show();
    // In the background, so that the entry pages' links to the add-on work from the start.
    variantWindow.startAddOn();
    // Once the window (and its home page) is up.
    if (!typed.isEmpty())
        QTimer::singleShot(0, &mainWindow, [&mainWindow, typed] { mainWindow.lookUpTyped(typed); });
    return app.exec();
}
