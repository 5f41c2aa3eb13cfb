#include "KQGUIApp.h"

#include "KQGUIAppComponent.h"
#include "KQGUIMainWin.h"

#include <KQAppHarness.h>

namespace {

const KQGUIAppComponent_c* FindGUIComponent(const KQApp_c& app, unsigned int index)
{
    if (!app.HasComponent(index) || !app.IsGUIComponent(index))
        return nullptr;
    return dynamic_cast<const KQGUIAppComponent_c*>(&app.GetComponent(index));
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQGUIApp_c)

KQGUIApp_c::KQGUIApp_c(const KQstr& appId, int& argc, char** argv, const KQstr& name, const KQstr& version,
                       const KQstr& date, const KQstr& licence, const KQstr& build, const KQstr& descrip)
    : KQApp_c(appId, argc, argv, true, name, version, date, licence, build, descrip)
{
}

KQGUIApp_c::KQGUIApp_c(const KQstr& appId, int& argc, char** argv) : KQApp_c(appId, argc, argv, true) {}

bool KQGUIApp_c::IsGUIApp() const
{
    return true;
}

bool KQGUIApp_c::RegisterComponent(KQAppComponent_c& component)
{
    if (!KQApp_c::RegisterComponent(component))
        return false;
    if (const auto* guiComponent = dynamic_cast<const KQGUIAppComponent_c*>(&component)) {
        guiComponent->SetMainWin(m_pMainWin);
        guiComponent->SetErrorReportWin(m_pMainWin);
    }
    return true;
}

KQstr KQGUIApp_c::GetAppPath()
{
    return applicationDirPath();
}

bool KQGUIApp_c::Quit()
{
    // QCoreApplication::quit() would first ask the main window to close, and give up when it declines.
    QCoreApplication::exit(0);
    return true;
}

bool KQGUIApp_c::CreateMainWin()
{
    return SetMainWin(new KQGUIMainWin_c(nullptr, "default KQGUIMainWin_c", Qt::Window));
}

bool KQGUIApp_c::DestroyMainWin()
{
    // Forgotten first, so that the destructors of its children find no half-destroyed window.
    delete std::exchange(m_pMainWin, nullptr).data();
    return true;
}

KQGUIMainWin_c* KQGUIApp_c::GetMainWin() const
{
    return m_pMainWin;
}

bool KQGUIApp_c::SetMainWin(KQGUIMainWin_c* window)
{
    if (!window)
        return false;
    m_pMainWin = window;
    return true;
}

KQGUIMainWin_c* KQGUIApp_c::GetComponentMainWin(unsigned int index) const
{
    const KQGUIAppComponent_c* component = FindGUIComponent(*this, index);
    return component ? component->GetMainWin() : nullptr;
}

QWidget* KQGUIApp_c::GetComponentErrorReportWin(unsigned int index) const
{
    const KQGUIAppComponent_c* component = FindGUIComponent(*this, index);
    return component ? component->GetErrorReportWin() : nullptr;
}

KQGUIApp_c* g_GetGUIApp()
{
    KQApp_c* app = KQAppHarness_c::InstanceExists() ? g_GetApp() : nullptr;
    return app && app->IsGUIApp() ? dynamic_cast<KQGUIApp_c*>(app) : nullptr;
}

KQGUIMainWin_c* g_GetGUIMainWin()
{
    const KQGUIApp_c* app = g_GetGUIApp();
    return app ? app->GetMainWin() : nullptr;
}
