#pragma once

#include "KQBase.h"

#include <QStringList>
#include <QVariant>

#include <memory>

/// The application's persistent settings: a QSettings store with one group per application version.
///
/// Reads come from the input group, which is the running version's or an older one chosen for import; writes
/// always go to the running version's. A value is written under the current key prefix. The group records
/// every prefix, so that a later run finds the value by its key alone.
///
/// The application's identity and the current prefix are shared by all objects; each store keeps its own list
/// of prefixes. Copies share one store, which the last of them closes. Until Init() has succeeded, reads give
/// their default and writes do nothing.
///
/// A key that is empty (also "/" or "//"), or that would reach the list of prefixes ("Private/Keys/"), is
/// refused with g_errCmn_PassedInvalidArg by every operation that takes a key.
///
/// The store's file is never cut: a new file replaces it only once it has been read back whole, and only
/// what the file does not hold yet is written, so a newer value from another program stays. A file that is
/// not a readable regular file (a folder, a device, one that may not be read) is reported when the store
/// opens and left as it is: the run starts from defaults, and saves nothing. One far larger than any
/// settings file is kept aside, unread, and one that Qt cannot read whole is copied aside before it is
/// written over; the user is told either way.
class KQCORE_EXPORT KQAppSettings_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQAppSettings_c();
    KQAppSettings_c(const KQAppSettings_c&);
    KQAppSettings_c& operator=(const KQAppSettings_c&);
    ~KQAppSettings_c() override;

    /// Opens the user's store of @p appName in the organisation @p domain. If it has no group for @p version,
    /// GetInputVersion() chooses among its groups that are in @p compatibleVersions.
    /// An empty text gives false and changes nothing.
    bool Init(const KQstr& appName, const KQstr& version, const KQstr& domain,
              const QStringList& compatibleVersions);

    /// Sets the prefix of the writes that follow: "a", "/a", "a/" and "/a/" all give "a/".
    void SetOutputKey(const KQstr& prefix);
    const KQstr& GetOutputKey() const { return m_currentKey; }
    const KQstr& GetInputGroupName() const { return m_inputGroupName; }
    /// Whether the input group holds exactly this key. No prefix is tried.
    bool GetInputHasKey(const KQstr& key) const;

    void WriteEntry(const KQstr& key, const QVariant& value);

    /// These three take the first value that they find: under @p key itself, then under each known prefix,
    /// oldest first.
    QVariant ReadEntry(const KQstr& key, const QVariant& defaultValue) const;
    /// An empty text is passed over.
    KQstr ReadEntry(const KQstr& key, const KQstr& defaultText, bool& found) const;
    /// A value that is no number counts as not found.
    int ReadNumEntry(const KQstr& key, int defaultNumber, bool& found) const;

    /// Whether values have been written that the store's file does not hold yet: from a write until the file
    /// has taken it, once the event loop runs, at Destroy() or when the store closes. A store that cannot be
    /// written is reported once, as a warning in the log that names its file and the reason; its earlier
    /// file stays whole, and what has been written is kept for the next try. When a later try works, one line
    /// says so; when the store closes with values that never reached the file, one warning says they are
    /// lost.
    bool IsDirty() const;
    /// Whether the store had nothing for the running version, and no older version was chosen.
    bool GetIsDefault() const { return m_bIsDefault; }

protected:
    /// Names the one of @p versions to import from, or nothing to start from defaults, as it does here.
    virtual KQstr GetInputVersion(const QStringList& versions);

    /// Opens the store of the identity that Init() has set. An exception from GetInputVersion() gives false.
    bool InitFinalise(const QStringList& compatibleVersions);
    /// Does nothing, and succeeds.
    bool Create() { return true; }
    /// Records the known prefixes in the output group now, and writes what the store's file does not hold
    /// yet. Closing the store does so too.
    void Destroy();

    const KQstr& GetAppName() const { return m_appName; }

private:
    class Store_c;

    KQstr ChooseInputVersion(const QStringList& groups, const QStringList& compatibleVersions);
    /// The values that the input group holds for @p key, in the order in which reads consider them.
    QVariantList FindValues(const KQstr& key) const;

    static KQstr m_appName;
    static KQstr m_appVersion;
    static KQstr m_appDomainURL;
    static KQstr m_currentKey;

    std::shared_ptr<Store_c> m_pStore;
    KQstr m_inputGroupName;
    bool m_bIsDefault = false;
};
