/*
 * Owns the application, the logger and the messenger, and lets a host exchange or detach each of
 * them while the process runs. Init() goes ahead only while none is attached; it creates defaults,
 * then starts the logger and the messenger. The Set functions carry content over from the old
 * object if asked to transfer, and the Remove functions are the same calls with null, where the
 * flag decides about deletion. The free functions reach the harness through its singleton,
 * creating it if needed, but logging from another thread goes through g_LogToHarnessLogger()
 * instead.
 */
#include "KQAppHarness.h"

#include "KQApp.h"
#include "KQDialogScope.h"
#include "KQMessenger.h"
#include "logging/KQLogHandOver.h"

#include <mutex>

namespace {

/// Puts @p next into @p slot. The object that was there is deleted, once the slot no longer leads to it, or
/// else left to the caller.
template <class T>
void Attach(std::unique_ptr<T>& slot, T* next, bool deletePrevious)
{
    // Without this check, reset() could delete the object and leave the slot pointing at it.
    if (next == slot.get())
        return;
    if (!deletePrevious)
        std::ignore = slot.release();
    slot.reset(next);
}

/// Replaces an owned output callback, and never leaves the loggers with a pointer to the deleted one.
template <class Callback>
bool ReplaceCallback(std::unique_ptr<Callback>& owned, Callback*& usedByLoggers, Callback* next)
{
    // Without an application, other threads may be inside the callback.
    const std::lock_guard serving(KQLogAppThread::ServingLock());
    // The loggers may use a callback that the harness does not own. Passing null leaves such a
    // callback in use; the pointer is cleared only if it is the owned one, which the next step
    // deletes.
    if (next || usedByLoggers == owned.get())
        usedByLoggers = next;
    Attach(owned, next, true);
    return next != nullptr;
}

} // namespace

KQAppHarnessTidyUpCallBack_c::~KQAppHarnessTidyUpCallBack_c() = default;

KQ_DEFINE_CLASS_IDENTITY(KQAppHarness_c)
KQ_DEFINE_SINGLETON(KQAppHarness_c, eSingleton_NeedsNoApp)

KQAppHarness_c::KQAppHarness_c() = default;

KQAppHarness_c::~KQAppHarness_c()
{
    // The callbacks go first, so nothing logged below reaches a deleted one. Throwing is switched
    // off next, because the rest still runs inside a destructor.
    RegisterConsoleCallback(nullptr);
    RegisterScriptLogCallback(nullptr);
    KQErrMgr_c::SetEnableThrows(false);

    WithoutThrowing([this] {
        if (m_bAppTidiedUp) {
            g_AppLoggerLogDebugMsg("KQAppHarness_c confirms the application did tidy up on exit");
            return;
        }
        g_AppLoggerLogDebugMsg("Warning: the KQAppHarness_c had to tidy up after the application. "
                               "Did the application exit abnormally?");
        // Comes before the removals below, so that the callbacks can still use whatever is
        // attached.
        CallClientApplicationTidyUpFns();
    });

    // The application goes first because its components log from their destructors and so need the
    // logger.
    RemoveApplication(true);
    RemoveLogger(true);
    RemoveMessenger(true);
}

bool KQAppHarness_c::Init(const KQstr& appName, const KQstr& version, const KQstr& build,
                          const KQstr& logFile)
{
    if (const char* refusal = GetEarlyAttachment()) {
        KQ_RAISE_BECAUSE(g_errCmn_UnspecifiedSerious, refusal);
        return false;
    }

    CreateApplication();
    CreateLogger();
    CreateMessenger();
    // An empty logFile puts the log in the working directory: the name "Demo" gives "./Demo.htm".
    m_pLogger->Init(appName, version, build, logFile.isEmpty() ? "./" + appName + ".htm" : logFile, true);
    // A host that has registered its console already hears at once of a log file that cannot be written;
    // otherwise the logger says so when someone can hear it.
    m_pLogger->TellFileFailure();
    m_pMessenger->Init(appName);
    return true;
}

const char* KQAppHarness_c::GetEarlyAttachment() const
{
    if (m_pApp)
        return "KQApp_c instantiated before KQAppHarness_c has been initialized.";
    if (m_pLogger)
        return "KQLogger_c instantiated before KQAppHarness_c has been initialized.";
    if (m_pMessenger)
        return "KQMessenger_c instantiated before KQAppHarness_c has been initialized.";
    return nullptr;
}

