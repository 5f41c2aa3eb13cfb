#include "KQGUIProgressDlg.h"

#include "KQGUIProgressDlgBars.h"
#include "KQGUIProgressDlgMgr.h"

#include <KQErrSite.h>

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace {

constexpr Qt::WindowFlags dialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
constexpr int margin = 5;
constexpr unsigned int maxMessageLength = 500;
constexpr int belowMessage = 1;
constexpr int belowAll = std::numeric_limits<int>::max();

KQGUIProgressDlgBarBase_c* NewBar(KQGUIProgressDlg_c::barType_e type, QWidget* dialog, const KQstr& idPrefix)
{
    switch (type) {
    case KQGUIProgressDlg_c::eBarType_StepProgress:
        return new KQGUIProgressDlgBarStepProgress_c(dialog, idPrefix);
    case KQGUIProgressDlg_c::eBarType_KnightRider:
        return new KQGUIProgressDlgBarKnightRider_c(dialog, idPrefix);
    case KQGUIProgressDlg_c::eBarType_MovingUpperLimit:
        return new KQGUIProgressDlgBarMovingUpperLimit_c(dialog, idPrefix);
    default:
        return nullptr;
    }
}

KQGUIProgressDlgBarWithTimerBase_c* AsAnimated(KQGUIProgressDlgBarBase_c* bar)
{
    return qobject_cast<KQGUIProgressDlgBarWithTimerBase_c*>(bar);
}

/// Stores a value in a bar and shows it. A null bar is the removed default bar, which takes anything.
template <class T>
bool Store(KQGUIProgressDlgBarBase_c* bar, T KQGUIProgressDlgBarBase_c::Record_t::*field, const T& value)
{
    if (bar) {
        bar->m_record.*field = value;
        bar->Refresh();
    }
    return true;
}

template <class T>
T Read(const KQGUIProgressDlgBarBase_c* bar, T KQGUIProgressDlgBarBase_c::Record_t::*field)
{
    return bar ? bar->m_record.*field : T();
}

bool IsWithinTotal(const KQGUIProgressDlgBarBase_c* bar, unsigned int count)
{
    return !bar || count <= bar->m_record.totalSteps;
}

} // namespace

BProgressBarDlgUpdate_c::~BProgressBarDlgUpdate_c() = default;
KQGUIProgressDlg_c::BClientCallBack_c::~BClientCallBack_c() = default;

KQ_DEFINE_CLASS_IDENTITY(KQGUIProgressDlg_c)

const KQErr_KQGUIProgressDlg_CannotDeleteDeafultBar00_c KQGUIProgressDlg_c::m_errCannotDeleteDeafultBar00;
const KQErr_KQGUIProgressDlg_CreateResourcesFailed_c KQGUIProgressDlg_c::m_errCreateResourcesFailed;
const KQErr_KQGUIProgressDlg_CannotFindBarId_c KQGUIProgressDlg_c::m_errCannotFindBarId;
const KQErr_KQGUIProgressDlg_CannotFindBar00_c KQGUIProgressDlg_c::m_errCannotFindBar00;
const KQErr_KQGUIProgressDlg_CannotCreateBar00_c KQGUIProgressDlg_c::m_errCannotCreateBar00;
const KQErr_KQGUIProgressDlg_CannotCreateBar_c KQGUIProgressDlg_c::m_errCannotCreateBar;
const KQstr KQGUIProgressDlg_c::m_strDefaultBarId = "Bar00Id";

/// Raises an error for an operation that changes the dialog. A dialog whose set-up has failed must not appear
/// by itself afterwards.
template <class Error>
bool KQGUIProgressDlg_c::Fail(const KQErrSite_c& site, const Error& error, const KQstr& debugDetails,
                              const KQstr& userDetails)
{
    TimerStop();
    site.Raise(error, KQErrBase_c::eOutcome_Default, userDetails, debugDetails);
    return false;
}

KQGUIProgressDlg_c::KQGUIProgressDlg_c(QWidget* parent, const KQstr& caption, const KQstr& message,
                                       BClientCallBack_c& callback)
    : QDialog(parent, dialogFlags), m_rCallBack(callback), m_strProgressMsg(message),
      m_pLayout(new QVBoxLayout(this)), m_pMessageLabel(new QLabel(this))
{
    setWindowTitle(caption);
    setModal(true);
    setObjectName(GetClassName());
    KQGUIProgressDlgMgr_c::BarRegister(*this);
    if (!Create())
        Fail(KQ_SITE, m_errCreateResourcesFailed);
}

KQGUIProgressDlg_c::~KQGUIProgressDlg_c()
{
    // Unregistering may show the error dialog, whose event loop must not call back into half a dialog.
    Sleep(true);
    WithoutThrowing([this] { KQGUIProgressDlgMgr_c::BarUnRegister(*this); });
}

