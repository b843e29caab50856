// The first showing of each picker, which makes its buttons and picks a face for every caption:
// once cold (the first in the process, so the faces are loaded then) and then warm, for a new
// picker each time.
#include "../BenchDictionary.h"
#include "ComponentPicker.h"
#include "ErrorBox.h"
#include "MainWindow.h"
#include "RadicalPicker.h"

#include <QApplication>
#include <QDir>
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
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    loadBenchFontRules();
    MainWindow::initResources();
    setErrorBoxSink([](const QString& message) { fprintf(stderr, "error: %s\n", qPrintable(message)); });
    QDir::setCurrent(benchDistFolder());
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
