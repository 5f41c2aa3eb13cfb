#include "KQBenchmark.h"

#include <KQTraceMonCallbackReader.h>
#include <KQTraceMonFileReader.h>
#include <KQTraceMonitor.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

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

/// Sixteen files of 20,000 lines of 60 characters each, followed at once. The figure is the processor time of
/// the GUI thread, since the readers' pause after each line sets how long the flood lasts.
constexpr int floodReaders = 16;
constexpr int floodLines = 20'000;
constexpr int floodLineLength = 60;
/// How many lines the monitor appended at a time in its last run; the bare side appends blocks of that size.
double g_floodLinesPerAppend = 256;

QByteArray FloodLine(int reader, int line)
{
    return ("reader " + QByteArray::number(reader) + " line " + QByteArray::number(line) + ' ')
        .leftJustified(floodLineLength, 'x');
}

double GUIThreadSeconds()
{
    timespec time = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// The longest that the GUI thread went without coming back to its event loop, seen by a timer that should
/// fire every few milliseconds.
class StallProbe_c
{
public:
    StallProbe_c()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
        m_timer.start(5);
        m_sinceTick.start();
    }
    double GetLongestMs() const { return static_cast<double>(m_longest); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

/// Shows @p window with its text edit at the size of the other trace benchmark, and returns the edit.
QTextEdit& ShowWindow(QWidget& window)
{
    auto& edit = *window.findChild<QTextEdit*>();
    edit.setFixedSize(displaySize);
    window.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window.show();
    QCoreApplication::processEvents();
    return edit;
}

void FloodFromFiles(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    std::vector<std::unique_ptr<KQTraceMonFileReader_c>> readers;
    for (int r = 0; r < floodReaders; ++r) {
        QFile file("flood" + QString::number(r) + ".txt");
        QByteArray content;
        for (int i = 0; i < floodLines; ++i)
            content += FloodLine(r, i) + '\n';
        readers.push_back(std::make_unique<KQTraceMonFileReader_c>());
        if (!file.open(QFile::WriteOnly) || file.write(content) != content.size() || !file.flush()
            || !readers.back()->OpenSource(file.fileName()))
            state.SkipWithError("Cannot create the files.");
    }
    QWidget window;
    auto* monitor = new KQTraceMonitor_c(window, "Benchmark");
    (new QVBoxLayout(&window))->addWidget(monitor);
    monitor->Init({});
    QTextEdit& edit = ShowWindow(window);
    int appends = 0;
    QObject::connect(edit.document(), &QTextDocument::contentsChange, [&] { ++appends; });
    const auto shown = [&] { return edit.document()->blockCount(); };

    for (auto _ : state) {
        const StallProbe_c probe;
        const double start = GUIThreadSeconds();
        for (int r = 0; r < floodReaders; ++r)
            monitor->RegisterReader(readers[r].get(), QString::number(r), true);
        // Stopping halfway, while every reader still has lines to send.
        while (shown() < floodReaders * floodLines / 2)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QElapsedTimer stopping;
        stopping.start();
        monitor->SlotStop();
        state.counters["stop_ms"] = static_cast<double>(stopping.elapsed());
        monitor->SlotStart();
        while (shown() < floodReaders * floodLines)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(GUIThreadSeconds() - start);
        state.counters["longest_gui_stall_ms"] = probe.GetLongestMs();
    }
    g_floodLinesPerAppend = static_cast<double>(floodReaders * floodLines) / std::max(appends, 1);
    state.counters["lines_per_append"] = g_floodLinesPerAppend;
}

void AppendBlocksToTextEdit(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    QStringList lines;
    for (int i = 0; i < floodLines; ++i) {
        for (int r = 0; r < floodReaders; ++r)
            lines += QString::fromLatin1(FloodLine(r, i));
    }
    QWidget window;
    auto* edit = new QTextEdit;
    (new QVBoxLayout(&window))->addWidget(edit);
    edit->setReadOnly(true);
    edit->setUndoRedoEnabled(false);
    edit->setWordWrapMode(QTextOption::ManualWrap);
    edit->setLineWrapColumnOrWidth(10000);
    ShowWindow(window);
    const auto blockSize = static_cast<qsizetype>(std::max(g_floodLinesPerAppend, 1.0));

    for (auto _ : state) {
        const double start = GUIThreadSeconds();
        // Each block is shown before the next, and the view follows the end as the monitor's does.
        for (qsizetype first = 0; first < lines.size(); first += blockSize) {
            edit->append(lines.mid(first, blockSize).join(u'\n'));
            QCoreApplication::processEvents();
        }
        state.SetIterationTime(GUIThreadSeconds() - start);
    }
}

const KQBench::Pair_c traceFlood("trace_flood", FloodFromFiles, AppendBlocksToTextEdit,
                                 [](auto* side) { side->Iterations(1)->UseManualTime(); });

} // namespace
