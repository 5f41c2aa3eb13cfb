#include "KQGUIMessenger.h"

#include "KQGUIApp.h"
#include "KQGUIMainWin.h"
#include "KQMessageBox.h"
#include "KQMessageSupport.h"

#include <KQAppHarness.h>
#include <KQDialogScope.h>

#include <cstdio>

namespace {

constexpr int noAnswer = -1;

int ShowMessage(QWidget* parent, KQMessenger_c::KQMsgType_e type, const KQstr& message, const KQstr& caption)
{
    const KQDialogScope_c scope;
    if (!scope.CanShowDialogs()) {
        std::fprintf(stderr, "%s\n", qPrintable(caption.isEmpty() ? message : caption + ": " + message));
        return noAnswer;
    }

    const KQGUIApp_c* app = g_GetGUIApp();
    KQMessageBox_c box(app ? app->GetName() : KQstr(QCoreApplication::applicationName()));
    box.DlgMsg(parent ? parent : g_GetGUIMainWin(), type, message, false, caption);
    return box.GetDlgResult();
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQGUIMessenger_c)

KQGUIMessenger_c::KQGUIMessenger_c(const KQGUIMessenger_c& other)
    : KQMessenger_c(), m_nDlgResult(other.m_nDlgResult)
{
}

KQGUIMessenger_c& KQGUIMessenger_c::operator=(const KQGUIMessenger_c& other)
{
    m_nDlgResult = other.m_nDlgResult;
    return *this;
}

int KQGUIMessenger_c::GetDlgResult()
{
    return m_nDlgResult;
}

bool KQGUIMessenger_c::DlgMsg(QWidget* parent, KQMsgType_e type, const KQstr& text, bool logOnly,
                              const KQstr& caption)
{
    const KQstr message = text.trimmed();
    m_nDlgResult = noAnswer;
    if (!logOnly)
        m_nDlgResult = ShowMessage(parent, type, message, ComposeCaption(caption));
    return LogUserMessage(type, message, logOnly);
}

KQstr KQGUIMessenger_c::ComposeCaption(const KQstr& caption)
{
    const KQstr& name = caption.isEmpty() ? m_strAppName : caption;
    return KQAppHarness_c::GetRefInstance().IsAppInitialising() ? name + QObject::tr(" initializing...")
                                                                : name;
}

void KQGUIMessenger_c::DebugMsgDialogNoApp(const KQstr& text)
{
    const KQDialogScope_c scope;
    if (scope.CanShowDialogs())
        QMessageBox::critical(nullptr, m_strAppName + QObject::tr(" internal error. "), text);
    else
        DebugMsgConsoleNoApp(text);
}
