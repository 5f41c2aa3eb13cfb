// Builds a docked KQTraceMonitor_c from a state text and an instance id, and leaves the work to
// BuildDockedView.
#define KQ_SOURCE_NAME "KQTraceMonitor"

#include "KQTraceMonitorBuilder.h"

#include "KQTraceMonitor.h"

KQ_DEFINE_CLASS_IDENTITY(KQTraceMonitorBuilder_c)

KQViewerImpl_c* KQTraceMonitorBuilder_c::BuildView(const KQstr& state, const KQstr& instanceId)
{
    return BuildDockedView<KQTraceMonitor_c>(KQ_SITE, state, instanceId, "IdTraceMonitor",
                                             "eId_icn_TraceMonitorWindow");
}
