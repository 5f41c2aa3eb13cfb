#include "KQAppSettings.h"

#include "KQErrSite.h"

#include <QJsonValue>
#include <QSettings>

namespace {

constexpr const char* prefixListKey = "Private/Keys/";

/// The key as the store takes it, without empty sections: "/a//b/" is "a/b".
QString Normalised(const QString& key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

bool IsPrefixListKey(const QString& key)
{
    return Normalised(key) == Normalised(prefixListKey);
}

/// Raises the invalid-argument error from @p site for a key that names nothing, or the list of prefixes.
bool RefuseKey(const KQErrSite_c& site, const QString& key)
{
    if (!Normalised(key).isEmpty() && !IsPrefixListKey(key))
        return false;
    site.RaiseBecause(g_errCmn_PassedInvalidArg,
                      QString("The settings key '%1' is empty or reserved.").arg(key));
    return true;
}

// Reading the text form of a store, Qt drops a U+FEFF that begins a text or follows an escaped character.
// Texts with one are therefore stored in Qt's binary form of a value, which keeps every character.
QVariant ToStored(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().contains(QChar::ByteOrderMark))
        return QVariant::fromValue(QJsonValue(value.toString()));
    return value;
}

QVariant FromStored(const QVariant& value)
{
    if (value.typeId() == QMetaType::QJsonValue && value.toJsonValue().isString())
        return value.toJsonValue().toString();
    return value;
}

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

    QStringList GetPrefixes() const { return United(m_listInputPrefixes, m_listAddedPrefixes); }

    void AddPrefix(const QString& prefix)
    {
        if (!prefix.isEmpty() && !m_listAddedPrefixes.contains(prefix))
            m_listAddedPrefixes.append(prefix);
    }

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
    /// The prefixes that this run has set or written under.
    QStringList m_listAddedPrefixes;
};

KQ_DEFINE_CLASS_IDENTITY(KQAppSettings_c)

KQstr KQAppSettings_c::m_appName;
KQstr KQAppSettings_c::m_appVersion;
KQstr KQAppSettings_c::m_appDomainURL = "WYN";
KQstr KQAppSettings_c::m_currentKey;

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
    if (m_pStore)
        m_pStore->AddPrefix(m_currentKey);
}

bool KQAppSettings_c::GetInputHasKey(const KQstr& key) const
{
    if (RefuseKey(KQ_SITE, key))
        return false;
    return m_pStore && m_pStore->Input()->contains(key);
}

void KQAppSettings_c::WriteEntry(const KQstr& key, const QVariant& value)
{
    if (RefuseKey(KQ_SITE, key) || RefuseKey(KQ_SITE, m_currentKey + key) || !m_pStore)
        return;
    // The prefix may have been set while no store was open.
    m_pStore->AddPrefix(m_currentKey);
    m_pStore->Output()->setValue(m_currentKey + key, ToStored(value));
}

QVariantList KQAppSettings_c::FindValues(const KQstr& key) const
{
    if (RefuseKey(KQ_SITE, key) || !m_pStore)
        return {};
    const QStringList prefixes = United({QString()}, m_pStore->GetPrefixes());
    const GroupScope_c input = m_pStore->Input();
    QVariantList values;
    for (const QString& prefix : prefixes) {
        const QString candidate = prefix + key;
        if (!IsPrefixListKey(candidate) && input->contains(candidate))
            values.append(FromStored(input->value(candidate)));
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
