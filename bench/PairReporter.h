#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// Our side and its floor, timed in rounds that take turns inside one benchmark: a change in the
// machine's load, which on a small shared machine comes and goes within seconds, then falls on
// both sides alike, where two benchmarks run one after the other would give it to one side only.
// The medians are what count, so that one stalled round moves nothing.
class PairedRounds {
public:
    template <typename Work>
    void floor(Work&& work) {
        m_floor.push_back(timed(work));
    }
    template <typename Work>
    void ours(Work&& work) {
        m_ours.push_back(timed(work));
    }

    // The medians of both sides, by the clock and by the processor time of this thread, as the
    // counters PairReporter reads.
    void report(benchmark::State& state) const {
        state.counters["ours_ms"] = median(m_ours, &Sample::clockMs);
        state.counters["floor_ms"] = median(m_floor, &Sample::clockMs);
        state.counters["ours_cpu_ms"] = median(m_ours, &Sample::cpuMs);
        state.counters["floor_cpu_ms"] = median(m_floor, &Sample::cpuMs);
        state.counters["rounds"] = static_cast<double>(std::min(m_ours.size(), m_floor.size()));
    }

    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

private:
    struct Sample {
        double clockMs = 0;
        double cpuMs = 0;
    };

    template <typename Work>
    static Sample timed(Work& work) {
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        work();
        return {clock.nsecsElapsed() / 1e6, threadCpuMs() - cpuStart};
    }

    static double median(const std::vector<Sample>& samples, double Sample::*field) {
        std::vector<double> values;
        values.reserve(samples.size());
        for (const Sample& s : samples)
            values.push_back(s.*field);
        return median(std::move(values));
    }

    std::vector<Sample> m_ours;
    std::vector<Sample> m_floor;
};

// Prints the usual table, then one line per benchmark that timed paired rounds: the medians of
// both sides and their ratio, by the clock and by the processor time of the thread. On a busy
// machine the processor times are the steadier pair.
class PairReporter : public benchmark::ConsoleReporter {
public:
    explicit PairReporter(double goal) : m_goal(goal) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto value = [&run](const char* name) {
                const auto found = run.counters.find(name);
                return found == run.counters.end() ? -1.0 : double(found->second);
            };
            Line line{run.benchmark_name(), value("ours_ms"), value("floor_ms"), value("ours_cpu_ms"),
                      value("floor_cpu_ms"), value("rounds")};
            if (line.ours > 0 && line.floor > 0)
                m_lines.push_back(line);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %7s %12s %12s %8s %12s %12s %8s  goal <= %.2f\n", "case (medians)", "rounds",
                    "ours (clock)", "floor", "ratio", "ours (cpu)", "floor", "ratio", m_goal);
        for (const Line& l : m_lines)
            std::printf("%-34s %7.0f %9.2f ms %9.2f ms %8.2f %9.2f ms %9.2f ms %8.2f\n", l.name.c_str(), l.rounds,
                        l.ours, l.floor, l.ours / l.floor, l.oursCpu, l.floorCpu,
                        l.floorCpu > 0 ? l.oursCpu / l.floorCpu : 0.0);
        std::fflush(stdout);
    }

private:
    struct Line {
        std::string name;
        double ours;
        double floor;
        double oursCpu;
        double floorCpu;
        double rounds;
    };
    double m_goal;
    std::vector<Line> m_lines;
};
