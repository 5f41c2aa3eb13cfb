#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQErrMgr.h>

#include <QBasicTimer>
#include <QPointer>
#include <QStack>

class KQErrSite_c;
class KQGUIProgressDlg_c;

KQ_DECLARE_ERROR_FAMILY(KQGUI_EXPORT, KQErr_KQGUIProgressDlgMgr_c)
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlgMgr_c, KQErr_KQGUIProgressDlgBarMgr_AlreadyRegistered_c,
                 eOutcome_Report, QObject::tr("Internal Error."),
                 "The instance of the progress bar to register is already regsitered.")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlgMgr_c, KQErr_KQGUIProgressDlgBarMgr_NotRegistered_c,
                 eOutcome_Report, QObject::tr("Internal Error."),
                 "The instance of the progress bar to unregister cannot be found in the manager.")
KQ_DECLARE_ERROR(
    KQGUI_EXPORT, KQErr_KQGUIProgressDlgMgr_c, KQErr_KQGUIProgressDlgBarMgr_UnRegisteredOutOfOrder_c,
    eOutcome_Report, QObject::tr("Internal Error."),
    "The unregister of dialog does not match dialog popped of the dialog stack. Program logic flaw?")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlgMgr_c, KQErr_KQGUIProgressDlgBarMgr_FailedTimer_c,
                 eOutcome_Report, QObject::tr("Internal Error."),
                 "Show progress dialog duration to show timer failed.")

using BGUIProgressBarMgrStackProgressDlgs_c = QStack<KQGUIProgressDlg_c*>;

/// Keeps the progress dialogs of the process on a stack, of which only the top is awake and is polled every
/// 40 ms. It owns none of them. All its state is static.
///
/// Every processed error closes all dialogs and empties the stacks. The manager's own errors close the
/// dialogs too, but leave them registered.
class KQGUI_EXPORT KQGUIProgressDlgMgr_c : public QObject, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    static const KQErr_KQGUIProgressDlgBarMgr_AlreadyRegistered_c m_errAlreadyRegistered;
    static const KQErr_KQGUIProgressDlgBarMgr_NotRegistered_c m_errNotRegistered;
    static const KQErr_KQGUIProgressDlgBarMgr_UnRegisteredOutOfOrder_c m_errUnRegisteredOutOfOrder;
    static const KQErr_KQGUIProgressDlgBarMgr_FailedTimer_c m_errFailedTimer;

    /// A dialog calls these two itself. One that leaves before a newer one raises
    /// m_errUnRegisteredOutOfOrder.
    static bool BarRegister(const KQGUIProgressDlg_c& dialog);
    static bool BarUnRegister(const KQGUIProgressDlg_c& dialog);

    /// Closes and forgets every dialog. Their owners may then destroy them at any time, in any order.
    static bool BarShutDownAll();
    /// Puts every dialog of the visible stack to sleep and stops the poll, or wakes every one and resumes it.
    static bool BarSleepAll(bool sleep);
    /// While this is on, new dialogs go to a hidden stack, and the visible stack's top stays awake. Any call
    /// moves the dialogs hidden so far onto the visible stack, without showing them.
    static bool SetHideNewDialogs(bool hide);

    static bool StackContains(const KQGUIProgressDlg_c* dialog);
    static bool HiddenStackContains(const KQGUIProgressDlg_c* dialog);

    /// Starts the poll, unless it runs. Gives false while there are no dialogs, or all are closed or put to
    /// sleep.
    static bool TimerStart();
    static bool TimerStop();
    /// Does nothing, and succeeds.
    static bool UpdateProgressDlg() { return true; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static bool Init();
    static void Reset();
    static void CloseAll(const BGUIProgressBarMgrStackProgressDlgs_c& stack);
    template <class Error>
    static bool Refuse(const KQErrSite_c& site, const Error& error, const KQstr& debugDetails = {});

    static BGUIProgressBarMgrStackProgressDlgs_c m_stackProgressDlgs;
    static BGUIProgressBarMgrStackProgressDlgs_c m_stackHiddenDlgs;
    /// The object that receives the poll. It lives as long as the application, because an error raised in a
    /// callback resets the manager in the middle of a poll.
    static QPointer<KQGUIProgressDlgMgr_c> m_pSelf;
    static bool m_bSetupMgr;
    static bool m_bHideNewDlgs;
    static bool m_bRaisingOwnError;

    QBasicTimer m_timer;
};

/// The error manager's client that closes the progress dialogs.
class KQGUI_EXPORT KQGUIProgressDlgMgrCallBack_c : public KQErrMgrClientCallBack_c
{
public:
    /// Unregisters from the error manager.
    ~KQGUIProgressDlgMgrCallBack_c() override;

    bool OnError() override;
};

/// An object through which to call the manager's static operations.
KQGUI_EXPORT KQGUIProgressDlgMgr_c& g_GetKQGUIProgressDlgMgr();
