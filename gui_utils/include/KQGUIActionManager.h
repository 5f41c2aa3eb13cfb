#pragma once

#include "KQActionData.h"
#include "KQActionItemBase.h"
#include "KQToolBarSettings.h"

#include <KQErrBase.h>

#include <QWidget>

#include <map>
#include <unordered_map>

class KQAction_c;
class KQContextMenu_c;
class KQErrSite_c;
class KQGUIActionContainerBase_c;
class KQGUIActionManager_c;
class KQMenuBar_c;
class KQToolBar_c;

KQ_DECLARE_ERROR_FAMILY(KQGUI_EXPORT, KQErr_KQActMgr_c)
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQActMgr_c, KQErr_KQActMgr_NoParentLayout_c, eOutcome_Report,
                 QObject::tr("The parent widget has no layout to add to.", "KQGUIActionManager"),
                 "Add a layout to the parent widget.")
KQ_DECLARE_ERROR(KQGUI_EXPORT, KQErr_KQActMgr_c, KQErr_KQActMgr_ParentWrongType_c, eOutcome_Report,
                 QObject::tr("The parent widget is the wrong type.", "KQGUIActionManager"),
                 "Can't add container.")

/// Refreshes the state of an item, through the manager's setters, when KQGUIActionManager_c::SlotUpdate()
/// runs for that item.
class KQGUI_EXPORT KQActionItemUpdateIFace_c
{
public:
    /// Here it does nothing, and succeeds.
    virtual bool Update(KQGUIActionManager_c* manager) const;
    virtual ~KQActionItemUpdateIFace_c();
};

/// Builds and owns the containers of one window (a menu bar, tool bars and context menus) and their items.
/// Containers, items and separators share one set of ids.
///
/// A root item is put into containers by name. Any other goes into those containers of its parent, or of its
/// block, that a mask selects, and is one and the same action in all of them:
/// @code
/// manager.AddRootItem(QStringList{"MenuBar", "FileBar"}, "File", tr("&File"));
/// manager.AddItem("File", "Open", tr("&Open"), this, SLOT(SlotOpen()));
/// @endcode
/// An item that ends up in no container stays unknown to most operations.
///
/// Without a parent window, nearly every operation raises g_errCmn_PassedNullPtr and, if that returns, fails.
class KQGUI_EXPORT KQGUIActionManager_c : public QObject, public KQSettingsIFace_c
{
    Q_OBJECT
    KQ_DECLARE_IDENTITY_MEMBERS()

public:
    struct error_c
    {
        enum err_e : int
        {
            eErr_None = 0,
            eErr_Failed = 1, ///< A container refused, or is not there.
            eErr_BadAlloc = 2,
            eErr_NoParentWindow = 3,
            eErr_EmptyText = 8, ///< A text or an id that is needed is empty, or an id cannot be stored.
            eErr_NullArgument = 9,
            eErr_UnknownId = 10,
            eErr_IdExists = 11,
            eErr_NoSuchContainer = 12, ///< Of SetToolBarMovable(), AddSeparatorToBlock() and RemoveItem().
            eErr_ContainerExists = 13,
            eErr_NoSuchContextMenu = 13,
            eErr_UnknownBlock = 14,
            eErr_ItemNotFound = 18,
            eErr_UnknownContainer = 19, ///< It never existed, or someone has deleted it.
            eErr_NotConnected = 20
        };
    };

    /// The kinds of container, as the bits of a mask.
    enum KQContainerType_e : int
    {
        eContainer_MenuBar = 1,
        eContainer_ToolBar = 2,
        eContainer_ContextMenu = 4,
        eContainer_All = 15
    };

    static const KQErr_KQActMgr_NoParentLayout_c m_errNoParentLayout;
    static const KQErr_KQActMgr_ParentWrongType_c m_errParentWrongType;

    /// A manager that still needs SetParent().
    KQGUIActionManager_c();
    /// @p number has no effect.
    KQGUIActionManager_c(const QWidget* parent, const KQstr& id, unsigned int number = 10);
    ~KQGUIActionManager_c() override;

    /// The window is not owned, and may be destroyed first.
    void SetParent(const QWidget* parent);
    const QWidget* GetParent() const { return m_pWindow; }
    /// The same, but a missing window is raised as an error.
    const QWidget* GetWindow() const;
    /// Checks that there is a window.
    bool Init();
    /// A name for the host's use.
    void SetId(const KQstr& id) { m_strId = id; }
    KQstr GetId() const { return m_strId; }

    // Containers

    /// There is one menu bar at most. It and the tool bars need a QMainWindow, or a window with a layout.
    error_c::err_e AddMenuBar(const KQstr& id);
    /// An empty id, or one with a comma, which the stored layout cannot hold, raises
    /// g_errCmn_PassedInvalidArg and, if that returns, gives eErr_EmptyText.
    error_c::err_e AddToolBar(const KQstr& id);
    /// Adds a tool bar that holds, and owns, @p widget. A widget that it refuses stays the caller's.
    error_c::err_e AddToolBar(const KQstr& id, QWidget* widget);
    /// An empty id raises g_errCmn_PassedInvalidArg and, if that returns, gives eErr_EmptyText.
    error_c::err_e AddContextMenu(const KQstr& id);

