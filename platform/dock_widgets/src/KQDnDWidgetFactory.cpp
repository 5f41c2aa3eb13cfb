/*
 * Creates views, puts them as pages into dock windows, and turns a view's place and content into
 * text and back. Creation runs from ProvideView() through CreateView() and ProvideWindow() to
 * Track(), which ties the view's map entry to its lifetime. Views are found by widget id, windows
 * by window id, and m_mapSavedWindows holds placements read from states. PreparePage() fills that
 * last map, so it has to run before ProvideWindow() for a stored placement to reach a new window.
 * An emptied window is deleted later, from the event loop.
 */
#include "KQDnDWidgetFactory.h"

#include "KQDockPlacement.h"

#include <KQGUIApp.h>
#include <KQGUIMainWin.h>
#include <KQResources.h>
#include <KQSettingsIFace.h>

#include <QUrl>

namespace {

constexpr Qt::DockWidgetArea defaultArea = Qt::BottomDockWidgetArea;

// A widget state has three sections: the page, the placement of its window, and the view's own state, which
// comes last so that it may hold anything. For example: "(v1),dndwindow-0,1,0|1,8,0,0,0,0|own state".
constexpr QChar sectionEnd = u'|';
constexpr const char* stateVersion = "(v1)";

// A missing or malformed section gives nullopt. In the example above, "1,8,0,0,0,0" reads as
// visible and docked at the bottom (8); the geometry is empty because a docked window stores none.
std::optional<KQDockPlacement::Data> ReadPlacement(const KQstr& state)
{
    return KQDockPlacement::FromText(state.section(sectionEnd, 1, 1));
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQDnDWidgetFactory_c)
KQ_DEFINE_SINGLETON(KQDnDWidgetFactory_c, eSingleton_NeedsNoApp)

KQDnDWidgetFactory_c::KQDnDWidgetFactory_c()
{
    // Packages create the factory by using it, so the host cannot be expected to destroy it.
    setParent(QCoreApplication::instance());
}

KQDnDWidgetFactory_c::~KQDnDWidgetFactory_c() = default;

KQDnDDockWindow_c* KQDnDWidgetFactory_c::GetDockWindow(const KQstr& widgetId) const
{
    return m_mapViews.value(widgetId).window;
}

bool KQDnDWidgetFactory_c::IsWidgetVisible(const KQstr& widgetId) const
{
    const auto [view, window] = m_mapViews.value(widgetId);
    // An unknown id yields an entry of null pointers, so the view is tested before the window is
    // used.
    return view && window->IsPageVisible(view);
}

bool KQDnDWidgetFactory_c::SetWidgetVisible(const KQstr& widgetId, bool visible)
{
    const auto [view, window] = m_mapViews.value(widgetId);
    if (!view)
        return false;
    if (visible)
        window->ShowPage(view);
    else
        window->HidePage(view);
    return true;
}

bool KQDnDWidgetFactory_c::RaiseWidget(const KQstr& widgetId)
{
    return SetWidgetVisible(widgetId, true);
}

KQstr KQDnDWidgetFactory_c::GetWidgetState(const KQstr& widgetId) const
{
    const auto [view, window] = m_mapViews.value(widgetId);
    if (!view)
        return {};
    // The window id is percent-encoded because commas and bars separate the parts: "odd,|%id" is
    // stored as "odd%2C%7C%25id", and ReadPage() decodes it after splitting.
    const QStringList page{stateVersion, QUrl::toPercentEncoding(window->GetId()),
                           QString::number(window->IsPageVisible(view)),
                           QString::number(window->GetPageIndex(view))};
    const QString placement = KQDockPlacement::ToText(KQDockPlacement::Of(*window));
    return QStringList{page.join(u','), placement, view->GetState()}.join(sectionEnd);
}

// The view stays in the window that it has; the window id in the state is not used here. Page and
// placement are both read before anything moves, so if either is unreadable nothing changes. A
// state that the view itself refuses also gives false, but by then the window has been placed.
bool KQDnDWidgetFactory_c::SetWidgetState(const KQstr& widgetId, const KQstr& state)
{
    const auto [view, window] = m_mapViews.value(widgetId);
    if (!view)
        return false;
    if (state.isEmpty())
        return true;
    const std::optional<Page_t> page = ReadPage(state);
    const std::optional<KQWindowData_t> placement = ReadPlacement(state);
    if (!page || !placement)
        return false;

    KQDockPlacement::Apply(*placement, *window);
    window->MovePage(view, page->index);
    // Showing raises, which would undo the order in which the main window's own layout has stacked its docks.
    if (page->visible != IsWidgetVisible(widgetId))
        SetWidgetVisible(widgetId, page->visible);
    return view->SetState(StripFactoryState(state));
}

KQstr KQDnDWidgetFactory_c::StripWidgetState(const KQstr& state)
{
    // Keeps the page section, "(v1),dndwindow-0,1,0" in the example at the top.
    return state.section(sectionEnd, 0, 0);
}

KQstr KQDnDWidgetFactory_c::StripFactoryState(const KQstr& state)
{
    // Without an end index the section runs to the end of the text, so bars in the view's own
    // state survive: "odd|text" comes back whole.
    return state.section(sectionEnd, 2);
}

KQstr KQDnDWidgetFactory_c::CheckFactoryState(const KQstr& factoryState) const
{
    return g_StripVersion(factoryState, stateVersion);
}

KQstr KQDnDWidgetFactory_c::CreateUniqueWidgetId(const KQstr& requestedId, const KQstr& prefix)
{
    return requestedId.isEmpty() || m_mapViews.contains(requestedId) ? CreateUniqueId(prefix) : requestedId;
}

KQstr KQDnDWidgetFactory_c::CreateUniqueWindowId(const KQstr& prefix)
{
    // Ids with a stored placement are skipped too, or a new view would land in a window that
    // stored pages expect. With the counter at 0 and a placement kept for "dndwindow-0", the
    // result is "dndwindow-1".
    KQstr id;
    do
        id = prefix + QString::number(m_numWindowIds++);
    while (m_mapWindows.contains(id) || m_mapSavedWindows.contains(id));
    return id;
}

KQDnDDockWindow_c* KQDnDWidgetFactory_c::CreateWgtWindow(const KQstr& requestedId, QWidget* parent,
                                                         const KQstr& windowId, const char* name)
{
    auto* window = new KQDnDDockWindow_c(windowId, parent, name);
    window->setWindowTitle(requestedId);
    return window;
}

void KQDnDWidgetFactory_c::RemoveWidgetMapping(const KQstr& widgetId)
{
    if (const KQViewerImpl_c* view = m_mapViews.take(widgetId).view)
        view->disconnect(this);
}

void KQDnDWidgetFactory_c::RemoveWindowMapping(const KQstr& windowId)
{
    m_mapWindows.remove(windowId);
    m_mapSavedWindows.remove(windowId);
}

// widgetId goes in as the wanted id and comes out as the id in use; on failure it keeps its value.
KQViewerImpl_c* KQDnDWidgetFactory_c::ProvideView(const Request_t& request, KQstr& widgetId, KQstr& errorText)
{
    errorText.clear();
    if (!IsEnabled()) {
        errorText = tr("Widget factory disabled.");
        return nullptr;
    }

    if (KQViewerImpl_c* existing = FindSingleInstance(request)) {
        widgetId = existing->GetImplID();
        RaiseWidget(widgetId);
        return existing;
    }

    const KQstr newId = CreateUniqueWidgetId(widgetId, request.className + request.instanceId);
    KQViewerImpl_c* view = nullptr;
    try {
        view = CreateView(request, newId, errorText);
    } catch (...) {
        // An abort included: the callers learn of every failure by the result.
        errorText = tr("Internal error: Creation of new widget failed. Either widget constructor or memory.");
    }
    if (view) {
        widgetId = newId;
        SetWidgetVisible(widgetId, request.page.visible);
    }
    return view;
}

KQViewerImpl_c* KQDnDWidgetFactory_c::FindSingleInstance(const Request_t& request) const
{
    for (const auto& [view, window] : m_mapViews) {
        if (view->GetSingleInstanceOnly() && view->GetInstanceID() == request.instanceId
            && request.isOfClass(view))
            return view;
    }
    return nullptr;
}

KQViewerImpl_c* KQDnDWidgetFactory_c::CreateView(const Request_t& request, const KQstr& widgetId,
                                                 KQstr& errorText)
{
    if (!g_GetGUIMainWin()) {
        errorText = tr("Internal error: There is no main window.");
        return nullptr;
    }

    // The view is initialised before it gets a window, so that a failure leaves no empty window behind.
    std::unique_ptr<KQViewerImpl_c> view = request.construct(*g_GetGUIMainWin());
    view->SetImplID(widgetId);
    if (!view->Init(request.instanceId)) {
        errorText = tr("Internal error: Widget failed to initialise itself.");
        return nullptr;
    }
    if (request.iconId != KQResources_c::m_SResourceInvalidID)
        view->SetIconId(request.iconId);

    KQDnDDockWindow_c& window = ProvideWindow(request.page.windowId, view->GetPreferedSize());
    // Tracking comes before AddPage(): should that throw, the unique_ptr deletes the view, and the
    // slots set up here remove its entry and check the window for emptiness.
    Track(*view, window);
    window.AddPage(view.get(), request.page.index);
    return view.release();
}

KQDnDDockWindow_c& KQDnDWidgetFactory_c::ProvideWindow(const KQstr& requestedId, const QSize& preferredSize)
{
    const KQstr id = requestedId.isEmpty() ? CreateUniqueWindowId("dndwindow-") : requestedId;
    const auto saved = m_mapSavedWindows.find(id);
    const bool hasRecord = saved != m_mapSavedWindows.end();

    if (KQDnDDockWindow_c* window = m_mapWindows.value(id)) {
        // The flag is set as it is tested, so this branch places the window no more than once for
        // a record, and later pages leave it where the user has moved it.
        if (hasRecord && !std::exchange(saved->applied, true)) {
            KQDockPlacement::Apply(*saved, *window);
            window->setVisible(saved->visible);
        }
        return *window;
    }

    KQDnDDockWindow_c* window = CreateWgtWindow(requestedId, nullptr, id, id.toLatin1());
    // The window joins the main window before it is placed: floating finds the title bar to avoid
    // through the parent, and docking needs the main window to change the area.
    g_GetGUIMainWin()->addDockWidget(defaultArea, window);
    m_mapWindows.insert(id, window);
    if (hasRecord) {
        KQDockPlacement::Apply(*saved, *window);
    } else {
        window->setFloating(true);
        window->AdjustSize(preferredSize);
    }
    return *window;
}

void KQDnDWidgetFactory_c::Track(KQViewerImpl_c& view, KQDnDDockWindow_c& window)
{
    // The slots capture ids by value, because only the QObject part of the view is left when
    // destroyed() is emitted.
    const KQstr widgetId = view.GetImplID();
    m_mapViews.insert(widgetId, {&view, &window});

    connect(&view, &KQViewerImpl_c::SignalWidgetClosed, this, [this, widgetId] {
        emit SignalWidgetClosed(widgetId);
        NotifyClientCallBacks(widgetId);
    });
    connect(&view, &QObject::destroyed, this, [this, widgetId, windowId = window.GetId()] {
        RemoveWidgetMapping(widgetId);
        // Not at once: the view is still the window's child, and the window may be what is deleting it.
        QMetaObject::invokeMethod(
            this, [this, windowId] { DeleteWindowIfEmpty(windowId); }, Qt::QueuedConnection);
    });
}

void KQDnDWidgetFactory_c::DeleteWindowIfEmpty(const KQstr& windowId)
{
    // Looked up anew, since by the time of the queued call the window may be gone or have a new
    // page. Hidden pages keep it alive, as they can be shown again.
    const KQDnDDockWindow_c* window = m_mapWindows.value(windowId);
    if (!window || window->GetPageCount() > 0 || window->GetHiddenPageCount() > 0)
        return;
    RemoveWindowMapping(windowId);
    delete window;
}

std::optional<KQDnDWidgetFactory_c::Page_t> KQDnDWidgetFactory_c::ReadPage(const KQstr& state) const
{
    // Empty parts are dropped, so "(v1),w,,0" leaves two fields and is rejected.
    const QStringList fields = CheckFactoryState(StripWidgetState(state)).split(u',', Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return std::nullopt;
    return Page_t{QUrl::fromPercentEncoding(fields[0].toUtf8()), fields[1].toInt() != 0, fields[2].toInt()};
}

/// The page that @p state asks for. The placement of its window is kept for ProvideWindow().
KQDnDWidgetFactory_c::Page_t KQDnDWidgetFactory_c::PreparePage(const KQstr& state)
{
    const std::optional<Page_t> page = ReadPage(state);
    if (!page)
        return {};
    const std::optional<KQWindowData_t> placement = ReadPlacement(state);
    // While the window is open and has a record, further pages cannot replace it. Without an open
    // window, the newest placement wins.
    const bool alreadyPlaced =
        m_mapWindows.value(page->windowId) && m_mapSavedWindows.contains(page->windowId);
    if (placement && !alreadyPlaced)
        m_mapSavedWindows.insert(page->windowId, *placement);
    return *page;
}
