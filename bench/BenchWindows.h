#pragma once

#include "BenchDictionary.h"
#include "BrowserPane.h"
#include "ErrorBox.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <functional>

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

// Waits for a pane to finish the load that an action causes, in an event loop that ends on the
// signal: a polling wait (QTest::qWaitFor) sleeps between rounds of events, and the web engine's
// work on this thread takes many rounds, so each page would seem to take seconds.
class PageWait {
public:
    explicit PageWait(BrowserPane* pane) {
        m_timeout.setSingleShot(true);
        QObject::connect(&m_timeout, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        QObject::connect(pane, &BrowserPane::DownloadComplete, &m_loop, [this] {
            m_came = true;
            m_loop.quit();
        });
    }

    // Runs `start`, then waits up to `ms` for the load to finish; false when it did not.
    bool after(const std::function<void()>& start, int ms = 10000) {
        m_came = false;
        start();
        if (!m_came) {
            m_timeout.start(ms);
            m_loop.exec();
            m_timeout.stop();
        }
        return m_came;
    }

private:
    QEventLoop m_loop;
    QTimer m_timeout;
    bool m_came = false;
};

// Waits, in an event loop that ends on the signal, until the main window has opened its
// dictionary in the background and filled its list; false when it did not within `ms`.
inline bool waitForDictionary(MainWindow& window, int ms = 30000) {
    if (window.isDictionaryOpened())
        return true;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QObject::connect(&window, &MainWindow::dictionaryOpened, &loop, &QEventLoop::quit);
    loop.exec();
    return window.isDictionaryOpened();
}
