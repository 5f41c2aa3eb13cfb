#include "KQDragDropManager.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

QStringList SplitSubtypes(const KQstr& text)
{
    QStringList subtypes = text.isEmpty() ? QStringList() : text.split(u',');
    for (QString& subtype : subtypes)
        subtype = subtype.trimmed();
    return subtypes;
}

QStringList GetFiles(const QMimeData& data)
{
    // Qt leaves the slash in front of a drive everywhere but on Windows.
    static const QRegularExpression slashBeforeDrive("^/(?=[A-Za-z]:/)");
    QStringList files;
    for (const QUrl& url : data.urls())
        files.append(url.isLocalFile() ? url.toLocalFile().remove(slashBeforeDrive) : url.toString());
    return files;
}

bool IsValidDrag(const QStringList& subtypes, const QMimeData& data)
{
    if (!data.hasUrls())
        return data.hasColor() || data.hasImage() || data.hasText();
    const QStringList files = GetFiles(data);
    return subtypes.isEmpty() || std::any_of(files.begin(), files.end(), [&](const QString& file) {
               return subtypes.contains(QFileInfo(file).suffix());
           });
}

} // namespace

KQDragDropIFace_c::~KQDragDropIFace_c() = default;
void KQDragDropIFace_c::CallbackImageDropped(const QImage&, const KQstr&) {}
void KQDragDropIFace_c::CallbackTextDropped(const KQstr&, const KQstr&) {}
void KQDragDropIFace_c::CallbackFilesDropped(const QStringList&, const KQstr&) {}
void KQDragDropIFace_c::CallbackColorDropped(const QColor&, const KQstr&) {}

KQ_DEFINE_CLASS_IDENTITY(KQDragDropManager_c)
KQ_DEFINE_SINGLETON(KQDragDropManager_c, eSingleton_NeedsApp)

KQDragDropManager_c::KQDragDropManager_c() = default;
KQDragDropManager_c::~KQDragDropManager_c() = default;

void KQDragDropManager_c::RegisterDragType(const KQDragDropIFace_c* target, const KQstr& type,
                                           const KQstr& subtypes)
{
    Target_t& registration = m_mapTargets[target];
    registration.subtypesByType.emplace(type, SplitSubtypes(subtypes));
    registration.enabled = true;
}

void KQDragDropManager_c::UnregisterDragType(const KQDragDropIFace_c* target, const KQstr& type,
                                             const KQstr& subtypes)
{
    const auto registration = m_mapTargets.find(target);
    if (registration == m_mapTargets.end())
        return;
    auto& types = registration->second.subtypesByType;
    const auto registered = types.find(type);
    if (registered == types.end())
        return;

    for (const QString& subtype : SplitSubtypes(subtypes))
        registered->second.removeAll(subtype);
    if (subtypes.isEmpty() || registered->second.isEmpty())
        types.erase(registered);
    if (types.empty())
        m_mapTargets.erase(registration);
}

void KQDragDropManager_c::SetDragDropEnabled(KQDragDropIFace_c* target, bool enabled)
{
    // Any other target takes nothing, and will be enabled when it registers.
    if (const auto registration = m_mapTargets.find(target); registration != m_mapTargets.end())
        registration->second.enabled = enabled;
}

bool KQDragDropManager_c::AcceptDragEvent(const KQDragDropIFace_c* target, const QDragEnterEvent* event) const
{
    return AcceptDragEvent(target, static_cast<const QDragMoveEvent*>(event));
}

bool KQDragDropManager_c::AcceptDragEvent(const KQDragDropIFace_c* target, const QDragMoveEvent* event) const
{
    const Target_t* registration = FindEnabledTarget(target);
    if (!registration || !event || !event->mimeData())
        return false;
    return std::any_of(registration->subtypesByType.begin(), registration->subtypesByType.end(),
                       [&](const auto& type) { return IsValidDrag(type.second, *event->mimeData()); });
}

bool KQDragDropManager_c::ProcessDropEvent(KQDragDropIFace_c* target, const QDropEvent* event,
                                           const KQstr& type) const
{
    if (!FindEnabledTarget(target) || !event || !event->mimeData())
        return false;

    const QMimeData& data = *event->mimeData();
    if (data.hasUrls())
        target->CallbackFilesDropped(GetFiles(data), type);
    else if (data.hasText())
        target->CallbackTextDropped(data.text(), type);
    else if (data.hasImage())
        target->CallbackImageDropped(data.imageData().value<QImage>(), type);
    else if (data.hasColor())
        target->CallbackColorDropped(data.colorData().value<QColor>(), type);
    else
        return false;
    return true;
}

const KQDragDropManager_c::Target_t*
KQDragDropManager_c::FindEnabledTarget(const KQDragDropIFace_c* target) const
{
    const auto registration = m_mapTargets.find(target);
    const bool enabled = target && registration != m_mapTargets.end() && registration->second.enabled;
    return enabled ? &registration->second : nullptr;
}
