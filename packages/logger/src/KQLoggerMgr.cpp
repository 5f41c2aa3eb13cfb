/*
 * Routes each text to the log window first and then to the callback, holding both by bare pointer.
 * The window clears its pointer from its destructor, while the callback's life is watched.
 */
#include "KQLoggerMgr.h"

#include "KQLoggerImpl.h"

#include <KQOutputCallbackIFace.h>

KQ_DEFINE_CLASS_IDENTITY(KQLoggerMgr_c)
KQ_DEFINE_SINGLETON(KQLoggerMgr_c, eSingleton_NeedsNoApp)

KQLoggerMgr_c::KQLoggerMgr_c() = default;
KQLoggerMgr_c::~KQLoggerMgr_c() = default;

bool KQLoggerMgr_c::SetLogWindow(KQLoggerImpl_c* window)
{
    m_pLogWindow = window;
    return true;
}

bool KQLoggerMgr_c::SetOutputCallback(KQOutputCallbackIFace_c* callback)
{
    m_pOutputCallback = callback;
    m_outputCallbackAlive = callback ? callback->WatchLiveness() : KQLiveness_c::Watch_c();
    return true;
}

bool KQLoggerMgr_c::LogToWin(const KQstr& text, KQLogger_c::KQMsgSeverity_e severity)
{
    if (m_pLogWindow && !m_pLogWindow->Append(text, severity))
        return false;
    // The watch is tested and not the pointer, which still holds the old address after the
    // callback is destroyed. Without a window, an empty text ends here as a success.
    return !m_outputCallbackAlive || text.isEmpty() || m_pOutputCallback->Read(text);
}

void KQLoggerMgr_c::SetHeld(bool held)
{
    if (m_pLogWindow)
        m_pLogWindow->SetHeld(held);
}

bool KQLoggerMgr_c::GetEnabled() const
{
    return m_pLogWindow && m_pLogWindow->GetEnabled();
}

bool KQLoggerMgr_c::SetEnabled(bool enabled)
{
    return m_pLogWindow && m_pLogWindow->SetEnabled(enabled);
}
