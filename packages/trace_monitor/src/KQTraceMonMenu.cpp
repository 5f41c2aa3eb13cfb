/*
 * Toggles the trace monitor by executing the show or the hide command, and reports a command that
 * fails.
 */
#include "KQTraceMonMenu.h"

#include "KQPkgTraceMonitor.h"
#include "KQTraceMonCmd.h"

KQ_DEFINE_CLASS_IDENTITY(KQTraceMonMenu_c)
KQ_DEFINE_SINGLETON(KQTraceMonMenu_c, eSingleton_NeedsApp)

KQTraceMonMenu_c::KQTraceMonMenu_c() = default;

KQTraceMonMenu_c::~KQTraceMonMenu_c() = default;

bool KQTraceMonMenu_c::SlotToggleMonitor()
{
    const KQPkgTraceMonitor_c* package = KQPkgTraceMonitor_c::GetInstance();
    // Without a package this is false, so the show command runs, fails for want of the package and
    // leads to the report below.
    const bool visible = package && package->GetWindowVisible();
    const auto result = visible ? KQTraceMonCmdHide_c().Execute() : KQTraceMonCmdShow_c().Execute();
    if (result == KQTraceMonCmdBase_c::eCmdResult_Success)
        return true;

    KQ_RAISE(g_errCmn_UnspecifiedMild, KQErrBase_c::eOutcome_Report,
             tr("Trace Monitor command failed to execute."));
    return false;
}
