// Benchmark entry point: runs every registered benchmark with the console reporter and
// then prints the registered ratios, with their goals, from the same run.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "bench_common.h"

namespace vxbench {

// Collects ratio requests during static initialization and resolves them after the benchmarks have
// run. The vector is a function-local static, so registrars in other source files can call this
// before main in any order. main passes a RatioReporter to the library, which fills a map from
// benchmark name to rate, and then looks up both names of each Ratio in it.
std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions, keep the median; without, the single run.
            std::string name = run.benchmark_name();
            if (run.run_type == Run::RT_Aggregate) {
                // Mean, deviation and other aggregates are ignored. The median is stored under
                // run_name, which lacks the aggregate suffix and so matches the names in the
                // ratios.
                if (run.aggregate_name != "median") continue;
                name = run.run_name.str();
            } else if (m_rates.count(name) && m_from_median.count(name)) {
                continue;
            }
            double rate = 0;
            for (const char* counter : {"Mpix/s", "sprites/s", "items_per_second"}) {
                auto it = run.counters.find(counter);
                if (it == run.counters.end()) continue;
                rate = it->second.value;
                break;
            }
            // Keeps zero out of the map, so the division in main has a positive denominator.
            if (rate <= 0) continue;
            m_rates[name] = rate;
            if (run.run_type == Run::RT_Aggregate) m_from_median[name] = true;
        }
    }

    const std::map<std::string, double>& rates() const { return m_rates; }

private:
    std::map<std::string, double> m_rates;
    std::map<std::string, bool> m_from_median;
};

}  // namespace
}  // namespace vxbench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    vxbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& rates = reporter.rates();
    bool header = false;
    int missed = 0;
    for (const auto& r : vxbench::Ratios()) {
        auto n = rates.find(r.numerator);
        auto d = rates.find(r.denominator);
        if (n == rates.end() || d == rates.end()) continue;  // filtered out or not built
        if (!header) {
            std::printf("\n%-58s %9s %7s  %s\n", "Ratio", "measured", "goal", "");
            header = true;
        }
        double ratio = n->second / d->second;
        // Compares the unrounded ratio: 1.496 against a goal of 1.5 prints as 1.50x and still
        // counts as missed.
        bool ok = r.goal <= 0 || ratio >= r.goal;
        if (!ok) ++missed;
        std::printf("%-58s %8.2fx %6.2fx  %s\n", r.label.c_str(), ratio, r.goal,
                    r.goal <= 0 ? "" : (ok ? "met" : "MISSED"));
    }
    if (header) std::printf("%d goal(s) missed\n", missed);
    // Missed goals are only printed; they do not change the exit status.
    return 0;
}
