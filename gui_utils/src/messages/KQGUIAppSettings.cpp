#include "KQGUIAppSettings.h"

#include "KQGUIAppSettingsVersionDlg.h"

#include <KQDialogScope.h>

KQ_DEFINE_CLASS_IDENTITY(KQGUIAppSettings_c)

KQstr KQGUIAppSettings_c::GetInputVersion(const QStringList& versions)
{
    // With nothing to import there is nothing to ask: the settings start from the defaults.
    if (versions.isEmpty())
        return {};
    const KQDialogScope_c scope;
    if (!scope.CanShowDialogs())
        return {};

    KQGUIAppSettingsVersionDlg_c dialog(GetAppName(), versions, nullptr,
                                        Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.exec();
    return dialog.GetVersion();
}
