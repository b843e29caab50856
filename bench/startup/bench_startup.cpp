// Start-up, warm: from the creation of the four windows (as the program makes them) to the main
// window shown with its home page loaded and its list filled, against a bare QWebEngineView
// window loading the same page (the floor); taking either down is not part of it. Both take
// turns in one process, so the web engine's own start is behind both; their medians are compared.
// Then the resident memory at rest of each, side by side: each made alone in a fresh process of
// this program (a process keeps what it once used), the two in turn, twice.
#include "../BenchWindows.h"
#include "../PairReporter.h"
#include "BrowserPane.h"
#include "CipherKey.h"
#include "ComponentPicker.h"
#include "MainWindow.h"
#include "RadicalPicker.h"
#include "VariantWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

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

// The four windows, made as the program makes them.
struct OurWindows {
    MainWindow form{benchSettings(), benchDistFolder()};
    ComponentPicker componentPicker{&form, &form};
    RadicalPicker radicalPicker{&form, &form};
    VariantWindow variantWindow{&form, benchSettings()};
    OurWindows() { form.setPickers(&componentPicker, &radicalPicker); }
};

// One start of ours, until the main window is shown with its home page loaded and its list
// filled. The windows are left in `windows`, so that taking them down is not timed: a start
// ends when the window is up. The number of rows read, or -1 on failure.
int startProgram(std::unique_ptr<OurWindows>& windows) {
    windows = std::make_unique<OurWindows>();
    MainWindow& form = windows->form;
    QSignalSpy loaded(form.browserPane, &BrowserPane::DownloadComplete);
    form.show();
    if (loaded.isEmpty() && !loaded.wait(10000))
        return -1;
    waitUntilExposed(&form);
    // Up means usable: the list, which comes in the background, is in as well.
    if (!waitForDictionary(form))
        return -1;
    return form.resultQuery.recordCount();
}

// One start of the floor: a bare view of the same size loading the same page, left in `view`
// as ours are left.
bool startBareWindow(std::unique_ptr<QWebEngineView>& view) {
    view = std::make_unique<QWebEngineView>();
    view->resize(1030, 591);
    QSignalSpy loaded(view.get(), &QWebEngineView::loadFinished);
    view->load(QUrl::fromLocalFile(homePage()));
    view->show();
    if (loaded.isEmpty() && !loaded.wait(10000))
        return false;
    waitUntilExposed(view.get());
    return true;
}

// Rounds of a bare start and ours in turn, after one of each untimed: the web engine's own start
// is behind both. Each side's windows from the round before are taken down before it starts
// again, outside the time.
void BM_Pair(benchmark::State& state) {
    std::unique_ptr<OurWindows> ours;
    std::unique_ptr<QWebEngineView> bare;
    int rows = 0;
    bool failed = !startBareWindow(bare) || startProgram(ours) < 0;
    PairedRounds rounds;
    for (auto _ : state) {
        bare.reset();
        rounds.floor([&] { failed = !startBareWindow(bare) || failed; });
        ours.reset();
        // A program derives its dictionary's key at every start.
        CipherKey::forgetDerivedKeys();
        rounds.ours([&] {
            rows = startProgram(ours);
            failed = rows < 0 || failed;
        });
    }
    if (failed)
        state.SkipWithError("a home page did not load or the dictionary did not open");
    rounds.report(state);
    state.counters["rows"] = rows;
    state.counters["rss_MB"] = residentMegabytes();
}

// Makes one window, ours or the bare one, waits for its home page and then a while at rest, and
// prints the resident memory.
int residentAtRest(bool ours) {
    std::unique_ptr<OurWindows> windows;
    std::unique_ptr<QWebEngineView> view;
    std::unique_ptr<QSignalSpy> loaded;
    if (ours) {
        windows = std::make_unique<OurWindows>();
        loaded = std::make_unique<QSignalSpy>(windows->form.browserPane, &BrowserPane::DownloadComplete);
        windows->form.show();
        if (!waitForDictionary(windows->form))
            return 1;
    } else {
        view = std::make_unique<QWebEngineView>();
        view->resize(1030, 591);
        loaded = std::make_unique<QSignalSpy>(view.get(), &QWebEngineView::loadFinished);
        view->load(QUrl::fromLocalFile(homePage()));
        view->show();
    }
    if (loaded->isEmpty() && !loaded->wait(10000))
        return 1;
    QEventLoop rest;
    // QINGWU_BENCH_REST_MS keeps the window longer, for a look at its memory from outside.
    const int restMs = qEnvironmentVariableIsSet("QINGWU_BENCH_REST_MS")
                           ? qEnvironmentVariableIntValue("QINGWU_BENCH_REST_MS")
                           : 2000;
    QTimer::singleShot(restMs, &rest, &QEventLoop::quit);
    rest.exec();
    std::printf("%.1f\n", residentMegabytes());
    return 0;
}

double childResident(const char* which) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--resident-at-rest=") + QLatin1String(which)});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return 0;
    return child.readAllStandardOutput().trimmed().split('\n').last().toDouble();
}

void printResidentAtRest() {
    double ours = 1e9;
    double floor = 1e9;
    for (int round = 0; round < 2; ++round) {
        floor = std::min(floor, childResident("floor"));
        ours = std::min(ours, childResident("ours"));
    }
    std::printf(
        "resident at rest (least of 2): ours %.1f MB, bare window %.1f MB, difference %.1f MB (goal <= 60)\n",
        ours, floor, ours - floor);
}
} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith("--resident-at-rest=")) {
            BenchApplication app(argc, argv);
            return residentAtRest(arg.endsWith("ours"));
        }
    }
    BenchApplication app(argc, argv);
    benchmark::RegisterBenchmark("ours-vs-floor/start", BM_Pair)->Unit(benchmark::kMillisecond)->Iterations(15);
    benchmark::Initialize(&argc, argv);
    PairReporter reporter(1.10);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printResidentAtRest();
    return 0;
}
