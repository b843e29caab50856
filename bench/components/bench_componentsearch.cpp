// The component search from the search text to the fetched result list (the rows of the
// components, tmp rewritten, the final join), against the best single statement for the same
// list (the floor): the smallest component's rows that every other component holds too, looked
// up by the index on (a, b, cnt), written by one INSERT … SELECT into tmp, then the same final
// join. The floor leaves out what keeps tmp exactly as the search defines it (the order of the
// rows, the merging by the collator), so it is a bound, not an alternative.
//
// Then 100 large searches in a row (一, 丨, 口 in turn), each timed on its own, to show stalls:
// the worst of them is printed.
//
// Each case times ours and the floor in rounds that take turns, and prints their medians.
//
// Before timing, the search is let finish what it works out once per run: whether the user's
// collator finds any two values of the table equal (a tenth of a second or so, on a thread of
// its own); the figure is printed.
//
// It writes tmp, so it works on a copy of the dictionary in a temporary folder.
#include "../BenchDictionary.h"
#include "../PairReporter.h"
#include "ComponentSearch.h"
#include "ComponentSearchRunner.h"
#include "DbError.h"
#include "Query.h"
#include "StatementExecutor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

const char* const kTexts[] = {"口", "一", "木口", "木口一"};

struct Dictionary {
    QTemporaryDir dir;
    Connection connection;
    bool ok = false;

    Dictionary() {
        const QString copy = dir.filePath(QStringLiteral("hanzi.dbx"));
        keyMainDictionary(connection);
        ok = dir.isValid() && QFile::copy(connection.database(), copy);
        connection.setDatabase(copy);
    }
};

Dictionary& dictionary() {
    static Dictionary d;
    return d;
}

// The floor's statement: the smallest component's rows, kept when every other one holds the
// value too. Which component is smallest is found before the timing starts.
ComponentSearch::Statement floorStatement(Connection* connection, const QString& text) {
    struct Part {
        QString component;
        int count;
        int rows;
    };
    std::vector<Part> parts;
    for (const QString& component : ComponentSearch(nullptr).componentList(text)) {
        const int count = ComponentSearch::occurrenceCount(text, component);
        Query q(connection);
        q.setSql(QStringLiteral("select count(*) from zibujian where a=?") +
                 (count < 2 ? QString() : QStringLiteral(" and cnt>=?")));
        q.setBindValues(count < 2 ? QVariantList{component} : QVariantList{component, count});
        q.open();
        parts.push_back({component, count, q.valueText(0, 0).toInt()});
    }
    std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.rows < b.rows; });
    ComponentSearch::Statement st;
    st.sql = QStringLiteral("insert into tmp(zi) select b from zibujian t where a=?");
    st.params << parts.front().component;
    if (parts.front().count >= 2) {
        st.sql += QStringLiteral(" and cnt>=?");
        st.params << parts.front().count;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        st.sql += QStringLiteral(" and exists (select 1 from zibujian where a=? and b=t.b") +
                  (parts[i].count < 2 ? QString() : QStringLiteral(" and cnt>=?")) + QLatin1Char(')');
        st.params << parts[i].component;
        if (parts[i].count >= 2)
            st.params << parts[i].count;
    }
    return st;
}

struct Runner {
    Query result;
    ComponentSearchRunner runner;
    QString failure;

    explicit Runner(Connection* c) : result(c), runner(c, hooks()) {}

    ComponentSearchRunner::Hooks hooks() {
        ComponentSearchRunner::Hooks h;
        h.imageOnly = [] { return false; };
        h.load = [this](const QString& sql) {
            result.setSql(sql);
            result.open();
        };
        h.fail = [this](const QString& message) { failure = message; };
        h.handleEvents = [] { QCoreApplication::processEvents(); };
        return h;
    }
};

// One runner for every search of the run, as the main window keeps one.
Runner& sharedRunner() {
    static Runner r(&dictionary().connection);
    return r;
}

