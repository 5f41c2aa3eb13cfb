// kq_benchmarks --list   names the pairs
// kq_benchmarks NAME     measures one, and prints its name, both times and their ratio

#include "KQBenchmark.h"

#include <KQSandbox.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {

// What a Pair_c was given; configure may be null.
struct Sides_t
{
    KQBench::Side framework;
    KQBench::Side bare;
    void (*configure)(benchmark::internal::Benchmark*);
};

std::map<std::string, Sides_t>& Pairs()
{
    // Pair_c constants in other source files register before main starts, in no fixed order
    // between files. A static inside the function is built on first use, so the map exists for
    // whichever comes first.
    static std::map<std::string, Sides_t> pairs;
    return pairs;
}

/// Keeps the fastest run of each side, which is the one that the rest of the machine disturbed least, and the
/// highest value of each counter that a side reported.
class FastestRuns_c : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // A failed run ends the whole process here, so no figure is printed for the pair.
            if (run.error_occurred)
                qFatal("%s: %s", run.benchmark_name().c_str(), run.error_message.c_str());
            // The accumulated time covers all iterations: 0.5 s over 10 of them gives 0.05 s. In
            // manual time mode it is the sum of the times that the side set.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            // The key is the bare function name, since the full benchmark name also carries
            // suffixes for fixed iterations and manual time. The first run is inserted, and later
            // ones only lower the value: 0.05 and then 0.04 leaves 0.04.
            double& fastest = m_seconds.try_emplace(run.run_name.function_name, seconds).first->second;
            fastest = std::min(fastest, seconds);
            for (const auto& [name, counter] : run.counters) {
                // A new entry starts at 0, so a counter with only negative values would be
                // reported as 0.
                double& highest = m_counters[run.run_name.function_name][name];
                highest = std::max(highest, counter.value);
            }
        }
    }

    double GetSeconds(const std::string& side) const { return m_seconds.at(side); }
    /// The highest value of each counter that the side reported, by name.
    std::map<std::string, double> GetCounters(const std::string& side) const
    {
        const auto counters = m_counters.find(side);
        return counters == m_counters.end() ? std::map<std::string, double>() : counters->second;
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, std::map<std::string, double>> m_counters;
};

void Register(const char* name, KQBench::Side side, const Sides_t& sides)
{
    benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(name, side);
    if (sides.configure)
        sides.configure(registered);
}

QByteArray FormatTime(double seconds)
{
    // The limits keep small times readable: 0.000005 s gives "5000.0 ns", and 0.0025 s gives
    // "2500.0 us".
    if (seconds < 1e-5)
        return QByteArray::number(seconds * 1e9, 'f', 1) + " ns";
    if (seconds < 1e-2)
        return QByteArray::number(seconds * 1e6, 'f', 1) + " us";
    return QByteArray::number(seconds * 1e3, 'f', 1) + " ms";
}

void ReportPeakMemory(const std::string& name, double framework, double bare)
{
    // Zero stands for a side that set no peak, and a difference would then mean nothing.
    if (framework == 0 || bare == 0)
        return;
    constexpr double bytesPerMB = 1e6;
    // Standard output may be buffered, so it is flushed to put the pair's row ahead of this line
    // when both streams share a target.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: peak memory %.1f MB, bare %.1f MB, %.1f MB more\n", name.c_str(),
                 framework / bytesPerMB, bare / bytesPerMB, (framework - bare) / bytesPerMB);
}

// Meant for one call per process: both names are fixed, and a second call would add its sides to
// those already registered.
void Measure(const std::string& name, const Sides_t& sides)
{
    const KQTest::Sandbox_c sandbox;
    Register("framework", sides.framework, sides);
    Register("bare", sides.bare, sides);

    // The sides take turns, so that a change in the machine's load meets both.
    constexpr int rounds = 5;
    FastestRuns_c results;
    for (int round = 0; round < rounds; ++round)
        benchmark::RunSpecifiedBenchmarks(&results);

    const double framework = results.GetSeconds("framework");
    const double bare = results.GetSeconds("bare");
    std::map<std::string, double> figures = results.GetCounters("framework");
    // The lookup inserts 0 if the side set no peak. The entry is erased either way, so that the
    // loop below prints just the other counters.
    const double peakBytes = figures[KQBench::peakMemoryCounter];
    figures.erase(KQBench::peakMemoryCounter);
    // A ratio above 1 means that the framework is slower: 3 ms against 2 ms prints 1.500.
    std::printf("%-20s %14s %14s %8.3f", name.c_str(), FormatTime(framework).constData(),
                FormatTime(bare).constData(), framework / bare);
    for (const auto& [figure, value] : figures)
        std::printf("  %s %.1f", figure.c_str(), value);
    std::printf("\n");
    ReportPeakMemory(name, peakBytes, results.GetCounters("bare")[KQBench::peakMemoryCounter]);
}

} // namespace

KQBench::Pair_c::Pair_c(const char* name, Side framework, Side bare,
                        void (*configure)(benchmark::internal::Benchmark*))
{
    // A second pair of the same name replaces the first.
    Pairs()[name] = {framework, bare, configure};
}

int main(int argc, char** argv)
{
    // Takes the library's own flags out of the arguments and lowers argc, so the check for 2 sees
    // only what is left. Without exactly one argument the request is empty, is not found, and ends
    // with status 2.
    benchmark::Initialize(&argc, argv);
    const std::string request = argc == 2 ? argv[1] : "";
    if (request == "--list") {
        for (const auto& pair : Pairs())
            std::puts(pair.first.c_str());
        return 0;
    }

    const auto pair = Pairs().find(request);
    if (pair == Pairs().end()) {
        std::fprintf(stderr, "Name one of the pairs that %s --list prints.\n", argv[0]);
        return 2;
    }
    Measure(pair->first, pair->second);
    return 0;
}
