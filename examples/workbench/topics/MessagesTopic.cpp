/*
 * Installs a messenger that shows message boxes, then offers two entries that use dialogs in
 * different ways. One asks through the application's messenger each time, and the other asks
 * through a confirmation that the user can silence.
 */
#include "MessagesTopic.h"

#include <KQAppHarness.h>
#include <KQGUIMessenger.h>

#include <QMessageBox>

MessagesTopic_c::MessagesTopic_c() : m_confirmation(tr("Please Confirm"))
{
    // From here on the framework's own messages show in boxes too.
    g_GetAppHarness()->SetMessenger(new KQGUIMessenger_c, true);

    AddMenuEntry(Id::toolsMenu, "AskQuestion", tr("Ask a &Question..."), AskQuestion);
    AddMenuEntry(Id::toolsMenu, "RaiseError", tr("Raise an &Error..."), [this] { RaiseError(); });
}

void MessagesTopic_c::AskQuestion()
{
    KQMessenger_c& messenger = *g_GetAppMessenger();
    messenger.DlgMsg(nullptr, KQMessenger_c::eMsgType_QuestionYesNo, tr("Would you like to see a warning?"));
    if (messenger.GetDlgResult() == QMessageBox::Yes)
        messenger.DlgMsg(nullptr, KQMessenger_c::eMsgType_Warning, tr("You have been warned."));
}

// docs: "raise" begins
void MessagesTopic_c::RaiseError()
{
    if (m_confirmation.Confirm(tr("Raise an error? It does no harm.")))
        KQ_RAISE(g_errCmn_FileAWOL, KQErrBase_c::eOutcome_Report, tr("There is no \"example.txt\"."));
}
// docs: "raise" ends

bool MessagesTopic_c::Confirmation_c::Confirm(const KQstr& question)
{
    // The flag is inverted on its way to the base: while the dialog is still wanted,
    // GetDoWeShowDlg() is true and false is passed.
    return DlgMsgBase(&MainWin(), KQMessenger_c::eMsgType_QuestionYesNo, question, !GetDoWeShowDlg(), {}, {})
           && GetDlgResult() == QMessageBox::Yes;
}

int MessagesTopic_c::Confirmation_c::GetDlgResultNoDlg()
{
    return QMessageBox::Yes;
}

bool MessagesTopic_c::Confirmation_c::DoWeShowDlgChanged(KQParamStack_c& parameters)
{
    bool show = true;
    // A parameter that cannot be read ends this with false, and the default of show is not stored.
    return parameters.GetParameter(show) && SetDoWeShowDlg(show);
}
