// The explanation search on the built dictionary, against the goal of 10 ms, for an English
// word, two-character Chinese queries and simplified ones (which also look for the traditional
// forms, through the fanti table): the matching, the order of relevance put on the matches in
// the program (ExplanationRanking), and the list of the ranked ids; each three ways: the program's own
// connection for the search (LIKE and GLOB by literal runs, every page in its cache), a first search on such
// a connection had its opening not read the pages in (every page decrypted), and the same statement on the
// main connection with the engine's own LIKE and GLOB and its default cache, as it ran before (ranked the
// same way). The opening itself, key derivation and reading in included, is timed too: it runs in the
// background when the mode is chosen.
//
// An index that pre-filters was not an option: the engine has no trigram index, and a word
// index (FTS4) cannot find "water" inside "underwater", so it would miss rows.
#include "../BenchDictionary.h"
#include "CipherKey.h"
#include "DbError.h"
#include "ExplanationSearch.h"
#include "Query.h"
#include "SearchStatements.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The traditional forms as the program reads them on its first explanation search.
const SearchStatements::TraditionalForms& traditionalForms(Connection& c) {
    static SearchStatements::TraditionalForms forms;
    static bool read = false;
    if (!read) {
        read = true;
        Query q(&c);
        q.setSql(QStringLiteral("select zi, fanti from fanti"));
        q.open();
        for (int row = 0; row < q.recordCount(); ++row)
            forms.insert(q.valueText(row, 0), q.valueText(row, 1));
    }
    return forms;
}

const char* const kQueries[] = {"water", "河流", "头发", "发展"};

enum class Way { Program, FirstSearch, EngineMatching };

const SearchStatements::TraditionalForms& forms() {
    static Connection forms;
    if (!forms.isOpen())
        keyMainDictionary(forms);
    return traditionalForms(forms);
}

void BM_Search(benchmark::State& state, const char* text, Way way) {
    Connection c;
    keyMainDictionary(c);
    if (way != Way::EngineMatching)
        ExplanationSearch::setUp(c, way == Way::Program);
    Query q(&c);
    int rows = 0;
    for (auto _ : state) {
        if (way == Way::FirstSearch) {
            state.PauseTiming();
            c.close();
            c.ensureOpen();
            state.ResumeTiming();
        }
        // The program's search: the matches put in order, then their list.
        const SearchStatements::Statement list =
            ExplanationSearch::rankedList(c, QString::fromUtf8(text), forms());
        q.setSql(list.sql);
        q.setBindValues(list.params);
        q.open();
        rows = q.recordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The search connection's opening, as it runs in the background: key derivation, then every page
// of the explanations read into its cache.
void BM_Opening(benchmark::State& state) {
    Connection c;
    keyMainDictionary(c);
    ExplanationSearch::setUp(c);
    for (auto _ : state) {
        c.close();
        // Derived again each time, as at the search connection's first opening in a program.
        CipherKey::forgetDerivedKeys();
        c.ensureOpen();
    }
}

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_lines.push_back({run.benchmark_name(), run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                                   run.counters.count("rows") ? double(run.counters.at("rows")) : 0.0});
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nexplanation search, goal <= 10 ms\n%-44s %10s %10s %6s\n", "query and way", "clock ms",
                    "cpu ms", "rows");
        for (const Line& l : m_lines)
            std::printf("%-44s %10.2f %10.2f %6.0f\n", l.name.c_str(), l.real, l.cpu, l.rows);
    }

private:
    struct Line {
        std::string name;
        double real;
        double cpu;
        double rows;
    };
    std::vector<Line> m_lines;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::pair<Way, const char*> ways[] = {{Way::Program, "program"},
                                                {Way::FirstSearch, "first search, cache not filled"},
                                                {Way::EngineMatching, "engine's LIKE and GLOB (before)"}};
    for (const char* text : kQueries)
        for (const auto& [way, name] : ways)
            benchmark::RegisterBenchmark((std::string(text) + ": " + name).c_str(), BM_Search, text, way)
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("opening the search's connection (background)", BM_Opening)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
