/*
 * Turns requests for message boxes into log entries; the dialog functions here open no window.
 * DlgMsg() settles the effective type, trims the text and passes both to LogUserMsg(), which maps
 * the type to a severity and logs only while the application harness reports a running
 * application. The two exit messages take that same path, whereas the debug messages end in
 * functions that discard their text and return true.
 */
#include "KQMessenger.h"

#include "KQAppHarness.h"

#include <cstdio>

KQ_DEFINE_CLASS_IDENTITY(KQMessenger_c)

KQstr KQMessenger_c::m_strAppName;

bool KQMessenger_c::Init(const KQstr& appName)
{
    m_strAppName = appName;
    return true;
}

int KQMessenger_c::GetDlgResult()
{
    return -1;
}

bool KQMessenger_c::DlgMsg(QWidget*, KQMsgType_e type, const KQstr& text, bool, const KQstr&)
{
    return LogUserMsg(GetEffectiveType(type), text.trimmed());
}

bool KQMessenger_c::DlgMsgExitAppGracefully(QWidget* parent, const KQstr& cause)
{
    // Init() has to run first, or the sentence lacks the application's name. The closing newline
    // makes a blank line before "Cause:"; without a cause, DlgMsg() trims it from the logged text,
    // though the member keeps it.
    m_strExitMsg = QObject::tr("A non-recoverable error has occurred. %1 will now exit.\n").arg(m_strAppName);
    if (!cause.isEmpty())
        m_strExitMsg += QObject::tr("\nCause:\n") + cause;
    return DlgMsg(parent, eMsgType_Error, m_strExitMsg);
}

bool KQMessenger_c::DlgMsgAppTerminate()
{
    return DlgMsg(nullptr, eMsgType_Terminate,
                  "An unknown internal error has occurred. Application will now exit.");
}

bool KQMessenger_c::DlgMsgDebug(QWidget* parent, KQMsgType_e type, const KQstr& text, const KQstr& detail,
                                const KQstr& extraDetails)
{
    // For example, "Open failed" with detail "no file" becomes "Open failed, no file."
    KQstr message = text;
    if (!detail.isEmpty())
        message += ", " + detail + ".";
    if (!extraDetails.isEmpty())
        message += "\nExtra details: " + extraDetails;
    return DlgMsgDebug(parent, type, message);
}

bool KQMessenger_c::DlgMsgDebug(QWidget*, KQMsgType_e, const KQstr&)
{
    return true;
}

bool KQMessenger_c::InfoMsgDebug(const KQstr&)
{
    return true;
}

bool KQMessenger_c::WarningMsgDebug(const KQstr&)
{
    return true;
}

bool KQMessenger_c::DlgMsgDebugTerminated(const KQstr& text)
{
    return DlgMsgDebug(nullptr, eMsgType_Terminate, text);
}

void KQMessenger_c::DebugMsgConsoleNoApp(const KQstr& text)
{
    // Goes straight to stderr, so it needs neither the logger nor a running application.
    std::fprintf(stderr, "%s\n", qPrintable(m_strAppName + " internal error. " + text));
}

std::optional<KQLogger_c::KQMsgSeverity_e> KQMessenger_c::GetSeverity(KQMsgType_e type)
{
    switch (type) {
    case eMsgType_Info:
    case eMsgType_QuestionYesNo:
    case eMsgType_QuestionYesNoCancel:
    case eMsgType_Terminate:
        return KQLogger_c::eMsgSeverity_Info;
    case eMsgType_Warning:
    case eMsgType_WarningYesNo:
    case eMsgType_WarningYesNoCancel:
    case eMsgType_WarningAbortRetry:
        return KQLogger_c::eMsgSeverity_Warning;
    case eMsgType_Error:
    case eMsgType_ErrorYesNo:
    case eMsgType_ErrorYesNoCancel:
    case eMsgType_ErrorAbortRetry:
        return KQLogger_c::eMsgSeverity_Error;
    }
    // Reached for a value that no case lists. LogUserMsg() then logs nothing and returns false.
    return std::nullopt;
}

bool KQMessenger_c::LogUserMsg(KQMsgType_e type, const KQstr& text)
{
    const auto severity = GetSeverity(type);
    if (!severity)
        return false;
    // The result says only that the type has a severity: it is true even when no application runs
    // and the text is dropped.
    if (KQAppHarness_c::GetRefInstance().IsAppRunning())
        g_AppLoggerLogMsg(text, *severity);
    return true;
}

KQMessenger_c::KQMsgType_e KQMessenger_c::GetEffectiveType(KQMsgType_e type)
{
    // Both conditions are needed: once a QCoreApplication exists, or outside initialisation, the
    // caller's type stands.
    const bool startingWithoutApp =
        !QCoreApplication::instance() && KQAppHarness_c::GetRefInstance().IsAppInitialising();
    return startingWithoutApp ? eMsgType_Terminate : type;
}
