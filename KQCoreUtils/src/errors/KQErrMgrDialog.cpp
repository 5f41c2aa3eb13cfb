// Showing the recorded errors to the user.

#include "KQApp.h"
#include "KQAppHarness.h"
#include "KQDialogScope.h"
#include "KQErrMgrFault.h"
#include "KQFExceptionHandlerDlg.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScopeGuard>

namespace {

void NameApplication(KQFExceptionHandlerDlg_c& dialog)
{
    const KQstr name = g_GetApp() ? g_GetApp()->GetName() : KQstr();
    dialog.setWindowTitle((name + QObject::tr(" Error")).trimmed());
    // Without a name, the form's own "The application has encountered..." reads best.
    if (!name.isEmpty())
        dialog.SetDlgDescription(name + QObject::tr(" has encountered the following error:"));
}

/// The window that the user was working in: the active one, else the application's main window. Null in a
/// program that shows no window.
QWidget* WindowInUse()
{
    QWidget* active = QApplication::activeWindow();
    // One just closed can still count as active for a moment.
    if (active && active->isVisible())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    }
    return nullptr;
}

void RunDialog(const QStringList& comments)
{
    // Over the window in use, the dialog opens centred on it and stays above it. That window may be closed
    // and deleted while the dialog runs, taking the dialog with it.
    const QPointer<KQFExceptionHandlerDlg_c> dialog = new KQFExceptionHandlerDlg_c(WindowInUse());
    const auto deleteDialog = qScopeGuard([&dialog] { delete dialog.data(); });
    // Qt::Dialog keeps it a window of its own, which a widget with a parent would otherwise not be.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint);
    NameApplication(*dialog);
    for (const KQErrBase_c* error : g_errSequence) {
        dialog->SlotAddTab(error->GetName(), error->GetDebugDescrip(), error->GetTxtDfltOutcome(),
                           error->GetSiteClass(), error->GetSiteFn(), error->GetSiteFile(),
                           KQErrMgr_c::GetTxtLineNum(error->GetSiteLine()), error->GetDebugDetails());
    }
    dialog->SetUserCommentTxt(KQstr(comments.join(u'\n')).RemoveWhiteSpace().RemoveRedundantNewlines());
    dialog->exec();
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
