// From a row change in the result list to the page file written, and one glyph drawing.
#include "../BenchDictionary.h"
#include "ErrorBox.h"
#include "GlyphPainter.h"
#include "MainWindow.h"
#include "SearchStatements.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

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
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setErrorBoxSink([](const QString& message) { fprintf(stderr, "error: %s\n", qPrintable(message)); });
    QDir::setCurrent(benchDistFolder());
    MainWindow form(benchSettings(), benchDistFolder());
    g_form = &form;
    form.loadResultList(SearchStatements::fullList());
    benchmark::RegisterBenchmark("entry/row-change-to-page-file", BM_RowChangeToPageFile)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("entry/glyph-drawing", BM_GlyphDrawing)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
