#pragma once

#include <KQGUIAppSettings.h>
#include <KQSettingsIFace.h>

/// Carries the settings of windows and packages from one run to the next.
class Settings_c
{
public:
    Settings_c(const KQstr& appName, const KQstr& version, const KQstr& organisation);

    /// Hands @p owner what the last run saved for it, if anything, and includes it in Save().
    void Persist(KQSettingsIFace_c& owner);
    /// The workbench calls this at the end, while all topics still exist.
    void Save();

private:
    KQGUIAppSettings_c m_store;
    std::vector<KQSettingsIFace_c*> m_owners;
};
