// The error manager's state, raising, and the processing of outcomes.

#define KQ_SOURCE_NAME "KQExcepMgr"

#include "KQErrMgr.h"

#include "KQAppHarness.h"
#include "KQErrMgrFault.h"
#include "KQMessenger.h"

#include <QScopeGuard>

// Leaves the list on destruction, so that CallClientsOnError() does not call a client that no
// longer exists.
KQErrMgrClientCallBack_c::~KQErrMgrClientCallBack_c()
{
    KQErrMgr_c::UnregisterClientCallback(*this);
}

KQ_DEFINE_CLASS_IDENTITY(KQErrMgr_c)

std::list<KQErrBase_c*> g_errSequence;
// The list holds owning raw pointers. This guard is defined after the list in the same file and is
// therefore destroyed before it, while the pointers can still be read.
static const auto g_deleteErrorsAtExit = qScopeGuard([] { qDeleteAll(g_errSequence); });

QStringList KQErrMgr_c::m_listUserComments;
KQErrMgrListClientsCallBack_c KQErrMgr_c::m_listClientsCallBack;
bool KQErrMgr_c::m_bEnableThrows = true;
bool KQErrMgr_c::m_bEnableErrorDlg = true;
bool KQErrMgr_c::m_bEnableAsserts = true;
bool KQErrMgr_c::m_bStartedAbortProcess = false;
bool KQErrMgr_c::m_bFailedDuringReport = false;

KQErrMgr_c::~KQErrMgr_c() = default;

// Logs the error, records a copy of the prototype as the newest one and then processes the
// outcome. Returns false if the outcome is not permitted or recording failed, and may leave by an
// exception if the outcome asks for one.
bool KQErrMgr_c::Raise(const KQErrBase_c& prototype, CopyFn copy, unsigned int line, const KQstr& site,
                       const KQstr& file, KQOutcome_e outcome, const KQstr& userDetails,
                       const KQstr& debugDetails)
{
    if (!IsPermittedOutcome(outcome))
        return false;
    // Replaced before its bits are tested, because ProcessOutcome() rejects the default outcome.
    if (outcome == KQErrBase_c::eOutcome_Default)
        outcome = prototype.GetDfltOutcome();

    const bool raised = RunOrAbort("Could not raise error.", [&] {
        g_AppLoggerLogErrorMsg("Raised error. " + prototype.GetUserDescrip() + ' ' + userDetails);
        // Without either raise bit the error is logged but not recorded, and the other bits are
        // still processed below.
        if (!(outcome & (KQErrBase_c::eOutcome_RaiseError | KQErrBase_c::eOutcome_RaiseErrorNoText)))
            return;

        KQstr className, function;
        GetLocationDetails(site, className, function);
        std::unique_ptr<KQErrBase_c> error = copy(prototype, outcome);
        error->Init(line, function, className, file, userDetails, debugDetails);
        // The list takes over ownership. The newest error goes to the front, where GetCurrErr()
        // looks for it.
        g_errSequence.push_front(error.release());
        AddUserComment(prototype.GetUserDescrip());
        AddUserComment(userDetails);
    });
    return raised && ProcessOutcome(outcome, {}, {});
}

bool KQErrMgr_c::IsPermittedOutcome(KQOutcome_e outcome)
{
    // The debug-only bit rules out the whole outcome, whatever other bits are set with it.
    return !(outcome & KQErrBase_c::eOutcome_DebugModeOnly);
}

bool KQErrMgr_c::ProcessOutcome(KQOutcome_e outcome, const KQstr& userText, const KQstr& debugText)
{
    if (!IsPermittedOutcome(outcome) || outcome == KQErrBase_c::eOutcome_Default)
        return false;

    // The order matters: the dialog comes before the reset, which deletes the recorded errors and
    // comments. Termination comes before throwing, so an outcome with both bits goes to AbortApp()
    // and does not reach Throw().
    CallClientsOnError();
    if (outcome & KQErrBase_c::eOutcome_ShowErrorDlg)
        ShowErrDlg();
    if (outcome & KQErrBase_c::eOutcome_ResetErrorStack)
        Clear();
    if (outcome & KQErrBase_c::eOutcome_TerminateApp)
        return AbortApp(KQstr::KQEmpty, KQstr::KQEmpty);
    if (outcome & KQErrBase_c::eOutcome_ThrowException)
        return Throw(userText, debugText);
    return true;
}

bool KQErrMgr_c::Throw(const KQstr& userText, const KQstr& debugText)
{
    // Counts as success, so RecordCaught() can record an error without a new exception leaving the
    // handler.
    if (!m_bEnableThrows)
        return true;

    // The details are added to the recorded error before it throws itself, so whoever catches the
    // exception finds them in GetCurrErr().
    if (KQErrBase_c* error = GetCurrErr()) {
        error->AddDebugDetails(debugText);
        error->AddUserDetails(userText);
        AddUserComment(userText);
        error->Throw();
    }
    KQ_RAISE(g_errCmn_NoErrRaised, KQErrBase_c::eOutcome_Default, "Error system failure.",
             "Attempted to throw exception with the following user details:\n" + userText
                 + "\nAnd the following debug details:\n" + debugText);
    return false;
}

