// From a row change in the result list to the page file written, and to the page shown in the
// browser pane, for entries with and without the stroke-order animation; one glyph drawing; and
// the Down key in the result list to the entry pane settled, against a bare pane loading the same
// files.
#include "../BenchWindows.h"
#include "../PairReporter.h"
#include "BrowserPane.h"
#include "Connection.h"
#include "GlyphPainter.h"
#include "MainWindow.h"
#include "Query.h"
#include "SearchStatements.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {
MainWindow* g_form = nullptr;
// Rows of the full list whose entry bodies carry the stroke-order animation, and rows whose
// bodies do not; both among the first ids, the common characters.
std::vector<int> g_animatedRows;
std::vector<int> g_plainRows;

void findRows() {
    Connection bodies(benchDistFolder() + QStringLiteral("hanzidb.dbx"));
    for (const bool animated : {true, false}) {
        Query q(&bodies);
        q.setSql(
            QStringLiteral("select id from hanzi where id <= 27484 and (instr(body, 'id=\"hw\"') > 0) = ? "
                           "order by id limit 200"));
        q.addBindValue(animated ? 1 : 0);
        q.open();
        for (int r = 0; r < q.recordCount(); ++r) {
            // The full list holds every id from 1 in order.
            const int row = q.valueText(r, 0).toInt() - 1;
            (animated ? g_animatedRows : g_plainRows).push_back(row);
        }
    }
}

void BM_RowChangeToPageShown(benchmark::State& state) {
    const std::vector<int>& rows = state.range(0) ? g_animatedRows : g_plainRows;
    if (rows.empty()) {
        state.SkipWithError("no such rows in this dictionary");
        return;
    }
    PageWait wait(g_form->browserPane);
    size_t next = 0;
    int missed = 0;
    for (auto _ : state) {
        if (!wait.after([&] { g_form->resultQuery.moveTo(rows[next]); }))
            ++missed;
        next = (next + 1) % rows.size();
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["timeouts"] = missed;
}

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

// Milliseconds from start() until the signal has come, or -1 after a minute. It waits in an event
// loop of its own that quits on the signal: QTest::qWaitFor sleeps 10 ms between rounds of
// events, and the web engine's work on this thread takes many rounds, which made every page load
// seem to take seconds.
template <typename Sender, typename Signal, typename Start>
double timeUntil(Sender* sender, Signal signal, Start start) {
    QEventLoop loop;
    bool came = false;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    const QMetaObject::Connection done = QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    start();
    if (!came) {
        timeout.start(60000);
        loop.exec();
    }
    QObject::disconnect(done);
    return came ? timer.nsecsElapsed() / 1e6 : -1;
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
    const int rounds = int(state.max_iterations);
    form.resultQuery.moveTo(0);
    for (int i = 0; i < rounds + 1; ++i)
        form.resultQuery.moveTo(i);
    form.resultQuery.moveTo(0);
    QTest::qWaitFor([&] { return oursDone.count() > 0; }, 60000);
    // Loads still under way from the warm-up would end the first timed round early.
    QTest::qWait(500);
    grid->setFocus();

    std::vector<double> ours;
    std::vector<double> floor;
    for (auto _ : state) {
        ours.push_back(
            timeUntil(pane, &BrowserPane::DownloadComplete, [&] { QTest::keyClick(grid, Qt::Key_Down); }));
        const QUrl page = pane->currentUrl();
        floor.push_back(timeUntil(&bare, &QWebEngineView::loadFinished, [&] { bare.setUrl(page); }));
    }
    const double oursMedian = PairedRounds::median(ours);
    const double floorMedian = PairedRounds::median(floor);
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
    BenchApplication app(argc, argv);
    MainWindow form(benchSettings(), benchDistFolder());
    waitForDictionary(form);
    g_form = &form;
    form.loadResultList(SearchStatements::fullList());
    form.show();
    QTest::qWaitForWindowExposed(&form);
    findRows();
    benchmark::RegisterBenchmark("entry/row-change-to-page-file", BM_RowChangeToPageFile)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("entry/row-change-to-page-shown/animation", BM_RowChangeToPageShown)
        ->ArgName("with")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(100);
    benchmark::RegisterBenchmark("entry/glyph-drawing", BM_GlyphDrawing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("entry/down-key-to-pane-settled-vs-bare-pane", BM_DownKeyToPaneSettled)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
