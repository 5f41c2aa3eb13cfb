// Showing the recorded errors to the user.

#include "KQApp.h"
#include "KQAppHarness.h"
#include "KQDialogScope.h"
#include "KQErrMgrFault.h"
#include "KQFExceptionHandlerDlg.h"

namespace {

void NameApplication(KQFExceptionHandlerDlg_c& dialog)
{
    const KQstr name = g_GetApp() ? g_GetApp()->GetName() : KQstr();
    dialog.setWindowTitle((name + QObject::tr(" Error")).trimmed());
    // Without a name, the form's own "The application has encountered..." reads best.
    if (!name.isEmpty())
        dialog.SetDlgDescription(name + QObject::tr(" has encountered the following error:"));
}

void RunDialog(const QStringList& comments)
{
    KQFExceptionHandlerDlg_c dialog;
    dialog.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    NameApplication(dialog);
    for (const KQErrBase_c* error : g_errSequence) {
        dialog.SlotAddTab(error->GetName(), error->GetDebugDescrip(), error->GetTxtDfltOutcome(),
                          error->GetSiteClass(), error->GetSiteFn(), error->GetSiteFile(),
                          KQErrMgr_c::GetTxtLineNum(error->GetSiteLine()), error->GetDebugDetails());
    }
    dialog.SetUserCommentTxt(KQstr(comments.join(u'\n')).RemoveWhiteSpace().RemoveRedundantNewlines());
    dialog.exec();
}

} // namespace

void KQErrMgr_c::ShowErrDlg()
{
    if (!m_bEnableErrorDlg || !GetCurrErr())
        return;

    const bool reported = RunsWithoutFault([] {
        const QStringList comments =
            m_listUserComments.isEmpty() ? QStringList{GetCurrErr()->GetUserDescrip()} : m_listUserComments;
        g_AppLoggerLogErrorMsg(QObject::tr("Error: ") + comments.join(u' '));

        const KQDialogScope_c scope;
        if (scope.CanShowDialogs())
            RunDialog(comments);
    });
    if (reported)
        return;
    m_bFailedDuringReport = true;
    AbortAfterFault("Could not show error dialog box.");
}
