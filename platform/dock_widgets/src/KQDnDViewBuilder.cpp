/*
 * Finishes a build: it stores the error text, raises it for a null view, and returns null if
 * SetState() refuses the state.
 */
#include "KQDnDViewBuilder.h"

KQViewerImpl_c* KQDnDViewBuilder_c::FinishBuild(KQViewerImpl_c* view, const KQstr& state,
                                                const KQstr& errorText)
{
    SetLastError(errorText);
    if (!view) {
        RaiseFailureError(errorText);
        return nullptr;
    }
    return state.isEmpty() || view->SetState(KQDnDWidgetFactory_c::StripFactoryState(state)) ? view : nullptr;
}
