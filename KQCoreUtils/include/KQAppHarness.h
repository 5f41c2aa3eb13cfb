#pragma once

#include "KQCallbackList.h"
#include "KQLogger.h"
#include "KQSingleton.h"

#include <memory>

class KQApp_c;
class KQMessenger_c;

/// A client that tidies up when the harness is destroyed without KQAppHarness_c::SetAppTidiedUpOnExit().
class KQCORE_EXPORT KQAppHarnessTidyUpCallBack_c
{
public:
    /// The result is not used. An exception ends the tidying up: later clients are not called.
    virtual bool OnTidyUp() = 0;
    virtual ~KQAppHarnessTidyUpCallBack_c();
};

using KQAppHarnessListClientsTidyUpCallBack_c = KQCallbackList_c<KQAppHarnessTidyUpCallBack_c>;

/// The root object of the process. It owns the application object, the logger and the messenger, and keeps
/// the application's state. The host creates it first and destroys it last, which switches off throwing in
/// the error manager.
class KQCORE_EXPORT KQAppHarness_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQAppHarness_c)

public:
    /// The host moves the state along. The framework only changes it to terminating, in an abort.
    enum KQAppState_e : int
    {
        eAppState_NotStarted = 0,
        eAppState_Initialising = 1,
        eAppState_Running = 2,
        eAppState_Exiting = 3,
        eAppState_Exited = 4,
        eAppState_Terminating = 5,
        eAppState_Terminated = 6 ///< In this state the harness never deletes its application.
    };

    /// Creates the default application, logger and messenger, and starts the log in @p logFile, by default
    /// "./<appName>.htm". Raises the unspecified serious error if one of the three is already attached.
    virtual bool Init(const KQstr& appName, const KQstr& version, const KQstr& build,
                      const KQstr& logFile = {});

    /// These three attach a new default object, without a transfer. The default application has a GUI only
    /// where a display is available.
    virtual KQApp_c* CreateApplication();
    virtual KQLogger_c* CreateLogger();
    virtual KQMessenger_c* CreateMessenger();

    KQApp_c* GetApplication() const { return m_pApp.get(); }
    KQLogger_c* GetLogger() const { return m_pLogger.get(); }
    KQMessenger_c* GetMessenger() const { return m_pMessenger.get(); }

    /// These three attach an object, which the harness then owns. With @p transfer it takes over from the
    /// current one (its components, its log file, its exit message), which is deleted; without, the current
    /// one passes to the caller.
    ///
    /// Qt allows one live application object: call RemoveApplication(true) before constructing another.
    bool SetApplication(KQApp_c* app, bool transfer);
    bool SetLogger(KQLogger_c* logger, bool transfer);
    bool SetMessenger(KQMessenger_c* messenger, bool transfer);

    /// These three detach the object, and either delete it or leave it to the caller.
    bool RemoveApplication(bool deleteIt);
    bool RemoveLogger(bool deleteIt);
    bool RemoveMessenger(bool deleteIt);

    /// These three let a new default object take over from @p current, which passes to the caller. They
    /// return the new object, or null if @p current is not the attached one.
    KQApp_c* ReplaceApplication(KQApp_c& current);
    KQLogger_c* ReplaceLogger(KQLogger_c& current);
    KQMessenger_c* ReplaceMessenger(KQMessenger_c& current);

    /// These two take ownership of an output of the loggers, and delete the one registered before.
    /// Null only does the latter, and gives false.
    bool RegisterConsoleCallback(KQPkgLoggerConsoleIFace_c* callback);
    bool RegisterScriptLogCallback(KQPkgLoggerScriptIFace_c* callback);

    /// The callback is not owned.
    void RegisterTidyUpCallback(KQAppHarnessTidyUpCallBack_c& callback);
    void UnregisterTidyUpCallback(KQAppHarnessTidyUpCallBack_c& callback);
    /// Declares that the host has shut down in order, so that the tidy-up callbacks are not needed.
    void SetAppTidiedUpOnExit() { m_bAppTidiedUp = true; }

    /// Tells the messenger if the state is not started, terminating or terminated, and returns its answer.
    bool ReportAppState();

    void SetAppState(KQAppState_e state) { m_eAppState = state; }
    void SetAppStateInitialising() { SetAppState(eAppState_Initialising); }
    void SetAppStateRunning() { SetAppState(eAppState_Running); }
    void SetAppStateExiting() { SetAppState(eAppState_Exiting); }
    void SetAppStateExited() { SetAppState(eAppState_Exited); }
    void SetAppStateTerminating() { SetAppState(eAppState_Terminating); }
    void SetAppStateTerminated() { SetAppState(eAppState_Terminated); }

    bool IsAppInitialising() const { return m_eAppState == eAppState_Initialising; }
    bool IsAppRunning() const { return m_eAppState == eAppState_Running; }
    bool IsAppExiting() const { return m_eAppState == eAppState_Exiting; }
    bool IsAppExited() const { return m_eAppState == eAppState_Exited; }
    bool IsAppTerminating() const { return m_eAppState == eAppState_Terminating; }
    bool IsAppTerminated() const { return m_eAppState == eAppState_Terminated; }

private:
    KQAppHarness_c();
    ~KQAppHarness_c() override;

    friend class KQLogger_c;

    /// Why Init() is refused: an application, a logger or a messenger is attached already. Null if none is.
    const char* GetEarlyAttachment() const;
    /// Told by every logger that has started its log file. If it is the harness's logger, the application's
    /// warnings from before there was a log go into it. Creates no harness.
    static void LogStarted(KQLogger_c& logger);
    /// Logs the application's held warnings, once both an application and a logger with a file are attached.
    void LogHeldWarnings();
    void CallClientApplicationTidyUpFns();

    KQAppState_e m_eAppState = eAppState_NotStarted;
    std::unique_ptr<KQApp_c> m_pApp;
    std::unique_ptr<KQLogger_c> m_pLogger;
    std::unique_ptr<KQMessenger_c> m_pMessenger;
    std::unique_ptr<KQPkgLoggerConsoleIFace_c> m_pConsoleCallBck;
    std::unique_ptr<KQPkgLoggerScriptIFace_c> m_pScriptLogCallBck;
    bool m_bAppTidiedUp = false;
    KQAppHarnessListClientsTidyUpCallBack_c m_listTidyUpCallBacks;
};

KQCORE_EXPORT KQAppHarness_c* g_CreateAppHarness();
KQCORE_EXPORT bool g_DestroyAppHarness();

/// This and all the functions below create the harness if there is none.
KQCORE_EXPORT KQAppHarness_c* g_GetAppHarness();

/// These three give null while no such object is attached.
KQCORE_EXPORT KQApp_c* g_GetApp();
KQCORE_EXPORT KQLogger_c* g_GetAppLogger();
KQCORE_EXPORT KQMessenger_c* g_GetAppMessenger();

/// These log through the harness's logger. Without one, the message is lost and they give false.
KQCORE_EXPORT bool g_AppLoggerLogMsg(const KQstr& message, KQLogger_c::KQMsgSeverity_e severity);
KQCORE_EXPORT bool g_AppLoggerLogInfoMsg(const KQstr& message);
KQCORE_EXPORT bool g_AppLoggerLogWarningMsg(const KQstr& message);
KQCORE_EXPORT bool g_AppLoggerLogErrorMsg(const KQstr& message);
KQCORE_EXPORT bool g_AppLoggerLogDebugMsg(const KQstr& message);
