#include "KQGUIMainWin.h"

#include "KQDropHandling.h"
#include "KQInteractiveViewMgr.h"
#include "KQStoredGeometry.h"
#include "KQWindowFrame.h"

#include <KQApp.h>
#include <KQAppHarness.h>

#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>

namespace {

constexpr const char* geometryKey = "MainWindow";
constexpr const char* layoutKey = "MainWindowLayout";
constexpr const char* stateKey = "MainWindowState";

/// The states that come back at the next start, and their stored texts. A window in neither is "normal".
constexpr std::pair<Qt::WindowState, const char*> keptStates[] = {{Qt::WindowFullScreen, "full screen"},
                                                                  {Qt::WindowMaximized, "maximized"}};
constexpr const char* normalState = "normal";
constexpr Qt::WindowStates sizedByTheScreen = Qt::WindowFullScreen | Qt::WindowMaximized;

QString StateText(Qt::WindowStates states)
{
    for (const auto& [state, text] : keptStates) {
        if (states.testFlag(state))
            return text;
    }
    return normalState;
}

/// A text that names no kept state stands for the normal one.
Qt::WindowStates StateFromText(const QString& stored)
{
    for (const auto& [state, text] : keptStates) {
        if (stored == text)
            return state;
    }
    return Qt::WindowNoState;
}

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
    // The layout holds the floating docks' geometry as Qt has it, which may not be where they are shown.
    for (QDockWidget* dock : ShownFloatingDocks())
        KQWindowFrame::AdoptShownPlace(*dock);
    const QString geometry = GetSettingsVersion() + ',' + WriteGeometry(NormalGeometry()).join(u',');
    m_listSettings = {{KQListSettings_c::m_sGroupKey, "GUILayout"},
                      {geometryKey, geometry},
                      {layoutKey, saveState()},
                      {stateKey, StateText(windowState() | m_pendingState)}};
    return m_listSettings;
}

KQListSettings_c KQGUIMainWin_c::GetEmptySettings()
{
    return {{geometryKey, QString()}, {layoutKey, QByteArray()}, {stateKey, QString()}};
}

bool KQGUIMainWin_c::SetSettings(const KQListSettings_c& settings)
{
    const auto stored = settings.find(geometryKey);
    if (stored == settings.end())
        return false;

    if (const QString text = CheckSettings(stored->second).toString(); !text.isEmpty())
        RestoreGeometry(ReadGeometry(text.split(u',')));
    // The layout before the state: Qt 6.4 crashed at the showing of a window that was maximized while
    // hidden and then given its docks' layout.
    if (const auto layout = settings.find(layoutKey); layout != settings.end())
        RestoreLayout(layout->second.toByteArray());
    // An older store has no state: the window keeps the one it has.
    if (const auto state = settings.find(stateKey); state != settings.end())
        RestoreState(StateFromText(state->second.toString()));

    if (isVisible())
        KeepFloatingDocksClear(KQWindowFrame::TitleBarOf(*this));
    else
        m_bPlaceOnExposure = true;
    return true;
}

/// Qt hides each floating dock that the layout holds and shows it again at once, which a window manager that
/// has begun to manage the dock's window may miss; those docks come back in new native windows.
void KQGUIMainWin_c::RestoreLayout(const QByteArray& layout)
{
    const QList<QDockWidget*> shown = ShownFloatingDocks();
    for (QDockWidget* dock : shown)
        dock->installEventFilter(this);
    m_bRestoringLayout = true;
    restoreState(layout);
    m_bRestoringLayout = false;
    for (QDockWidget* dock : shown)
        dock->removeEventFilter(this);
}

/// Where the frame of the un-maximized window lies, and the size of its client area. A window manager may
/// size the window to fill the screen before it says that it has given it the state: then the latest record
/// is of the window as large as the screen with the frame that it has now, and the one before it counts.
QRect KQGUIMainWin_c::NormalGeometry() const
{
    if (!(windowState() & sizedByTheScreen))
        return {KQWindowFrame::PositionOf(*this), size()};
    if (m_formerNormalGeometry) {
        const QSize latest = m_normalGeometry->size().grownBy(KQWindowFrame::MarginsOf(*this));
        const QSize available = screen()->availableGeometry().size();
        if (latest.width() >= available.width() && latest.height() >= available.height())
            return *m_formerNormalGeometry;
    }
    return m_normalGeometry.value_or(normalGeometry());
}

