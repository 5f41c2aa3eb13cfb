// The action manager's window, containers and settings. Its items are in KQGUIActionManagerItems.cpp.

#include "KQGUIActionManager.h"

#include "KQContextMenu.h"
#include "KQMenuBar.h"
#include "KQNewOrRaise.h"
#include "KQToolBar.h"

#include <QLayout>
#include <QMainWindow>

using Result = KQGUIActionManager_c::error_c::err_e;

bool KQActionItemUpdateIFace_c::Update(KQGUIActionManager_c*) const
{
    return true;
}

KQActionItemUpdateIFace_c::~KQActionItemUpdateIFace_c() = default;

KQ_DEFINE_CLASS_IDENTITY(KQGUIActionManager_c)

const KQErr_KQActMgr_NoParentLayout_c KQGUIActionManager_c::m_errNoParentLayout;
const KQErr_KQActMgr_ParentWrongType_c KQGUIActionManager_c::m_errParentWrongType;

KQGUIActionManager_c::KQGUIActionManager_c() = default;

KQGUIActionManager_c::KQGUIActionManager_c(const QWidget* parent, const KQstr& id, unsigned int) : m_strId(id)
{
    // A null parent still leaves an object, but one without a window: Init() and each call that
    // needs the window raise the error again.
    SetParent(parent);
    if (!parent)
        KQ_RAISE_BECAUSE(g_errCmn_PassedNullPtr, "Must be given a valid window pointer.");
}

KQGUIActionManager_c::~KQGUIActionManager_c()
{
    // The containers were created with the window as their parent, so if the manager goes first,
    // they are deleted here and leave the window. An entry whose widget is null costs nothing.
    for (const auto& [id, entry] : m_mapContainers)
        delete entry.widget;
}

void KQGUIActionManager_c::SetParent(const QWidget* parent)
{
    // The const is cast away because adding a container changes the window. Containers that exist
    // already stay where they are.
    m_pWindow = const_cast<QWidget*>(parent);
}

const QWidget* KQGUIActionManager_c::GetWindow() const
{
    RequireWindow(KQ_SITE);
    return m_pWindow;
}

bool KQGUIActionManager_c::Init()
{
    if (m_pWindow)
        return true;
    KQ_RAISE_BECAUSE(g_errCmn_PassedNullPtr,
                     "Must be given a valid window pointer for the parent.\nHave you set the parent?");
    return false;
}

// The caller passes its own site, so that the error names the method that needed the window and
// not this one.
bool KQGUIActionManager_c::RequireWindow(const KQErrSite_c& site) const
{
    if (m_pWindow)
        return true;
    site.RaiseBecause(g_errCmn_PassedNullPtr,
                      "Must have a valid window pointer for the parent.\nHave you set the parent?");
    return false;
}

Result KQGUIActionManager_c::AddMenuBar(const KQstr& id)
{
    // The limit is one live menu bar, whatever its id. An id that another kind of container has is
    // turned down later, by AddContainer().
    if (!GetContainerIds(eContainer_MenuBar).isEmpty())
        return Result::eErr_ContainerExists;
    return ToResult(AddContainer(eContainer_MenuBar, id));
}

Result KQGUIActionManager_c::AddToolBar(const KQstr& id)
{
    if (id.isEmpty())
        return RefuseId(KQ_SITE, "A tool bar needs an id.");
    // The stored layout puts the id in a list of fields separated by commas.
    if (id.contains(u','))
        return RefuseId(KQ_SITE, "The id of a tool bar cannot hold a comma: " + id);
    // An id that a tool bar has gives eErr_ContainerExists. One that a menu bar or context menu
    // has gets past this test, and comes back as the general failure from AddContainer().
    return ToolBarExists(id) ? Result::eErr_ContainerExists : ToResult(AddContainer(eContainer_ToolBar, id));
}

Result KQGUIActionManager_c::AddToolBar(const KQstr& id, QWidget* widget)
{
    // Tested before the tool bar is created, so that a null widget leaves no empty bar behind.
    if (!widget)
        return Result::eErr_Failed;
    // The widget goes only into a new tool bar; when the id is taken, the existing bar is left
    // unchanged.
    if (const Result added = AddToolBar(id); added != Result::eErr_None)
        return added;
    KQToolBar_c* toolBar = nullptr;
    GetToolBar(id, toolBar);
    return ToResult(toolBar && toolBar->addWidget(widget));
}

