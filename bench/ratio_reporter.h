// Runs a benchmark executable's benchmarks and then prints the ratios of their times: each run's
// processor time per iteration is kept (steadier than wall time on a busy machine), the least of its
// repetitions when it is repeated (--benchmark_repetitions=5 steadies the figures on a loaded machine).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kxbench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const auto [at, first] = times_.emplace(run.benchmark_name(), run.GetAdjustedCPUTime());
            if (!first)
                at->second = std::min(at->second, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of run `ours` over that of run `theirs`; none when either did not run.
    std::optional<double> ratio(const std::string& ours, const std::string& theirs) const {
        auto a = times_.find(ours);
        auto b = times_.find(theirs);
        if (a == times_.end() || b == times_.end() || b->second <= 0)
            return std::nullopt;
        return a->second / b->second;
    }

    // The time of run `ours` less that of run `theirs`, in the runs' time unit.
    std::optional<double> excess(const std::string& ours, const std::string& theirs) const {
        auto a = times_.find(ours);
        auto b = times_.find(theirs);
        if (a == times_.end() || b == times_.end())
            return std::nullopt;
        return a->second - b->second;
    }

private:
    std::map<std::string, double> times_;
};

// A target for a figure (a ratio, or a time): at most `limit`, with `goal` what the work aims at (0:
// none beyond the limit).
struct Target {
    double limit;
    double goal = 0;
};

// One line: the label, the figure, and its target with whether the figure keeps to it.
inline void print_figure(const std::string& label, std::optional<double> figure,
                         std::optional<Target> target = {}) {
    if (!figure)
        return;
    std::printf("%-58s %7.2f", label.c_str(), *figure);
    if (target) {
        std::printf("   target <= %.2f", target->limit);
        if (target->goal > 0)
            std::printf(" (goal %.2f)", target->goal);
        std::printf("  %s", *figure <= target->limit ? "met" : "MISSED");
    }
    std::printf("\n");
}

inline int run_and_print_ratios(int argc, char** argv,
                                const std::function<void(const RatioReporter&)>& print) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace kxbench