/// A size that is zero or unreadable leaves the window the size that it has. The window is placed by the size
/// that it will have, which is never below its minimum, so that what it stores next comes back unchanged.
/// The frame's size is known only once the window manager has framed the window; until then it is taken to
/// be none, and the window is put on the screen again when it is first exposed.
void KQGUIMainWin_c::RestoreGeometry(const QRect& stored)
{
    const QSize clientSize =
        (stored.width() > 0 && stored.height() > 0 ? stored.size() : size()).expandedTo(minimumSize());
    const QMargins frame = KQWindowFrame::MarginsOf(*this);
    const QRect kept = KQWindowFrame::KeptOnScreen({stored.topLeft(), clientSize.grownBy(frame)});
    m_normalGeometry = QRect(kept.topLeft(), kept.size().shrunkBy(frame));
    m_formerNormalGeometry.reset();
    if (isVisible() && !(windowState() & sizedByTheScreen)) {
        KQWindowFrame::SetGeometryOf(*this, kept);
        return;
    }
    MoveFrameTo(m_normalGeometry->topLeft());
    resize(m_normalGeometry->size());
}

/// A window that is not shown yet takes the state that fills the screen only once it is placed with its frame
/// (see PlaceFramedWindow()). The window manager keeps the geometry with which it first framed the window as
/// the one to return to, and would keep a client area fitted to the screen without a frame, or the client
/// area's place for the frame's (see MoveFrameTo()). And a window shown with the state may be reported
/// without it for a while, until the window manager has given it the state.
void KQGUIMainWin_c::RestoreState(Qt::WindowStates sized)
{
    const bool held = !isVisible();
    const Qt::WindowStates others = windowState() & ~sizedByTheScreen;
    setWindowState(others | (held ? Qt::WindowNoState : sized));
    m_pendingState = held ? sized : Qt::WindowNoState;
}

void KQGUIMainWin_c::changeEvent(QEvent* event)
{
    // A state that the host or the user gives the window replaces the one that it was still to take.
    if (event->type() == QEvent::WindowStateChange)
        m_pendingState = Qt::WindowNoState;
    QMainWindow::changeEvent(event);
}

/// Floating docks go where the user can see them, and where they leave the window's title bar uncovered, so
/// that the window can still be moved and its menus reached. A dock that the window manager has yet to show
/// goes once it is exposed. @p titleBar is where the title bar goes: the window system still shows it where
/// it was just after the window is moved.
void KQGUIMainWin_c::KeepFloatingDocksClear(const QRect& titleBar)
{
    for (QDockWidget* dock : ShownFloatingDocks()) {
        if (QWindow* native = dock->windowHandle(); native && !native->isExposed())
            native->installEventFilter(this);
        else
            KeepDockClear(*dock, titleBar);
    }
}

/// The window's own docks that float and are shown, each in a window of its own.
QList<QDockWidget*> KQGUIMainWin_c::ShownFloatingDocks() const
{
    QList<QDockWidget*> docks = findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    docks.removeIf([](const QDockWidget* dock) { return !dock->isFloating() || !dock->isVisible(); });
    return docks;
}

QDockWidget* KQGUIMainWin_c::DockOf(const QWindow& native) const
{
    const QList<QDockWidget*> docks = ShownFloatingDocks();
    const auto found = std::find_if(docks.begin(), docks.end(),
                                    [&](const QDockWidget* dock) { return dock->windowHandle() == &native; });
    return found != docks.end() ? *found : nullptr;
}

void KQGUIMainWin_c::KeepDockClear(QDockWidget& dock, const QRect& titleBar)
{
    const QRect frame = KQWindowFrame::GeometryOf(dock);
    if (const QRect kept = KQWindowFrame::KeptOnScreen(frame, titleBar); kept != frame)
        KQWindowFrame::SetGeometryOf(dock, kept);
}

/// Once framed, the window goes where its frame was meant to go, on the screen with that frame, then takes
/// the state that fills the screen if it was kept from it (see TakePendingState()), and then its floating
/// docks go. A window that was sized to fill the screen before it had a frame would reach beyond it. The
/// frame that the native window knows by now counts: the widget may not have heard of it yet, and would take
/// the frame position for its own.
void KQGUIMainWin_c::PlaceFramedWindow()
{
    const QMargins margins = KQWindowFrame::MarginsOf(*this);
    const std::optional<QPoint> pending = std::exchange(m_pendingFramePosition, std::nullopt);
    if (!std::exchange(m_bPlaceOnExposure, false) && !pending)
        return;
    QRect titleBar = KQWindowFrame::TitleBarOf(*this);
    bool moved = false;
    if (!(windowState() & sizedByTheScreen)) {
        const QRect frame(pending.value_or(KQWindowFrame::PositionOf(*this)), size().grownBy(margins));
        if (const QRect kept = KQWindowFrame::KeptOnScreen(frame); pending || kept != frame) {
            // Where the window is there already, as shown and as Qt has it, no answer comes.
            moved = kept != KQWindowFrame::GeometryOf(*this) || kept.marginsRemoved(margins) != geometry();
            KQWindowFrame::SetGeometryOf(*this, kept);
            titleBar.moveTopLeft(kept.topLeft());
        }
    }
    m_bStateAwaitsAnswer = moved && m_pendingState;
    if (!m_bStateAwaitsAnswer)
        TakePendingState();
    KeepFloatingDocksClear(titleBar);
}

