// How what a logger takes reaches its outputs, on whichever thread it is logged.

#include "KQLogHandOver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QReadWriteLock>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <mutex>

namespace {

/// How long the application's thread serves queued messages before it goes back to its event loop.
constexpr int batchMs = 10;
/// How soon delivery is tried again when the event loop that brought it runs inside an output.
constexpr int retryMs = 20;

/// How many outputs the calling thread is inside. What an output logs is served at once, inside it, and
/// never starts a delivery of what waits, which would nest one delivery in another for every message.
thread_local int t_servingDepth = 0;

/// Counts an output that the calling thread is inside, also when the output throws.
struct InsideOutput_t
{
    InsideOutput_t() { ++t_servingDepth; }
    ~InsideOutput_t() { --t_servingDepth; }
    Q_DISABLE_COPY_MOVE(InsideOutput_t)
};

KQstr DroppedNotice(qint64 numDropped)
{
    return QString("%1 messages logged on other threads are missing here: they came while the application's "
                   "thread took no messages, and more than %2 waited. The log file holds every record.")
        .arg(numDropped)
        .arg(g_maxWaitingLogMessages);
}

struct AppThread_t
{
    QMutex mutex;
    std::atomic<const QThread*> thread = nullptr;
    std::atomic<quint64> generation = 0;
    QRecursiveMutex servingLock;
};

AppThread_t& GetAppThread()
{
    static AppThread_t appThread;
    return appThread;
}

/// The calling thread's QThread. A thread keeps it for as long as it runs, and finding it costs more than the
/// rest of the test, so each thread finds it once.
const QThread* CurrentThread()
{
    thread_local const QThread* cachedThread = nullptr;
    const QThread* currentThread = cachedThread;
    if (!currentThread)
        currentThread = cachedThread = QThread::currentThread();
    return currentThread;
}

void ForgetApplication()
{
    AppThread_t& app = GetAppThread();
    const QMutexLocker lock(&app.mutex);
    app.thread = nullptr;
    ++app.generation;
}

/// Runs as each application object is constructed, on its thread. A thread that serves outputs without an
/// application finishes first, and from here on hands over instead.
void FollowApplication()
{
    AppThread_t& app = GetAppThread();
    const std::lock_guard serving(app.servingLock);
    const QMutexLocker lock(&app.mutex);
    app.thread = QThread::currentThread();
    ++app.generation;
    // Qt forgets its post routines once it has called them.
    qAddPostRoutine(ForgetApplication);
}

Q_COREAPP_STARTUP_FUNCTION(FollowApplication)

struct HarnessGate_t
{
    QReadWriteLock lock;
    KQLogger_c* logger = nullptr;
    std::atomic<const QThread*> attachingThread = nullptr;
};

HarnessGate_t& GetHarnessGate()
{
    static HarnessGate_t gate;
    return gate;
}

} // namespace

bool KQLogAppThread::IsCurrent()
{
    return CurrentThread() == GetAppThread().thread.load(std::memory_order_relaxed);
}

bool KQLogAppThread::Exists()
{
    return GetAppThread().thread != nullptr;
}

quint64 KQLogAppThread::Generation()
{
    return GetAppThread().generation;
}

bool KQLogAppThread::Post(quint64 generation, std::function<void()> work)
{
    AppThread_t& app = GetAppThread();
    // Under the lock the application cannot go: it forgets itself under the same lock before it does.
    const QMutexLocker lock(&app.mutex);
    if (!app.thread || app.generation != generation)
        return false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    return true;
}

QRecursiveMutex& KQLogAppThread::ServingLock()
{
    return GetAppThread().servingLock;
}

bool KQLogger_c::HandOver_c::Push(const KQstr& text, KQMsgSeverity_e severity)
{
    const QMutexLocker lock(&m_mutex);
    if (qsizetype(m_messages.size()) >= maxMessages || m_numCharacters >= maxCharacters) {
        ++m_numDropped;
        return false;
    }
    if (m_numDropped > 0)
        Append({DroppedNotice(std::exchange(m_numDropped, 0)), eMsgSeverity_Warning});
    Append({text, severity});

    const quint64 generation = KQLogAppThread::Generation();
    if (m_requestedOf == generation)
        return false;
    m_requestedOf = generation;
    return true;
}

void KQLogger_c::HandOver_c::Append(Message_t message)
{
    m_numCharacters += message.text.size();
    m_messages.push_back(std::move(message));
    m_bHasMessages = true;
}

bool KQLogger_c::HandOver_c::Take(Message_t& next)
{
    const QMutexLocker lock(&m_mutex);
    if (m_messages.empty()) {
        m_bHasMessages = false;
        if (m_numDropped == 0) {
            m_requestedOf = 0;
            return false;
        }
        next = {DroppedNotice(std::exchange(m_numDropped, 0)), eMsgSeverity_Warning};
        return true;
    }
    next = std::move(m_messages.front());
    m_messages.pop_front();
    m_numCharacters -= next.text.size();
    return true;
}

bool KQLogger_c::HandOver_c::Renew()
{
    const QMutexLocker lock(&m_mutex);
    m_requestedOf = KQLogAppThread::Generation();
    return KQLogAppThread::Exists();
}

bool KQLogger_c::LogMsg(const KQstr& message, KQMsgSeverity_e severity)
{
    if (KQLogAppThread::IsCurrent())
        return LogInTurn(message, severity);
    if (HandOver(message, severity))
        return true;
    // There is no application thread to hand over to: this thread serves the outputs, one thread at a time.
    const std::lock_guard serving(KQLogAppThread::ServingLock());
    // An application may have come meanwhile.
    if (HandOver(message, severity))
        return true;
    return LogInTurn(message, severity);
}

