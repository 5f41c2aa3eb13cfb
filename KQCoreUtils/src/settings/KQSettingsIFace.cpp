#include "KQSettingsIFace.h"

#include <algorithm>

KQListSettings_c::iterator KQListSettings_c::find(const KQstr& key)
{
    return begin() + (std::as_const(*this).find(key) - cbegin());
}

KQListSettings_c::const_iterator KQListSettings_c::find(const KQstr& key) const
{
    return std::find_if(begin(), end(), [&](const value_type& pair) { return pair.first == key; });
}

KQSettingsIFace_c::~KQSettingsIFace_c() = default;

const KQListSettings_c& KQSettingsIFace_c::GetSettings()
{
    m_listSettings.clear();
    return m_listSettings;
}

bool KQSettingsIFace_c::SetSettings(const KQListSettings_c&)
{
    return true;
}

KQListSettings_c KQSettingsIFace_c::GetEmptySettings()
{
    return GetSettings();
}

KQListSettings_c KQSettingsIFace_c::CheckSettings(const KQListSettings_c& settings)
{
    return settings;
}

QDomElement KQSettingsIFace_c::CheckSettings(const QDomElement& element)
{
    return element;
}

QVariant KQSettingsIFace_c::CheckSettings(const QVariant& value)
{
    return value;
}

KQstr g_StripVersion(const KQstr& text, const KQstr& version)
{
    return text.section(u',', 0, 0) == version ? KQstr(text.mid(version.size() + 1)) : text;
}