/// A window that was moved or resized when it was placed takes its state once the window manager has answered
/// with a geometry, whether the one asked for or not: Qt reports no move or resize when a geometry that it
/// asked for is replaced, before it has heard of it, by the one that it heard of last, and the widget would
/// keep the geometry asked for while the window fills the screen.
void KQGUIMainWin_c::TakePendingState()
{
    m_bStateAwaitsAnswer = false;
    if (const Qt::WindowStates sized = m_pendingState)
        setWindowState(windowState() | sized);
}

void KQGUIMainWin_c::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The native window exists by now, and is exposed once the window manager has framed it. Where nobody
    // frames it, it may never hear of its geometry again. One that existed before keeps the geometry that it
    // had then until Qt gives it the window's, after this, and reports that.
    if (QWindow* native = windowHandle()) {
        native->installEventFilter(this);
        if (native->geometry() == geometry())
            RecordNormalGeometry();
    }
}

void KQGUIMainWin_c::moveEvent(QMoveEvent* event)
{
    RecordNormalGeometry();
    QMainWindow::moveEvent(event);
}

void KQGUIMainWin_c::resizeEvent(QResizeEvent* event)
{
    RecordNormalGeometry();
    QMainWindow::resizeEvent(event);
}

/// By the place that Qt has asked for or heard of last: the window system shows a move that Qt has asked for
/// only once the window manager has made it, by when the window may fill the screen. By the native window's
/// size: the widget hears of a move before it hears of the resize that came with it. Qt may hear of a move
/// before it has heard of the frame around the window, and take the client area's place for the frame's; the
/// frame is then asked of the window system.
void KQGUIMainWin_c::RecordNormalGeometry()
{
    const QWindow* native = windowHandle();
    if (!isVisible() || !native || (windowState() & sizedByTheScreen))
        return;
    const QMargins frame =
        native->frameMargins().isNull() ? KQWindowFrame::MarginsOf(*this) : native->frameMargins();
    const QRect normal(native->position() - QPoint(frame.left(), frame.top()), native->geometry().size());
    if (normal == m_normalGeometry)
        return;
    m_formerNormalGeometry = std::exchange(m_normalGeometry, normal);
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
}

bool KQGUIMainWin_c::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bRestoringLayout && event->type() == QEvent::Hide) {
        if (auto* dock = qobject_cast<QDockWidget*>(watched); dock && dock->isWindow())
            KQWindowFrame::RenewWhenShownAgain(*dock);
        return QMainWindow::eventFilter(watched, event);
    }
    auto* native = qobject_cast<QWindow*>(watched);
    if (native && native == windowHandle() && m_bStateAwaitsAnswer
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        TakePendingState();
    if (event->type() != QEvent::Expose || !native || !native->isExposed())
        return QMainWindow::eventFilter(watched, event);
    if (native == windowHandle()) {
        // Qt learns where the window is once the window manager shows it, which may be at a later exposure.
        const bool learnt = KQWindowFrame::LearnShownPlace(*this);
        PlaceFramedWindow();
        if (learnt && !m_bStateAwaitsAnswer)
            native->removeEventFilter(this);
        return QMainWindow::eventFilter(watched, event);
    }
    // A floating dock that was not yet exposed when the window was placed.
    native->removeEventFilter(this);
    if (QDockWidget* dock = DockOf(*native))
        KeepDockClear(*dock, KQWindowFrame::TitleBarOf(*this));
    return QMainWindow::eventFilter(watched, event);
}

QVariant KQGUIMainWin_c::CheckSettings(const QVariant& value)
{
    const KQstr text = value.toString();
    const KQstr first = text.section(u',', 0, 0);
    return g_StripVersion(text, first.contains("(v") ? first : GetSettingsVersion()).AsQString();
}
