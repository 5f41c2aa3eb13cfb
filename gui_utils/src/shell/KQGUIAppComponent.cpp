/*
 * Holds the GUI side of an application component: a per-user flag and raw pointers to the main and
 * error-report windows, handed back exactly as last set.
 */
#include "KQGUIAppComponent.h"

#include "KQGUIMainWin.h"

KQ_DEFINE_CLASS_IDENTITY(KQGUIAppComponent_c)

bool KQGUIAppComponent_c::IsGUIComponent() const
{
    return true;
}

bool KQGUIAppComponent_c::IsGUIForUserEnabled() const
{
    return m_bGUIForUser;
}

bool KQGUIAppComponent_c::SetGUIForUserEnabled(bool enabled)
{
    m_bGUIForUser = enabled;
    return true;
}

KQGUIMainWin_c* KQGUIAppComponent_c::GetMainWin() const
{
    return m_pMainWin;
}

QWidget* KQGUIAppComponent_c::GetErrorReportWin() const
{
    return m_pErrorReportWin;
}

// Callable on a const component, so constness does not protect the window pointers from being
// replaced.
bool KQGUIAppComponent_c::SetMainWin(KQGUIMainWin_c* window) const
{
    m_pMainWin = window;
    return true;
}

bool KQGUIAppComponent_c::SetErrorReportWin(QWidget* window) const
{
    m_pErrorReportWin = window;
    return true;
}
