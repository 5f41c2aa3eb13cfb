#include "KQGUIProgressManager.h"

#include "KQGUIApp.h"
#include "KQGUIMainWin.h"

#include <KQErrSite.h>

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>

#include <set>

namespace {

std::set<int> g_liveIds;

/// Disabling the main window takes the keyboard focus from the widget in it that has it. Keep() notes that
/// widget, and GiveBack() gives it the focus again, if it still exists and can take it. No window is
/// activated: the widget's window hands it the keys when it is next active, so a user who has turned to
/// another program meanwhile keeps typing there.
class KeptFocus_c
{
public:
    void Keep() { m_pWidget = QApplication::focusWidget(); }

    void GiveBack()
    {
        const QPointer<QWidget> widget = std::exchange(m_pWidget, nullptr);
        if (widget && widget->isEnabled() && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus)
            widget->setFocus(Qt::OtherFocusReason);
    }

private:
    QPointer<QWidget> m_pWidget;
};

KeptFocus_c g_focusBeforeBusy;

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
    g_focusBeforeBusy.Keep();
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
    g_focusBeforeBusy.GiveBack();
    if (KQProgressOutputIFace_c* output = GetOutputIFace())
        output->SetBusyState(false);
}
