#include "KQAppSettings.h"

#include "KQAppHarness.h"
#include "KQErrSite.h"
#include "KQFile.h"
#include "settings/KQStoreFile.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QSettings>

#include <algorithm>
#include <utility>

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

QStringList ReadPrefixes(const QVariant& stored)
{
    const QStringList prefixes = stored.toStringList();
    // Older stores hold the list as one joined text.
    return prefixes.size() == 1 ? prefixes.first().split("^e", Qt::SkipEmptyParts) : prefixes;
}

QStringList United(const QStringList& first, const QStringList& second)
{
    QStringList all = first + second;
    all.removeDuplicates();
    return all;
}

/// Tells the user through the log, or, once the harness has gone, through Qt's own output.
void Tell(const QString& warning)
{
    if (KQAppHarness_c::InstanceExists())
        g_AppLoggerLogWarningMsg(warning);
    else
        qWarning("%s", qUtf8Printable(warning));
}

} // namespace

/// An open store. It reads through Qt, which also gives the values of the fallback stores, but writes its
/// file only whole (KQStoreFile), so Qt never writes on its own. What has been written is kept until the file
/// holds it. A file that is no settings file is kept aside before it is written over; one that is not a
/// readable regular file is neither read nor written.
class KQAppSettings_c::Store_c
{
public:
    Store_c(const QString& domain, const QString& app) : m_strFile(KQStoreFile::UserStorePath(domain, app))
    {
        KQFile_c::Refusal_e refusal = KQFile_c::eRefusal_None;
        const QString why = KQFile_c::WhyNotReadableFile(m_strFile, KQStoreFile::largestStore, &refusal);
        // A store that is not there yet is a new one.
        const bool usable = refusal == KQFile_c::eRefusal_None || refusal == KQFile_c::eRefusal_Missing;
        if (!usable && !(refusal == KQFile_c::eRefusal_TooLarge && SetAside(why))) {
            Refuse(why);
            return;
        }
        // Both read the same file, which Qt then parses once.
        const QSettings userFile(m_strFile, QSettings::IniFormat);
        m_pRead = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, domain, app);
        if (userFile.status() == QSettings::FormatError)
            KeepUnreadable();
    }

    ~Store_c()
    {
        WithoutThrowing([this] {
            WritePrefixes();
            if (HasUnsaved() && m_strRefusal.isEmpty())
                Tell(QString("The settings store '%1' could not be written before it was closed: what was "
                             "written to it since it was last saved is lost.")
                         .arg(m_strFile));
        });
    }
    Q_DISABLE_COPY_MOVE(Store_c)

    QStringList Groups() const { return m_pRead ? m_pRead->childGroups() : QStringList(); }

    /// Chooses where reads and writes go. Until then, the store writes nothing.
    void SetGroups(const QString& input, const QString& output)
    {
        m_strInputGroup = input;
        m_strOutputGroup = output;
        m_listInputPrefixes = ReadPrefixes(Value(prefixListKey));
    }

    /// Whether the input group holds @p key.
    bool Contains(const QString& key) const
    {
        const QString full = InGroup(m_strInputGroup, key);
        return m_unsaved.contains(full) || (m_pRead && m_pRead->contains(full));
    }

    /// The value of @p key in the input group, as this process last wrote it or as the file holds it.
    QVariant Value(const QString& key) const
    {
        const QString full = InGroup(m_strInputGroup, key);
        const auto unsaved = m_unsaved.constFind(full);
        return unsaved != m_unsaved.cend() ? *unsaved : Stored(full);
    }

    /// Writes @p value under @p key in the output group. The file takes it once the event loop runs, or at
    /// Save() or the close.
    void Write(const QString& key, const QVariant& value)
    {
        m_unsaved.insert(InGroup(m_strOutputGroup, key), value);
        ScheduleSave();
    }

    bool HasUnsaved() const { return !m_unsaved.isEmpty(); }

    QStringList GetPrefixes() const { return United(m_listInputPrefixes, m_listAddedPrefixes); }

    void AddPrefix(const QString& prefix)
    {
        if (!prefix.isEmpty() && !m_listAddedPrefixes.contains(prefix))
            m_listAddedPrefixes.append(prefix);
    }

    /// Records the known prefixes in the output group, and writes the file.
    void WritePrefixes()
    {
        if (m_strOutputGroup.isEmpty())
            return;
        // Another process may have recorded prefixes of its own meanwhile.
        if (m_pRead)
            m_pRead->sync();
        const QString listKey = InGroup(m_strOutputGroup, prefixListKey);
        const QStringList stored = ReadPrefixes(Stored(listKey));
        const QStringList all = United(GetPrefixes(), stored);
        if (all != stored)
            m_unsaved.insert(listKey, all);
        Save();
    }

