#include "KQGUIProgressManager.h"

#include "KQGUIApp.h"
#include "KQGUIMainWin.h"

#include <KQErrSite.h>

#include <QScopeGuard>

#include <set>

namespace {

std::set<int> g_liveIds;

int TakeId()
{
    int id = 1;
    while (!g_liveIds.insert(id).second)
        ++id;
    return id;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQGUIProgressManager_c)

KQGUIProgressManager_c::KQGUIProgressManager_c() : m_nId(TakeId())
{
    // An abort passes through the events that are processed, and then no destructor runs.
    auto undo = qScopeGuard([this] {
        WithoutThrowing([this] { EndBusyState(); });
        g_liveIds.erase(m_nId);
    });
    KQGUIProgressManager_c::DisableGUI();
    undo.dismiss();
}

KQGUIProgressManager_c::~KQGUIProgressManager_c()
{
    WithoutThrowing([this] { KQGUIProgressManager_c::EnableGUI(); });
    g_liveIds.erase(m_nId);
}

void KQGUIProgressManager_c::DisableGUI()
{
    if (GetFirstManagerId() != 0)
        return;
    // Claimed before the events below, whose handlers may open scopes of their own.
    SetFirstManagerId(m_nId);

    QWidget* window = g_GetGUIMainWin();
    if (!window || !window->isEnabled())
        return;
    window->setEnabled(false);
    if (KQProgressOutputIFace_c* output = GetOutputIFace()) {
        output->SetBusyState(true);
        output->SetEnabled(true);
    }
    QCoreApplication::processEvents();
}

void KQGUIProgressManager_c::EnableGUI()
{
    if (GetFirstManagerId() != m_nId)
        return;

    try {
        // What the user clicked and typed meanwhile is spent on the disabled window.
        if (g_GetGUIMainWin())
            QCoreApplication::processEvents();
    } catch (...) {
        EndBusyState();
        throw;
    }
    EndBusyState();
}

void KQGUIProgressManager_c::EndBusyState()
{
    SetFirstManagerId(0);
    QWidget* window = g_GetGUIMainWin();
    if (!window)
        return;
    window->setEnabled(true);
    if (KQProgressOutputIFace_c* output = GetOutputIFace())
        output->SetBusyState(false);
}