    /// Empty without a menu bar.
    KQstr GetMenuBarId() const;
    /// These two list the ids in ascending order.
    QStringList GetToolBarIds() const;
    QStringList GetContextMenuIds() const;
    bool ToolBarExists(const KQstr& id) const;
    bool ContextMenuExists(const KQstr& id) const;

    /// These three give null and eErr_Failed if there is no such container.
    error_c::err_e GetMenuBar(KQMenuBar_c*& menuBar) const;
    error_c::err_e GetToolBar(const KQstr& id, KQToolBar_c*& toolBar) const;
    error_c::err_e GetContextMenu(const KQstr& id, KQContextMenu_c*& menu) const;

    error_c::err_e SetToolBarMovable(const KQstr& id, bool movable);
    /// Pops the menu up at the screen position @p pos, or hides it, and returns at once.
    error_c::err_e SetContextMenuVisible(const KQstr& id, bool visible, const QPoint& pos);
    /// See KQContextMenu_c::Exec(). An unknown menu gives an empty text.
    KQstr ExecContextMenu(const KQstr& id, const QPoint& pos);

    // Adding and removing items

    /// Adds the records in order, to the containers of the same kind as @p containerId, or of every kind if
    /// that is empty. A separator goes into all of its parent's containers.
    /// An item that AddItem() refuses is passed over; any other failure ends the walk.
    error_c::err_e AddActionData(const KQstr& containerId, KQActionData_c* data);

    /// A root is a menu on the menu bar; elsewhere only its children are shown. Containers that have it
    /// already are passed over.
    error_c::err_e AddRootItem(const QStringList& containerIds, const KQstr& id, const KQstr& text,
                               bool enabled = true);
    error_c::err_e AddRootItem(const KQstr& containerId, const KQstr& id, const KQstr& text,
                               bool enabled = true);

    /// A @p slot that takes a KQstr receives the item's id. @p receiver, @p slot and @p update may be null.
    error_c::err_e AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, const QIcon& icon,
                           QKeySequence keys, const QObject* receiver, const char* slot,
                           const KQActionItemUpdateIFace_c* update = nullptr, bool enabled = true,
                           bool toggle = false, int mask = eContainer_All);
    error_c::err_e AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, const QIcon& icon,
                           QKeySequence keys, bool enabled = true, bool toggle = false,
                           int mask = eContainer_All);
    error_c::err_e AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, const QObject* receiver,
                           const char* slot, bool enabled = true, bool toggle = false,
                           int mask = eContainer_All);
    error_c::err_e AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, bool enabled = true,
                           bool toggle = false, int mask = eContainer_All);
    error_c::err_e AddSeparator(const KQstr& parentId, const KQstr& id, int mask = eContainer_All);

    /// Declares a block, whose entries follow those of the parent's blocks with lower numbers. @p number
    /// receives the first free one from @p requested on, or the one that a known block has.
    error_c::err_e AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int& number,
                            unsigned int requested = 1, int mask = eContainer_All);

    /// These five are AddItem() and AddSeparator() for the end of a block.
    error_c::err_e AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text, const QIcon& icon,
                                  QKeySequence keys, const QObject* receiver, const char* slot,
                                  const KQActionItemUpdateIFace_c* update = nullptr, bool enabled = true,
                                  bool toggle = false, int mask = eContainer_All);
    error_c::err_e AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text, const QIcon& icon,
                                  QKeySequence keys, bool enabled = true, bool toggle = false,
                                  int mask = eContainer_All);
    error_c::err_e AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text,
                                  const QObject* receiver, const char* slot, bool enabled = true,
                                  bool toggle = false, int mask = eContainer_All);
    error_c::err_e AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text,
                                  bool enabled = true, bool toggle = false, int mask = eContainer_All);
    error_c::err_e AddSeparatorToBlock(const KQstr& blockId, const KQstr& id, int mask = eContainer_All);

    /// These two take the item, with the items and blocks under it, out of one container or of several. An
    /// item is deleted when it leaves its last container. Its own slot may do this.
    error_c::err_e RemoveItem(const KQstr& id, const KQstr& containerId);
    error_c::err_e RemoveItem(const KQstr& id, int mask = eContainer_All);
    /// Takes every item out of the container.
    error_c::err_e Clear(const KQstr& containerId);

    /// See KQMenuBar_c::InsertItem().
    error_c::err_e PositionMenuBarItem(const KQstr& id, unsigned int position);

    // Working with items

    /// Also true for a separator and for a container.
    bool ItemExists(const KQstr& id) const;
    /// The KQAction_c that the manager made for the item. A separator has none.
    error_c::err_e GetItem(const KQstr& id, KQActionItemBase_c*& item) const;
    /// What shows the item in one container: in a menu, that is a KQPopupMenu_c once it has children.
    error_c::err_e GetItem(const KQstr& containerId, const KQstr& id, KQActionItemBase_c*& item) const;
    /// See KQGUIActionContainerBase_c::GetItemCount(). An unknown container gives -1.
    int GetItemCount(const KQstr& containerId, const KQstr& parentId) const;

    /// These five reach the item in all its containers, and stop at one that refuses.
    error_c::err_e SetItemEnabled(const KQstr& id, bool enabled);
    error_c::err_e SetItemToggleState(const KQstr& id, bool on);
    error_c::err_e SetItemVisible(const KQstr& id, bool visible);
    error_c::err_e SetItemText(const KQstr& id, const KQstr& text);
    error_c::err_e SetItemTooltip(const KQstr& id, const KQstr& text);

    /// See KQActionItemBase_c.
    error_c::err_e SetProperty(const KQstr& id, const KQstr& name, const QVariant& value);
    error_c::err_e GetProperty(const KQstr& id, const KQstr& name, QVariant& value) const;

    /// Connects @p signal of what each container shows for the item: the item itself, its QAction, QMenu or
    /// QToolButton, or the action that stands for a sub-menu in the menu above, whichever has the signal.
    /// Gives eErr_NotConnected if no shown entry has it.
    error_c::err_e CreateConnection(const KQstr& id, const char* signal, const QObject* receiver,
                                    const char* slot);
    /// Adds to what SlotUpdate() calls. @p update is not owned, and must live as long as the item.
    error_c::err_e RegisterUpdate(const KQstr& id, const KQActionItemUpdateIFace_c* update);

    // The layout of the tool bars: see KQToolBarSettings_c

    const KQListSettings_c& GetSettings() override;
    bool SetSettings(const KQListSettings_c& settings) override;
    KQListSettings_c GetEmptySettings() override;
    bool GetToolBarSettings(QDomElement& element);
    bool LoadToolBarSettings(QDomElement& element);

