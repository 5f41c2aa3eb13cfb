#pragma once

#include <KQAppHarness.h>

#include <benchmark/benchmark.h>

namespace KQBench {

/// One side of a pair: an ordinary benchmark function, which sets up and tears down what it needs.
using Side = void (*)(benchmark::State&);

/// A side that sets this counter to a peak memory in bytes, as both sides of a pair must, has both peaks and
/// their difference reported after the pair's row, on the standard error stream.
constexpr const char* peakMemoryCounter = "peak_memory";

/// Any other counter that the framework side sets is printed at the end of the pair's row, with its name: the
/// highest value of all its runs, which for a delay is the worst. Name the unit in the counter's name.

/// Registers a pair, as a constant at namespace scope. The figure is the framework's time over the bare time.
struct Pair_c
{
    /// @p configure is applied to both sides, for instance to fix the number of iterations or use manual
    /// time.
    Pair_c(const char* name, Side framework, Side bare,
           void (*configure)(benchmark::internal::Benchmark*) = nullptr);
};

/// A running harness with its default application, logging to a file, for as long as the object lives.
struct Harness_c
{
    Harness_c()
    {
        g_CreateAppHarness()->Init("Benchmark", "1.0", "1");
        g_GetAppHarness()->SetAppStateRunning();
    }
    ~Harness_c() { g_DestroyAppHarness(); }
    Q_DISABLE_COPY_MOVE(Harness_c)
};

} // namespace KQBench