bool KQGUIProgressDlg_c::Create()
{
    const auto layOut = [this] {
        m_pLayout->setObjectName("progress-dlg-vlayout");
        m_pLayout->setContentsMargins(margin, margin, margin, margin);
        m_pLayout->setSpacing(margin);
        m_pMessageLabel->setObjectName("progress-dlg-progress-label-wgt");
        m_pMessageLabel->setTextFormat(Qt::PlainText);
        m_pLayout->addWidget(m_pMessageLabel);
        g_ShowProgressLine(*m_pMessageLabel, m_strProgressMsg);

        Bar_c* bar = nullptr;
        if (!FactoryCreateBar(eBarType_KnightRider, m_strDefaultBarId, bar))
            return false;
        SetDefaultBar(bar, belowMessage);
        return true;
    };
    return Guarded(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, layOut,
                   [this] { return Fail(KQ_SITE, g_errCmn_BadAlloc, "Failed create widget layout."); });
}

// Showing and sleeping

void KQGUIProgressDlg_c::show()
{
    if (m_nMinimumDuration == 0) {
        if (!m_bHidden)
            QDialog::show();
        return;
    }

    if (!m_pDelayTimer) {
        m_pDelayTimer = new QTimer(this);
        m_pDelayTimer->setSingleShot(true);
        connect(m_pDelayTimer, &QTimer::timeout, this, &KQGUIProgressDlg_c::SlotTimerTimeIsUp);
    }
    TimerStart();
}

void KQGUIProgressDlg_c::TimerStart()
{
    if (!m_pDelayTimer || m_pDelayTimer->isActive() || isVisible())
        return;
    // A timer counts up to the largest int of milliseconds, and refuses a delay beyond.
    constexpr unsigned int longestDelay = std::numeric_limits<int>::max();
    if (m_nMinimumDuration <= longestDelay) {
        m_pDelayTimer->start(static_cast<int>(m_nMinimumDuration));
        if (m_pDelayTimer->timerId() > 0)
            return;
        m_pDelayTimer->stop();
    }
    KQ_RAISE(g_errCmn_UnspecifiedMild, KQErrBase_c::eOutcome_RecordAndThrow, {},
             "Invalid QTimer id received when starting it.");
}

void KQGUIProgressDlg_c::TimerStop()
{
    if (m_pDelayTimer)
        m_pDelayTimer->stop();
}

void KQGUIProgressDlg_c::SlotTimerTimeIsUp()
{
    for (Bar_c* bar : std::as_const(m_listAddedBars))
        PlaceBar(bar, bar->m_record.index);
    QDialog::show();
}

bool KQGUIProgressDlg_c::SetMinimumDuration(unsigned int milliseconds)
{
    m_nMinimumDuration = milliseconds;
    return true;
}

bool KQGUIProgressDlg_c::SetIsHidden(bool hidden)
{
    m_bHidden = hidden;
    return true;
}

bool KQGUIProgressDlg_c::Sleep(bool sleep)
{
    m_bSleeping = sleep;
    SetNoBars(sleep);
    if (sleep) {
        hide();
        TimerStop();
    } else {
        show();
    }
    return true;
}

bool KQGUIProgressDlg_c::SetNoBars(bool noBars)
{
    m_bNoBars = noBars;
    for (Bar_c* bar : GetAllBars())
        ApplyBarState(bar);
    // A change to its bars must not bring up a dialog that a newer one covers, or that an error has closed.
    if (!noBars && !m_bSleeping)
        TimerStart();
    return true;
}

/// Shows and animates a bar only while the dialog shows bars and is awake, since an animated bar calls the
/// host back at every tick.
void KQGUIProgressDlg_c::ApplyBarState(Bar_c* bar) const
{
    const bool shown = !m_bNoBars && !m_bSleeping;
    bar->setVisible(shown);
    if (auto* animated = AsAnimated(bar))
        shown ? animated->TimerStart() : animated->TimerStop();
}

void KQGUIProgressDlg_c::closeEvent(QCloseEvent*) {}

void KQGUIProgressDlg_c::reject() {}

// Updating

bool KQGUIProgressDlg_c::ManualUpdateBars() const
{
    for (Bar_c* bar : GetAllBars()) {
        if (AsAnimated(bar))
            bar->repaint();
    }
    return true;
}

bool KQGUIProgressDlg_c::DlgUpdate()
{
    if (m_bEnableCallBack)
        m_rCallBack.DlgUpdate();
    return true;
}

bool KQGUIProgressDlg_c::SetEnableCallBack(bool enable)
{
    m_bEnableCallBack = enable;
    return true;
}

// The message

