// Start-up, warm: from the creation of the four windows (as the program makes them) to the main
// window shown with its home page loaded, against a bare QWebEngineView window loading the same
// page (the floor). Both run in turn in one process, so the web engine's own start is behind both.
#include "../BenchWindows.h"
#include "../PairReporter.h"
#include "ComponentPicker.h"
#include "BrowserPane.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "VariantWindow.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <QWebEngineView>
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

// The window is normally exposed long before its page has loaded. QTest::qWaitForWindowExposed is
// asked only when it is not: it sleeps 10 ms between rounds of events, which would hold back the
// web engine's work on this thread while it waits.
void waitUntilExposed(QWidget* window) {
    if (!window->windowHandle() || !window->windowHandle()->isExposed())
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(window));
}

QString homePage() {
    return benchDistFolder() + QStringLiteral("html/readme.html");
}

void BM_Program(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        MainWindow form(benchSettings(), benchDistFolder());
        ComponentPicker componentPicker(&form, &form);
        RadicalPicker radicalPicker(&form, &form);
        VariantWindow variantWindow(&form, benchSettings());
        form.setPickers(&componentPicker, &radicalPicker);
        QSignalSpy loaded(form.browserPane, &BrowserPane::DownloadComplete);
        form.show();
        if (loaded.isEmpty() && !loaded.wait(10000))
            state.SkipWithError("the home page did not load");
        waitUntilExposed(&form);
        rows = form.resultQuery.recordCount();
        state.PauseTiming();
        state.counters["rss_MB"] = residentMegabytes();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void BM_BareWindow(benchmark::State& state) {
    for (auto _ : state) {
        QWebEngineView view;
        view.resize(1030, 591);
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.load(QUrl::fromLocalFile(homePage()));
        view.show();
        if (loaded.isEmpty() && !loaded.wait(10000))
            state.SkipWithError("the home page did not load");
        waitUntilExposed(&view);
    }
}
} // namespace

int main(int argc, char** argv) {
    BenchApplication app(argc, argv);
    // One warm-up of each, then the two in turn.
    for (int round = 0; round < 5; ++round) {
        const std::string suffix = "/round" + std::to_string(round);
        benchmark::RegisterBenchmark(("floor/start" + suffix).c_str(), BM_BareWindow)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(round == 0 ? 1 : 3);
        benchmark::RegisterBenchmark(("ours/start" + suffix).c_str(), BM_Program)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(round == 0 ? 1 : 3);
    }
    benchmark::Initialize(&argc, argv);
    PairReporter reporter("ours", "floor", 1.25);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
