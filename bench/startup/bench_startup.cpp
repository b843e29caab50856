// From the start of the main window's creation to the window shown with the full list, and the
// memory of the process afterwards.
#include "../BenchDictionary.h"
#include "ErrorBox.h"
#include "MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void BM_StartToWindowShown(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        MainWindow form(benchSettings(), benchDistFolder());
        form.show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(&form));
        rows = form.resultQuery.recordCount();
        state.PauseTiming();
        state.counters["rss_MB"] = residentMegabytes();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MainWindow::initResources();
    setErrorBoxSink([](const QString& message) { fprintf(stderr, "error: %s\n", qPrintable(message)); });
    QDir::setCurrent(benchDistFolder());
    benchmark::RegisterBenchmark("startup/window-shown-with-full-list", BM_StartToWindowShown)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
