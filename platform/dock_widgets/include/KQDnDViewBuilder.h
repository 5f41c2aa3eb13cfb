#pragma once

#include "KQDnDWidgetFactory.h"

#include <KQViewerBuilderIFace.h>

/// The base of builders whose view is a page of a dock window:
/// @code
/// KQViewerImpl_c* MyBuilder_c::BuildView(const KQstr& state, const KQstr& instanceId)
/// {
///     return BuildDockedView<MyView_c>(KQ_SITE, state, instanceId, "IdMyView", "eId_icn_MyView");
/// }
/// @endcode
class KQDOCK_EXPORT KQDnDViewBuilder_c : public KQViewerBuilderIFace_c
{
protected:
    /// Builds a View hidden in a new floating window, or else as @p state says, its own state included.
    /// A failure of the factory is raised and kept as the last error, and an exception is reported from
    /// @p site. Both give null, as does a view that refuses its state, which stays in its window.
    template <class View>
    KQViewerImpl_c* BuildDockedView(const KQErrSite_c& site, const KQstr& state, const KQstr& instanceId,
                                    KQstr widgetId, const QString& iconId)
    {
        return Guarded(site, KQErrBase_c::eOutcome_Report, [&] {
            KQDnDWidgetFactory_c& factory = KQDnDWidgetFactory_c::GetRefInstance();
            View* view = nullptr;
            KQstr errorText;
            if (state.isEmpty())
                factory.CreateWidget(view, instanceId, widgetId, errorText, iconId, false, {}, -1);
            else
                factory.CreateWidgetFromState(view, instanceId, widgetId, errorText, iconId, state);
            return FinishBuild(view, state, errorText);
        });
    }

private:
    KQViewerImpl_c* FinishBuild(KQViewerImpl_c* view, const KQstr& state, const KQstr& errorText);
};
