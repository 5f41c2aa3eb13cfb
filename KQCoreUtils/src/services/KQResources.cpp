#include "KQResources.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* resourceDir = "/Resources";
constexpr const char* defaultBitmapFile = ":KQDefaultResources/default_22";

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQResources_c::KQRegisteredResourceInfo_c)

KQResources_c::KQRegisteredResourceInfo_c::KQRegisteredResourceInfo_c(const KQstr& fileName,
                                                                      KQResourceType_e type)
    : m_strFileName(fileName), m_eResourceType(type)
{
    AddInstance();
}

KQResources_c::KQRegisteredResourceInfo_c::KQRegisteredResourceInfo_c(const KQRegisteredResourceInfo_c& other)
    : m_strFileName(other.m_strFileName), m_eResourceType(other.m_eResourceType), m_pBitmap(other.m_pBitmap)
{
    AddInstance();
}

KQResources_c::KQRegisteredResourceInfo_c::~KQRegisteredResourceInfo_c()
{
    RemoveInstance();
}

bool KQResources_c::KQRegisteredResourceInfo_c::GetBitmap(QPixmap*& bitmap, const KQstr& caller) const
{
    if (!m_pBitmap) {
        const KQResources_c& resources = GetRefInstance();
        if (resources.GetAllResourcePaths().isEmpty()) {
            KQ_RAISE(g_errCmn_UnspecifiedMild);
            return false;
        }
        try {
            m_pBitmap = std::make_shared<QPixmap>(resources.LoadBitmap(m_eResourceType, m_strFileName));
        } catch (const std::bad_alloc&) {
            KQ_RAISE(g_errCmn_BadAlloc, KQErrBase_c::eOutcome_Default, "Caller fn: " + caller);
            return false;
        }
    }
    bitmap = m_pBitmap.get();
    return true;
}

KQ_DEFINE_CLASS_IDENTITY(KQResources_c)
KQ_DEFINE_SINGLETON(KQResources_c, eSingleton_NeedsNoApp)

const KQstr KQResources_c::m_SResourceInvalidID = "eId_InvalidId";

const KQErr_KQResources_PassedInvalidResourceID_c KQResources_c::m_errPassedInvalidResourceID;
const KQErr_KQResources_SetCWDFailure_c KQResources_c::m_errSetCWDFailure;
const KQErr_KQResources_SetAppPathUnusedFn_c KQResources_c::m_errSetAppPathUnusedFn;
const KQErr_KQResources_LoadFailure_c KQResources_c::m_errResourceLoadFailure;

KQResources_c::KQResources_c()
{
    AddInstance();
}

KQResources_c::~KQResources_c()
{
    RemoveInstance();
}

bool KQResources_c::Init()
{
    // Libraries may have registered their resources through g_GetKQResources() before the host created the
    // registry, so there is nothing left to set up or reset.
    return true;
}

void KQResources_c::AddResourcePath(const KQstr& root)
{
    const KQstr path = root + resourceDir;
    if (!m_listResourcePaths.contains(path))
        m_listResourcePaths.append(path);
}

void KQResources_c::SetAllResourcePaths(const QStringList& roots)
{
    m_listResourcePaths = roots;
    for (QString& path : m_listResourcePaths)
        path += resourceDir;
}

KQstr KQResources_c::GetFirstResourcePath() const
{
    for (const QString& path : m_listResourcePaths) {
        if (QDir(path).exists())
            return path;
    }
    return {};
}

KQstr KQResources_c::GetResourceTypeDir(KQResourceType_e type) const
{
    return m_listResourceTypeDirs.value(type);
}

QStringList KQResources_c::GetResourceTypePaths(KQResourceType_e type) const
{
    QStringList paths;
    for (const QString& path : m_listResourcePaths) {
        const QDir directory(path + GetResourceTypeDir(type));
        if (directory.exists())
            paths.append(directory.absolutePath());
    }
    return paths;
}

KQstr KQResources_c::GetFirstResourceTypePath(KQResourceType_e type) const
{
    return GetResourceTypePaths(type).value(0);
}

KQstr KQResources_c::GetResourcePathByFileName(KQResourceType_e type, const KQstr& fileName) const
{
    for (const QString& path : GetResourceTypePaths(type)) {
        const QFileInfo file(path + u'/' + fileName);
        if (file.exists())
            return file.absoluteFilePath();
    }
    return {};
}