private:
    static QString InGroup(const QString& group, const QString& key) { return Normalised(group + '/' + key); }

    QVariant Stored(const QString& fullKey) const { return m_pRead ? m_pRead->value(fullKey) : QVariant(); }

    /// Writes what the file does not hold yet, and tells the user when that fails and when it works again.
    void Save()
    {
        m_bSaveScheduled = false;
        if (m_unsaved.isEmpty() || !m_strRefusal.isEmpty())
            return;
        std::optional<QString> failure = KeepCopy();
        if (!failure)
            failure = KQStoreFile::Write(m_strFile, m_unsaved);
        if (failure) {
            ReportFailure(*failure);
            return;
        }
        m_unsaved.clear();
        // From now on, reads take what the file holds: what this process wrote, and what others did.
        if (m_pRead)
            m_pRead->sync();
        if (std::exchange(m_bFailureReported, false))
            Tell(QString("The settings store '%1' is written again, with all that was kept.").arg(m_strFile));
    }

    /// Saves once the event loop has handed out the events of this turn, as Qt's own store does, so that
    /// what is written soon reaches the file.
    void ScheduleSave()
    {
        if (m_bSaveScheduled || !m_strRefusal.isEmpty() || !QCoreApplication::instance())
            return;
        m_bSaveScheduled = true;
        QMetaObject::invokeMethod(
            &m_context, [this] { WithoutThrowing([this] { Save(); }); }, Qt::QueuedConnection);
    }

    void ReportFailure(const QString& reason)
    {
        if (std::exchange(m_bFailureReported, true))
            return;
        Tell(QString("The settings store '%1' cannot be written: %2. What has been written is kept until it "
                     "can be.")
                 .arg(m_strFile, reason));
    }

    /// Leaves a file that cannot be read as it is, and neither reads nor writes it in this run.
    void Refuse(const QString& why)
    {
        m_strRefusal = why;
        Tell(QString("The settings store '%1' cannot be read: %2. It is left as it is: the tool starts from "
                     "defaults, and what it sets is not saved.")
                 .arg(m_strFile, why));
    }

    /// Moves a file too large to be a store out of the way, so that the tool can start from defaults.
    bool SetAside(const QString& why)
    {
        const QString aside = KQStoreFile::UnreadableName(m_strFile);
        if (!KQStoreFile::Rename(m_strFile, aside))
            return false;
        Tell(QString("The settings store '%1' cannot be read: %2. It is kept as '%3', and the tool starts "
                     "from defaults.")
                 .arg(m_strFile, why, aside));
        return true;
    }

    /// Keeps a copy of a file that Qt could not read whole, since writing it keeps only what Qt read.
    void KeepUnreadable()
    {
        m_strKeepAs = KQStoreFile::UnreadableName(m_strFile);
        const QString kept = m_strKeepAs;
        const QString told =
            QString("The settings store '%1' could not be read whole: it is not a settings file "
                    "as it stands. ")
                .arg(m_strFile);
        if (const auto failure = KeepCopy())
            Tell(told
                 + QString("It is not written over until a copy of it can be kept as '%1' (%2).")
                       .arg(kept, *failure));
        else
            Tell(told
                 + QString("It is kept as '%1', and the tool goes on with what could be read.").arg(kept));
    }

    /// Copies the unreadable file aside, if it is still to be. Gives the reason when that fails.
    std::optional<QString> KeepCopy()
    {
        if (m_strKeepAs.isEmpty())
            return {};
        std::optional<QString> failure = KQStoreFile::Copy(m_strFile, m_strKeepAs);
        if (!failure)
            m_strKeepAs.clear();
        return failure;
    }

    const QString m_strFile;
    /// The store as Qt reads it; null when the file is refused.
    std::unique_ptr<QSettings> m_pRead;
    QString m_strInputGroup;
    QString m_strOutputGroup;
    QStringList m_listInputPrefixes;
    /// The prefixes that this run has set or written under.
    QStringList m_listAddedPrefixes;
    /// What has been written, by its full key, and the file does not hold yet.
    QVariantMap m_unsaved;
    /// Why the file is neither read nor written in this run; empty when it is used.
    QString m_strRefusal;
    /// Where a copy of the unreadable file is still to be kept before the file is written over.
    QString m_strKeepAs;
    bool m_bFailureReported = false;
    bool m_bSaveScheduled = false;
    /// Takes the saves that wait for the event loop, and drops them when the store closes.
    QObject m_context;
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
        auto store = std::make_shared<Store_c>(m_appDomainURL, m_appName);
        const KQstr chosen = ChooseInputVersion(store->Groups(), compatibleVersions);
        m_bIsDefault = chosen.isEmpty();
        m_inputGroupName = m_bIsDefault ? m_appVersion : chosen;
        store->SetGroups(m_inputGroupName, m_appVersion);
        m_pStore = std::move(store);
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
    return m_pStore && m_pStore->Contains(key);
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
    QVariantList values;
    for (const QString& prefix : prefixes) {
        const QString candidate = prefix + key;
        if (!IsPrefixListKey(candidate) && m_pStore->Contains(candidate))
            values.append(FromStored(m_pStore->Value(candidate)));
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
