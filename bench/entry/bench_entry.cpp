// From a row change in the result list to the page file written, one glyph drawing, and the Down
// key in the result list to the entry pane settled, against a bare pane loading the same files.
#include "../BenchDictionary.h"
#include "BrowserPane.h"
#include "ErrorBox.h"
#include "GlyphPainter.h"
#include "MainWindow.h"
#include "SearchStatements.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
MainWindow* g_form = nullptr;

void BM_RowChangeToPageFile(benchmark::State& state) {
    Query& resultQuery = g_form->resultQuery;
    int row = 0;
    for (auto _ : state) {
        // Every step shows another character; the rows walk through the common characters.
        row = (row + 1) % 2000;
        resultQuery.moveTo(row);
    }
    state.counters["pageno"] = g_form->entry().pageNumber;
}

void BM_GlyphDrawing(benchmark::State& state) {
    const QString zi = QStringLiteral("龍");
    for (auto _ : state)
        benchmark::DoNotOptimize(GlyphPainter::draw(zi, QStringLiteral("楷体")));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds from start() until the signal has come, or -1 after a minute.
template <typename Start> double timeUntil(QSignalSpy& spy, Start start) {
    spy.clear();
    QElapsedTimer timer;
    timer.start();
    start();
    if (!QTest::qWaitFor([&] { return spy.count() > 0; }, 60000))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// Each iteration is one round: the Down key in the shown main window, until its pane has loaded
// the new entry; then a bare QWebEngineView of the same size loading that same page file, with
// the engine's defaults. Rounds interleave, so both sides meet the same machine load. Glyphs are
// drawn by a first pass over the rows, so that neither side pays for drawing.
void BM_DownKeyToPaneSettled(benchmark::State& state) {
    MainWindow& form = *g_form;
    QTableView* grid = form.resultGrid;
    BrowserPane* pane = form.browserPane;
    QWebEngineView bare;
    bare.resize(pane->size());
    bare.show();
    QSignalSpy oursDone(pane, &BrowserPane::DownloadComplete);
    QSignalSpy bareDone(&bare, &QWebEngineView::loadFinished);
    const int rounds = int(state.max_iterations);
    form.resultQuery.moveTo(0);
    for (int i = 0; i < rounds + 1; ++i)
        form.resultQuery.moveTo(i);
    form.resultQuery.moveTo(0);
    QTest::qWaitFor([&] { return oursDone.count() > 0; }, 60000);
    grid->setFocus();

    std::vector<double> ours;
    std::vector<double> floor;
    for (auto _ : state) {
        ours.push_back(timeUntil(oursDone, [&] { QTest::keyClick(grid, Qt::Key_Down); }));
        const QUrl page = pane->currentUrl();
        floor.push_back(timeUntil(bareDone, [&] { bare.setUrl(page); }));
    }
    const double oursMedian = median(ours);
    const double floorMedian = median(floor);
    state.counters["ours_ms"] = oursMedian;
    state.counters["ours_min_ms"] = *std::min_element(ours.begin(), ours.end());
    state.counters["ours_max_ms"] = *std::max_element(ours.begin(), ours.end());
    state.counters["bare_ms"] = floorMedian;
    state.counters["bare_min_ms"] = *std::min_element(floor.begin(), floor.end());
    state.counters["bare_max_ms"] = *std::max_element(floor.begin(), floor.end());
    state.counters["ratio"] = floorMedian > 0 ? oursMedian / floorMedian : 0;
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
    MainWindow form(benchSettings(), benchDistFolder());
    g_form = &form;
    form.loadResultList(SearchStatements::fullList());
    form.show();
    QTest::qWaitForWindowExposed(&form);
    benchmark::RegisterBenchmark("entry/row-change-to-page-file", BM_RowChangeToPageFile)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("entry/glyph-drawing", BM_GlyphDrawing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("entry/down-key-to-pane-settled-vs-bare-pane", BM_DownKeyToPaneSettled)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
