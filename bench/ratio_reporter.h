// Runs a benchmark executable's benchmarks and then prints the ratios of their times: each run's
// processor time per iteration is kept (steadier than wall time on a busy machine).
#pragma once

#include <benchmark/benchmark.h>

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
        for (const Run& run : runs)
            times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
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

private:
    std::map<std::string, double> times_;
};

// A target for a ratio: at most `limit`, with `goal` what the work aims at (0: none beyond the limit).
struct Target {
    double limit;
    double goal = 0;
};

// One line: the label, the ratio, and its target with whether the ratio keeps to it.
inline void print_ratio(const std::string& label, std::optional<double> ratio,
                        std::optional<Target> target = {}) {
    if (!ratio)
        return;
    std::printf("%-58s %6.2f", label.c_str(), *ratio);
    if (target) {
        std::printf("   target <= %.2f", target->limit);
        if (target->goal > 0)
            std::printf(" (goal %.2f)", target->goal);
        std::printf("  %s", *ratio <= target->limit ? "met" : "MISSED");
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