Result KQGUIActionManager_c::AddContextMenu(const KQstr& id)
{
    if (id.isEmpty())
        return RefuseId(KQ_SITE, "A context menu needs an id.");
    return ContextMenuExists(id) ? Result::eErr_ContainerExists
                                 : ToResult(AddContainer(eContainer_ContextMenu, id));
}

// Every refused id gives the same result value; the cause is told only by the details of the
// raised error.
Result KQGUIActionManager_c::RefuseId(const KQErrSite_c& site, const KQstr& debugDetails)
{
    site.RaiseBecause(g_errCmn_PassedInvalidArg, debugDetails);
    return Result::eErr_EmptyText;
}

// All kinds of containers share one set of ids: once a menu bar is called "main", no tool bar or
// context menu can be. Returns false without raising an error when the id is taken.
bool KQGUIActionManager_c::AddContainer(KQContainerType_e type, const KQstr& id)
{
    if (!RequireWindow(KQ_SITE) || FindContainer(id))
        return false;
    // A context menu pops up on its own, so it needs neither a main window nor a layout to sit in.
    if (type == eContainer_ContextMenu)
        return CreateContainer<KQContextMenu_c>(type, id, "contextmenu");

    auto* mainWindow = qobject_cast<QMainWindow*>(m_pWindow);
    // Tested before anything is created, so a window with no place for the bar gets no stray
    // widget. Past this point, a window that is not a main window surely has a layout, which the
    // two placements below rely on.
    if (!mainWindow && !m_pWindow->layout()) {
        KQ_RAISE_BECAUSE(m_errNoParentLayout,
                         type == eContainer_MenuBar ? "Trying to add menubar." : "Trying to add toolbar.");
        return false;
    }

    if (type == eContainer_MenuBar) {
        auto* menuBar = CreateContainer<KQMenuBar_c>(type, id, "menubar");
        if (!menuBar)
            return false;
        mainWindow ? mainWindow->setMenuBar(menuBar) : m_pWindow->layout()->setMenuBar(menuBar);
    } else {
        auto* toolBar = CreateContainer<KQToolBar_c>(type, id, "toolbar");
        if (!toolBar)
            return false;
        mainWindow ? mainWindow->addToolBar(toolBar) : m_pWindow->layout()->addWidget(toolBar);
    }
    return true;
}

template <class Container>
Container* KQGUIActionManager_c::CreateContainer(KQContainerType_e type, const KQstr& id, const char* name)
{
    const KQErrSite_c site = KQ_SITE_OF("KQGUIActionManager_c::AddContainer");
    auto* container = NewOrRaise<Container>(site, Container::GetClassName(), m_pWindow.data(), name);
    // The same object is kept under two of its types, as the widget to watch and delete and as the
    // container from which GetContainer() casts. Assigning also replaces an old entry of this id
    // whose widget is gone.
    if (container)
        m_mapContainers[id] = {type, container, container};
    return container;
}

// An entry whose widget is gone counts as missing. Its container pointer must not be used any
// more, and its id is free for a new container.
const KQGUIActionManager_c::Container_t* KQGUIActionManager_c::FindContainer(const KQstr& id) const
{
    const auto entry = m_mapContainers.find(id);
    return entry != m_mapContainers.end() && entry->second.widget ? &entry->second : nullptr;
}

template <class Container>
Result KQGUIActionManager_c::GetContainer(const KQstr& id, Container*& container) const
{
    // Set first, so that the caller gets null on each failure: no window, an unknown id, or an id
    // of another kind, for which the cast gives null.
    container = nullptr;
    if (const Container_t* entry = RequireWindow(KQ_SITE) ? FindContainer(id) : nullptr)
        container = dynamic_cast<Container*>(entry->container);
    return ToResult(container != nullptr);
}

QStringList KQGUIActionManager_c::GetContainerIds(KQContainerType_e type) const
{
    QStringList ids;
    for (const auto& [id, entry] : m_mapContainers) {
        if (entry.type == type && entry.widget)
            ids.append(id);
    }
    return ids;
}

KQstr KQGUIActionManager_c::GetMenuBarId() const
{
    // Gives an empty id when there is no menu bar, since value(0) of an empty list is an empty
    // string.
    return RequireWindow(KQ_SITE) ? GetContainerIds(eContainer_MenuBar).value(0) : QString();
}

