/*
 * Saves and restores one docked view for a package, through the widget factory and the id in
 * m_strViewId. BuildPackageView() sets that id, so it has to succeed before GetSettings() and
 * SetSettings() can reach the view.
 */
#include "KQDnDViewPkg.h"

#include "KQDnDWidgetFactory.h"

#include <KQViewerBuilderIFace.h>

KQ_DEFINE_CLASS_IDENTITY(KQDnDViewPkg_c)

const KQListSettings_c& KQDnDViewPkg_c::GetSettings()
{
    // The text carries two versions: the package's own, which CheckSettings() strips, and the
    // factory's "(v1)" inside the widget state.
    const QString text =
        GetSettingsVersion() + "," + KQDnDWidgetFactory_c::GetInstance()->GetWidgetState(m_strViewId);
    m_listSettings = {{GetInstanceClass(), text}};
    return m_listSettings;
}

bool KQDnDViewPkg_c::SetSettings(const KQListSettings_c& settings)
{
    const auto entry = settings.find(GetInstanceClass());
    return entry != settings.end()
           && KQDnDWidgetFactory_c::GetInstance()->SetWidgetState(m_strViewId,
                                                                  CheckSettings(entry->second).toString());
}

KQListSettings_c KQDnDViewPkg_c::GetEmptySettings()
{
    return {{GetInstanceClass(), QString()}};
}

QVariant KQDnDViewPkg_c::CheckSettings(const QVariant& value)
{
    return g_StripVersion(value.toString(), GetSettingsVersion()).AsQString();
}

KQViewerImpl_c* KQDnDViewPkg_c::BuildPackageView(const KQErrSite_c& site, KQViewerBuilderIFace_c& builder)
{
    KQViewerImpl_c* view = builder.BuildView({}, GetInstanceClass());
    if (view)
        m_strViewId = view->GetImplID();
    else
        site.RaiseBecause(g_errCmn_UnspecifiedSerious, builder.GetLastError());
    return view;
}
