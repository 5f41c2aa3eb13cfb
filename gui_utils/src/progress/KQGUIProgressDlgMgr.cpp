#define KQ_SOURCE_NAME "KQGUIProgressDlg"

#include "KQGUIProgressDlgMgr.h"

#include "KQGUIProgressDlg.h"

#include <KQErrSite.h>

#include <QCoreApplication>
#include <QScopedValueRollback>

namespace {

constexpr int pollMs = 40;

/// A copy to walk, since what a dialog does when it sleeps or wakes is up to its class.
std::vector<KQGUIProgressDlg_c*> TopFirst(const BGUIProgressBarMgrStackProgressDlgs_c& stack)
{
    return {stack.rbegin(), stack.rend()};
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQGUIProgressDlgMgr_c)

const KQErr_KQGUIProgressDlgBarMgr_AlreadyRegistered_c KQGUIProgressDlgMgr_c::m_errAlreadyRegistered;
const KQErr_KQGUIProgressDlgBarMgr_NotRegistered_c KQGUIProgressDlgMgr_c::m_errNotRegistered;
const KQErr_KQGUIProgressDlgBarMgr_UnRegisteredOutOfOrder_c
    KQGUIProgressDlgMgr_c::m_errUnRegisteredOutOfOrder;
const KQErr_KQGUIProgressDlgBarMgr_FailedTimer_c KQGUIProgressDlgMgr_c::m_errFailedTimer;

BGUIProgressBarMgrStackProgressDlgs_c KQGUIProgressDlgMgr_c::m_stackProgressDlgs;
BGUIProgressBarMgrStackProgressDlgs_c KQGUIProgressDlgMgr_c::m_stackHiddenDlgs;
QPointer<KQGUIProgressDlgMgr_c> KQGUIProgressDlgMgr_c::m_pSelf;
bool KQGUIProgressDlgMgr_c::m_bSetupMgr = false;
bool KQGUIProgressDlgMgr_c::m_bHideNewDlgs = false;
bool KQGUIProgressDlgMgr_c::m_bRaisingOwnError = false;

template <class Error>
bool KQGUIProgressDlgMgr_c::Refuse(const KQErrSite_c& site, const Error& error, const KQstr& debugDetails)
{
    const QScopedValueRollback raising(m_bRaisingOwnError, true);
    site.RaiseBecause(error, debugDetails);
    return false;
}

bool KQGUIProgressDlgMgr_c::Init()
{
    static KQGUIProgressDlgMgrCallBack_c errorClient;
    KQErrMgr_c::RegisterClientCallback(errorClient);
    m_bSetupMgr = true;
    if (m_pSelf)
        return true;

    const auto create = [] {
        m_pSelf = new KQGUIProgressDlgMgr_c;
        m_pSelf->setParent(QCoreApplication::instance());
        return true;
    };
    return Guarded(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, create,
                   [] { return Refuse(KQ_SITE, g_errCmn_BadAlloc); });
}

void KQGUIProgressDlgMgr_c::Reset()
{
    TimerStop();
    m_bSetupMgr = false;
}

bool KQGUIProgressDlgMgr_c::BarRegister(const KQGUIProgressDlg_c& dialog)
{
    if (StackContains(&dialog))
        return Refuse(KQ_SITE, m_errAlreadyRegistered);
    Init();

    auto* newcomer = const_cast<KQGUIProgressDlg_c*>(&dialog);
    if (m_bHideNewDlgs) {
        newcomer->SetIsHidden(true);
        m_stackHiddenDlgs.push(newcomer);
        return true;
    }

    if (!m_stackProgressDlgs.isEmpty())
        m_stackProgressDlgs.top()->Sleep(true);
    m_stackProgressDlgs.push(newcomer);
    // Also after the manager's own error has reset it, with dialogs left on the stack.
    if (!TimerStart())
        return Refuse(KQ_SITE, m_errFailedTimer, "Failed Start timer()");
    return true;
}

bool KQGUIProgressDlgMgr_c::BarUnRegister(const KQGUIProgressDlg_c& dialog)
{
    const bool wasVisible = StackContains(&dialog);
    if (!wasVisible && !HiddenStackContains(&dialog)) {
        const bool noDialogs = m_stackProgressDlgs.isEmpty() && m_stackHiddenDlgs.isEmpty();
        return noDialogs || dialog.m_bShutDown || Refuse(KQ_SITE, m_errNotRegistered);
    }

    BGUIProgressBarMgrStackProgressDlgs_c& stack = wasVisible ? m_stackProgressDlgs : m_stackHiddenDlgs;
    const bool wasTop = stack.top() == &dialog;
    stack.removeOne(&dialog);
    if (!wasTop)
        return Refuse(KQ_SITE, m_errUnRegisteredOutOfOrder);
    if (!wasVisible)
        return true;

    if (stack.isEmpty()) {
        Reset();
    } else {
        Init();
        stack.top()->Sleep(false);
        TimerStart();
    }
    return true;
}

bool KQGUIProgressDlgMgr_c::BarShutDownAll()
{
    CloseAll(m_stackProgressDlgs);
    CloseAll(m_stackHiddenDlgs);
    if (!m_bRaisingOwnError) {
        m_stackProgressDlgs.clear();
        m_stackHiddenDlgs.clear();
    }
    Reset();
    return true;
}

void KQGUIProgressDlgMgr_c::CloseAll(const BGUIProgressBarMgrStackProgressDlgs_c& stack)
{
    for (KQGUIProgressDlg_c* dialog : TopFirst(stack)) {
        dialog->m_bShutDown = true;
        dialog->Sleep(true);
        dialog->close();
    }
}

bool KQGUIProgressDlgMgr_c::BarSleepAll(bool sleep)
{
    if (m_stackProgressDlgs.isEmpty())
        return true;
    Init();

    for (KQGUIProgressDlg_c* dialog : TopFirst(m_stackProgressDlgs))
        dialog->Sleep(sleep);
    if (sleep)
        Reset();
    else
        TimerStart();
    return true;
}

bool KQGUIProgressDlgMgr_c::SetHideNewDialogs(bool hide)
{
    m_bHideNewDlgs = hide;
    if (m_stackHiddenDlgs.isEmpty())
        return true;

    if (!m_stackProgressDlgs.isEmpty())
        m_stackProgressDlgs.top()->Sleep(false);
    for (KQGUIProgressDlg_c* dialog : std::exchange(m_stackHiddenDlgs, {})) {
        dialog->SetIsHidden(false);
        m_stackProgressDlgs.push(dialog);
    }
    return true;
}

bool KQGUIProgressDlgMgr_c::StackContains(const KQGUIProgressDlg_c* dialog)
{
    return m_stackProgressDlgs.contains(dialog);
}

bool KQGUIProgressDlgMgr_c::HiddenStackContains(const KQGUIProgressDlg_c* dialog)
{
    return m_stackHiddenDlgs.contains(dialog);
}

bool KQGUIProgressDlgMgr_c::TimerStart()
{
    if (!m_bSetupMgr || !m_pSelf)
        return false;
    if (!m_pSelf->m_timer.isActive())
        m_pSelf->m_timer.start(pollMs, m_pSelf);
    return true;
}

bool KQGUIProgressDlgMgr_c::TimerStop()
{
    if (m_pSelf)
        m_pSelf->m_timer.stop();
    return true;
}

void KQGUIProgressDlgMgr_c::timerEvent(QTimerEvent*)
{
    if (!m_stackProgressDlgs.isEmpty())
        m_stackProgressDlgs.top()->DlgUpdate();
}

KQGUIProgressDlgMgrCallBack_c::~KQGUIProgressDlgMgrCallBack_c()
{
    KQErrMgr_c::UnregisterClientCallback(*this);
}

bool KQGUIProgressDlgMgrCallBack_c::OnError()
{
    return KQGUIProgressDlgMgr_c::BarShutDownAll();
}

KQGUIProgressDlgMgr_c& g_GetKQGUIProgressDlgMgr()
{
    static KQGUIProgressDlgMgr_c manager;
    return manager;
}