KQApp_c* KQAppHarness_c::CreateApplication()
{
    // Qt keeps references to the command line, of which the default application has none.
    static int dummyInt = 1;
    static char* dummyTxt[] = {nullptr, nullptr};
    // Passing false leaves an application attached before undeleted and with its components, which
    // ReplaceApplication() needs in order to move them afterwards.
    SetApplication(new KQApp_c({}, dummyInt, dummyTxt, KQDialogScope_c::IsDisplayAvailable()), false);
    return GetApplication();
}

KQLogger_c* KQAppHarness_c::CreateLogger()
{
    SetLogger(new KQLogger_c, false);
    return GetLogger();
}

KQMessenger_c* KQAppHarness_c::CreateMessenger()
{
    SetMessenger(new KQMessenger_c, false);
    return GetMessenger();
}

bool KQAppHarness_c::SetApplication(KQApp_c* app, bool transfer)
{
    if (app == m_pApp.get())
        return true;
    // Moves the components to the new application before the old one is deleted, which would
    // delete them too.
    if (transfer && app && m_pApp)
        *app = *m_pApp;
    // The application stays attached while it is deleted, for the destructors of its components to find.
    if (transfer && !IsAppTerminated())
        delete m_pApp.get();
    // The old application has just been deleted, or is to be kept. Either way the slot must only
    // let go of it; passing true could delete it a second time.
    Attach(m_pApp, app, false);
    LogHeldWarnings();
    return true;
}

void KQAppHarness_c::LogStarted(KQLogger_c& logger)
{
    // Looks at m_pInstance rather than calling GetInstance(), which could create a harness. A
    // logger other than the attached one is ignored.
    if (m_pInstance && m_pInstance->m_pLogger.get() == &logger)
        m_pInstance->LogHeldWarnings();
}

void KQAppHarness_c::LogHeldWarnings()
{
    // The application keeps its warning until a logger with a log file is attached.
    // SetApplication() and LogStarted() both come here, so either may happen last.
    if (m_pApp && m_pLogger && !m_pLogger->GetLogfileName().isEmpty())
        m_pApp->LogHeldWarnings(*m_pLogger);
}

bool KQAppHarness_c::SetLogger(KQLogger_c* logger, bool transfer)
{
    // Other threads that log wait until the file has moved, and none is left inside the logger before.
    const KQHarnessLoggerHold_c hold;
    // This and the next step come before Attach(), which deletes the old logger if transfer is
    // set: the file has to be taken while that logger exists, and g_AttachHarnessLogger() must by
    // then have been given the new one.
    if (transfer && logger && m_pLogger && logger != m_pLogger.get())
        logger->TakeLogfileFrom(*m_pLogger);
    g_AttachHarnessLogger(logger);
    Attach(m_pLogger, logger, transfer);
    return true;
}

bool KQAppHarness_c::SetMessenger(KQMessenger_c* messenger, bool transfer)
{
    if (transfer && messenger && m_pMessenger)
        *messenger = *m_pMessenger;
    Attach(m_pMessenger, messenger, transfer);
    return true;
}

bool KQAppHarness_c::RemoveApplication(bool deleteIt)
{
    return SetApplication(nullptr, deleteIt);
}

bool KQAppHarness_c::RemoveLogger(bool deleteIt)
{
    return SetLogger(nullptr, deleteIt);
}

bool KQAppHarness_c::RemoveMessenger(bool deleteIt)
{
    return SetMessenger(nullptr, deleteIt);
}

// Attaches a new default application and moves the components of the current one to it. The
// current one is detached but not deleted, so it is left to the caller. Gives null if it was not
// the attached one.
KQApp_c* KQAppHarness_c::ReplaceApplication(KQApp_c& current)
{
    if (&current != m_pApp.get())
        return nullptr;
    *CreateApplication() = current;
    return GetApplication();
}

KQLogger_c* KQAppHarness_c::ReplaceLogger(KQLogger_c& current)
{
    if (&current != m_pLogger.get())
        return nullptr;
    // Spans both steps, so other threads cannot log to the new logger before it has the file.
    // SetLogger() takes a second hold inside this one.
    const KQHarnessLoggerHold_c hold;
    CreateLogger()->TakeLogfileFrom(current);
    return GetLogger();
}

