// The explanation search on the built dictionary, against the goal of 10 ms: the program's own
// statement for an English word, a two-character Chinese query and a two-character simplified one
// (which also looks for the traditional forms, through the fanti table); then the ways of getting
// there measured side by side for "water" on copies of the main dictionary: the whole zidian
// table or the table of the explanations alone, each with cipher pages of 1, 4 and 16 KB. The
// zidian options list the rows of LIKE over the English text alone; the row count is printed with
// each.
//
// An index that pre-filters was not an option here: the engine has no trigram index, and a
// word index (FTS4) cannot find "water" inside "underwater", so it would miss rows.
#include "../BenchDictionary.h"
#include "DbError.h"
#include "Query.h"
#include "SearchStatements.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

const char kWord[] = "water";
const char kWide[] =
    "select id as ID1, id as ID ,zi as 汉字 from zidian  where jb like ?  order by id asc limit 2000";
const char kNarrow[] =
    "select id as ID1, id as ID ,zi as 汉字 from zidian_jb  where jb like ?  order by id asc limit 2000";

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// A copy of the main dictionary written with another cipher page size, through the engine's
// own export; its path, or empty on failure.
std::string copyWithPageSize(int pageSize) {
    static std::map<int, std::string> made;
    if (made.count(pageSize))
        return made[pageSize];
    const QByteArray key = benchSettings().databaseKey.toUtf8();
    const std::string source = (benchDistFolder() + QStringLiteral("hanzi.dbx")).toStdString();
    const std::string target = folder().filePath(QStringLiteral("hanzi-%1.dbx").arg(pageSize)).toStdString();
    sqlite3* db = nullptr;
    // The attached copy is opened with the main file's flags, so they allow creating it.
    sqlite3_open_v2(source.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_key(db, key.constData(), key.size());
    sqlite3_exec(db, "pragma cipher_page_size = 4096;", nullptr, nullptr, nullptr);
    const std::string sql = "attach database '" + target + "' as n key '" + key.toStdString() +
                            "'; pragma n.cipher_page_size = " + std::to_string(pageSize) +
                            "; select sqlcipher_export('n'); detach database n;";
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "copy with %d-byte pages: %s\n", pageSize, error ? error : "?");
    sqlite3_free(error);
    sqlite3_close_v2(db);
    made[pageSize] = ok ? target : std::string();
    return made[pageSize];
}

struct Option {
    const char* name;
    int pageSize;
    const char* sql;
};

const Option kOptions[] = {
    {"zidian, 1 KB pages (before)", 1024, kWide},
    {"zidian, 4 KB pages", 4096, kWide},
    {"zidian, 16 KB pages", 16384, kWide},
    {"zidian_jb, 1 KB pages", 1024, kNarrow},
    {"zidian_jb, 4 KB pages (shipped)", 4096, kNarrow},
    {"zidian_jb, 16 KB pages", 16384, kNarrow},
};

// Each option on its own connection, stepped through the C API as the program's query does.
void BM_Option(benchmark::State& state, const Option& option) {
    const std::string path = copyWithPageSize(option.pageSize);
    if (path.empty()) {
        state.SkipWithError("cannot write the copy");
        return;
    }
    const QByteArray key = benchSettings().databaseKey.toUtf8();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_key(db, key.constData(), key.size());
    const std::string pragma = "pragma cipher_page_size = " + std::to_string(option.pageSize) + ";";
    sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
    const std::string pattern = std::string("%") + kWord + "%";
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, option.sql, -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    state.counters["rows"] = rows;
}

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

const char* const kProgramQueries[] = {kWord, "河流", "头发"};

// The program's own way: its statement through its query on the built dictionary.
void BM_Program(benchmark::State& state, const char* text) {
    Connection c;
    keyMainDictionary(c);
    Query q(&c);
    const auto st = SearchStatements::forMode(SearchStatements::Mode::Explanation, QString::fromUtf8(text),
                                              traditionalForms(c));
    for (auto _ : state) {
        q.setSql(st.sql);
        q.setBindValues(st.params);
        q.open();
        benchmark::DoNotOptimize(q.recordCount());
    }
    state.counters["rows"] = q.recordCount();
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
        std::printf("\nexplanation search, goal <= 10 ms (options: \"%s\")\n%-44s %10s %10s %6s\n", kWord,
                    "option", "clock ms", "cpu ms", "rows");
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
    for (const char* text : kProgramQueries)
        benchmark::RegisterBenchmark((std::string("program: ") + text).c_str(), BM_Program, text)
            ->Unit(benchmark::kMillisecond);
    for (const Option& option : kOptions)
        benchmark::RegisterBenchmark(option.name, BM_Option, option)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
