#pragma once

#include "KQBase.h"
#include "KQLiveness.h"

#include <memory>

class QDeadlineTimer;
class QFile;

/// The host's console, which receives every message that is neither empty nor of debug severity.
class KQCORE_EXPORT KQPkgLoggerConsoleIFace_c
{
public:
    virtual ~KQPkgLoggerConsoleIFace_c();
    /// Returning false makes KQLogger_c::LogMsg() fail.
    virtual bool WriteToConsole(const KQstr& message) = 0;
};

/// The host's script log, which receives the same messages as the console.
class KQCORE_EXPORT KQPkgLoggerScriptIFace_c
{
public:
    virtual ~KQPkgLoggerScriptIFace_c();
    /// Returning false makes KQLogger_c::LogMsg() fail.
    virtual bool WriteToScriptLog(const KQstr& message) = 0;
};

/// Sends log messages to an HTML file, to a derived logger's window, and to the host's console and script
/// log. A record is in the file when the call returns.
///
/// Any thread may log. A message logged on another thread than the application's goes to the file at once,
/// and reaches the other outputs in order on the application's thread, in batches from its event loop, or at
/// the latest when that thread next logs or the logger is destroyed. What waits for the application's thread
/// is bounded: past some 10,000 messages, what comes is dropped for the other outputs (the file still takes
/// it), and they get one notice of how many they missed. While there is no application, the logging thread
/// serves the outputs itself, one thread at a time. A message that an output logs is served at once, inside
/// that output.
///
/// When the file cannot be written (it could not be opened, or a disk is full), the records are lost but the
/// other outputs are served as before. The first lost record makes the logger warn once through the other
/// outputs, as soon as one of them is there to hear it, naming the file and the system's reason; when the
/// file takes records again, it first says in the file how many were lost.
class KQCORE_EXPORT KQLogger_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    enum KQMsgSeverity_e : int
    {
        eMsgSeverity_Info = 0,
        eMsgSeverity_Warning = 1,
        eMsgSeverity_Error = 2,
        eMsgSeverity_Debug = 3
    };

    /// The outputs, as bits of a mask.
    enum KQLoggerExportOP_e : unsigned int
    {
        eExportOP_File = 0x1,
        eExportOP_Window = 0x10,
        eExportOP_Console = 0x100,
        eExportOP_ScriptLog = 0x1000,
        eExportOP_All = 0x1111
    };

    KQLogger_c();
    /// The copy shares the log file. The last logger to hold a file writes the end line and deletes it.
    KQLogger_c(const KQLogger_c& other);
    /// Shares the log file of @p other, and keeps its own output mask.
    KQLogger_c& operator=(const KQLogger_c& other);
    ~KQLogger_c() override;

    /// With @p newLog, replaces the file @p fileName by a new log with a header. Without, goes on at the end
    /// of the file that the logger already holds. Returns whether the file is ready for writing.
    virtual bool Init(const KQstr& appName, const KQstr& version, const KQstr& build, const KQstr& fileName,
                      bool newLog);

    /// Serves every output in the mask, and returns whether all succeeded; the file never counts as failing.
    /// The file holds the message as FormatMsgAsHtml() gives it; every other output receives it as logged.
    /// On another thread than the application's, the outputs are served later, and the result is true.
    /// Without an application, the caller serves the outputs, and gets their result.
    bool LogMsg(const KQstr& message, KQMsgSeverity_e severity);
    bool LogInfoMsg(const KQstr& message) { return LogMsg(message, eMsgSeverity_Info); }
    bool LogWarningMsg(const KQstr& message) { return LogMsg(message, eMsgSeverity_Warning); }
    bool LogErrorMsg(const KQstr& message) { return LogMsg(message, eMsgSeverity_Error); }
    bool LogDebugMsg(const KQstr& message) { return LogMsg(message, eMsgSeverity_Debug); }

    /// The window output, for a derived logger to provide. Here these two do nothing, and succeed.
    virtual bool LogToWin(const KQstr& message, KQMsgSeverity_e severity);
    virtual bool CloseLogWin();
    /// Whether the window output shows messages to someone. A derived logger with a window says so, so that a
    /// warning about the file waits for it rather than going nowhere.
    virtual bool HasLogWin() const;
    /// These two call the registered callback, if there is one.
    virtual bool LogToConsole(const KQstr& message, KQMsgSeverity_e severity);
    virtual bool LogToScriptLog(const KQstr& message, KQMsgSeverity_e severity);

    /// Wraps warnings and errors in a red font tag, and debug messages in an orange one. It escapes nothing.
    static KQstr FormatMsg(const KQstr& message, KQMsgSeverity_e severity);
    /// The message as HTML that shows its text as logged, for the log file and the log window alike: every
    /// "&" and every "<" is escaped but those of the tags that messages may carry, which are <br>, <b>, <i>,
    /// <u> and the <font color = ...> of KQstr::Color(), with their closing tags. These are balanced within
    /// the message: one left open is closed at its end, and a closing tag that closes none of them is
    /// escaped.
    static KQstr EscapeForHtml(const KQstr& message);
    /// EscapeForHtml(), with "<br>" for each line feed, coloured by FormatMsg().
    static KQstr FormatMsgAsHtml(const KQstr& message, KQMsgSeverity_e severity);

    /// Refuses a mask above eExportOP_All.
    bool SetLogToOutputs(KQLoggerExportOP_e outputs);
    KQLoggerExportOP_e GetLogToOutputs() const { return m_eLogToOutputs; }

    /// Takes ownership of @p file, which may be null. The file held before is neither closed nor deleted.
    void SetLogfile(QFile* file);
    /// Empty when there is no log file.
    KQstr GetLogfileName() const;
    /// Whether the log file is open and took the last record written to it.
    bool IsLogfileWritable() const;

    /// These two set the callback of all loggers, without owning it. They refuse null.
    static bool RegisterConsoleCallback(KQPkgLoggerConsoleIFace_c* callback);
    static bool RegisterScriptCallback(KQPkgLoggerScriptIFace_c* callback);

