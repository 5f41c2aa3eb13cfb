#pragma once

#include "KQPkgTraceMonitorExport.h"

#include <KQDnDViewBuilder.h>

/// Builds a KQTraceMonitor_c in a dock window.
class KQTRACEMON_EXPORT KQTraceMonitorBuilder_c : public KQDnDViewBuilder_c
{
    KQ_DECLARE_IDENTITY_MEMBERS()

public:
    KQViewerImpl_c* BuildView(const KQstr& state, const KQstr& instanceId) override;
};
