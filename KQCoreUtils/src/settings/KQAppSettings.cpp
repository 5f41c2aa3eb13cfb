#include "KQAppSettings.h"

#include "KQAppHarness.h"
#include "KQErrSite.h"
#include "logging/KQWriteWhole.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonValue>
#include <QScopeGuard>
#include <QSettings>

#include <algorithm>
#include <functional>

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

/// Why no file as large as @p file can be written beside it, in the system's words. Qt's store tells only
/// that it failed, so a probe finds out: a missing or read-only folder, or a disk too full.
QString ProbeWhyUnwritable(const QString& file)
{
    const QFileInfo info(file);
    QFile probe(info.absolutePath() + "/.probe-" + QString::number(QCoreApplication::applicationPid()));
    if (!probe.open(QFile::WriteOnly | QFile::NewOnly | QFile::Unbuffered))
        return probe.errorString();
    const auto removeProbe = qScopeGuard([&probe] { probe.remove(); });
    const QByteArray content(std::max<qint64>(info.size(), 4096), ' ');
    if (const auto failure = g_WriteWhole(probe, content.constData(), content.size()).failure)
        return *failure;
    return "the system refused it";
}

} // namespace

/// An open store, which records the prefixes when it closes. It keeps what has been written until the store
/// has taken it, and warns once when the store cannot be written.
class KQAppSettings_c::Store_c
{
public:
    Store_c(std::function<std::unique_ptr<QSettings>()> open, const QString& inputGroup,
            const QString& outputGroup)
        : m_open(std::move(open)), m_pSettings(m_open()), m_strInputGroup(inputGroup),
          m_strOutputGroup(outputGroup), m_listInputPrefixes(ReadPrefixes(Input()))
    {
    }

    ~Store_c()
    {
        WithoutThrowing([this] { WritePrefixes(); });
    }

    GroupScope_c Input() const { return {*m_pSettings, m_strInputGroup}; }

    /// Writes @p value under @p key in the output group.
    void Write(const QString& key, const QVariant& value)
    {
        m_pSettings->setValue(m_strOutputGroup + '/' + key, value);
        m_unsaved.insert(m_strOutputGroup + '/' + key, value);
    }

    bool HasUnsaved() const { return !m_unsaved.isEmpty(); }

    QStringList GetPrefixes() const { return United(m_listInputPrefixes, m_listAddedPrefixes); }

    void AddPrefix(const QString& prefix)
    {
        if (!prefix.isEmpty() && !m_listAddedPrefixes.contains(prefix))
            m_listAddedPrefixes.append(prefix);
    }

    void WritePrefixes()
    {
        // Another process may have recorded prefixes of its own meanwhile.
        Sync();
        const QStringList stored = ReadPrefixes(GroupScope_c(*m_pSettings, m_strOutputGroup));
        Write(prefixListKey, United(GetPrefixes(), stored));
        Sync();
    }

private:
    /// Writes the store's file, and tells whether it could.
    void Sync()
    {
        // Qt's status keeps its first error, so only a fresh store tells how this attempt went.
        if (m_pSettings->status() != QSettings::NoError)
            Reopen();
        m_pSettings->sync();
        if (m_pSettings->status() != QSettings::AccessError) {
            m_unsaved.clear();
            m_bFailureReported = false;
            return;
        }
        // A store that closes after the harness has gone has no log left to tell.
        if (!m_bFailureReported && KQAppHarness_c::InstanceExists()) {
            m_bFailureReported = true;
            const QString file = m_pSettings->fileName();
            g_AppLoggerLogWarningMsg(QString("The settings store '%1' cannot be written: %2. What has been "
                                             "written is kept until it can be.")
                                         .arg(file, ProbeWhyUnwritable(file)));
        }
    }

    /// A new store over the same file, which holds what the old one has not written.
    void Reopen()
    {
        std::unique_ptr<QSettings> fresh = m_open();
        for (auto value = m_unsaved.cbegin(); value != m_unsaved.cend(); ++value)
            fresh->setValue(value.key(), value.value());
        m_pSettings = std::move(fresh);
    }

    const std::function<std::unique_ptr<QSettings>()> m_open;
    std::unique_ptr<QSettings> m_pSettings;
    const QString m_strInputGroup;
    const QString m_strOutputGroup;
    const QStringList m_listInputPrefixes;
    /// The prefixes that this run has set or written under.
    QStringList m_listAddedPrefixes;
    /// What has been written, by its full key, since the store last took it.
    QVariantMap m_unsaved;
    bool m_bFailureReported = false;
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
        const auto open = [domain = m_appDomainURL, app = m_appName] {
            return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, domain, app);
        };
        const KQstr chosen = ChooseInputVersion(open()->childGroups(), compatibleVersions);
        m_bIsDefault = chosen.isEmpty();
        m_inputGroupName = m_bIsDefault ? m_appVersion : chosen;
        m_pStore = std::make_shared<Store_c>(open, m_inputGroupName, m_appVersion);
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

bool KQAppSettings_c::IsDirty() const
{
    return m_pStore && m_pStore->HasUnsaved();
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
    m_pStore->Write(m_currentKey + key, ToStored(value));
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
