// Each search mode from the search text to a fully fetched result, against the same statement
// stepped directly through the SQLite C API in the same process (the floor).
#include "../BenchDictionary.h"
#include "DbError.h"
#include "Query.h"
#include "SearchStatements.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using SearchStatements::Mode;

namespace {
// One benchmark case: `name` labels both the search and floor runs, `mode` picks the statement
// that SearchStatements builds, and `text` is the sample input for that mode.
struct Case {
    const char* name;
    Mode mode;
    const char* text;
};

const Case kCases[] = {
    {"character", Mode::Character, "江"},       {"codepoint", Mode::CodePoint, "6c5f"},
    {"strokeorder", Mode::StrokeOrder, "4411"}, {"wubi", Mode::Wubi, "iag"},
    {"cangjie", Mode::Cangjie, "em"},           {"fourcorner", Mode::FourCorner, "3111"},
    {"strokecount", Mode::StrokeCount, "12"},   {"explanation", Mode::Explanation, "water"},
    {"pinyin", Mode::Pinyin, "jiang1"},         {"radical", Mode::Radical, "水"},
};

// Keyed once, on first call, and then shared by every benchmark. main opens it before anything is
// registered, so every run reuses one open connection.
Connection& connection() {
    static Connection c;
    static bool keyed = false;
    if (!keyed) {
        keyMainDictionary(c);
        keyed = true;
    }
    return c;
}

// One run of a statement through the C API, reading every cell as text; returns the rows.
int stepThrough(sqlite3* db, const QByteArray& sql, const QByteArray* param) {
    // A fresh statement is prepared, bound and finalized on every call, so each floor run pays for
    // preparation as well as stepping.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), sql.size(), &stmt, nullptr);
    if (param)
        sqlite3_bind_text(stmt, 1, param->constData(), param->size(), SQLITE_TRANSIENT);
    int rows = 0;
    // The loop ends on the first result other than SQLITE_ROW, whether that is done or an error.
    // Both end the count the same way.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// Each iteration times the whole path: trimming the text, building the statement for the mode,
// binding, and fetching every row. The rows counter comes from the last run.
void BM_Search(benchmark::State& state, const Case& c) {
    Query q(&connection());
    const QString text = QString::fromUtf8(c.text);
    for (auto _ : state) {
        const QString trimmed = SearchStatements::searchText(text);
        const SearchStatements::Statement st = SearchStatements::forMode(c.mode, trimmed);
        q.setSql(st.sql);
        q.setBindValues(st.params);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.counters["rows"] = q.recordCount();
}

void BM_Floor(benchmark::State& state, const Case& c) {
    sqlite3* db = connection().handle();
    // Built once outside the timed loop, from the untrimmed text, so the floor times only the C
    // API work on the same SQL and first parameter.
    const SearchStatements::Statement st = SearchStatements::forMode(c.mode, QString::fromUtf8(c.text));
    const QByteArray sql = st.sql.toUtf8();
    const QByteArray param = st.params.value(0).toString().toUtf8();
    int rows = 0;
    for (auto _ : state)
        rows = stepThrough(db, sql, &param);
    state.counters["rows"] = rows;
}

void BM_FullList(benchmark::State& state) {
    Query q(&connection());
    for (auto _ : state) {
        q.setSql(SearchStatements::fullList());
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.counters["rows"] = q.recordCount();
}

void BM_FullListFloor(benchmark::State& state) {
    sqlite3* db = connection().handle();
    const QByteArray sql = SearchStatements::fullList().toUtf8();
    int rows = 0;
    for (auto _ : state)
        rows = stepThrough(db, sql, nullptr);
    state.counters["rows"] = rows;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Opened up front so that a dictionary that cannot be opened ends the program with status 1
    // and a message, before any benchmark runs.
    try {
        connection().ensureOpen();
    } catch (const DbError& e) {
        fprintf(stderr, "bench_search: %s\n", qPrintable(e.message()));
        return 1;
    }
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("search/") + c.name).c_str(), BM_Search, c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("floor/") + c.name).c_str(), BM_Floor, c)
            ->Unit(benchmark::kMicrosecond);
    }
    // The full list fetches every row, so it is reported in milliseconds rather than microseconds.
    benchmark::RegisterBenchmark("search/fulllist", BM_FullList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("floor/fulllist", BM_FullListFloor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
