#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQErrBase.h>

class KQViewerImpl_c;

KQ_DECLARE_ERROR_FAMILY(KQGUI_EXPORT, KQErr_KQViewBuilder_c)
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQViewBuilder_c, KQErr_VB_BuildFailure_c, eOutcome_Report,
                 QObject::tr("Failed to build view.", "KQViewBuilderIFace_c"), "")

/// Builds the view of a package, new or from a stored state.
class KQGUI_EXPORT KQViewerBuilderIFace_c
{
public:
    static const KQErr_VB_BuildFailure_c m_errBuildFailure;

    KQViewerBuilderIFace_c() = default;
    KQViewerBuilderIFace_c(const KQViewerBuilderIFace_c&) = default;
    KQViewerBuilderIFace_c& operator=(const KQViewerBuilderIFace_c&) = default;
    virtual ~KQViewerBuilderIFace_c();

    /// An empty @p state builds a new view. The view belongs to its Qt parent; a failure gives null.
    virtual KQViewerImpl_c* BuildView(const KQstr& state, const KQstr& instanceId) = 0;
    /// Why the last build failed.
    KQstr GetLastError() const { return m_strLastError; }

protected:
    /// Raises m_errBuildFailure if KQViewerImpl_c has just recorded the cause, and else the mild error.
    virtual void RaiseFailureError(const KQstr& text);
    bool SetLastError(const KQstr& text);

private:
    KQstr m_strLastError;
};
