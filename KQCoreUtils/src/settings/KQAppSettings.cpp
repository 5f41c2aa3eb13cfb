#include "KQAppSettings.h"

#include "KQErrSite.h"

#include <QSettings>

namespace {

constexpr const char* prefixListKey = "Private/Keys/";

/// Keeps a store inside one of its groups.
class GroupScope_c
{
public:
    GroupScope_c(QSettings& settings, const QString& group) : m_settings(settings)
    {
        m_settings.beginGroup(group);
    }
    ~GroupScope_c() { m_settings.endGroup(); }
    Q_DISABLE_COPY_MOVE(GroupScope_c)

    QSettings* operator->() const { return &m_settings; }

private:
    QSettings& m_settings;
};

QStringList ReadPrefixes(const GroupScope_c& group)
{
    const QStringList prefixes = group->value(prefixListKey).toStringList();
    // Older stores hold the list as one joined text.
    return prefixes.size() == 1 ? prefixes.first().split("^e", Qt::SkipEmptyParts) : prefixes;
}

QStringList United(const QStringList& first, const QStringList& second)
{
    QStringList all = first + second;
    all.removeDuplicates();
    return all;
}

} // namespace

/// An open store, which records the prefixes when it closes.
class KQAppSettings_c::Store_c
{
public:
    Store_c(std::unique_ptr<QSettings> settings, const QString& inputGroup, const QString& outputGroup)
        : m_pSettings(std::move(settings)), m_strInputGroup(inputGroup), m_strOutputGroup(outputGroup),
          m_listInputPrefixes(ReadPrefixes(Input()))
    {
    }

    ~Store_c()
    {
        WithoutThrowing([this] { WritePrefixes(); });
    }

    GroupScope_c Input() const { return {*m_pSettings, m_strInputGroup}; }
    GroupScope_c Output() const { return {*m_pSettings, m_strOutputGroup}; }

    QStringList GetPrefixes() const { return United(m_listInputPrefixes, m_listKeys); }

    void WritePrefixes() const
    {
        // Another process may have recorded prefixes of its own meanwhile.
        m_pSettings->sync();
        const GroupScope_c output = Output();
        output->setValue(prefixListKey, United(GetPrefixes(), ReadPrefixes(output)));
    }

private:
    const std::unique_ptr<QSettings> m_pSettings;
    const QString m_strInputGroup;
    const QString m_strOutputGroup;
    const QStringList m_listInputPrefixes;
};

KQ_DEFINE_CLASS_IDENTITY(KQAppSettings_c)

KQstr KQAppSettings_c::m_appName;
KQstr KQAppSettings_c::m_appVersion;
KQstr KQAppSettings_c::m_appDomainURL = "WYN";
KQstr KQAppSettings_c::m_currentKey;
QStringList KQAppSettings_c::m_listKeys;

KQAppSettings_c::KQAppSettings_c() = default;
KQAppSettings_c::KQAppSettings_c(const KQAppSettings_c&) = default;
KQAppSettings_c& KQAppSettings_c::operator=(const KQAppSettings_c&) = default;
KQAppSettings_c::~KQAppSettings_c() = default;

bool KQAppSettings_c::Init(const KQstr& appName, const KQstr& version, const KQstr& domain,
                           const QStringList& compatibleVersions)
{
    if (appName.isEmpty() || version.isEmpty() || domain.isEmpty())
        return false;
    m_appName = appName;
    m_appVersion = version;
    m_appDomainURL = domain;
    return InitFinalise(compatibleVersions);
}

bool KQAppSettings_c::InitFinalise(const QStringList& compatibleVersions)
{
    if (m_appName.isEmpty() || m_appVersion.isEmpty() || m_appDomainURL.isEmpty())
        return false;
    try {
        auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                    m_appDomainURL, m_appName);
        const KQstr chosen = ChooseInputVersion(settings->childGroups(), compatibleVersions);
        m_bIsDefault = chosen.isEmpty();
        m_inputGroupName = m_bIsDefault ? m_appVersion : chosen;
        m_pStore = std::make_shared<Store_c>(std::move(settings), m_inputGroupName, m_appVersion);
        return true;
    } catch (const KQErrCmn_AbortingApp_c&) {
        throw;
    } catch (...) {
        return false;
    }
}

KQstr KQAppSettings_c::ChooseInputVersion(const QStringList& groups, const QStringList& compatibleVersions)
{
    if (groups.contains(m_appVersion))
        return m_appVersion;
    QStringList candidates = groups;
    candidates.removeIf([&](const QString& group) { return !compatibleVersions.contains(group); });
    return GetInputVersion(candidates);
}

KQstr KQAppSettings_c::GetInputVersion(const QStringList&)
{
    return {};
}

void KQAppSettings_c::Destroy()
{
    if (m_pStore)
        m_pStore->WritePrefixes();
}

void KQAppSettings_c::SetOutputKey(const KQstr& prefix)
{
    const KQstr closed = prefix.endsWith(u'/') ? prefix : prefix + '/';
    m_currentKey = closed.mid(prefix.startsWith(u'/') ? 1 : 0);
    if (!m_listKeys.contains(m_currentKey))
        m_listKeys.append(m_currentKey);
}

bool KQAppSettings_c::GetInputHasKey(const KQstr& key) const
{
    return m_pStore && m_pStore->Input()->contains(key);
}

void KQAppSettings_c::WriteEntry(const KQstr& key, const QVariant& value)
{
    if (m_pStore)
        m_pStore->Output()->setValue(m_currentKey + key, value);
}

QVariantList KQAppSettings_c::FindValues(const KQstr& key) const
{
    if (!m_pStore)
        return {};
    const QStringList prefixes = United({QString()}, m_pStore->GetPrefixes());
    const GroupScope_c input = m_pStore->Input();
    QVariantList values;
    for (const QString& prefix : prefixes) {
        if (input->contains(prefix + key))
            values.append(input->value(prefix + key));
    }
    return values;
}

QVariant KQAppSettings_c::ReadEntry(const KQstr& key, const QVariant& defaultValue) const
{
    return FindValues(key).value(0, defaultValue);
}

KQstr KQAppSettings_c::ReadEntry(const KQstr& key, const KQstr& defaultText, bool& found) const
{
    const QVariantList values = FindValues(key);
    const auto hit = std::find_if(values.begin(), values.end(),
                                  [](const QVariant& value) { return !value.toString().isEmpty(); });
    found = hit != values.end();
    return found ? KQstr(hit->toString()) : defaultText;
}

int KQAppSettings_c::ReadNumEntry(const KQstr& key, int defaultNumber, bool& found) const
{
    const int number = ReadEntry(key, QVariant()).toInt(&found);
    return found ? number : defaultNumber;
}
