#include "KQBenchmark.h"

#include <KQApp.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string logMessage(70, 'x');

void LogThroughHarness(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    const KQstr message = logMessage;
    for (auto _ : state)
        g_AppLoggerLogInfoMsg(message);
}

void WriteToFile(benchmark::State& state)
{
    const std::string record = logMessage + "\n<BR>";
    const int file = open("bare.htm", O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, S_IRUSR | S_IWUSR);
    for (auto _ : state) {
        if (write(file, record.data(), record.size()) < 0)
            state.SkipWithError("Cannot write the file.");
    }
    close(file);
}

const KQBench::Pair_c logRecord("log_record", LogThroughHarness, WriteToFile);

using Deliver = bool (*)(KQApp_c&, QObject*, QEvent*);

bool ThroughFramework(KQApp_c& app, QObject* receiver, QEvent* event)
{
    return app.KQApp_c::notify(receiver, event);
}

bool ThroughQt(KQApp_c& app, QObject* receiver, QEvent* event)
{
    return app.QApplication::notify(receiver, event);
}

/// Both sides run this one loop. A copy of it for each side made them differ by more than the framework adds,
/// depending only on where the linker had placed the copies.
Q_NEVER_INLINE void DeliverEvents(benchmark::State& state, Deliver deliver)
{
    // Hides which side calls, so that the compiler makes no copy for each.
    benchmark::DoNotOptimize(deliver);
    const KQBench::Harness_c harness;
    KQApp_c& app = *g_GetApp();
    QWidget receiver;
    QEvent event(QEvent::User);
    for (auto _ : state)
        deliver(app, &receiver, &event);
}

const KQBench::Pair_c eventDelivery(
    "event_delivery", [](benchmark::State& state) { DeliverEvents(state, ThroughFramework); },
    [](benchmark::State& state) { DeliverEvents(state, ThroughQt); });

} // namespace
