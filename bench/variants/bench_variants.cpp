// The variant add-on of dist/, started as the program starts it (on the user's channel): from
// its start until it answers a request, one page request to the running add-on, and making one
// page in memory. Goals: under 300 ms and under 5 ms.
#include "../BenchDictionary.h"
#include "ChannelPlace.h"
#include "ChannelRequest.h"
#include "VariantDataFile.h"
#include "VariantSite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QByteArray kPage = "/yiti9/fr9/fr9580.htm";

QString addOnPath() {
    return benchDistFolder() + QStringLiteral("qingwu-variants");
}

// One request on a fresh connection of the program's channel, as the variant pane makes each
// one; the status, or 0 when nothing answers.
int get(const QByteArray& path) {
    ChannelRequest request(ChannelPlace::socketPath(), path, nullptr, 2000);
    QEventLoop loop;
    QObject::connect(&request, &ChannelRequest::finished, &loop, &QEventLoop::quit);
    request.start();
    loop.exec();
    return request.outcome() == ChannelRequest::Outcome::Answered ? request.answer().status : 0;
}

void stop(QProcess& process) {
    process.terminate();
    process.waitForFinished(2000);
}

void BM_AddOnStartUntilAnswers(benchmark::State& state) {
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(addOnPath(), {QStringLiteral("--private")});
        if (!process.waitForStarted(3000)) {
            state.SkipWithError("dist/qingwu-variants does not start");
            return;
        }
        QElapsedTimer limit;
        limit.start();
        while (get("/index.htm") != 200) {
            if (limit.elapsed() > 5000 || process.state() == QProcess::NotRunning) {
                state.SkipWithError("the add-on does not answer on the channel");
                return;
            }
            // Probing without a pause would take the processor from the add-on it waits for.
            QThread::msleep(1);
        }
        state.PauseTiming();
        stop(process);
        state.ResumeTiming();
    }
}

void BM_PageRequest(benchmark::State& state) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(addOnPath(), {QStringLiteral("--private")});
    QElapsedTimer limit;
    limit.start();
    while (get("/index.htm") != 200) {
        if (limit.elapsed() > 5000) {
            state.SkipWithError("the add-on does not answer");
            return;
        }
    }
    for (auto _ : state) {
        if (get(kPage) != 200) {
            state.SkipWithError("no page for 門");
            break;
        }
    }
    stop(process);
}

void BM_PageMade(benchmark::State& state) {
    QVector<VariantEntry> entries;
    QString error;
    if (!VariantDataFile::read(benchDistFolder() + QStringLiteral("variants/variants.txt"), &entries,
                               &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const VariantSite site(std::move(entries));
    for (auto _ : state)
        benchmark::DoNotOptimize(site.page(QString::fromLatin1(kPage)));
    state.counters["pages"] = site.entryCount();
}

} // namespace

BENCHMARK(BM_AddOnStartUntilAnswers)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PageRequest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageMade)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
