#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>
#include <KQErrBase.h>

#include <QDialog>
#include <QList>
#include <QPointer>

class KQErrSite_c;
class KQGUIProgressDlgBarBase_c;
class QLabel;
class QTimer;
class QVBoxLayout;

KQ_DECLARE_ERROR_FAMILY(KQGUI_EXPORT, KQErr_KQGUIProgressDlg_c)
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlg_c, KQErr_KQGUIProgressDlg_CannotDeleteDeafultBar00_c,
                 eOutcome_Report, QObject::tr("Internal Error."), "Cannot delete default bar 00.")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlg_c, KQErr_KQGUIProgressDlg_CreateResourcesFailed_c,
                 eOutcome_Report, QObject::tr("Internal Error."),
                 "The creation of resource needed by this class failed.")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlg_c, KQErr_KQGUIProgressDlg_CannotFindBarId_c,
                 eOutcome_Report, QObject::tr("Internal Error."),
                 "Cannot find progress bar widget with given Id.")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlg_c, KQErr_KQGUIProgressDlg_CannotFindBar00_c,
                 eOutcome_Report, QObject::tr("Internal Error."),
                 "Unable to get hold of Bar00 default bar instance.")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlg_c, KQErr_KQGUIProgressDlg_CannotCreateBar00_c,
                 eOutcome_Report, QObject::tr("Internal Error."), "Unable to recreate Bar00 default bar.")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQGUIProgressDlg_c, KQErr_KQGUIProgressDlg_CannotCreateBar_c,
                 eOutcome_Report, QObject::tr("Internal Error."), "Unable to recreate new progesss bar.")

using BGUIProgressListBarInfoFromBarId_c = QList<KQGUIProgressDlgBarBase_c*>;

/// What an animated bar calls on its dialog at every tick.
class KQGUI_EXPORT BProgressBarDlgUpdate_c
{
public:
    virtual bool DlgUpdate() = 0;
    virtual ~BProgressBarDlgUpdate_c();
};

/// The modal dialog around a long operation: a message above one or more bars. It appears only after a
/// minimum duration, and only while the operation lets events through.
///
/// Dialogs nest: a new one puts the one before to sleep until it is destroyed, so destroy them newest first.
/// Any processed error closes them all; see KQGUIProgressDlgMgr_c.
///
/// Bars are addressed by id. The default bar, "Bar00Id", starts as a sweeping one, and the operations without
/// an id apply to it. An unknown id raises m_errCannotFindBarId and gives false, 0 or an empty text; an empty
/// one raises g_errCmn_PassedEmptyStr. While the default bar is removed, its setters do nothing and succeed.
class KQGUI_EXPORT KQGUIProgressDlg_c : public QDialog, public BProgressBarDlgUpdate_c
{
    Q_OBJECT
    KQ_DECLARE_IDENTITY_MEMBERS()

public:
    enum barType_e : unsigned int
    {
        eBarType_Unknown = 0,         ///< The answer for a bar that is not there. It cannot be asked for.
        eBarType_None = 1,            ///< Makes no bar, and hides the others as SetNoBars() does.
        eBarType_StepProgress = 2,    ///< Fills from the left; full at total steps / step size.
        eBarType_KnightRider = 3,     ///< A block that sweeps to and fro, for work of unknown length.
        eBarType_MovingUpperLimit = 4 ///< The text "label: progress/total".
    };

    /// Lets the host feed the dialog from its own state.
    class KQGUI_EXPORT BClientCallBack_c
    {
    public:
        /// While the callback is enabled, this is called every 40 ms for the newest dialog, and at every tick
        /// of an animated bar. The result is not used.
        virtual bool DlgUpdate() = 0;
        virtual ~BClientCallBack_c();
    };

    static const KQErr_KQGUIProgressDlg_CannotDeleteDeafultBar00_c m_errCannotDeleteDeafultBar00;
    static const KQErr_KQGUIProgressDlg_CreateResourcesFailed_c m_errCreateResourcesFailed;
    static const KQErr_KQGUIProgressDlg_CannotFindBarId_c m_errCannotFindBarId;
    static const KQErr_KQGUIProgressDlg_CannotFindBar00_c m_errCannotFindBar00;
    static const KQErr_KQGUIProgressDlg_CannotCreateBar00_c m_errCannotCreateBar00;
    static const KQErr_KQGUIProgressDlg_CannotCreateBar_c m_errCannotCreateBar;

