// The component search from the search text to the fetched result list (per-component queries,
// intersection, rewrite of tmp, final join), against one statement that intersects the same
// sets and is fetched the same way (the floor). It writes tmp, so it works on a copy of the
// dictionary in a temporary folder.
#include "../BenchDictionary.h"
#include "ComponentSearch.h"
#include "ComponentSearchRunner.h"
#include "DbError.h"
#include "Query.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const char* const kTexts[] = {"口", "木口", "木口一"};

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

// The statement that lists the same characters in one go: the sets of every component
// intersected by the engine, joined with the characters, by id. With one component nothing is
// intersected, so its duplicates stay, as they do in the search.
ComponentSearch::Statement floorStatement(const QString& text) {
    QStringList selects;
    QVariantList params;
    for (const QString& component : ComponentSearch(nullptr).componentList(text)) {
        const auto part = ComponentSearch::componentStatement(
            QStringLiteral("zibujian"), component, ComponentSearch::occurrenceCount(text, component));
        selects << part.sql;
        params += part.params;
    }
    return {
        QStringLiteral("select ziindex.id as ID1,ziindex.id as ID ,ziindex.zi as 汉字 from ziindex join (") +
            selects.join(QStringLiteral(" intersect ")) +
            QStringLiteral(") t on ziindex.zi=t.b order by ziindex.id asc"),
        params};
}

void BM_Ours(benchmark::State& state, const char* utf8, int eventIntervalMs) {
    Dictionary& d = dictionary();
    if (!d.ok) {
        state.SkipWithError("cannot copy the dictionary");
        return;
    }
    const QString text = QString::fromUtf8(utf8);
    Query result(&d.connection);
    long events = 0;
    ComponentSearchRunner::Hooks hooks;
    hooks.imageOnly = [] { return false; };
    hooks.load = [&](const QString& sql) {
        result.setSql(sql);
        result.open();
    };
    hooks.fail = [&](const QString& message) { state.SkipWithError(qPrintable(message)); };
    hooks.handleEvents = [&] {
        ++events;
        QCoreApplication::processEvents();
    };
    ComponentSearchRunner runner(&d.connection, std::move(hooks));
    runner.setEventInterval(eventIntervalMs);
    for (auto _ : state) {
        runner.request(text);
        benchmark::DoNotOptimize(result.recordCount());
    }
    state.counters["rows"] = result.recordCount();
    state.counters["events"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

void BM_Floor(benchmark::State& state, const char* utf8) {
    Dictionary& d = dictionary();
    if (!d.ok) {
        state.SkipWithError("cannot copy the dictionary");
        return;
    }
    const ComponentSearch::Statement statement = floorStatement(QString::fromUtf8(utf8));
    Query result(&d.connection);
    for (auto _ : state) {
        result.setSql(statement.sql);
        result.setBindValues(statement.params);
        result.open();
        benchmark::DoNotOptimize(result.recordCount());
    }
    state.counters["rows"] = result.recordCount();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A Chinese user's collation, as the component list and the survivors are sorted by it.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    std::printf("dictionary: %s\n", qPrintable(benchDistFolder() + QStringLiteral("hanzi.dbx")));
    for (const char* text : kTexts) {
        const std::string name(text);
        benchmark::RegisterBenchmark(("floor/" + name).c_str(), BM_Floor, text)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), BM_Ours, text,
                                     ComponentSearchRunner::kDefaultEventIntervalMs)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ours_events_every_step/" + name).c_str(), BM_Ours, text, 0)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