bool KQGUIProgressDlg_c::SetProgressMsg(const KQstr& message)
{
    m_strProgressMsg = message;
    g_ShowProgressLine(*m_pMessageLabel, FitToLine(message));
    return true;
}

/// What a line of the dialog shows of @p text: the whole, or as many characters as are allowed.
QString KQGUIProgressDlg_c::FitToLine(const QString& text) const
{
    const qsizetype longestWhole = m_bAllowExpand ? maxMessageLength : m_nCharsAllowed;
    return text.size() <= longestWhole ? text : text.left(m_nCharsAllowed);
}

bool KQGUIProgressDlg_c::SetCharsAllowForProgressMsg(unsigned int count)
{
    m_nCharsAllowed = std::min(count, maxMessageLength);
    return true;
}

bool KQGUIProgressDlg_c::SetAllowExpandToFitProgressMsg(bool allow)
{
    m_bAllowExpand = allow;
    return true;
}

// Making, finding and removing bars

bool KQGUIProgressDlg_c::BarAdd(barType_e type, const KQstr& idPrefix, KQstr& newId)
{
    if (!CheckBarType(KQ_SITE, type))
        return false;
    Bar_c* bar = nullptr;
    if (!FactoryCreateBar(type, idPrefix, bar))
        return Fail(KQ_SITE, m_errCannotCreateBar, {}, idPrefix);

    if (!bar) {
        newId.clear();
    } else if (idPrefix == m_strDefaultBarId) {
        SetDefaultBar(bar, belowAll);
        newId = m_strDefaultBarId;
    } else {
        m_listAddedBars.append(bar);
        bar->m_record.index = static_cast<int>(m_listAddedBars.size());
        PlaceBar(bar, belowAll);
        ApplyBarState(bar);
        newId = bar->m_record.id;
    }
    return true;
}

bool KQGUIProgressDlg_c::BarRemove(const KQstr& id)
{
    return !id.isEmpty() && FactoryRemoveBar(id);
}

bool KQGUIProgressDlg_c::SetBarType(const KQstr& id, barType_e type)
{
    Bar_c* oldBar = nullptr;
    if (!CheckBarType(KQ_SITE, type) || !FindBarToChange(KQ_SITE, id, oldBar))
        return false;

    const bool isDefault = id == m_strDefaultBarId;
    Bar_c* newBar = nullptr;
    if (!FactoryCreateBar(type, id, newBar))
        return isDefault ? Fail(KQ_SITE, m_errCannotCreateBar00) : Fail(KQ_SITE, m_errCannotCreateBar, id);

    if (!newBar)
        RemoveBar(oldBar);
    else if (isDefault)
        SetDefaultBar(newBar, belowMessage);
    else
        ReplaceAddedBar(oldBar, newBar);
    return true;
}

bool KQGUIProgressDlg_c::CheckBarType(const KQErrSite_c& site, barType_e type)
{
    return (type >= eBarType_None && type <= eBarType_MovingUpperLimit)
           || Fail(site, g_errCmn_PassedInvalidEnum);
}

/// Succeeds with a null @p bar for eBarType_None.
bool KQGUIProgressDlg_c::FactoryCreateBar(barType_e type, const KQstr& idPrefix, Bar_c*& bar)
{
    SetNoBars(type == eBarType_None);
    const auto create = [&] {
        bar = NewBar(type, this, idPrefix);
        return true;
    };
    return Guarded(KQ_SITE, KQErrBase_c::eOutcome_RecordOnly, create,
                   [this] { return Fail(KQ_SITE, g_errCmn_BadAlloc, "Failed to create progress bar."); });
}

/// Succeeds with a null @p bar for the removed default bar.
bool KQGUIProgressDlg_c::FactoryFindBar(const KQstr& id, Bar_c*& bar) const
{
    if (id.isEmpty()) {
        KQ_RAISE(g_errCmn_PassedEmptyStr);
        return false;
    }
    if (id == m_strDefaultBarId) {
        bar = m_pDefaultBar;
        return true;
    }
    const auto found = std::find_if(m_listAddedBars.begin(), m_listAddedBars.end(),
                                    [&](const Bar_c* added) { return added->m_record.id == id; });
    if (found == m_listAddedBars.end())
        return false;
    bar = *found;
    return true;
}

const KQGUIProgressDlgBarBase_c* KQGUIProgressDlg_c::FindBarToRead(const KQErrSite_c& site,
                                                                   const KQstr& id) const
{
    Bar_c* bar = nullptr;
    if (!FactoryFindBar(id, bar))
        site.RaiseBecause(m_errCannotFindBarId, id);
    return bar;
}

bool KQGUIProgressDlg_c::FindBarToChange(const KQErrSite_c& site, const KQstr& id, Bar_c*& bar)
{
    return FactoryFindBar(id, bar) || Fail(site, m_errCannotFindBarId, id);
}