    /// @p callback must outlive the dialog.
    KQGUIProgressDlg_c(QWidget* parent, const KQstr& caption, const KQstr& message,
                       BClientCallBack_c& callback);
    ~KQGUIProgressDlg_c() override;

    /// Shows the dialog once the minimum duration has passed. QWidget::show() would do so at once.
    virtual void show();
    /// In milliseconds; 2000 at first. A timer cannot wait longer than INT_MAX milliseconds: show() then
    /// raises g_errCmn_UnspecifiedMild, which throws, and the dialog does not appear.
    bool SetMinimumDuration(unsigned int milliseconds);
    unsigned int GetMinimumDuration() const { return m_nMinimumDuration; }
    /// Keeps show() from showing a dialog whose minimum duration is 0.
    bool SetIsHidden(bool hidden);

    /// Hides the dialog and stops its timers. Waking calls show(), so that a whole new delay begins.
    bool Sleep(bool sleep);
    bool GetIsSleeping() const { return m_bSleeping; }
    /// Hides all bars and stops their animation. Making a bar brings them back, unless the dialog sleeps:
    /// then they stay hidden and still until it wakes.
    bool SetNoBars(bool noBars);
    bool GetNoBars() const { return m_bNoBars; }
    /// Moves the animated bars on at once, for an operation that keeps timers from firing.
    bool ManualUpdateBars() const;

    /// Calls the callback if it is enabled, which it is not at first.
    bool DlgUpdate() override;
    bool SetEnableCallBack(bool enable);
    bool GetEnableCallBack() const { return m_bEnableCallBack; }

    /// A message that is too long is shown cut to the characters allowed, and kept whole. So is a bar's
    /// label. Both wrap rather than make the dialog wider than two thirds of the screen.
    bool SetProgressMsg(const KQstr& message);
    const KQstr& GetProgressMsg() const { return m_strProgressMsg; }
    /// 200 at first, and at most 500.
    bool SetCharsAllowForProgressMsg(unsigned int count);
    unsigned int GetCharsAllowForProgressMsg() const { return m_nCharsAllowed; }
    /// While this is on, as it is at first, only a message of more than 500 characters is too long.
    bool SetAllowExpandToFitProgressMsg(bool allow);
    bool GetAllowExpandToFitProgressMsg() const { return m_bAllowExpand; }

    /// Adds a bar, which only the unique @p newId finds; that is empty for eBarType_None. The prefix
    /// "Bar00Id" replaces the default bar instead. An unknown @p type raises g_errCmn_PassedInvalidEnum.
    bool BarAdd(barType_e type, const KQstr& idPrefix, KQstr& newId);
    /// An empty id gives false. SetBarType() brings back a removed default bar.
    bool BarRemove(const KQstr& id);

    /// Replaces the bar by a new one, with that type's default values, under the same id. An added bar keeps
    /// its place; the default bar comes to stand right below the message.
    bool SetBarType(const KQstr& id, barType_e type);
    barType_e GetBarType(const KQstr& id) const;
    /// 100 at first.
    bool SetTotalSteps(const KQstr& id, unsigned int steps);
    unsigned int GetTotalSteps(const KQstr& id) const;
    /// 10 at first for a step bar, else 1. A size above the total gives false.
    bool SetProgressStepSize(const KQstr& id, unsigned int size);
    unsigned int GetProgressStepSize(const KQstr& id) const;
    /// Counted in whole steps of the step size. A progress above the total gives false.
    bool SetProgress(const KQstr& id, unsigned int progress);
    unsigned int GetProgress(const KQstr& id) const;
    /// Only eBarType_MovingUpperLimit shows its label.
    bool SetBarLabel(const KQstr& id, const KQstr& label);
    KQstr GetBarLabel(const KQstr& id) const;

