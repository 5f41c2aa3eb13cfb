/*
 * Handles the newest error at package level, clearing the error stack afterwards.
 */
#include "KQBasePkg.h"

#include "KQErrSite.h"

KQ_DEFINE_CLASS_IDENTITY(KQBasePkg_c)
KQ_DEFINE_CLASS_IDENTITY(KQBasePart_c)

bool KQBasePkg_c::HandleCurrErr(KQErrBase_c::KQOutcome_e outcome)
{
    if (outcome == KQErrBase_c::eOutcome_Default && KQErrMgr_c::GetCurrErr())
        outcome = KQErrMgr_c::GetCurrErr()->GetDfltOutcome();
    // With the throw bit removed, ProcessOutcome() does not reach Throw(), which would find no
    // current error after the reset.
    outcome = KQErrBase_c::KQOutcome_e((outcome | KQErrBase_c::eOutcome_ResetErrorStack)
                                       & ~KQErrBase_c::eOutcome_ThrowException);
    KQ_SITE.Handle({outcome, "Handled error", "Error handled at package level."});
    return true;
}
