#include "KQGUIMainWin.h"

#include "KQDropHandling.h"
#include "KQInteractiveViewMgr.h"
#include "KQStoredGeometry.h"
#include "KQWindowFrame.h"

#include <KQApp.h>
#include <KQAppHarness.h>

#include <QCloseEvent>
#include <QMdiArea>
#include <QStatusBar>
#include <QWindow>

namespace {

constexpr const char* geometryKey = "MainWindow";
constexpr const char* layoutKey = "MainWindowLayout";

KQstr GetAppName()
{
    return g_GetApp() ? g_GetApp()->GetName() : KQstr();
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQGUIMainWin_c)

KQGUIMainWin_c::KQGUIMainWin_c(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setObjectName(KQstr(name));
    setAcceptDrops(true);
    SetSettingsVersion("(v2)");
    KQInteractiveViewMgr_c::CreateInstance();
    KQDragDropManager_c::GetRefInstance().RegisterDragType(this, "QUriDrag", {});
}

KQGUIMainWin_c::~KQGUIMainWin_c()
{
    WithoutThrowing([] {
        KQInteractiveViewMgr_c::DestroyInstance();
        KQDragDropManager_c::DestroyInstance();
    });
}

bool KQGUIMainWin_c::DoInitMDI()
{
    return Guarded(KQ_SITE, KQErrBase_c::eOutcome_RecordAndThrow, [this] {
        // The menu bar comes first: a second call fails there, before it could replace the MDI area.
        m_actionManager.SetParent(this);
        if (m_actionManager.AddMenuBar(m_sMenuBarId) != KQGUIActionManager_c::error_c::eErr_None)
            return false;
        SetMdiArea(new QMdiArea(this));
        SlotUpdateCaption();
        return SetStatusBarMessage(tr("Welcome to %1 ").arg(GetAppName()));
    });
}

bool KQGUIMainWin_c::DoInitSDI()
{
    return false;
}

bool KQGUIMainWin_c::DoFinaliseMDI()
{
    return true;
}

bool KQGUIMainWin_c::UpdateToolAndMenuBars()
{
    return true;
}

bool KQGUIMainWin_c::UpdateToolAndMenuButtons()
{
    return true;
}

void KQGUIMainWin_c::SetMdiArea(QMdiArea* area)
{
    m_pMdiArea = area;
    setCentralWidget(area);
}

QMdiArea* KQGUIMainWin_c::GetMdiArea() const
{
    return m_pMdiArea;
}

unsigned int KQGUIMainWin_c::GetWinCount() const
{
    return m_pMdiArea ? static_cast<unsigned int>(m_pMdiArea->subWindowList().size()) : 0;
}

KQDragDropManager_c* KQGUIMainWin_c::GetDragDropManager() const
{
    return KQDragDropManager_c::InstanceExists() ? KQDragDropManager_c::GetInstance() : nullptr;
}

KQInteractiveViewMgr_c* KQGUIMainWin_c::GetInteractiveViewMgr() const
{
    return KQInteractiveViewMgr_c::InstanceExists() ? KQInteractiveViewMgr_c::GetInstance() : nullptr;
}

bool KQGUIMainWin_c::GetTitleBarCaption(KQstr& caption) const
{
    caption = GetAppName();
    return true;
}

bool KQGUIMainWin_c::SlotUpdateCaption()
{
    if (KQstr caption; GetTitleBarCaption(caption))
        setWindowTitle(caption);
    return true;
}

bool KQGUIMainWin_c::SetStatusBarMessage(const KQstr& text)
{
    statusBar()->showMessage(text);
    return true;
}

void KQGUIMainWin_c::TidyUpBeforeQuit(bool& ok)
{
    ok = true;
}

void KQGUIMainWin_c::SlotDoAppQuit()
{
    bool ok = false;
    TidyUpBeforeQuit(ok);
    if (ok && g_GetApp())
        g_GetApp()->Quit();
}

void KQGUIMainWin_c::closeEvent(QCloseEvent* event)
{
    event->ignore();
    SlotDoAppQuit();
}

void KQGUIMainWin_c::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptDrag(GetDragDropManager(), *this, event, false);
}

void KQGUIMainWin_c::dropEvent(QDropEvent* event)
{
    ProcessDrop(GetDragDropManager(), *this, event);
}

void KQGUIMainWin_c::CallbackFilesDropped(const QStringList& files, const KQstr& type)
{
    emit SignalFilesDropped(files, type);
}

const KQListSettings_c& KQGUIMainWin_c::GetSettings()
{
    const QString geometry =
        GetSettingsVersion() + ',' + WriteGeometry({KQWindowFrame::PositionOf(*this), size()}).join(u',');
    m_listSettings = {
        {KQListSettings_c::m_sGroupKey, "GUILayout"}, {geometryKey, geometry}, {layoutKey, saveState()}};
    return m_listSettings;
}

KQListSettings_c KQGUIMainWin_c::GetEmptySettings()
{
    return {{geometryKey, QString()}, {layoutKey, QByteArray()}};
}

bool KQGUIMainWin_c::SetSettings(const KQListSettings_c& settings)
{
    const auto stored = settings.find(geometryKey);
    if (stored == settings.end())
        return false;

    if (const QString text = CheckSettings(stored->second).toString(); !text.isEmpty()) {
        const QRect geometry = ReadGeometry(text.split(u','));
        MoveFrameTo(geometry.topLeft());
        resize(geometry.size());
    }
    if (const auto layout = settings.find(layoutKey); layout != settings.end())
        restoreState(layout->second.toByteArray());
    return true;
}

/// The stored position is that of the frame. Qt places a window that it has yet to create by its frame, but
/// one that exists already and has no frame yet (a floating dock shown first creates it) by its client area,
/// which would put it lower by the title bar at every start. Such a window is placed again when it is first
/// exposed, by which time the window manager has framed it.
void KQGUIMainWin_c::MoveFrameTo(const QPoint& position)
{
    move(position);
    if (!testAttribute(Qt::WA_WState_Created) || isVisible() || !windowHandle())
        return;
    m_pendingFramePosition = position;
    windowHandle()->installEventFilter(this);
}

bool KQGUIMainWin_c::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && m_pendingFramePosition) {
        watched->removeEventFilter(this);
        // By the frame that the native window knows by now: the widget may not have heard of it yet, and
        // would take the frame position for its own.
        const QMargins frame = windowHandle()->frameMargins();
        const QPoint position = *std::exchange(m_pendingFramePosition, std::nullopt);
        setGeometry({position + QPoint(frame.left(), frame.top()), size()});
    }
    return QMainWindow::eventFilter(watched, event);
}

QVariant KQGUIMainWin_c::CheckSettings(const QVariant& value)
{
    const KQstr text = value.toString();
    const KQstr first = text.section(u',', 0, 0);
    return g_StripVersion(text, first.contains("(v") ? first : GetSettingsVersion()).AsQString();
}
