// The first showing of each picker, which makes its buttons and picks a face for every caption:
// once cold (the first in the process, so the faces are loaded then) and then warm, for a new
// picker each time.
#include "../BenchWindows.h"
#include "ComponentPicker.h"
#include "MainWindow.h"
#include "RadicalPicker.h"

#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
MainWindow* g_form = nullptr;

template <typename Picker> void BM_FirstShowing(benchmark::State& state) {
    int buttons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto picker = std::make_unique<Picker>(g_form, g_form);
        state.ResumeTiming();
        picker->show();
        state.PauseTiming();
        buttons = picker->template findChildren<QPushButton*>().size();
        picker.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["buttons"] = buttons;
}
} // namespace

int main(int argc, char** argv) {
    BenchApplication app(argc, argv);
    MainWindow form(benchSettings(), benchDistFolder());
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
