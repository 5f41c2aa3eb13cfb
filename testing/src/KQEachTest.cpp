#include "KQEachTest.h"

#include <KQAppHarness.h>

namespace {

/// The error manager lasts as long as the process. What a test has recorded there goes with the test, and the
/// switches are on again, as at the start.
void ResetErrorManager()
{
    KQErrMgr_c::SetEnableThrows(true);
    KQErrMgr_c::SetEnableErrorDlg(true);
    KQErrMgr_c::SetEnableAsserts(true);
    if (KQErrMgr_c::GetNumErrs() == 0)
        return;
    // Handling the error logs it, which would bring a harness that the test has already ended.
    const bool hadHarness = KQAppHarness_c::InstanceExists();
    KQErrMgr_c::HandleErr(__LINE__, "KQTest::EachTest_c::OnTestEnd", "KQEachTest",
                          KQErrBase_c::eOutcome_ResetErrorStack, {}, {});
    if (!hadHarness)
        g_DestroyAppHarness();
}

} // namespace

KQTest::EachTest_c::~EachTest_c()
{
    // A test that exits its process leaves its sandbox here, to be destroyed after Qt's own statics, which
    // the sandbox would use: so it stays as it is.
    static_cast<void>(m_sandbox.release());
}

void KQTest::EachTest_c::OnTestStart(const testing::TestInfo&)
{
    m_sandbox = std::make_unique<Sandbox_c>();
}

void KQTest::EachTest_c::OnTestEnd(const testing::TestInfo&)
{
    EndModalWaits();
    ResetErrorManager();
    m_sandbox.reset();
}
