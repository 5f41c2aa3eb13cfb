// Raises the error for a failed viewer build and stores the last error text.
#define KQ_SOURCE_NAME "KQViewerImpl"

#include "KQViewerBuilderIFace.h"

#include "KQViewerImpl.h"

#include <KQErrSite.h>

const KQErr_VB_BuildFailure_c KQViewerBuilderIFace_c::m_errBuildFailure;

KQViewerBuilderIFace_c::~KQViewerBuilderIFace_c() = default;

void KQViewerBuilderIFace_c::RaiseFailureError(const KQstr& text)
{
    // Only an error whose site is the viewer class counts as the cause; with another one, or none,
    // an unspecified mild error is raised.
    const KQErrBase_c* cause = KQErrMgr_c::GetCurrErr();
    if (cause && cause->GetSiteClass() == KQViewerImpl_c::GetClassName())
        KQ_RAISE_BECAUSE(m_errBuildFailure, text);
    else
        KQ_RAISE(g_errCmn_UnspecifiedMild, KQErrBase_c::eOutcome_Default, text);
}

bool KQViewerBuilderIFace_c::SetLastError(const KQstr& text)
{
    m_strLastError = text;
    return true;
}