// If the application is running, it is marked as terminating and the call returns true, leaving
// the shutdown to it. Otherwise the user is told, if there is a messenger, and an exception ends
// the startup or shutdown in progress.
bool KQErrMgr_c::AbortApp(const KQstr& userText, const KQstr& debugText)
{
    CallClientsOnError();
    g_AppLoggerLogErrorMsg("Aborting the application. " + userText);
    g_AppLoggerLogDebugMsg(debugText);

    KQAppHarness_c& harness = KQAppHarness_c::GetRefInstance();
    if (harness.IsAppRunning()) {
        harness.SetAppStateTerminating();
        return true;
    }
    // Set before the message, so that an error raised while it is on show cannot start a second abort.
    if (std::exchange(m_bStartedAbortProcess, true))
        return false;
    if (KQMessenger_c* messenger = harness.GetMessenger())
        messenger->DlgMsgExitAppGracefully(nullptr, userText);
    // Thrown directly and not through Throw(), so it takes effect even while throws are disabled.
    throw KQErrCmn_AbortingApp_c();
}

void KQErrMgr_c::RegisterClientCallback(KQErrMgrClientCallBack_c& client)
{
    m_listClientsCallBack.Add(&client);
}

void KQErrMgr_c::UnregisterClientCallback(KQErrMgrClientCallBack_c& client)
{
    m_listClientsCallBack.Remove(&client);
}

void KQErrMgr_c::CallClientsOnError()
{
    m_listClientsCallBack.ForEach([](KQErrMgrClientCallBack_c& client) { client.OnError(); });
}

void KQErrMgr_c::SetEnableThrows(bool enable)
{
    m_bEnableThrows = enable;
}

void KQErrMgr_c::SetEnableErrorDlg(bool enable)
{
    m_bEnableErrorDlg = enable;
}

void KQErrMgr_c::SetEnableAsserts(bool enable)
{
    m_bEnableAsserts = enable;
}

unsigned int KQErrMgr_c::GetNumErrs()
{
    return static_cast<unsigned int>(g_errSequence.size());
}

// The error remains owned by the list, so the pointer is valid until ResetErrSequence() runs. Null
// if nothing is recorded.
KQErrBase_c* KQErrMgr_c::GetCurrErr()
{
    return g_errSequence.empty() ? nullptr : g_errSequence.front();
}

void KQErrMgr_c::AddUserComment(const KQstr& comment)
{
    if (!comment.isEmpty())
        m_listUserComments.append(comment);
}

void KQErrMgr_c::ResetErrSequence()
{
    // The list is emptied before the errors are deleted, so GetCurrErr() cannot return one that is
    // being destroyed.
    qDeleteAll(std::exchange(g_errSequence, {}));
}

void KQErrMgr_c::ClearUserComments()
{
    m_listUserComments.clear();
}

void KQErrMgr_c::Clear()
{
    ResetErrSequence();
    ClearUserComments();
}

KQstr KQErrMgr_c::GetTxtUnspecified()
{
    return QObject::tr("Unspecified.");
}

KQstr KQErrMgr_c::GetTxtLineNum(unsigned int line)
{
    // Zero stands for an unknown line.
    return line == 0 ? GetTxtUnspecified() : KQstr(QString::number(line));
}

KQstr KQErrMgr_c::GetTxtErrDetails(const KQstr& prefix, unsigned int line, const KQstr& function,
                                   const KQstr& className, const KQstr& file)
{
    const auto row = [&](const QString& label, const KQstr& value) { return '\n' + prefix + label + value; };
    return row(QObject::tr(" at line: "), GetTxtLineNum(line)) + row(QObject::tr(" in function: "), function)
           + row(QObject::tr(" in class: "), className) + row(QObject::tr(" in file: "), file);
}

void KQErrMgr_c::GetLocationDetails(const KQstr& site, KQstr& className, KQstr& function)
{
    // Splits at the first "::": "A::B::f" gives the class "A" and the function "B::f". A plain
    // "main" becomes the function, and the class gets a placeholder text.
    const bool hasClass = site.contains("::");
    className = hasClass ? site.section("::", 0, 0) : QObject::tr("No throwing class.");
    function = hasClass ? site.section("::", 1) : site.AsQString();
}

KQstr KQErrMgr_c::DescribeSite(const KQstr& prefix, unsigned int line, const KQstr& site, const KQstr& file)
{
    KQstr className, function;
    GetLocationDetails(site, className, function);
    return GetTxtErrDetails(prefix, line, function, className, file);
}
