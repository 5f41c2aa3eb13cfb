#include "KQBenchmark.h"

#include <KQTraceMonCallbackReader.h>
#include <KQTraceMonFileReader.h>
#include <KQTraceMonitor.h>

#include <QCoreApplication>
#include <QTextEdit>
#include <QVBoxLayout>

#include <chrono>
#include <ctime>

namespace {

constexpr int numLines = 50'000;
const KQstr traceLine = std::string(70, 'x');
constexpr QSize displaySize(640, 300);

/// Times the lines from the first append until the last of them is on the screen.
template <class Append>
void ShowLines(benchmark::State& state, QWidget& window, Append append)
{
    window.findChild<QTextEdit*>()->setFixedSize(displaySize);
    window.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int i = 0; i < numLines; ++i)
            append(traceLine);
        QCoreApplication::processEvents();
    }
}

void ShowThroughReader(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    QWidget window;
    auto* monitor = new KQTraceMonitor_c(window, "Benchmark");
    (new QVBoxLayout(&window))->addWidget(monitor);
    monitor->Init({});
    KQTraceMonCallbackReader_c reader;
    monitor->RegisterReader(&reader, "Benchmark", true);
    ShowLines(state, window, [&](const KQstr& line) { reader.Read(line); });
}

void AppendToTextEdit(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    QWidget window;
    auto* edit = new QTextEdit;
    (new QVBoxLayout(&window))->addWidget(edit);
    edit->setReadOnly(true);
    edit->setUndoRedoEnabled(false);
    ShowLines(state, window, [&](const KQstr& line) { edit->append(line); });
}

const KQBench::Pair_c traceDisplay("trace_display", ShowThroughReader, AppendToTextEdit,
                                   [](auto* side) { side->Iterations(1); });

double ProcessorSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// What passes on @p clock while a reader waits at the end of its file for a second.
template <double (*clock)()>
void WaitAtEndOfFile(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    QWidget target;
    KQTraceMonFileReader_c reader;
    reader.SetTargetWidget(&target);
    if (!QFile("trace.txt").open(QFile::WriteOnly) || !reader.OpenSource("trace.txt"))
        state.SkipWithError("Cannot create the file.");
    reader.Start();
    for (auto _ : state) {
        const double start = clock();
        QThread::sleep(1);
        state.SetIterationTime(clock() - start);
    }
}

const KQBench::Pair_c traceIdle("trace_idle", WaitAtEndOfFile<ProcessorSeconds>, WaitAtEndOfFile<WallSeconds>,
                                [](auto* side) { side->Iterations(1)->UseManualTime(); });

} // namespace
