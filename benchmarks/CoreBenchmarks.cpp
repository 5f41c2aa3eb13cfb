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

template <class Application>
void DeliverEvent(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    KQApp_c& app = *g_GetApp();
    QWidget receiver;
    QEvent event(QEvent::User);
    for (auto _ : state)
        app.Application::notify(&receiver, &event);
}

const KQBench::Pair_c eventDelivery("event_delivery", DeliverEvent<KQApp_c>, DeliverEvent<QApplication>);

} // namespace
