// Runs a benchmark executable's benchmarks and then prints the ratios of their times: each run's
// processor time per iteration is kept (steadier than wall time on a busy machine).
#pragma once

#include <benchmark/benchmark.h>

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
