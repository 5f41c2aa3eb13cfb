#pragma once

// How a message logged on another thread reaches the outputs other than the file: queued for the
// application's thread, which serves it in bounded batches from its event loop, or served by the logging
// thread itself, one thread at a time, while there is no application. Also the way that other threads reach
// the harness's logger without racing its destruction.

#include "KQLogger.h"

#include <QMutex>
#include <QRecursiveMutex>

#include <atomic>
#include <deque>

/// How many messages from other threads wait at most for the application's thread.
constexpr qsizetype g_maxWaitingLogMessages = 10'000;

/// What other threads have logged for one logger's outputs other than the file, waiting for the application's
/// thread. It holds at most maxMessages messages, or maxCharacters characters: past that it drops what comes,
/// counts it, and puts a notice of how many it dropped where they would have been.
class KQLogger_c::HandOver_c
{
public:
    static constexpr qsizetype maxMessages = g_maxWaitingLogMessages;
    static constexpr qsizetype maxCharacters = 2 << 20;

    struct Message_t
    {
        KQstr text;
        KQMsgSeverity_e severity = eMsgSeverity_Info;
    };

    /// Queues the message. Gives true when the application's thread must be asked to deliver, as nothing has
    /// asked it since the queue last ran empty under this application.
    bool Push(const KQstr& text, KQMsgSeverity_e severity);
    /// Takes the next message, or the notice of those dropped when nothing else waits. Gives false when the
    /// queue is empty, which ends the request for delivery.
    bool Take(Message_t& next);
    /// Asks for delivery again, under the current application; false when there is none.
    bool Renew();
    bool HasMessages() const { return m_bHasMessages; }

private:
    void Append(Message_t message);

    QMutex m_mutex;
    std::deque<Message_t> m_messages;
    qsizetype m_numCharacters = 0;
    qint64 m_numDropped = 0;
    /// The application under which delivery has been asked for; 0 for none.
    quint64 m_requestedOf = 0;
    /// Lets the application's thread pass the lock by while nothing waits.
    std::atomic<bool> m_bHasMessages = false;
};

/// The application's thread, followed from the construction to the destruction of each application object.
namespace KQLogAppThread {

/// Whether there is an application, and the caller runs on its thread.
bool IsCurrent();
/// Whether there is an application.
bool Exists();
/// Numbers each application object, so that a request made of one is not taken to be made of the next.
quint64 Generation();
/// Runs @p work on the application's thread, through its event queue, if @p generation is still the
/// application's. Gives false if it is not.
bool Post(quint64 generation, std::function<void()> work);
/// Held by every thread that serves outputs while there is no application, and by the application's
/// construction, so that the outputs are never entered by two threads at once.
QRecursiveMutex& ServingLock();

} // namespace KQLogAppThread

/// Keeps other threads out of the harness's logger for as long as it lives, so that the thread that attaches
/// loggers may move a file between them or delete one. It waits until no other thread is inside. Holds nest
/// on that thread.
class KQHarnessLoggerHold_c
{
public:
    KQHarnessLoggerHold_c();
    ~KQHarnessLoggerHold_c();
    Q_DISABLE_COPY_MOVE(KQHarnessLoggerHold_c)
};

/// The harness's logger as other threads than the harness's reach it, from here on.
void g_AttachHarnessLogger(KQLogger_c* logger);
/// Whether the caller runs on the thread that attaches the harness's loggers; before any was attached, every
/// thread does.
bool g_IsOnHarnessThread();
/// Logs through the logger attached last; without one the message is lost, and the result is false.
bool g_LogToHarnessLogger(const KQstr& message, KQLogger_c::KQMsgSeverity_e severity);
