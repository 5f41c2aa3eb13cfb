#include "Settings.h"

Settings_c::Settings_c(const KQstr& appName, const KQstr& version, const KQstr& organisation)
{
    const QStringList compatibleVersions = {"0.9"};
    m_store.Init(appName, version, organisation, compatibleVersions);
}

// docs: "settings" begins
void Settings_c::Persist(KQSettingsIFace_c& owner)
{
    m_owners.push_back(&owner);

    // The owner names its keys, and the store finds each in whichever group it was written to.
    KQListSettings_c stored;
    for (const auto& [key, empty] : owner.GetEmptySettings()) {
        if (const QVariant value = m_store.ReadEntry(key, QVariant()); value.isValid())
            stored.emplace_back(key, value);
    }
    if (!stored.empty())
        owner.SetSettings(stored);
}

void Settings_c::Save()
{
    for (KQSettingsIFace_c* owner : m_owners) {
        m_store.SetOutputKey("Components");
        for (const auto& [key, value] : owner->GetSettings()) {
            if (key == KQListSettings_c::m_sGroupKey)
                m_store.SetOutputKey(value.toString());
            else
                m_store.WriteEntry(key, value);
        }
    }
}
// docs: "settings" ends
