#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Prints the usual table, then one line per case that ran both as "<ours>/<case>" and as
// "<floor>/<case>": both times and their ratio, by the clock and by the processor time of the
// thread. On a busy machine the processor times are the steadier pair.
class PairReporter : public benchmark::ConsoleReporter {
public:
    PairReporter(std::string ours, std::string floor, double goal)
        : m_ours(std::move(ours) + '/'), m_floor(std::move(floor) + '/'), m_goal(goal) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            m_times[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                             benchmark::GetTimeUnitString(run.time_unit)};
            m_order.push_back(name);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %14s %14s %8s %14s %14s %8s  goal <= %.2f\n", "case", "ours (clock)",
                    "floor (clock)", "ratio", "ours (cpu)", "floor (cpu)", "ratio", m_goal);
        for (const std::string& name : m_order) {
            if (name.rfind(m_ours, 0) != 0)
                continue;
            const std::string what = name.substr(m_ours.size());
            const auto floor = m_times.find(m_floor + what);
            if (floor == m_times.end())
                continue;
            const Times& o = m_times[name];
            const Times& f = floor->second;
            std::printf("%-28s %11.2f %-2s %11.2f %-2s %8.2f %11.2f %-2s %11.2f %-2s %8.2f\n", what.c_str(),
                        o.real, o.unit, f.real, f.unit, o.real / f.real, o.cpu, o.unit, f.cpu, f.unit,
                        o.cpu / f.cpu);
        }
        std::fflush(stdout);
    }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
        const char* unit = "";
    };
    std::string m_ours;
    std::string m_floor;
    double m_goal;
    std::map<std::string, Times> m_times;
    std::vector<std::string> m_order;
};
