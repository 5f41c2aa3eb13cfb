/*
 * Joins a dockable view package and a logger: what the logger sends to its window goes through
 * LogToWin to the manager, which knows the window and the callback. The constructor creates the
 * manager, but the package reaches it only through the pointer that Init sets. After that
 * SetUseLogWindow can build the window, and the destructor takes the manager down last.
 */
#include "KQPkgLogger.h"

#include "KQLoggerImpl.h"
#include "KQLoggerMgr.h"

#include <KQAppHarness.h>
#include <KQDateCompilation.h>

KQ_DEFINE_CLASS_IDENTITY(KQPkgLogger_c)
KQ_DEFINE_SINGLETON(KQPkgLogger_c, eSingleton_NeedsApp)
KQ_DEFINE_COMPONENT_FUNCTIONS(KQPkgLogger)

KQPkgLogger_c::KQPkgLogger_c()
    : KQDnDViewPkg_c(g_GetNameKQPkgLogger(), "2.00",
                     KQDateCompilation_c::GetInstance()->GetDateLocal(__DATE__), g_GetKQLicence(),
                     QObject::tr("KQPkgLogger provides logging capability to files and windows. It is "
                                 "delivered to external clients as a precompiled library (Windows), or "
                                 "compiled within the application executable (Linux)."),
                     false)
{
    KQLoggerMgr_c::CreateInstance();
}

KQPkgLogger_c::~KQPkgLogger_c()
{
    // What other threads logged still reaches the window and the callback.
    DeliverQueuedMessages();
    // An exception that left a destructor would end the program.
    WithoutThrowing([this] { g_GetAppHarness()->ReplaceLogger(*this); });
    // This comes last, since the messages delivered above still pass through the manager. A window
    // that lives longer finds no instance and skips its withdrawal.
    KQLoggerMgr_c::DestroyInstance();
}

bool KQPkgLogger_c::Init()
{
    m_pLoggerMgr = KQLoggerMgr_c::GetInstance();
    SetSettingsVersion("(v1)");
    return true;
}

bool KQPkgLogger_c::LogToWin(const KQstr& message, KQMsgSeverity_e severity)
{
    return m_pLoggerMgr && m_pLoggerMgr->LogToWin(message, severity);
}

bool KQPkgLogger_c::HasLogWin() const
{
    return GetUseLogWindow();
}

void KQPkgLogger_c::HoldLogWin(bool held)
{
    if (m_pLoggerMgr)
        m_pLoggerMgr->SetHeld(held);
}

bool KQPkgLogger_c::RegisterOutputCallback(KQOutputCallbackIFace_c* callback)
{
    return m_pLoggerMgr && m_pLoggerMgr->SetOutputCallback(callback);
}

bool KQPkgLogger_c::GetUseLogWindow() const
{
    return GetGUIWindow() != nullptr;
}

bool KQPkgLogger_c::SetUseLogWindow(bool use)
{
    // A second request gives false as well, since the window exists by then.
    return m_pLoggerMgr && use && !GetUseLogWindow() && InitLoggerImpl() == error_c::eSuccess;
}

KQPkgLogger_c::error_c::err_e KQPkgLogger_c::InitLoggerImpl()
{
    KQLoggerBuilder_c builder;
    // The cast holds because this builder makes nothing but a KQLoggerImpl_c; a null result stays
    // null.
    auto* window = static_cast<KQLoggerImpl_c*>(BuildPackageView(KQ_SITE, builder));
    m_pLoggerMgr->SetLogWindow(window);
    return window ? error_c::eSuccess : error_c::eCannotBuildWindow;
}

const QWidget* KQPkgLogger_c::GetGUIWindow() const
{
    return m_pLoggerMgr ? m_pLoggerMgr->GetLogWindow() : nullptr;
}

bool KQPkgLogger_c::GetLogToWindowEnabled() const
{
    return m_pLoggerMgr && m_pLoggerMgr->GetEnabled();
}

bool KQPkgLogger_c::SetLogToWindowEnabled(bool enabled)
{
    if (!m_pLoggerMgr)
        return false;
    m_pLoggerMgr->SetEnabled(enabled);
    return true;
}

bool KQPkgLogger_c::GetWindowVisible() const
{
    return KQDnDWidgetFactory_c::GetInstance()->IsWidgetVisible(GetViewId());
}

bool KQPkgLogger_c::SetWindowVisible(bool visible)
{
    return KQDnDWidgetFactory_c::GetInstance()->SetWidgetVisible(GetViewId(), visible);
}

const KQListSettings_c& KQPkgLogger_c::GetSettings()
{
    // The id decides and not the window: once a window has been built, the base class answers,
    // even after that window is destroyed.
    if (!GetViewId().isEmpty())
        return KQDnDViewPkg_c::GetSettings();
    // The member is overwritten and returned by reference, so a caller that needs the settings
    // beyond the package's life must copy them.
    m_listSettings = {{GetInstanceClass(), GetSettingsVersion().AsQString()}};
    return m_listSettings;
}

bool KQPkgLogger_c::SetSettings(const KQListSettings_c& settings)
{
    if (!GetViewId().isEmpty())
        return KQDnDViewPkg_c::SetSettings(settings);
    // Only the key is looked at: "(v1),anything" under this class's name is accepted, while an
    // entry under another name alone is not.
    return settings.find(GetInstanceClass()) != settings.end();
}

KQstr g_GetNameKQPkgLogger()
{
    return "KQPkgLogger";
}