KQMessenger_c* KQAppHarness_c::ReplaceMessenger(KQMessenger_c& current)
{
    if (&current != m_pMessenger.get())
        return nullptr;
    *CreateMessenger() = current;
    return GetMessenger();
}

bool KQAppHarness_c::RegisterConsoleCallback(KQPkgLoggerConsoleIFace_c* callback)
{
    return ReplaceCallback(m_pConsoleCallBck, KQLogger_c::m_pWriteToConsoleCallBck, callback);
}

bool KQAppHarness_c::RegisterScriptLogCallback(KQPkgLoggerScriptIFace_c* callback)
{
    return ReplaceCallback(m_pScriptLogCallBck, KQLogger_c::m_pWriteToScriptLogCallBck, callback);
}

void KQAppHarness_c::RegisterTidyUpCallback(KQAppHarnessTidyUpCallBack_c& callback)
{
    m_listTidyUpCallBacks.Add(&callback);
}

void KQAppHarness_c::UnregisterTidyUpCallback(KQAppHarnessTidyUpCallBack_c& callback)
{
    m_listTidyUpCallBacks.Remove(&callback);
}

void KQAppHarness_c::CallClientApplicationTidyUpFns()
{
    m_listTidyUpCallBacks.ForEach([](KQAppHarnessTidyUpCallBack_c& callback) { callback.OnTidyUp(); });
}

bool KQAppHarness_c::ReportAppState()
{
    // Without a messenger the answer is true. Otherwise the second dialog follows only if
    // terminate is set and the first returned true; for eAppState_Terminating the first alone
    // decides.
    const auto report = [this](const char* state, bool terminate) {
        return !m_pMessenger
               || (m_pMessenger->DlgMsgDebugTerminated(state)
                   && (!terminate || m_pMessenger->DlgMsgAppTerminate()));
    };
    switch (m_eAppState) {
    case eAppState_NotStarted:
        return report("Application state = notStarted", true);
    case eAppState_Terminating:
        return report("Application state = terminal", false);
    case eAppState_Terminated:
        return report("Application state = terminated", true);
    case eAppState_Initialising:
    case eAppState_Running:
    case eAppState_Exiting:
    case eAppState_Exited:
        return true;
    }
    return false;
}

KQAppHarness_c* g_CreateAppHarness()
{
    return KQAppHarness_c::CreateInstance();
}

bool g_DestroyAppHarness()
{
    return KQAppHarness_c::DestroyInstance();
}

KQAppHarness_c* g_GetAppHarness()
{
    return KQAppHarness_c::GetInstance();
}

KQApp_c* g_GetApp()
{
    // Creates the harness if there is none; the application may still be null.
    return KQAppHarness_c::GetRefInstance().GetApplication();
}

KQLogger_c* g_GetAppLogger()
{
    return KQAppHarness_c::GetRefInstance().GetLogger();
}

KQMessenger_c* g_GetAppMessenger()
{
    return KQAppHarness_c::GetRefInstance().GetMessenger();
}

bool g_AppLoggerLogMsg(const KQstr& message, KQLogger_c::KQMsgSeverity_e severity)
{
    // Another thread must neither make a harness nor find a logger that the harness is deleting.
    if (!g_IsOnHarnessThread())
        return g_LogToHarnessLogger(message, severity);
    KQLogger_c* logger = g_GetAppLogger();
    return logger && logger->LogMsg(message, severity);
}

bool g_AppLoggerLogInfoMsg(const KQstr& message)
{
    return g_AppLoggerLogMsg(message, KQLogger_c::eMsgSeverity_Info);
}

bool g_AppLoggerLogWarningMsg(const KQstr& message)
{
    return g_AppLoggerLogMsg(message, KQLogger_c::eMsgSeverity_Warning);
}

bool g_AppLoggerLogErrorMsg(const KQstr& message)
{
    return g_AppLoggerLogMsg(message, KQLogger_c::eMsgSeverity_Error);
}

bool g_AppLoggerLogDebugMsg(const KQstr& message)
{
    return g_AppLoggerLogMsg(message, KQLogger_c::eMsgSeverity_Debug);
}
