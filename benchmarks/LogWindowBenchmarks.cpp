#include "KQBenchmark.h"

#include <KQCoreGUIUtils.h>
#include <KQGUIApp.h>
#include <KQPkgLogger.h>
#include <KQResources.h>

#include <QMutex>
#include <QTextEdit>
#include <QTimer>

#include <thread>

namespace {

constexpr int numMessages = 50'000;
const KQstr message = std::string(70, 'x');

/// A GUI host whose logger is the log window package, with its window shown and its file output off.
class LogHost_c
{
public:
    LogHost_c()
    {
        g_GetAppHarness()->RemoveApplication(true);
        g_GetAppHarness()->SetApplication(new KQGUIApp_c({}, m_argc, m_argv), false);
        g_GetApp()->RegisterComponent(*g_CreateKQCoreGUIUtils());

        KQPkgLogger_c& logger = g_GetKQPkgLogger();
        g_GetApp()->RegisterComponent(logger);
        logger.Init();
        logger.SetUseLogWindow(true);
        logger.SetWindowVisible(true);
        logger.SetLogToOutputs(KQLogger_c::eExportOP_Window);
        g_GetAppHarness()->SetLogger(&logger, true);
    }
    ~LogHost_c() { g_DestroyKQResources(); }

private:
    int m_argc = 1;
    char* m_argv[2] = {};
    KQBench::Harness_c m_harness;
};

template <class Show>
void ShowMessages(benchmark::State& state, Show show)
{
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int i = 0; i < numMessages; ++i)
            show();
        QCoreApplication::processEvents();
    }
}

void LogToWindow(benchmark::State& state)
{
    const LogHost_c host;
    ShowMessages(state, [] { g_AppLoggerLogInfoMsg(message); });
}

/// Shows @p edit as the log window shows its own.
void ShowLikeLogWindow(QTextEdit& edit)
{
    edit.setReadOnly(true);
    edit.setUndoRedoEnabled(false);
    edit.resize(g_GetKQPkgLogger().GetGUIWindow()->findChild<QTextEdit*>()->size());
    edit.show();
}

void AppendToBareEdit(benchmark::State& state)
{
    const LogHost_c host;
    QTextEdit edit;
    ShowLikeLogWindow(edit);
    ShowMessages(state, [&] { edit.append(message); });
}

const KQBench::Pair_c logWindow("log_window", LogToWindow, AppendToBareEdit,
                                [](auto* side) { side->Iterations(1); });

/// Fewer than wait for the GUI thread at most, so that none is dropped.
constexpr int numWorkerMessages = 8'000;

/// Runs the event loop until @p edit shows @p count lines.
void WaitUntilShown(const QTextEdit& edit, int count)
{
    while (edit.document()->blockCount() < count)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void LogFromWorker(benchmark::State& state)
{
    const LogHost_c host;
    const QTextEdit& edit = *g_GetKQPkgLogger().GetGUIWindow()->findChild<QTextEdit*>();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        std::thread worker([] {
            for (int i = 0; i < numWorkerMessages; ++i)
                g_AppLoggerLogInfoMsg(message);
        });
        WaitUntilShown(edit, numWorkerMessages);
        worker.join();
    }
}

/// A plain Qt program: the worker hands its lines over under a lock, and a timer on the GUI thread appends
/// what has gathered in one append, once a frame.
void HandLinesToBareEdit(benchmark::State& state)
{
    const LogHost_c host;
    QTextEdit edit;
    ShowLikeLogWindow(edit);
    QMutex mutex;
    QStringList gathered;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QStringList lines;
        {
            const QMutexLocker lock(&mutex);
            lines.swap(gathered);
        }
        if (!lines.isEmpty())
            edit.append(lines.join(u'\n'));
    });
    timer.start(16);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        std::thread worker([&] {
            for (int i = 0; i < numWorkerMessages; ++i) {
                const QMutexLocker lock(&mutex);
                gathered.append(message);
            }
        });
        WaitUntilShown(edit, numWorkerMessages);
        worker.join();
    }
}

const KQBench::Pair_c logFromWorker("log_from_worker", LogFromWorker, HandLinesToBareEdit,
                                    [](auto* side) { side->Iterations(1); });

} // namespace
