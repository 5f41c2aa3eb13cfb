/*
 * Runs the commands that show and hide the trace monitor and records how they ended. Execute leads
 * to ExecuteShowOrHide, which asks the package to act and gives the outcome to Conclude. Conclude
 * fills m_returnStack with class name, success flag and message, and HandleReturnStack reads them
 * back in that same order to set the log report and the command's result.
 */
#include "KQTraceMonCmd.h"

#include "KQPkgTraceMonitor.h"

namespace {

constexpr const char* commandGroup = "TraceMonitor";

QString NoPackageText()
{
    return QObject::tr("Unable to get Trace Monitor instance.");
}

} // namespace

KQTraceMonCmdBase_c::KQTraceMonCmdBase_c(const KQstr& className, const KQstr& cmdName, const KQstr& group,
                                         bool)
    : m_strClassName(className), m_strCmdName(cmdName), m_strGroup(group)
{
}

KQTraceMonCmdBase_c::~KQTraceMonCmdBase_c() = default;

bool KQTraceMonCmdBase_c::GetReturnsStack(KQParamStack_c& stack)
{
    stack = m_returnStack;
    return true;
}

bool KQTraceMonCmdBase_c::IsUnExecutable()
{
    return false;
}

KQTraceMonCmdBase_c::cmdResult_e KQTraceMonCmdBase_c::HandleReturnStack(KQParamStack_c stack)
{
    KQstr className, message;
    bool succeeded = false;
    // The outcome counts without a message, which then leaves the report empty.
    const bool hasOutcome = stack.GetParameter(className) && stack.GetParameter(succeeded);
    if (hasOutcome)
        stack.GetParameter(message);
    SetLogReport(message);
    // A stack that lacks the class name or the flag counts as a failure.
    return hasOutcome && succeeded ? eCmdResult_Success : eCmdResult_Failure;
}

bool KQTraceMonCmdBase_c::SetLogReport(KQstr text)
{
    m_logReport = text.AsStdString();
    return true;
}

bool KQTraceMonCmdBase_c::SetCmdErrorMsg(KQstr text)
{
    // Must come before the next line, which moves the text away.
    m_cmdErrorMsg = text.AsStdString();
    SetLogReport(std::move(text));
    return true;
}

KQTraceMonCmdBase_c::cmdResult_e KQTraceMonCmdBase_c::Conclude(bool succeeded, const KQstr& message)
{
    // The member outlives a run, so without this a command executed twice would still carry its
    // earlier outcome.
    m_returnStack.Clear();
    m_returnStack.AddParameter(m_strClassName);
    m_returnStack.AddParameter(succeeded);
    m_returnStack.AddParameter(message);
    return HandleReturnStack(m_returnStack) == eCmdResult_Success ? eCmdResult_Success : eCmdResult_Failure;
}

KQTraceMonCmdBase_c::cmdResult_e KQTraceMonCmdBase_c::ExecuteShowOrHide(bool show)
{
    const KQPkgTraceMonitor_c* package = KQPkgTraceMonitor_c::GetInstance();
    if (!package)
        return Conclude(false, NoPackageText());
    const bool succeeded = show ? package->ShowMonitor() : package->HideMonitor();
    // Indexed by [show][succeeded], with false as 0 and true as 1: a failed hide picks
    // reports[0][0], "Hide trace monitor failed." QT_TR_NOOP only marks the texts for translation;
    // tr() looks them up when the report is made.
    static const char* const reports[2][2] = {
        {QT_TR_NOOP("Hide trace monitor failed."), QT_TR_NOOP("Hide trace monitor succeeded.")},
        {QT_TR_NOOP("Show trace monitor failed."), QT_TR_NOOP("Show trace monitor succeeded.")},
    };
    return Conclude(succeeded, QObject::tr(reports[show][succeeded]));
}

KQTraceMonCmdShow_c::KQTraceMonCmdShow_c(bool)
    : KQTraceMonCmdBase_c("KQTraceMonCmdShow_c", "ShowTraceMonitor", commandGroup, true)
{
}

KQTraceMonCmdBase_c::cmdResult_e KQTraceMonCmdShow_c::Execute()
{
    return ExecuteShowOrHide(true);
}

KQTraceMonCmdHide_c::KQTraceMonCmdHide_c(bool)
    : KQTraceMonCmdBase_c("KQTraceMonCmdHide_c", "HideTraceMonitor", commandGroup, true)
{
}

KQTraceMonCmdBase_c::cmdResult_e KQTraceMonCmdHide_c::Execute()
{
    return ExecuteShowOrHide(false);
}