bool KQGUIProgressDlg_c::FactoryRemoveBar(const KQstr& id)
{
    Bar_c* bar = nullptr;
    if (!FactoryFindBar(id, bar))
        return Fail(KQ_SITE, m_errCannotFindBarId, QString("Id: %1").arg(id));
    RemoveBar(bar);
    return true;
}

void KQGUIProgressDlg_c::SetDefaultBar(Bar_c* bar, int position)
{
    RemoveBar(m_pDefaultBar);
    m_pDefaultBar = bar;
    PlaceBar(bar, position);
    ApplyBarState(bar);
}

void KQGUIProgressDlg_c::ReplaceAddedBar(Bar_c* oldBar, Bar_c* newBar)
{
    newBar->m_record.id = oldBar->m_record.id;
    newBar->m_record.index = oldBar->m_record.index;
    m_listAddedBars.insert(m_listAddedBars.indexOf(oldBar), newBar);
    PlaceBar(newBar, m_pLayout->indexOf(oldBar));
    RemoveBar(oldBar);
    ApplyBarState(newBar);
}

void KQGUIProgressDlg_c::RemoveBar(Bar_c* bar)
{
    if (bar == m_pDefaultBar)
        m_pDefaultBar = nullptr;
    m_listAddedBars.removeOne(bar);
    delete bar;
}

void KQGUIProgressDlg_c::PlaceBar(Bar_c* bar, int position)
{
    m_pLayout->removeWidget(bar);
    m_pLayout->insertWidget(std::min(position, m_pLayout->count()), bar);
}

BGUIProgressListBarInfoFromBarId_c KQGUIProgressDlg_c::GetAllBars() const
{
    BGUIProgressListBarInfoFromBarId_c bars = m_listAddedBars;
    if (m_pDefaultBar)
        bars.prepend(m_pDefaultBar);
    return bars;
}

// The values of a bar

KQGUIProgressDlg_c::barType_e KQGUIProgressDlg_c::GetBarType(const KQstr& id) const
{
    return Read(FindBarToRead(KQ_SITE, id), &Bar_c::Record_t::type);
}

bool KQGUIProgressDlg_c::SetTotalSteps(const KQstr& id, unsigned int steps)
{
    Bar_c* bar = nullptr;
    return FindBarToChange(KQ_SITE, id, bar) && Store(bar, &Bar_c::Record_t::totalSteps, steps);
}

unsigned int KQGUIProgressDlg_c::GetTotalSteps(const KQstr& id) const
{
    return Read(FindBarToRead(KQ_SITE, id), &Bar_c::Record_t::totalSteps);
}

bool KQGUIProgressDlg_c::SetProgressStepSize(const KQstr& id, unsigned int size)
{
    Bar_c* bar = nullptr;
    return FindBarToChange(KQ_SITE, id, bar) && IsWithinTotal(bar, size)
           && Store(bar, &Bar_c::Record_t::stepSize, size);
}

unsigned int KQGUIProgressDlg_c::GetProgressStepSize(const KQstr& id) const
{
    return Read(FindBarToRead(KQ_SITE, id), &Bar_c::Record_t::stepSize);
}

bool KQGUIProgressDlg_c::SetProgress(const KQstr& id, unsigned int progress)
{
    Bar_c* bar = nullptr;
    return FindBarToChange(KQ_SITE, id, bar) && IsWithinTotal(bar, progress)
           && Store(bar, &Bar_c::Record_t::progress, progress);
}

unsigned int KQGUIProgressDlg_c::GetProgress(const KQstr& id) const
{
    return Read(FindBarToRead(KQ_SITE, id), &Bar_c::Record_t::progress);
}

bool KQGUIProgressDlg_c::SetBarLabel(const KQstr& id, const KQstr& label)
{
    Bar_c* bar = nullptr;
    return FindBarToChange(KQ_SITE, id, bar) && Store(bar, &Bar_c::Record_t::label, label);
}

KQstr KQGUIProgressDlg_c::GetBarLabel(const KQstr& id) const
{
    return Read(FindBarToRead(KQ_SITE, id), &Bar_c::Record_t::label);
}

// The ready-made callback

bool KQGUIProgressDlgCallback_c::SetPrgMsg(const KQstr& message)
{
    m_strMessage = message;
    return true;
}

bool KQGUIProgressDlgCallback_c::SetPrgDlg(KQGUIProgressDlg_c* dialog)
{
    m_pDialog = dialog;
    return true;
}

bool KQGUIProgressDlgCallback_c::DlgUpdate()
{
    if (!m_pDialog)
        return false;
    if (m_strMessage != m_pDialog->GetProgressMsg())
        m_pDialog->SetProgressMsg(m_strMessage);
    return true;
}