bool KQLogger_c::HandOver(const KQstr& message, KQMsgSeverity_e severity)
{
    // While this thread is inside an output, it serves the outputs itself.
    if (t_servingDepth > 0 || !KQLogAppThread::Exists())
        return false;
    if ((m_eLogToOutputs & eExportOP_File) && WritesToFile() && !message.isEmpty())
        LogToFile(message, severity);
    if (m_pHandOver->Push(message, severity))
        RequestDelivery(KQLogAppThread::Generation());
    // Should the application have gone since, the message waits for the next thread that logs without one, or
    // for the logger's end.
    return true;
}

void KQLogger_c::RequestDelivery(quint64 generation)
{
    KQLogAppThread::Post(generation, [this, alive = m_liveness.Watch()] {
        if (alive)
            DeliverFromEventLoop();
    });
}

void KQLogger_c::DeliverFromEventLoop()
{
    // An event loop that runs inside an output, such as a modal dialog's, must not deliver there.
    if (t_servingDepth > 0) {
        QTimer::singleShot(retryMs, QCoreApplication::instance(), [this, alive = m_liveness.Watch()] {
            if (alive)
                DeliverFromEventLoop();
        });
        return;
    }
    DeliverBatch(QDeadlineTimer(batchMs));
}

bool KQLogger_c::LogInTurn(const KQstr& message, KQMsgSeverity_e severity)
{
    // What other threads logged before comes first.
    if (t_servingDepth == 0 && m_pHandOver->HasMessages()) {
        const KQLiveness_c::Watch_c alive = m_liveness.Watch();
        DeliverQueuedMessages();
        if (!alive)
            return false;
    }

    return ServeAllOutputs(message, severity);
}

bool KQLogger_c::ServeOtherOutputs(const KQstr& message, KQMsgSeverity_e severity,
                                   const KQLiveness_c::Watch_c& alive)
{
    const InsideOutput_t inside;
    // Each output may destroy this logger; the outputs after it are then passed over.
    bool succeeded = true;
    if (m_eLogToOutputs & eExportOP_Window)
        succeeded &= LogToWin(message, severity);
    if (alive && (m_eLogToOutputs & eExportOP_Console))
        succeeded &= LogToConsole(message, severity);
    if (alive && (m_eLogToOutputs & eExportOP_ScriptLog))
        succeeded &= LogToScriptLog(message, severity);
    return succeeded;
}

void KQLogger_c::DeliverQueuedMessages()
{
    if (!m_pHandOver->HasMessages() || t_servingDepth > 0)
        return;
    if (KQLogAppThread::IsCurrent()) {
        DeliverBatch(QDeadlineTimer::Forever);
        return;
    }
    const std::lock_guard serving(KQLogAppThread::ServingLock());
    if (!KQLogAppThread::Exists())
        DeliverBatch(QDeadlineTimer::Forever);
}

void KQLogger_c::DeliverBatch(QDeadlineTimer deadline)
{
    const KQLiveness_c::Watch_c alive = m_liveness.Watch();
    bool delivered = false;
    HoldLogWin(true);
    // Also when an output throws: the window is not to stay held, nor what is left to wait for ever.
    const auto finish = qScopeGuard([&] {
        if (!alive)
            return;
        HoldLogWin(false);
        // The rest waits for the next turn of the event loop, so that input, timers and painting come first.
        if (!delivered && KQLogAppThread::IsCurrent() && m_pHandOver->Renew())
            RequestDelivery(KQLogAppThread::Generation());
    });
    HandOver_c::Message_t next;
    // Never more than can wait now: what keeps arriving meanwhile would hold this thread for ever.
    for (qsizetype left = HandOver_c::maxMessages + 1; alive && left > 0 && !deadline.hasExpired(); --left) {
        if (!m_pHandOver->Take(next)) {
            delivered = true;
            break;
        }
        ServeOtherOutputs(next.text, next.severity, alive);
        if (alive)
            TellFileFailure();
    }
}

void KQLogger_c::HoldLogWin(bool) {}

/// How many holds the calling thread has.
thread_local int t_numHolds = 0;

KQHarnessLoggerHold_c::KQHarnessLoggerHold_c()
{
    if (t_numHolds++ == 0)
        GetHarnessGate().lock.lockForWrite();
}

KQHarnessLoggerHold_c::~KQHarnessLoggerHold_c()
{
    if (--t_numHolds == 0)
        GetHarnessGate().lock.unlock();
}

void g_AttachHarnessLogger(KQLogger_c* logger)
{
    HarnessGate_t& gate = GetHarnessGate();
    const KQHarnessLoggerHold_c hold;
    gate.logger = logger;
    gate.attachingThread = CurrentThread();
}

bool g_IsOnHarnessThread()
{
    const QThread* attachingThread = GetHarnessGate().attachingThread;
    return !attachingThread || attachingThread == CurrentThread();
}

bool g_LogToHarnessLogger(const KQstr& message, KQLogger_c::KQMsgSeverity_e severity)
{
    HarnessGate_t& gate = GetHarnessGate();
    // An output that logs on this thread is inside the gate already. Entering again would wait for a logger
    // being attached, which waits for this thread to leave.
    thread_local bool t_insideGate = false;
    if (t_insideGate)
        return gate.logger && gate.logger->LogMsg(message, severity);
    const QReadLocker lock(&gate.lock);
    t_insideGate = true;
    const auto left = qScopeGuard([] { t_insideGate = false; });
    return gate.logger && gate.logger->LogMsg(message, severity);
}
