#pragma once

#include "KQGUIActionContainerBase.h"

#include <QHash>

class KQAction_c;
class KQPopupMenu_c;
class QAction;
class QMenu;
class QWidget;

/// The tree of menus behind the menu bar and the context menu. Its entries are actions and sub-menus; an
/// action turns into a sub-menu, of the same id and looks, when something is put under it.
///
/// Block n begins at index (n - 1) * 15 of its menu, and hidden placeholders fill the places that are still
/// free. A block that outgrows its places pushes the later entries down. The entries of a block numbered 0
/// are simply appended.
class KQGUI_EXPORT KQGUIMenuContainer_c : public KQGUIActionContainerBase_c
{
public:
    using KQGUIActionContainerBase_c::AddItem;
    using KQGUIActionContainerBase_c::KQGUIActionContainerBase_c;

    bool AddItem(const KQstr& parentId, const KQstr& id, KQActionItemBase_c* item) override;
    bool AddSeparator(const KQstr& parentId, const KQstr& id) override;
    bool AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int number) override;
    bool AddItemToBlock(const KQstr& blockId, const KQstr& id, KQActionItemBase_c* item) override;
    bool AddSeparatorToBlock(const KQstr& blockId, const KQstr& id) override;
    /// A sub-menu is deleted, whoever made it. That waits for the event loop: the call may come from it.
    bool RemoveItem(const KQstr& id) override;

    /// For a sub-menu, these five act on the entry that opens it.
    bool SetItemEnabled(const KQstr& id, bool enabled) override;
    bool SetItemToggleState(const KQstr& id, bool on) override;
    bool SetItemVisible(const KQstr& id, bool visible) override;
    bool SetItemText(const KQstr& id, const KQstr& text) override;
    bool SetItemToolTip(const KQstr& id, const KQstr& text) override;

protected:
    bool CreateDummyItems(KQActionItemBase_c* parent, unsigned int blockNumber) override;
    std::optional<int> GetItemIndex(const KQstr& id) const override;
    /// Puts @p item at @p index of the sub-menu @p parent, or at its end if there is no such index. Only a
    /// placeholder gives up its place: any other entry moves down.
    virtual bool InsertItem(KQActionItemBase_c* parent, int index, KQActionItemBase_c* item);

    /// The container's own widget.
    virtual QWidget* GetWidget() = 0;
    /// The menu for entries whose parent has no item, or null to refuse them.
    virtual KQPopupMenu_c* GetDefaultMenu() const = 0;

    /// A sub-menu that looks like @p action, and belongs to the container's widget.
    KQPopupMenu_c* CreatePopupMenu(KQAction_c& action);
    /// What shows the entry in its menu; null for an id that has no item.
    QAction* FindAction(const KQstr& id) const;

private:
    KQPopupMenu_c* FindMenuHolding(const KQstr& id) const;
    KQPopupMenu_c* ProvideMenu(const KQstr& parentId);
    bool Add(const Block_t& block, const KQstr& id, KQActionItemBase_c* item);
    bool AddNewSeparator(const Block_t& block, const KQstr& id);
    qsizetype GetNextIndex(const QMenu& menu, unsigned int blockNumber) const;
    void Place(QMenu& menu, qsizetype index, QAction* action);
    void DropPlaceholderFrom(const QMenu& menu, qsizetype index);

    /// The number of the block that each action was put into, if any.
    QHash<const QAction*, unsigned int> m_mapBlockNumbers;
};