    bool SetBarType(barType_e type) { return SetBarType(m_strDefaultBarId, type); }
    barType_e GetBarType() const { return GetBarType(m_strDefaultBarId); }
    bool SetTotalSteps(unsigned int steps) { return SetTotalSteps(m_strDefaultBarId, steps); }
    unsigned int GetTotalSteps() const { return GetTotalSteps(m_strDefaultBarId); }
    bool SetProgressStepSize(unsigned int size) { return SetProgressStepSize(m_strDefaultBarId, size); }
    unsigned int GetProgressStepSize() const { return GetProgressStepSize(m_strDefaultBarId); }
    bool SetProgress(unsigned int progress) { return SetProgress(m_strDefaultBarId, progress); }
    unsigned int GetProgress() const { return GetProgress(m_strDefaultBarId); }
    bool SetBarLabel(const KQstr& label) { return SetBarLabel(m_strDefaultBarId, label); }
    KQstr GetBarLabel() const { return GetBarLabel(m_strDefaultBarId); }

protected:
    /// A request to close only hides the dialog.
    void closeEvent(QCloseEvent* event) override;

protected slots:
    /// Does nothing, so neither does Escape.
    void reject() override;

private:
    friend class KQGUIProgressDlgMgr_c;
    friend class KQGUIProgressDlgBarMovingUpperLimit_c;
    using Bar_c = KQGUIProgressDlgBarBase_c;

    bool Create();
    QString FitToLine(const QString& text) const;

    void TimerStart();
    void TimerStop();
    void SlotTimerTimeIsUp();

    bool FactoryCreateBar(barType_e type, const KQstr& idPrefix, Bar_c*& bar);
    bool FactoryFindBar(const KQstr& id, Bar_c*& bar) const;
    bool FactoryRemoveBar(const KQstr& id);
    void SetDefaultBar(Bar_c* bar, int position);
    void ReplaceAddedBar(Bar_c* oldBar, Bar_c* newBar);
    void ApplyBarState(Bar_c* bar) const;
    void RemoveBar(Bar_c* bar);
    void PlaceBar(Bar_c* bar, int position);
    BGUIProgressListBarInfoFromBarId_c GetAllBars() const;

    bool CheckBarType(const KQErrSite_c& site, barType_e type);
    const Bar_c* FindBarToRead(const KQErrSite_c& site, const KQstr& id) const;
    bool FindBarToChange(const KQErrSite_c& site, const KQstr& id, Bar_c*& bar);
    template <class Error>
    bool Fail(const KQErrSite_c& site, const Error& error, const KQstr& debugDetails = {},
              const KQstr& userDetails = {});

    static const KQstr m_strDefaultBarId;

    BClientCallBack_c& m_rCallBack;
    KQstr m_strProgressMsg;
    QVBoxLayout* m_pLayout;
    QLabel* m_pMessageLabel;
    /// Null while it is removed.
    Bar_c* m_pDefaultBar = nullptr;
    BGUIProgressListBarInfoFromBarId_c m_listAddedBars;
    /// Null until show() first needs it.
    QTimer* m_pDelayTimer = nullptr;
    unsigned int m_nMinimumDuration = 2000;
    unsigned int m_nCharsAllowed = 200;
    bool m_bEnableCallBack = false;
    bool m_bAllowExpand = true;
    bool m_bSleeping = false;
    bool m_bNoBars = false;
    bool m_bHidden = false;
    /// The manager has closed the dialog, and may have forgotten it.
    bool m_bShutDown = false;
};

/// A ready-made callback, which keeps a dialog's message equal to its own.
class KQGUI_EXPORT KQGUIProgressDlgCallback_c : public KQGUIProgressDlg_c::BClientCallBack_c
{
public:
    bool SetPrgMsg(const KQstr& message);
    bool SetPrgDlg(KQGUIProgressDlg_c* dialog);

    /// Gives false without a dialog.
    bool DlgUpdate() override;

private:
    KQstr m_strMessage;
    QPointer<KQGUIProgressDlg_c> m_pDialog;
};
