#pragma once

#include "KQstr.h"

#include <QDomElement>
#include <QVariant>

#include <utility>
#include <vector>

/// Settings as pairs of a key and a value, in the order of their insertion. A key may occur more than once.
class KQCORE_EXPORT KQListSettings_c : public std::vector<std::pair<KQstr, QVariant>>
{
public:
    using vector::vector;

    /// A list that belongs in a group of the host's store begins with this key, whose value names the group.
    static constexpr const char* m_sGroupKey = "KQSETTINGS_GROUP_KEY";

    /// The first pair with exactly this key, or end().
    iterator find(const KQstr& key);
    const_iterator find(const KQstr& key) const;
};

/// An object whose settings the host stores at the end of one run and hands back in the next.
class KQCORE_EXPORT KQSettingsIFace_c
{
public:
    KQSettingsIFace_c() = default;
    KQSettingsIFace_c(const KQSettingsIFace_c&) = default;
    KQSettingsIFace_c& operator=(const KQSettingsIFace_c&) = default;
    virtual ~KQSettingsIFace_c();

    /// The current settings, valid until the next call. An override fills m_listSettings; here it is empty.
    virtual const KQListSettings_c& GetSettings();
    /// Applies stored settings. Here it does nothing, and succeeds.
    virtual bool SetSettings(const KQListSettings_c& settings);
    /// The keys that the host should look up in its store; by default a copy of GetSettings().
    virtual KQListSettings_c GetEmptySettings();

protected:
    /// These three convert what an older settings version stored. Here they return their argument.
    virtual KQListSettings_c CheckSettings(const KQListSettings_c& settings);
    virtual QDomElement CheckSettings(const QDomElement& element);
    virtual QVariant CheckSettings(const QVariant& value);

    /// The text, such as "(v1)", that the object writes in front of its values.
    const KQstr& GetSettingsVersion() const { return m_strSettingsVersion; }
    void SetSettingsVersion(const KQstr& version) { m_strSettingsVersion = version; }

    KQListSettings_c m_listSettings;
    /// Free for a derived class's use.
    KQstr m_strSettingsText;

private:
    KQstr m_strSettingsVersion;
};

/// Drops the first comma-separated field of @p text, and its comma, if that field is @p version.
KQCORE_EXPORT KQstr g_StripVersion(const KQstr& text, const KQstr& version);
