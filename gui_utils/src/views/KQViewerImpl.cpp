/*
 * Implements the common behaviour of a viewer window: its identity, settings, captions, and drag
 * and drop. Captions exist in two sets: the stored ones, which the setters change, and the current
 * ones, which UpdateCaptions() announces by signal and then records. Setting a caption therefore
 * announces nothing by itself until Init() or UpdateCaptions() runs. Drags and drops are handed on
 * together with the main window's manager for them, looked up anew for each event.
 */
#include "KQViewerImpl.h"

#include "KQGUIApp.h"
#include "KQGUIMainWin.h"
#include "shell/KQDropHandling.h"

#include <KQResources.h>

namespace {

constexpr QSize minimumViewSize(200, 200);

KQDragDropManager_c* FindDragDropManager()
{
    const KQGUIMainWin_c* window = g_GetGUIMainWin();
    // No main window means no manager, and the event handlers pass the null on.
    return window ? window->GetDragDropManager() : nullptr;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQViewerImpl_c)

KQViewerImpl_c::KQViewerImpl_c(QWidget& parent, const KQstr& instanceId, const KQstr& shortCaption,
                               const KQstr& shortCaptionViewEmpty, const KQstr& longCaption,
                               const KQstr& longCaptionViewEmpty, const char* objectName,
                               Qt::WindowFlags flags)
    : QWidget(&parent, flags), m_strShortCaptionViewEmpty(shortCaptionViewEmpty),
      m_strLongCaptionViewEmpty(longCaptionViewEmpty), m_strIconId(KQResources_c::m_SResourceInvalidID),
      m_strInstanceId(instanceId), m_strShortCaption(shortCaption), m_strLongCaption(longCaption)
{
    setObjectName(QLatin1String(objectName));
    setMinimumSize(minimumViewSize);
}

bool KQViewerImpl_c::Init(const KQstr& id)
{
    m_strInstanceId = id;
    return Init();
}

bool KQViewerImpl_c::Init()
{
    return UpdateCaptions(m_strShortCaption, m_strLongCaption);
}

KQstr KQViewerImpl_c::GetInstanceID() const
{
    return m_strInstanceId;
}

bool KQViewerImpl_c::SetImplID(const KQstr& id)
{
    m_strImplId = id;
    return true;
}

bool KQViewerImpl_c::SetIconId(const QString& id)
{
    m_strIconId = id;
    return true;
}

bool KQViewerImpl_c::SetDestroyOnClose(bool on)
{
    m_bDestroyOnClose = on;
    // With the attribute set, Qt deletes the viewer once it has accepted being closed, so pointers
    // to it must not be used past that.
    setAttribute(Qt::WA_DeleteOnClose, on);
    return true;
}

bool KQViewerImpl_c::SetSingleInstanceOnly(bool on)
{
    m_bSingleInstanceOnly = on;
    return true;
}

bool KQViewerImpl_c::GetHasActionData()
{
    return false;
}

const KQActionData_c* KQViewerImpl_c::GetActionData(const KQstr&)
{
    // This is the address of a member: it is the same for each id and dies with the viewer.
    return &m_actionData;
}

KQstr KQViewerImpl_c::GetShortCaption() const
{
    return m_strShortCaptionCurrent;
}

KQstr KQViewerImpl_c::GetLongCaption() const
{
    return m_strLongCaptionCurrent;
}

bool KQViewerImpl_c::SetShortCaption(const KQstr& caption)
{
    m_strShortCaption = caption;
    return true;
}

bool KQViewerImpl_c::SetShortCaptionViewEmpty(const KQstr& caption)
{
    m_strShortCaptionViewEmpty = caption;
    return true;
}

bool KQViewerImpl_c::SetLongCaption(const KQstr& caption)
{
    m_strLongCaption = caption;
    return true;
}

bool KQViewerImpl_c::SetLongCaptionViewEmpty(const KQstr& caption)
{
    m_strLongCaptionViewEmpty = caption;
    return true;
}

const QColor* KQViewerImpl_c::GetColorHint()
{
    return nullptr;
}

// Gives the stored caption, which may differ from the announced one that GetShortCaption() and
// GetLongCaption() return.
KQstr KQViewerImpl_c::GetWindowCaption(bool bShort) const
{
    return bShort ? m_strShortCaption : m_strLongCaption;
}

KQstr KQViewerImpl_c::GetWindowCaption(bool bShort, const KQstr& suffix) const
{
    return GetWindowCaption(bShort) + suffix;
}

bool KQViewerImpl_c::UpdateCaptions(const KQstr& shortCaption, const KQstr& longCaption)
{
    // Unchanged captions count as success but emit no signal.
    if (shortCaption == m_strShortCaptionCurrent && longCaption == m_strLongCaptionCurrent)
        return true;
    // The current captions are recorded only after the signal, so a directly connected receiver
    // that asks for them still gets the old ones.
    emit SignalCaptionChange(shortCaption, longCaption, this);
    m_strShortCaptionCurrent = shortCaption;
    m_strLongCaptionCurrent = longCaption;
    return true;
}

void KQViewerImpl_c::mousePressEvent(QMouseEvent* event)
{
    activateWindow();
    QWidget::mousePressEvent(event);
}

void KQViewerImpl_c::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptDrag(FindDragDropManager(), *this, event, true);
}

void KQViewerImpl_c::dropEvent(QDropEvent* event)
{
    ProcessDrop(FindDragDropManager(), *this, event);
}
