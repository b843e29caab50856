// The first showing of each picker, to its first painting, which picks a face for every caption
// in sight (the buttons that the grid replaced were made at the showing and painted later): once cold (the
// first in the process, so the faces are loaded then) and then warm, for a new picker each time. Then the
// component picker's update as parts are picked: each pick runs the component search and loads the list.
#include "../BenchWindows.h"
#include "ComponentPicker.h"
#include "MainWindow.h"
#include "PickerGridView.h"
#include "RadicalPicker.h"

#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
MainWindow* g_form = nullptr;

template <typename Picker> void BM_FirstShowing(benchmark::State& state) {
    int items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto picker = std::make_unique<Picker>(g_form, g_form);
        state.ResumeTiming();
        picker->show();
        // Painted now, whether or not the platform has exposed the window yet, so that the
        // painting is timed.
        benchmark::DoNotOptimize(picker->grab());
        state.PauseTiming();
        items = picker->grid()->itemCount();
        picker.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["items"] = items;
}

// Picking the parts of `parts` one after the other; the time is that of the last pick.
void BM_Pick(benchmark::State& state, const QStringList& parts) {
    ComponentPicker picker(g_form, g_form);
    PickerGridView* grid = picker.grid();
    QList<int> items;
    for (const QString& part : parts)
        for (int i = 0; i < grid->itemCount(); ++i)
            if (grid->itemCaption(i) == part)
                items << i;
    if (items.size() != parts.size()) {
        state.SkipWithError("a part is not in the picker");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        picker.clearButton()->click();
        for (int i = 0; i + 1 < items.size(); ++i)
            emit grid->picked(items.at(i));
        state.ResumeTiming();
        emit grid->picked(items.last());
        state.PauseTiming();
        rows = g_form->resultQuery.recordCount();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
} // namespace

int main(int argc, char** argv) {
    BenchApplication app(argc, argv);
    MainWindow form(benchSettings(), benchDistFolder());
    waitForDictionary(form);
    g_form = &form;
    benchmark::RegisterBenchmark("picker/component/cold", BM_FirstShowing<ComponentPicker>)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("picker/radical/cold", BM_FirstShowing<RadicalPicker>)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("picker/component/warm", BM_FirstShowing<ComponentPicker>)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("picker/radical/warm", BM_FirstShowing<RadicalPicker>)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    for (const char* parts : {"口", "一", "木 口", "木 口 一"}) {
        const QStringList list = QString::fromUtf8(parts).split(QLatin1Char(' '));
        benchmark::RegisterBenchmark((std::string("picker/component/pick/") + parts).c_str(),
                                     [list](benchmark::State& state) { BM_Pick(state, list); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
