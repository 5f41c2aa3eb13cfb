/*
 * Runs a test inside a started application harness, with error dialogs off, and records each
 * reported error in errors for the test to inspect.
 */
#include "KQHarnessTest.h"

namespace KQTest {

HarnessTest_c::HarnessTest_c()
{
    Harness().Init("Test", "1.0", "7");
    Harness().SetAppStateRunning();
    KQErrMgr_c::SetEnableThrows(true);
    KQErrMgr_c::SetEnableErrorDlg(false);
    KQErrMgr_c::RegisterClientCallback(*this);
}

HarnessTest_c::~HarnessTest_c()
{
    // Unregistering comes first, so errors raised while the harness is destroyed no longer reach
    // this object.
    KQErrMgr_c::UnregisterClientCallback(*this);
    g_DestroyAppHarness();
}

bool HarnessTest_c::OnError()
{
    if (const KQErrBase_c* error = KQErrMgr_c::GetCurrErr()) {
        errors.push_back({error->GetName(), error->GetSiteClass() + "::" + error->GetSiteFn(),
                          error->GetUserDetails(), error->GetDebugDetails()});
    }
    return true;
}

} // namespace KQTest
