#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQAppSettings.h>

/// Application settings that let the user choose which older version's settings to import, when the store has
/// none for the running version. Init() then waits for the answer.
class KQGUI_EXPORT KQGUIAppSettings_c : public KQAppSettings_c
{
    KQ_DECLARE_CLASS_IDENTITY()

protected:
    /// Asks in a modal dialog which of @p versions to import. Gives an empty text for "None", without asking
    /// when @p versions is empty, and where no dialog can be shown.
    KQstr GetInputVersion(const QStringList& versions) override;
};