QString KQResources_c::RegisterBitmap(const KQstr& fileName, const QString& id, KQResourceType_e type)
{
    const QString usedId = id.isEmpty() ? fileName.AsQString() + QString::number(m_nNextResourceNumber) : id;
    if (const auto known = m_mapRegistered.find(usedId); known != m_mapRegistered.end()) {
        const KQRegisteredResourceInfo_c& entry = known->second;
        if (!id.isEmpty() && entry.GetResourceType() == type && entry.GetFileName() == fileName)
            return id;
        if (entry.HasBitmap())
            m_vecReplaced.push_back(entry);
    }
    m_mapRegistered.insert_or_assign(usedId, KQRegisteredResourceInfo_c(fileName, type));
    m_idMap.Insert(usedId, m_nNextResourceNumber++);
    return usedId;
}

QString KQResources_c::RegisterIcon(const KQstr& fileName, const QString& id)
{
    return RegisterBitmap(fileName, id, eResourceType_Icon);
}

QString KQResources_c::RegisterImage(const KQstr& fileName, const QString& id)
{
    return RegisterBitmap(fileName, id, eResourceType_Image);
}

bool KQResources_c::GiveMeBitmap(const QString& id, QPixmap*& bitmap, const KQstr& caller) const
{
    const auto entry = m_mapRegistered.find(id);
    if (entry != m_mapRegistered.end())
        return entry->second.GetBitmap(bitmap, caller);
    bitmap = &GetDefaultBitmap();
    return true;
}

bool KQResources_c::GetIcon(const QString& id, QPixmap*& bitmap) const
{
    return GiveMeBitmap(id, bitmap, "GetIcon()");
}

bool KQResources_c::GetImage(const QString& id, QPixmap*& bitmap) const
{
    return GiveMeBitmap(id, bitmap, "GetImage()");
}

QPixmap& KQResources_c::GetIcon(const QString& id) const
{
    QPixmap* bitmap = nullptr;
    return GetIcon(id, bitmap) ? *bitmap : GetDefaultBitmap();
}

QPixmap& KQResources_c::GetImage(const QString& id) const
{
    QPixmap* bitmap = nullptr;
    return GetImage(id, bitmap) ? *bitmap : GetDefaultBitmap();
}

QPixmap& KQResources_c::GetDefaultBitmap() const
{
    if (!m_pDefaultBitmap)
        m_pDefaultBitmap = std::make_unique<QPixmap>(QString(defaultBitmapFile));
    return *m_pDefaultBitmap;
}

QPixmap KQResources_c::LoadBitmap(KQResourceType_e type, const KQstr& fileName) const
{
    for (const QString& path : m_listResourcePaths) {
        QPixmap bitmap;
        if (bitmap.load(path + GetResourceTypeDir(type) + '/' + fileName))
            return bitmap;
    }
    return QPixmap(QString(defaultBitmapFile));
}

KQstr KQResources_c::GetFileName(const QString& id) const
{
    const auto entry = m_mapRegistered.find(id);
    if (entry != m_mapRegistered.end())
        return entry->second.GetFileName();
    KQ_RAISE(m_errPassedInvalidResourceID, KQErrBase_c::eOutcome_RecordOnly,
             QString("Resource Id: %1.").arg(id));
    return {};
}

QString KQResources_c::MapFromInt(int number) const
{
    return m_idMap.GetKey(number, GetInvalidId());
}

int KQResources_c::MapFromResourceId(const QString& id) const
{
    return m_idMap.GetValue(id, -1);
}

void KQResources_c::RegisterResAttribute(const KQstr& resource, const KQstr& attribute, QMetaType::Type,
                                         QVariant value)
{
    m_mapResAttributes.try_emplace({resource, attribute}, std::move(value));
}

bool KQResources_c::GetResAttribute(const KQstr& resource, const KQstr& attribute, QVariant& value) const
{
    const auto stored = m_mapResAttributes.find({resource, attribute});
    if (stored == m_mapResAttributes.end())
        return false;
    value = stored->second;
    return true;
}

bool g_CreateKQResources()
{
    KQResources_c* resources = KQResources_c::CreateInstance();
    return resources && resources->Init();
}

KQResources_c& g_GetKQResources()
{
    return KQResources_c::GetRefInstance();
}

bool g_DestroyKQResources()
{
    return KQResources_c::DestroyInstance();
}
