#pragma once

#include "KQPkgTraceMonitorExport.h"

#include <KQParamStack.h>
#include <KQstr.h>

#include <string>

/// The base of the commands that the trace monitor offers to a host's command system. An execution leaves
/// three values in the return stack: the command's class name, whether it succeeded, and a text for the user.
class KQTRACEMON_EXPORT KQTraceMonCmdBase_c
{
public:
    enum cmdResult_e
    {
        eCmdResult_Success = 0,
        eCmdResult_Failure = 5
    };

    /// The last argument has no effect.
    KQTraceMonCmdBase_c(const KQstr& className, const KQstr& cmdName, const KQstr& group, bool);
    KQTraceMonCmdBase_c(const KQTraceMonCmdBase_c&) = default;
    KQTraceMonCmdBase_c& operator=(const KQTraceMonCmdBase_c&) = default;
    virtual ~KQTraceMonCmdBase_c();

    /// Copies the values of the last execution into @p stack.
    virtual bool GetReturnsStack(KQParamStack_c& stack);
    /// Whether the command can be undone. None can.
    virtual bool IsUnExecutable();
    /// Makes the text in @p stack the log report, and returns the result that the stack holds. A stack that
    /// holds no result clears the report, and counts as a failure.
    virtual cmdResult_e HandleReturnStack(KQParamStack_c stack);
    virtual cmdResult_e Execute() = 0;

    virtual bool SetLogReport(KQstr text);
    /// The text also becomes the log report.
    virtual bool SetCmdErrorMsg(KQstr text);

    const KQstr& GetCmdName() const { return m_strCmdName; }
    const KQstr& GetGroup() const { return m_strGroup; }
    /// These two are UTF-8.
    const std::string& GetLogReport() const { return m_logReport; }
    const std::string& GetCmdErrorMsg() const { return m_cmdErrorMsg; }

protected:
    /// For Execute(): fills the return stack, and handles it.
    cmdResult_e Conclude(bool succeeded, const KQstr& message);
    /// Execute() of the show and hide commands: shows or hides the trace monitor package's view, and
    /// concludes with a report of the outcome.
    cmdResult_e ExecuteShowOrHide(bool show);

private:
    std::string m_logReport;
    std::string m_cmdErrorMsg;
    KQParamStack_c m_returnStack;
    KQstr m_strClassName;
    KQstr m_strCmdName;
    KQstr m_strGroup;
};

/// The command "ShowTraceMonitor" of the group "TraceMonitor".
class KQTRACEMON_EXPORT KQTraceMonCmdShow_c : public KQTraceMonCmdBase_c
{
public:
    /// The argument has no effect.
    explicit KQTraceMonCmdShow_c(bool = true);
    cmdResult_e Execute() override;
};

/// The command "HideTraceMonitor" of the group "TraceMonitor".
class KQTRACEMON_EXPORT KQTraceMonCmdHide_c : public KQTraceMonCmdBase_c
{
public:
    /// The argument has no effect.
    explicit KQTraceMonCmdHide_c(bool = true);
    cmdResult_e Execute() override;
};
