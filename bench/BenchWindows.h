#pragma once

#include "BenchDictionary.h"
#include "ErrorBox.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

// The application of a benchmark that makes the program's windows, set up as the program sets
// itself up: offscreen unless a platform is named, the web engine sharing its GL context, the
// face rules and resources loaded. Errors are printed instead of shown, and the built
// dictionary's folder is the current folder, as the program folder is for the program.
class BenchApplication {
public:
    BenchApplication(int& argc, char** argv) : m_app((preparePlatform(), argc), argv) {
        loadBenchFontRules();
        MainWindow::initResources();
        setErrorBoxSink([](const QString& message) { fprintf(stderr, "error: %s\n", qPrintable(message)); });
        QDir::setCurrent(benchDistFolder());
    }

private:
    // What must be settled before the application exists.
    static void preparePlatform() {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }

    QApplication m_app;
};
