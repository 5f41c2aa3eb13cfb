#include "KQBenchmark.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>

extern char** environ;

namespace {

#ifdef KQ_PATH_console_tool

/// Starts @p program with @p argument and its output discarded, and waits for its exit. Gives its peak
/// resident memory in bytes, or 0 after a failure, which ends the benchmark.
double RunToExit(benchmark::State& state, const char* program, const char* argument)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        state.SkipWithError("Cannot start the program.");
        return 0;
    }

    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("The program failed.");
        return 0;
    }
    constexpr double bytesPerKiB = 1024;
    return static_cast<double>(usage.ru_maxrss) * bytesPerKiB;
}

/// Both programs greet a user, store the name in the settings and write a log line.
void RunProgram(benchmark::State& state, const char* program)
{
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, RunToExit(state, program, "user=Bench"));
    state.counters[KQBench::peakMemoryCounter] = peak;
}

void RunConsoleTool(benchmark::State& state)
{
    RunProgram(state, KQ_PATH_console_tool);
}

void RunBareTool(benchmark::State& state)
{
    RunProgram(state, KQ_PATH_bare_tool);
}

/// A run takes tens of milliseconds, so a few of them give a steady figure.
void RunSeveralTimes(benchmark::internal::Benchmark* benchmark)
{
    constexpr int runs = 10;
    benchmark->Iterations(runs);
}

const KQBench::Pair_c startup("startup", RunConsoleTool, RunBareTool, RunSeveralTimes);

#endif

} // namespace
