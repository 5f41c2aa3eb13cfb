#pragma once

#include "KQDockWidgetsExport.h"

#include <KQErrSite.h>
#include <KQGUIAppPkg.h>

class KQViewerBuilderIFace_c;
class KQViewerImpl_c;

/// The base of GUI packages that have one docked view. Their settings are one entry, keyed by the package's
/// class name: the settings version, a comma and the widget state of the view.
class KQDOCK_EXPORT KQDnDViewPkg_c : public KQGUIAppPkg_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    using KQGUIAppPkg_c::KQGUIAppPkg_c;

    const KQListSettings_c& GetSettings() override;
    /// Gives false if the entry is missing, and otherwise what KQDnDWidgetFactory_c::SetWidgetState() gives.
    bool SetSettings(const KQListSettings_c& settings) override;
    KQListSettings_c GetEmptySettings() override;
    /// Drops the current settings version from the front of the text.
    QVariant CheckSettings(const QVariant& value) override;

protected:
    using KQGUIAppPkg_c::CheckSettings;

    /// Has @p builder build a new view, with the package's class name as its instance id. A failure raises
    /// the unspecified serious error from @p site, and gives null. The main window may delete the view at any
    /// time.
    KQViewerImpl_c* BuildPackageView(const KQErrSite_c& site, KQViewerBuilderIFace_c& builder);
    /// The widget id of that view; empty until it is built.
    const KQstr& GetViewId() const { return m_strViewId; }

private:
    KQstr m_strViewId;
};
