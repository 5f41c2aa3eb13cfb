/*
 * Ties the trace monitor's view and menu to the application as a singleton package. The
 * constructor creates the menu singleton, Init builds the view and keeps it in m_pViewer, and the
 * destructor destroys the menu again. Readers and writers are registered with that view and are
 * refused while it is null, whereas showing and hiding go through KQDnDWidgetFactory_c by view id.
 */
#include "KQPkgTraceMonitor.h"

#include "KQTraceMonMenu.h"
#include "KQTraceMonitor.h"
#include "KQTraceMonitorBuilder.h"

#include <KQDateCompilation.h>

namespace {

constexpr auto report = KQErrBase_c::eOutcome_Report;

// Takes the caller's site, so that a missing menu is reported under that and not under this
// helper.
KQTraceMonMenu_c* RequireMenu(const KQErrSite_c& site)
{
    KQTraceMonMenu_c* menu = KQTraceMonMenu_c::GetInstance();
    if (!menu)
        site.Raise(g_errCmn_DerefNullPtr, report, {}, "No KQTraceMonitorMenu_c instance.");
    return menu;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQPkgTraceMonitor_c)
KQ_DEFINE_SINGLETON(KQPkgTraceMonitor_c, eSingleton_NeedsApp)
KQ_DEFINE_COMPONENT_FUNCTIONS(KQPkgTraceMonitor)

KQPkgTraceMonitor_c::KQPkgTraceMonitor_c()
    : KQDnDViewPkg_c(g_GetNameKQPkgTraceMonitor(), "2.00",
                     KQDateCompilation_c::GetInstance()->GetDateLocal(__DATE__), g_GetKQLicence(),
                     QObject::tr("KQPkgTraceMonitor provides an extendable display for trace output. It is "
                                 "delivered to external clients as a precompiled library (Windows), or "
                                 "compiled within the application executable (Linux)."),
                     false)
{
    KQTraceMonMenu_c::CreateInstance();
}

KQPkgTraceMonitor_c::~KQPkgTraceMonitor_c()
{
    // An exception that left a destructor would end the program.
    WithoutThrowing(KQTraceMonMenu_c::DestroyInstance);
}

bool KQPkgTraceMonitor_c::Init()
{
    SetSettingsVersion("(v1)");
    // The view comes first: if it cannot be built, the menu is not looked up and Init returns
    // false.
    return InitTraceMonitor() && RequireMenu(KQ_SITE_OF("KQPkgTraceMonitor_c::InitTraceMonitorMenu"));
}

bool KQPkgTraceMonitor_c::InitTraceMonitor()
{
    KQTraceMonitorBuilder_c builder;
    // The cast is unchecked, so it holds only as long as the builder creates a KQTraceMonitor_c.
    auto* viewer = static_cast<KQTraceMonitor_c*>(BuildPackageView(KQ_SITE, builder));
    if (!viewer)
        return false;
    m_pViewer = viewer;
    return true;
}

KQTraceMonMenu_c* KQPkgTraceMonitor_c::GetMenu()
{
    return RequireMenu(KQ_SITE);
}

bool KQPkgTraceMonitor_c::ShowMonitor() const
{
    return ShowOrHide(KQ_SITE, true);
}

bool KQPkgTraceMonitor_c::HideMonitor() const
{
    return ShowOrHide(KQ_SITE, false);
}

bool KQPkgTraceMonitor_c::ShowOrHide(const KQErrSite_c& site, bool show) const
{
    return Guarded(site, report,
                   [&] { return KQDnDWidgetFactory_c::GetInstance()->SetWidgetVisible(GetViewId(), show); });
}

bool KQPkgTraceMonitor_c::GetWindowVisible() const
{
    return KQDnDWidgetFactory_c::GetInstance()->IsWidgetVisible(GetViewId());
}

bool KQPkgTraceMonitor_c::SetWindowVisible(bool visible)
{
    // The results of both calls are dropped, because the state read back afterwards decides:
    // hiding a monitor that is already hidden gives true, whatever HideMonitor returned.
    if (visible)
        ShowMonitor();
    else
        HideMonitor();
    return GetWindowVisible() == visible;
}

bool KQPkgTraceMonitor_c::RegisterReader(KQTraceMonInputBase_c* reader, const KQstr& id, bool startState)
{
    // The null check stands outside Guarded, so a call without a view gives a plain false and no
    // report.
    return m_pViewer
           && Guarded(KQ_SITE, report, [&] { return m_pViewer->RegisterReader(reader, id, startState); });
}

bool KQPkgTraceMonitor_c::RegisterWriter(KQTraceMonDisplayBase_c* display, const KQstr& id)
{
    return m_pViewer && Guarded(KQ_SITE, report, [&] { return m_pViewer->RegisterWriter(display, id); });
}

bool KQPkgTraceMonitor_c::RegisterWriter(KQTraceMonStreamBase_c& stream)
{
    return m_pViewer && Guarded(KQ_SITE, report, [&] { return m_pViewer->RegisterWriter(stream); });
}

const QWidget* KQPkgTraceMonitor_c::GetGUIWindow() const
{
    return m_pViewer;
}

bool KQPkgTraceMonitor_c::SetGUIForUserEnabled(bool enabled)
{
    KQDnDViewPkg_c::SetGUIForUserEnabled(enabled);
    if (m_pViewer)
        m_pViewer->setEnabled(enabled);
    return true;
}

KQstr g_GetNameKQPkgTraceMonitor()
{
    return "KQPkgTraceMonitor";
}
