#pragma once

#include "KQMap2Way.h"
#include "KQSingleton.h"

#include <QPixmap>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

KQ_DECLARE_ERROR_FAMILY(KQCORE_EXPORT, KQErr_KQResources_c)
KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr_KQResources_c, KQErr_KQResources_PassedInvalidResourceID_c,
                 eOutcome_ReportAndTerminate, QObject::tr("Internal error."),
                 "Function was passed an invalid resource ID.")
KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr_KQResources_c, KQErr_KQResources_SetCWDFailure_c,
                 eOutcome_ReportAndTerminate, QObject::tr("Internal error."),
                 "Could not set current working directory (function SetApplicationPath().")
KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr_KQResources_c, KQErr_KQResources_SetAppPathUnusedFn_c,
                 eOutcome_ReportAndTerminate, QObject::tr("Internal error."),
                 "Function SetApplicationPath() has not been called first.")
KQ_DECLARE_ERROR(KQCORE_EXPORT, KQErr_KQResources_c, KQErr_KQResources_LoadFailure_c,
                 eOutcome_ReportAndTerminate, QObject::tr("Resource file could not be found, or is corrupt."),
                 "")

/// The registry of image files, which code registers and fetches by id.
///
/// The host creates it with g_CreateKQResources() and adds its roots. An icon "a.png" is then loaded, on
/// first use, from the first root that has "Resources/Icons/a.png". The registry owns every bitmap that it
/// hands out, and keeps it valid for as long as it lives itself. Only fetching a bitmap needs an application
/// object.
class KQCORE_EXPORT KQResources_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQResources_c)