public slots:
    /// Calls the item's update interfaces in order. Succeeds if there are any, and the last one does.
    error_c::err_e SlotUpdate(const KQstr& vItemId);

private:
    struct Container_t
    {
        KQContainerType_e type;
        KQGUIActionContainerBase_c* container;
        /// The same object, which the window or the host may delete.
        QPointer<QWidget> widget;
    };

    struct Item_t
    {
        QStringList containerIds;
        /// None for a separator. A root has one for each container, of which the last stands for the item.
        std::vector<QPointer<KQActionItemBase_c>> actions;
        std::vector<const KQActionItemUpdateIFace_c*> updates;
        /// The blocks under the item, by their numbers.
        std::map<unsigned int, KQstr> blockIds;
    };

    struct Block_t
    {
        unsigned int number = 0;
        QStringList containerIds;
    };

    /// What AddItem() and AddItemToBlock() are told about a new item.
    struct NewItem_t;
    using Placement = bool (KQGUIActionContainerBase_c::*)(const KQstr&, const KQstr&, KQActionItemBase_c*);

    static error_c::err_e ToResult(bool done) { return done ? error_c::eErr_None : error_c::eErr_Failed; }
    bool RequireWindow(const KQErrSite_c& site) const;

    static error_c::err_e RefuseId(const KQErrSite_c& site, const KQstr& debugDetails);
    bool AddContainer(KQContainerType_e type, const KQstr& id);
    template <class Container>
    Container* CreateContainer(KQContainerType_e type, const KQstr& id, const char* name);
    const Container_t* FindContainer(const KQstr& id) const;
    error_c::err_e FindItemContainer(const KQstr& containerId, const KQstr& id,
                                     const Container_t*& entry) const;
    template <class Container>
    error_c::err_e GetContainer(const KQstr& id, Container*& container) const;
    QStringList GetContainerIds(KQContainerType_e type) const;
    QStringList GetContainersOf(const KQstr& id) const;

    bool GetHaveId(const KQstr& id) const;
    bool GetHaveBlockId(const KQstr& blockId) const;
    const Item_t* FindItem(const KQstr& id) const;
    Item_t& NewItemEntry(const KQstr& id);
    error_c::err_e FindAction(const KQstr& id, KQActionItemBase_c*& action) const;

    error_c::err_e AddRecord(const KQActionDataItem_c& record, int mask);
    KQAction_c* CreateAction(const KQErrSite_c& site, const KQstr& id, const KQstr& text, const QIcon& icon,
                             const QKeySequence& keys);
    error_c::err_e AddNewItem(const KQErrSite_c& site, const NewItem_t& wanted,
                              const QStringList& containerIds, Placement place, const KQstr& targetId);
    template <class Add>
    error_c::err_e AddToContainers(const QStringList& containerIds, int mask, QStringList& holderIds,
                                   Add add);
    template <class Change>
    error_c::err_e ChangeItem(const KQstr& id, Change change);
    void LeaveContainer(const KQstr& id, const KQstr& containerId);

    KQstr m_strId;
    QPointer<QWidget> m_pWindow;
    std::map<KQstr, Container_t> m_mapContainers;
    std::unordered_map<QString, Item_t> m_mapItems;
    std::unordered_map<QString, Block_t> m_mapBlocks;
    KQHeapTrackerActionItems_c m_tracker;
    KQToolBarSettings_c m_toolBarSettings{this};
};
