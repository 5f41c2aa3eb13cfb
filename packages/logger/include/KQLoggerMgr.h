#pragma once

#include "KQPkgLoggerExport.h"

#include <KQLiveness.h>
#include <KQLogger.h>
#include <KQSingleton.h>

class KQLoggerImpl_c;
class KQOutputCallbackIFace_c;

/// Passes the logger's window output to the log window and then to one output callback, and owns neither.
/// The log window package creates and destroys it.
class KQPKGLOGGER_EXPORT KQLoggerMgr_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQLoggerMgr_c)

public:
    /// Null while there is none. A window that is destroyed withdraws itself.
    KQLoggerImpl_c* GetLogWindow() const { return m_pLogWindow; }
    bool SetLogWindow(KQLoggerImpl_c* window);
    /// Replaces the earlier callback. One that is destroyed is called no more.
    bool SetOutputCallback(KQOutputCallbackIFace_c* callback);

    /// The callback gets every text that is not empty, unformatted, whether or not the window shows it, and
    /// its answer is the result. An empty text fails if there is a window.
    bool LogToWin(const KQstr& text, KQLogger_c::KQMsgSeverity_e severity);

    /// See KQLoggerImpl_c::SetHeld().
    void SetHeld(bool held);

    /// These two are the window's; without one they give false.
    bool GetEnabled() const;
    bool SetEnabled(bool enabled);

private:
    KQLoggerMgr_c();
    ~KQLoggerMgr_c() override;

    KQLoggerImpl_c* m_pLogWindow = nullptr;
    KQOutputCallbackIFace_c* m_pOutputCallback = nullptr;
    KQLiveness_c::Watch_c m_outputCallbackAlive;
};
