#pragma once

#include "KQLogger.h"

#include <optional>

class QWidget;

/// The channel for messages to the user. This form shows nothing: it logs them while the application runs.
/// A messenger that overrides DlgMsg() and the three-argument DlgMsgDebug() receives all other messages
/// through those two.
class KQCORE_EXPORT KQMessenger_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// Decides the severity in the log, and the icon and the buttons of a message box.
    enum KQMsgType_e : int
    {
        eMsgType_Info = 0,
        eMsgType_QuestionYesNo = 1,
        eMsgType_QuestionYesNoCancel = 2,
        eMsgType_Warning = 3,
        eMsgType_WarningYesNo = 4,
        eMsgType_WarningYesNoCancel = 5,
        eMsgType_WarningAbortRetry = 6,
        eMsgType_Error = 7,
        eMsgType_ErrorYesNo = 8,
        eMsgType_ErrorYesNoCancel = 9,
        eMsgType_ErrorAbortRetry = 10,
        eMsgType_Terminate = 11
    };

    /// Sets the application name for every messenger.
    virtual bool Init(const KQstr& appName);

    /// The answer to the last message box; here always -1.
    virtual int GetDlgResult();

    /// Gives false for an unknown @p type. A messenger that shows boxes skips the box for @p logOnly, and
    /// takes its default title for an empty @p caption.
    virtual bool DlgMsg(QWidget* parent, KQMsgType_e type, const KQstr& text, bool logOnly = false,
                        const KQstr& caption = {});
    /// Tells the user that the application has to exit, and why, if @p cause is not empty.
    virtual bool DlgMsgExitAppGracefully(QWidget* parent, const KQstr& cause);
    /// Tells the user that the application exits after an unknown error.
    bool DlgMsgAppTerminate();

    /// Messages for developers, which this messenger drops.
    virtual bool DlgMsgDebug(QWidget* parent, KQMsgType_e type, const KQstr& text, const KQstr& detail,
                             const KQstr& extraDetails);
    virtual bool DlgMsgDebug(QWidget* parent, KQMsgType_e type, const KQstr& text);
    virtual bool InfoMsgDebug(const KQstr& text);
    virtual bool WarningMsgDebug(const KQstr& text);
    bool DlgMsgDebugTerminated(const KQstr& text);

    /// Reports an internal error on the standard error stream. It needs no application object.
    static void DebugMsgConsoleNoApp(const KQstr& text);

    /// The severity at which messages of @p type are logged; nothing for an unknown type.
    static std::optional<KQLogger_c::KQMsgSeverity_e> GetSeverity(KQMsgType_e type);
    /// Logs a message for the user at the severity of @p type, if the application is running. This is how
    /// every messenger logs the messages that it shows. An unknown type gives false, and logs nothing.
    static bool LogUserMsg(KQMsgType_e type, const KQstr& text);

protected:
    /// The type that a message takes: while start-up has no application object yet, every one terminates.
    static KQMsgType_e GetEffectiveType(KQMsgType_e type);

    static KQstr m_strAppName;
    /// The exit message composed last.
    KQstr m_strExitMsg;
};