public:
    /// Each type has its own directory under "Resources".
    enum KQResourceType_e : int
    {
        eResourceType_Icon = 0,  ///< "/Icons"
        eResourceType_Image = 1, ///< "/Images"
        eResourceType_Xml = 2,   ///< "/Xml"
        eResourceType_Help = 3   ///< "/Help"
    };

    /// One registered file. Copies share the bitmap that is loaded by then. The class counts its objects: the
    /// registered entries, and the replaced ones that the registry keeps.
    class KQCORE_EXPORT KQRegisteredResourceInfo_c
    {
        KQ_DECLARE_IDENTITY_MEMBERS()

    public:
        KQRegisteredResourceInfo_c(const KQstr& fileName, KQResourceType_e type);
        KQRegisteredResourceInfo_c(const KQRegisteredResourceInfo_c& other);
        KQRegisteredResourceInfo_c& operator=(const KQRegisteredResourceInfo_c&) = default;
        virtual ~KQRegisteredResourceInfo_c();

        const KQstr& GetFileName() const { return m_strFileName; }
        KQResourceType_e GetResourceType() const { return m_eResourceType; }
        /// KQResources_c::GiveMeBitmap() for this file.
        bool GetBitmap(QPixmap*& bitmap, const KQstr& caller) const;
        /// Whether GetBitmap() has handed out a bitmap, which callers may still hold.
        bool HasBitmap() const { return m_pBitmap != nullptr; }

    private:
        KQstr m_strFileName;
        KQResourceType_e m_eResourceType;
        mutable std::shared_ptr<QPixmap> m_pBitmap;
    };

    /// The id that stands for no resource.
    static const KQstr m_SResourceInvalidID;
    static const QString& GetInvalidId() { return m_SResourceInvalidID; }

    static const KQErr_KQResources_PassedInvalidResourceID_c m_errPassedInvalidResourceID;
    static const KQErr_KQResources_SetCWDFailure_c m_errSetCWDFailure;
    static const KQErr_KQResources_SetAppPathUnusedFn_c m_errSetAppPathUnusedFn;
    static const KQErr_KQResources_LoadFailure_c m_errResourceLoadFailure;

    /// Returns true. The registry works from its first use, and this keeps what is registered already.
    bool Init();

    /// Adds @p root + "/Resources" as the last place to look, unless it is listed already.
    void AddResourcePath(const KQstr& root);
    /// Replaces the list by @p roots, each with "/Resources" appended.
    void SetAllResourcePaths(const QStringList& roots);
    const QStringList& GetAllResourcePaths() const { return m_listResourcePaths; }
    /// The first listed directory that exists, or an empty text.
    KQstr GetFirstResourcePath() const;

    /// Empty for an unknown type.
    KQstr GetResourceTypeDir(KQResourceType_e type) const;
    /// The absolute paths of the type's directories that exist.
    QStringList GetResourceTypePaths(KQResourceType_e type) const;
    /// The first of them, or an empty text.
    KQstr GetFirstResourceTypePath(KQResourceType_e type) const;
    /// The absolute path of the file in the first of them that has it, or an empty text.
    KQstr GetResourcePathByFileName(KQResourceType_e type, const KQstr& fileName) const;

    /// These three return the id; for an empty one they make one up. Registering another file under a known
    /// id replaces the earlier one, and gives the id a new number.
    QString RegisterBitmap(const KQstr& fileName, const QString& id, KQResourceType_e type);
    QString RegisterIcon(const KQstr& fileName, const QString& id);
    QString RegisterImage(const KQstr& fileName, const QString& id);

    /// Points @p bitmap at the bitmap of @p id. An unknown id, or a file that no root can supply, gives the
    /// fallback bitmap, a question mark. While no root is set, a file that is not loaded yet raises the
    /// unspecified mild error and gives false.
    bool GiveMeBitmap(const QString& id, QPixmap*& bitmap, const KQstr& caller) const;
    /// These two are GiveMeBitmap(), whatever type the id was registered with.
    bool GetIcon(const QString& id, QPixmap*& bitmap) const;
    bool GetImage(const QString& id, QPixmap*& bitmap) const;
    /// These two also give the fallback bitmap where the others give false.
    QPixmap& GetIcon(const QString& id) const;
    QPixmap& GetImage(const QString& id) const;

    /// An unknown id records m_errPassedInvalidResourceID, and gives an empty text.
    KQstr GetFileName(const QString& id) const;
    /// Registrations are numbered from 100. An unknown number gives GetInvalidId(), and an unknown id -1.
    QString MapFromInt(int number) const;
    int MapFromResourceId(const QString& id) const;

    /// The first value registered for an attribute stays. It is kept as it is, not converted to @p type.
    void RegisterResAttribute(const KQstr& resource, const KQstr& attribute, QMetaType::Type type,
                              QVariant value);
    /// An unknown resource or attribute gives false, and leaves @p value alone.
    bool GetResAttribute(const KQstr& resource, const KQstr& attribute, QVariant& value) const;

private:
    KQResources_c();
    ~KQResources_c() override;

    QPixmap& GetDefaultBitmap() const;
    QPixmap LoadBitmap(KQResourceType_e type, const KQstr& fileName) const;

    QStringList m_listResourcePaths;
    /// Indexed by KQResourceType_e.
    const QStringList m_listResourceTypeDirs{"/Icons", "/Images", "/Xml", "/Help"};
    std::map<QString, KQRegisteredResourceInfo_c> m_mapRegistered;
    /// Replaced entries whose bitmaps were handed out, and so may still be held.
    std::vector<KQRegisteredResourceInfo_c> m_vecReplaced;
    int m_nNextResourceNumber = 100;
    KQMap2Way_c<QString, int> m_idMap;
    std::map<std::pair<KQstr, KQstr>, QVariant> m_mapResAttributes;
    mutable std::unique_ptr<QPixmap> m_pDefaultBitmap;
};

/// Creates the registry if there is none, and calls its Init().
KQCORE_EXPORT bool g_CreateKQResources();
KQCORE_EXPORT KQResources_c& g_GetKQResources();
KQCORE_EXPORT bool g_DestroyKQResources();