protected:
    /// Serves, on the application's thread or while there is none, what other threads have logged so far; not
    /// from inside an output. A derived logger whose window output needs its own members calls it in its
    /// destructor, before they go.
    void DeliverQueuedMessages();
    /// While held, the window output may gather what it gets and show it together once released. The logger
    /// holds it while it serves a batch of what other threads logged. Here it does nothing.
    virtual void HoldLogWin(bool held);

    /// A derived logger may switch the file output off.
    bool m_bEnabled = true;

private:
    friend class KQAppHarness_c;
    class Logfile_c;
    class HandOver_c;

    QFile* GetLogfile() const;
    void StartNewLogfile(const KQstr& fileName);
    void TakeLogfileFrom(KQLogger_c& other);
    void LeaveLogfile();
    bool WritesToFile() const { return m_bEnabled && GetLogfile(); }
    void LogToFile(const KQstr& message, KQMsgSeverity_e severity);
    void WriteRecord(const KQstr& html);
    /// Serves the outputs but the file, as long as @p alive, which watches this logger, holds.
    bool ServeOtherOutputs(const KQstr& message, KQMsgSeverity_e severity,
                           const KQLiveness_c::Watch_c& alive);
    /// Serves every output now, the file included.
    bool ServeAllOutputs(const KQstr& message, KQMsgSeverity_e severity);
    /// Serves every output now, after what waits.
    bool LogInTurn(const KQstr& message, KQMsgSeverity_e severity);
    /// Writes the file and queues the message for the application's thread; false, having done neither, when
    /// there is no application or this thread is inside an output.
    bool HandOver(const KQstr& message, KQMsgSeverity_e severity);
    void RequestDelivery(quint64 generation);
    void DeliverFromEventLoop();
    /// Serves what waits until @p deadline, and asks for the rest to be served later.
    void DeliverBatch(QDeadlineTimer deadline);
    bool CanBeHeard() const;
    /// Warns through the other outputs that the file cannot be written, unless that has been said already or
    /// no one would hear it.
    void TellFileFailure();
    static void ReplaceCarrageReturnsWithBR(KQstr& text);

    /// Shared among copies, together with what went wrong with it.
    std::shared_ptr<Logfile_c> m_pLogfile;
    KQLoggerExportOP_e m_eLogToOutputs = eExportOP_All;
    /// What other threads have logged for the other outputs. Each logger has its own.
    std::unique_ptr<HandOver_c> m_pHandOver;
    KQLiveness_c m_liveness;

    static KQPkgLoggerConsoleIFace_c* m_pWriteToConsoleCallBck;
    static KQPkgLoggerScriptIFace_c* m_pWriteToScriptLogCallBck;
};

constexpr KQLogger_c::KQLoggerExportOP_e operator|(KQLogger_c::KQLoggerExportOP_e left,
                                                   KQLogger_c::KQLoggerExportOP_e right)
{
    return KQLogger_c::KQLoggerExportOP_e(static_cast<unsigned int>(left) | static_cast<unsigned int>(right));
}