// Rounds of the floor and ours in turn, each search timed from its text to the fetched list.
void BM_Pair(benchmark::State& state, const char* utf8) {
    Dictionary& d = dictionary();
    if (!d.ok) {
        state.SkipWithError("cannot copy the dictionary");
        return;
    }
    const QString text = QString::fromUtf8(utf8);
    const ComponentSearch::Statement fill = floorStatement(&d.connection, text);
    StatementExecutor executor(&d.connection);
    Query floorResult(&d.connection);
    executor.execute(QStringLiteral("pragma synchronous=normal;"));
    const auto floor = [&] {
        executor.execute(QStringLiteral("begin;"));
        executor.execute(QStringLiteral("delete from tmp;"));
        executor.execute(fill.sql, fill.params);
        executor.execute(QStringLiteral("commit;"));
        floorResult.setSql(ComponentSearch::finalStatement(false));
        floorResult.open();
        benchmark::DoNotOptimize(floorResult.recordCount());
    };
    Runner& r = sharedRunner();
    r.failure.clear();
    const auto ours = [&] {
        r.runner.request(text);
        benchmark::DoNotOptimize(r.result.recordCount());
    };
    // A first search of each, untimed: the pages they read are in the cache for both.
    floor();
    ours();
    PairedRounds rounds;
    for (auto _ : state) {
        rounds.floor(floor);
        rounds.ours(ours);
    }
    if (!r.failure.isEmpty())
        state.SkipWithError(qPrintable(r.failure));
    else if (r.result.recordCount() != floorResult.recordCount())
        state.SkipWithError("ours and the floor found lists of different lengths");
    rounds.report(state);
    state.counters["rows"] = r.result.recordCount();
}

// 100 searches of 一, 丨 and 口 in turn; the counters give the worst and the median of them.
void BM_HundredLarge(benchmark::State& state) {
    Dictionary& d = dictionary();
    if (!d.ok) {
        state.SkipWithError("cannot copy the dictionary");
        return;
    }
    const QString texts[] = {QStringLiteral("一"), QStringLiteral("丨"), QStringLiteral("口")};
    Runner& r = sharedRunner();
    r.failure.clear();
    std::vector<double> clock;
    std::vector<double> cpu;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = PairedRounds::threadCpuMs();
            r.runner.request(texts[i % 3]);
            benchmark::DoNotOptimize(r.result.recordCount());
            cpu.push_back(PairedRounds::threadCpuMs() - cpuStart);
            clock.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    if (!r.failure.isEmpty())
        state.SkipWithError(qPrintable(r.failure));
    const double worstMs = *std::max_element(clock.begin(), clock.end());
    const double medianMs = PairedRounds::median(clock);
    const auto over300 = std::count_if(clock.begin(), clock.end(), [](double ms) { return ms > 300; });
    const double worstCpuMs = *std::max_element(cpu.begin(), cpu.end());
    const double medianCpuMs = PairedRounds::median(cpu);
    state.counters["worst_ms"] = worstMs;
    state.counters["median_ms"] = medianMs;
    state.counters["over_300ms"] = static_cast<double>(over300);
    state.counters["worst_cpu_ms"] = worstCpuMs;
    state.counters["median_cpu_ms"] = medianCpuMs;
    std::printf(
        "100 large searches: worst %.1f ms (median %.1f ms), %d over 300 ms; processor time worst "
        "%.1f ms (median %.1f ms)\n",
        worstMs, medianMs, static_cast<int>(over300), worstCpuMs, medianCpuMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A Chinese user's collation, as the components and the candidates are sorted by it.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    std::printf("dictionary: %s\n", qPrintable(benchDistFolder() + QStringLiteral("hanzi.dbx")));
    // Worked out once per run of the program, in the background after its first search with
    // several components: a moment later the searches take the engine's way. Printed, not timed,
    // and done before the first timing, so that its after-effects (a heap and caches full of its
    // values) fall on the floor's cases as much as on ours.
    if (dictionary().ok) {
        QElapsedTimer clashes;
        clashes.start();
        const qsizetype collisions =
            sharedRunner().runner.search().collisionCount(ComponentSearch::componentTable(false));
        std::printf("values equal to the collator: %lld, worked out in %lld ms (once, in the background)\n",
                    static_cast<long long>(collisions), static_cast<long long>(clashes.elapsed()));
    }
    for (const char* text : kTexts)
        benchmark::RegisterBenchmark((std::string("ours-vs-floor/") + text).c_str(), BM_Pair, text)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40);
    benchmark::RegisterBenchmark("stalls/100-large-searches", BM_HundredLarge)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    PairReporter reporter(1.2);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
