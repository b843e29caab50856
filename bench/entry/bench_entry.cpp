// From a row change in the result list to the page file written, and to the page shown in the
// browser pane, for entries with and without the stroke-order animation; and one glyph drawing.
#include "../BenchDictionary.h"
#include "BrowserPane.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "GlyphPainter.h"
#include "MainWindow.h"
#include "Query.h"
#include "SearchStatements.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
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

// Waits until the pane has finished loading the page that the row change navigated to.
bool waitForPage(QEventLoop& loop, QTimer& timeout) {
    timeout.start(10000);
    loop.exec();
    const bool shown = timeout.isActive();
    timeout.stop();
    return shown;
}

void BM_RowChangeToPageShown(benchmark::State& state) {
    const std::vector<int>& rows = state.range(0) ? g_animatedRows : g_plainRows;
    if (rows.empty()) {
        state.SkipWithError("no such rows in this dictionary");
        return;
    }
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(g_form->browserPane, &BrowserPane::DownloadComplete, &loop, &QEventLoop::quit);
    size_t next = 0;
    int missed = 0;
    for (auto _ : state) {
        g_form->resultQuery.moveTo(rows[next]);
        next = (next + 1) % rows.size();
        if (!waitForPage(loop, timeout))
            ++missed;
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
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setErrorBoxSink([](const QString& message) { fprintf(stderr, "error: %s\n", qPrintable(message)); });
    QDir::setCurrent(benchDistFolder());
    MainWindow form(benchSettings(), benchDistFolder());
    g_form = &form;
    form.loadResultList(SearchStatements::fullList());
    form.show();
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
