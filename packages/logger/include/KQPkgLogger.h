#pragma once

#include "KQPkgLoggerExport.h"

#include <KQDnDViewPkg.h>
#include <KQLogger.h>
#include <KQSingleton.h>

class KQLoggerMgr_c;
class KQOutputCallbackIFace_c;

/// The log window package, which is also a logger whose window output is that window:
/// @code
/// KQPkgLogger_c& logger = g_GetKQPkgLogger();
/// g_GetApp()->RegisterComponent(logger);
/// logger.Init();
/// logger.SetUseLogWindow(true);
/// g_GetAppHarness()->SetLogger(&logger, true);
/// @endcode
/// If it is the harness's logger when it is destroyed, a default logger takes over its log file. The window
/// belongs to the main window; either that or the package may be destroyed first.
class KQPKGLOGGER_EXPORT KQPkgLogger_c : public KQDnDViewPkg_c, public KQLogger_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQPkgLogger_c)

public:
    struct error_c
    {
        enum err_e : int
        {
            eSuccess = 0,
            eCannotBuildWindow = 10
        };
    };

    /// Until this has run, the operations on the window and on the callback give false.
    bool Init() override;
    using KQLogger_c::Init;

    /// See KQLoggerMgr_c::LogToWin(). A message logged on another thread arrives here on the application's.
    bool LogToWin(const KQstr& message, KQMsgSeverity_e severity) override;
    /// Whether the log window exists, shown or not.
    bool HasLogWin() const override;
    /// The callback replaces the earlier one, and is not owned. One that is destroyed is called no more.
    bool RegisterOutputCallback(KQOutputCallbackIFace_c* callback);

    /// Whether the log window exists.
    bool GetUseLogWindow() const;
    /// Builds the window, hidden and floating, and returns whether it did. It never removes one.
    bool SetUseLogWindow(bool use);
    /// Null while the window does not exist.
    const QWidget* GetGUIWindow() const;
    /// The window's id for KQDnDWidgetFactory_c; empty until it is built.
    KQstr GetLogWindowID() const { return GetViewId(); }

    /// Whether the window shows new messages. The output callback gets them either way.
    bool GetLogToWindowEnabled() const;
    bool SetLogToWindowEnabled(bool enabled);
    bool GetWindowVisible() const;
    bool SetWindowVisible(bool visible);

    /// Until the window is built, the entry holds the settings version alone, and applying one changes
    /// nothing.
    const KQListSettings_c& GetSettings() override;
    bool SetSettings(const KQListSettings_c& settings) override;

protected:
    /// The window shows a batch of messages from other threads together.
    void HoldLogWin(bool held) override;

private:
    KQPkgLogger_c();
    ~KQPkgLogger_c() override;

    error_c::err_e InitLoggerImpl();

    KQLoggerMgr_c* m_pLoggerMgr = nullptr;
};

/// The singleton's operations as free functions.
KQPKGLOGGER_EXPORT KQPkgLogger_c* g_CreateKQPkgLogger();
KQPKGLOGGER_EXPORT KQPkgLogger_c& g_GetKQPkgLogger();
KQPKGLOGGER_EXPORT bool g_DestroyKQPkgLogger();
/// The name under which the application knows the package. It needs no instance.
KQPKGLOGGER_EXPORT KQstr g_GetNameKQPkgLogger();