QStringList KQGUIActionManager_c::GetToolBarIds() const
{
    return RequireWindow(KQ_SITE) ? GetContainerIds(eContainer_ToolBar) : QStringList();
}

QStringList KQGUIActionManager_c::GetContextMenuIds() const
{
    return RequireWindow(KQ_SITE) ? GetContainerIds(eContainer_ContextMenu) : QStringList();
}

bool KQGUIActionManager_c::ToolBarExists(const KQstr& id) const
{
    return GetToolBarIds().contains(id.AsQString());
}

bool KQGUIActionManager_c::ContextMenuExists(const KQstr& id) const
{
    return GetContextMenuIds().contains(id.AsQString());
}

Result KQGUIActionManager_c::GetMenuBar(KQMenuBar_c*& menuBar) const
{
    // Without a menu bar the id looked up is empty. No other container can answer to it, since
    // tool bars and context menus refuse an empty id.
    return GetContainer(GetContainerIds(eContainer_MenuBar).value(0), menuBar);
}

Result KQGUIActionManager_c::GetToolBar(const KQstr& id, KQToolBar_c*& toolBar) const
{
    return GetContainer(id, toolBar);
}

Result KQGUIActionManager_c::GetContextMenu(const KQstr& id, KQContextMenu_c*& menu) const
{
    return GetContainer(id, menu);
}

Result KQGUIActionManager_c::SetToolBarMovable(const KQstr& id, bool movable)
{
    if (id.isEmpty())
        return Result::eErr_EmptyText;
    KQToolBar_c* toolBar = nullptr;
    // A missing window also ends here as eErr_NoSuchContainer, after GetContainer() has raised the
    // error about it.
    if (GetToolBar(id, toolBar) != Result::eErr_None)
        return Result::eErr_NoSuchContainer;
    toolBar->setMovable(movable);
    return Result::eErr_None;
}

// Showing returns at once, while the menu stays open; ExecContextMenu() is the form that waits for
// the choice. Hiding ignores @p pos.
Result KQGUIActionManager_c::SetContextMenuVisible(const KQstr& id, bool visible, const QPoint& pos)
{
    if (id.isEmpty())
        return Result::eErr_EmptyText;
    KQContextMenu_c* menu = nullptr;
    if (GetContextMenu(id, menu) != Result::eErr_None)
        return Result::eErr_NoSuchContextMenu;
    if (visible)
        menu->popup(pos);
    else
        menu->hide();
    return Result::eErr_None;
}

// An empty result may mean an empty or unknown id as well as a menu closed without a choice.
KQstr KQGUIActionManager_c::ExecContextMenu(const KQstr& id, const QPoint& pos)
{
    KQContextMenu_c* menu = nullptr;
    return !id.isEmpty() && GetContextMenu(id, menu) == Result::eErr_None ? menu->Exec(pos) : KQstr();
}

Result KQGUIActionManager_c::PositionMenuBarItem(const KQstr& id, unsigned int position)
{
    if (!GetHaveId(id))
        return Result::eErr_UnknownId;
    KQMenuBar_c* menuBar = nullptr;
    return ToResult(GetMenuBar(menuBar) == Result::eErr_None && menuBar->InsertItem(id, position));
}

const KQListSettings_c& KQGUIActionManager_c::GetSettings()
{
    // The reference is to a member that the next call overwrites, so a caller who wants to compare
    // two states must copy the first.
    return m_listSettings = m_toolBarSettings.GetSettings();
}

// The work on settings, as a list or as an XML element, is done by m_toolBarSettings; the manager
// itself keeps only the list that GetSettings() hands out.
bool KQGUIActionManager_c::SetSettings(const KQListSettings_c& settings)
{
    return m_toolBarSettings.SetSettings(settings);
}

KQListSettings_c KQGUIActionManager_c::GetEmptySettings()
{
    return m_toolBarSettings.GetEmptySettings();
}

bool KQGUIActionManager_c::GetToolBarSettings(QDomElement& element)
{
    return m_toolBarSettings.GetToolBarSettings(element);
}

bool KQGUIActionManager_c::LoadToolBarSettings(QDomElement& element)
{
    return m_toolBarSettings.LoadToolBarSettings(element);
}
