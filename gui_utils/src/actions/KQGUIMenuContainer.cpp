/*
 * Shows a tree of items as nested menus and keeps numbered blocks of entries at fixed places in
 * them. Additions go through Add(), which has ProvideMenu() find the parent's menu, turning a
 * plain action into a sub-menu if need be, and Place() insert the entry. For a block, the menu is
 * first padded with placeholders, and each insertion before existing entries uses one up. The base
 * class's item records, the menus' action lists and m_mapBlockNumbers describe the same entries,
 * so a change to one has to be carried to the others.
 */
#include "KQGUIMenuContainer.h"

#include "KQFillerAction.h"
#include "KQPopupMenu.h"

#include <algorithm>

namespace {

// Block n starts at index 15 * (n - 1): block 1 at 0, block 2 at 15, block 3 at 30. Number 0 is
// kept for entries outside the blocks.
constexpr qsizetype blockSize = 15;
constexpr unsigned int noBlock = 0;

/// What shows @p item in a menu; null for a kind that no menu takes.
QAction* GetAction(KQActionItemBase_c* item)
{
    // A null item passes through both casts as null, so the result of FindItem() can be handed in
    // unchecked.
    if (auto* action = dynamic_cast<KQAction_c*>(item))
        return action;
    const auto* menu = dynamic_cast<KQPopupMenu_c*>(item);
    return menu ? menu->menuAction() : nullptr;
}

/// Qt calls every hidden action disabled, whatever it was set to.
bool IsEnabledWhenShown(QAction& action)
{
    const bool visible = action.isVisible();
    action.setVisible(true);
    const bool enabled = action.isEnabled();
    action.setVisible(visible);
    return enabled;
}

template <class Setter, class Value>
bool Apply(QAction* action, Setter setter, const Value& value)
{
    if (action)
        (action->*setter)(value);
    return action != nullptr;
}

} // namespace

bool KQGUIMenuContainer_c::AddItem(const KQstr& parentId, const KQstr& id, KQActionItemBase_c* item)
{
    return Add({parentId, noBlock}, id, item);
}

bool KQGUIMenuContainer_c::AddSeparator(const KQstr& parentId, const KQstr& id)
{
    return AddNewSeparator({parentId, noBlock}, id);
}

bool KQGUIMenuContainer_c::AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int number)
{
    // Nothing is shown yet; the placeholders come with the block's first item.
    m_mapBlocks.insert(blockId, {parentId, number});
    return true;
}

bool KQGUIMenuContainer_c::AddItemToBlock(const KQstr& blockId, const KQstr& id, KQActionItemBase_c* item)
{
    return Add(m_mapBlocks.value(blockId), id, item);
}

bool KQGUIMenuContainer_c::AddSeparatorToBlock(const KQstr& blockId, const KQstr& id)
{
    return AddNewSeparator(m_mapBlocks.value(blockId), id);
}

bool KQGUIMenuContainer_c::RemoveItem(const KQstr& id)
{
    KQActionItemBase_c* item = FindItem(id);
    // The holding menu is found through the item's record, so this must precede the base class's
    // removal. The block number is keyed by the action's address and must not outlive it.
    if (QAction* action = GetAction(item)) {
        m_mapBlockNumbers.remove(action);
        if (KQPopupMenu_c* holder = FindMenuHolding(id))
            holder->removeAction(action);
    }
    KQGUIActionContainerBase_c::RemoveItem(id);

    if (QMenu* menu = dynamic_cast<KQPopupMenu_c*>(item)) {
        // Deletion waits for the event loop, as the call may come from a signal of this very menu.
        // Fillers are deleted here because this class makes them; a plain action is left to its
        // owner.
        menu->hide();
        menu->deleteLater();
    }
    delete dynamic_cast<KQFillerAction_c*>(item);
    return true;
}

bool KQGUIMenuContainer_c::SetItemEnabled(const KQstr& id, bool enabled)
{
    return Apply(FindAction(id), &QAction::setEnabled, enabled);
}

bool KQGUIMenuContainer_c::SetItemToggleState(const KQstr& id, bool on)
{
    return Apply(FindAction(id), &QAction::setChecked, on);
}

bool KQGUIMenuContainer_c::SetItemVisible(const KQstr& id, bool visible)
{
    return Apply(FindAction(id), &QAction::setVisible, visible);
}

bool KQGUIMenuContainer_c::SetItemText(const KQstr& id, const KQstr& text)
{
    return Apply(FindAction(id), &QAction::setText, text);
}

bool KQGUIMenuContainer_c::SetItemToolTip(const KQstr& id, const KQstr& text)
{
    return Apply(FindAction(id), &QAction::setToolTip, text);
}

bool KQGUIMenuContainer_c::CreateDummyItems(KQActionItemBase_c* parent, unsigned int blockNumber)
{
    if (!GetAction(parent))
        return false;
    const KQstr& parentId = parent->GetId();
    QMenu* menu = dynamic_cast<KQPopupMenu_c*>(parent);
    if (!menu)
        menu = ProvideMenu(parentId);
    if (!menu)
        return false;

    // Pads the menu up to the end of the block: with 4 entries and block 2, 26 placeholders bring
    // it to 30. The serial number rises even when an id is taken, so the loop moves on.
    qsizetype serial = menu->actions().size();
    while (menu->actions().size() < blockSize * blockNumber) {
        // After a removal, the id that goes with an index may still be in use further up.
        const KQstr id = parentId + "dummy" + QString::number(serial++);
        if (HasItem(id))
            continue;
        auto* placeholder = new KQFillerAction_c(KQFillerAction_c::eKind_Placeholder, id, menu);
        Place(*menu, menu->actions().size(), placeholder);
        RecordItem(parentId, id, placeholder);
    }
    return true;
}

std::optional<int> KQGUIMenuContainer_c::GetItemIndex(const KQstr& id) const
{
    const KQPopupMenu_c* holder = FindMenuHolding(id);
    const auto index = holder ? static_cast<int>(holder->actions().indexOf(FindAction(id))) : -1;
    return index >= 0 ? std::optional(index) : std::nullopt;
}

bool KQGUIMenuContainer_c::InsertItem(KQActionItemBase_c* parent, int index, KQActionItemBase_c* item)
{
    auto* menu = dynamic_cast<KQPopupMenu_c*>(parent);
    QAction* action = GetAction(item);
    if (!menu || !action || IsWithin(menu->GetId(), item->GetId()))
        return false;
    action->setVisible(true);
    Place(*menu, index, action);
    RecordItem(menu->GetId(), item->GetId(), item);
    return true;
}

KQPopupMenu_c* KQGUIMenuContainer_c::CreatePopupMenu(KQAction_c& action)
{
    auto* menu = new KQPopupMenu_c(action.GetId(), action.GetText(), GetWidget(),
                                   action.GetObjectName().toLatin1().constData());
    QAction& entry = *menu->menuAction();
    entry.setText(action.text());
    entry.setIcon(action.icon());
    entry.setShortcut(action.shortcut());
    entry.setCheckable(action.isCheckable());
    entry.setChecked(action.isChecked());
    // A hidden action would report itself disabled, and the sub-menu would stay so once it was
    // shown.
    entry.setEnabled(IsEnabledWhenShown(action));
    entry.setVisible(action.isVisible());
    return menu;
}

QAction* KQGUIMenuContainer_c::FindAction(const KQstr& id) const
{
    return GetAction(FindItem(id));
}

KQPopupMenu_c* KQGUIMenuContainer_c::FindMenuHolding(const KQstr& id) const
{
    const std::optional<KQstr> parentId = GetParentId(id);
    if (!parentId)
        return nullptr;
    KQActionItemBase_c* parent = FindItem(*parentId);
    // A parent id without an item stands for the top level, which is the default menu.
    return parent ? dynamic_cast<KQPopupMenu_c*>(parent) : GetDefaultMenu();
}

/// The menu that takes the children of @p parentId, for which an action turns into a sub-menu.
KQPopupMenu_c* KQGUIMenuContainer_c::ProvideMenu(const KQstr& parentId)
{
    KQActionItemBase_c* parent = FindItem(parentId);
    if (!parent)
        return GetDefaultMenu();
    if (auto* menu = dynamic_cast<KQPopupMenu_c*>(parent))
        return menu;

    auto* action = dynamic_cast<KQAction_c*>(parent);
    KQPopupMenu_c* holder = FindMenuHolding(parentId);
    if (!action || !holder)
        return nullptr;
    KQPopupMenu_c* menu = CreatePopupMenu(*action);
    // The menu is inserted before the action goes, so that it takes over the same position. Block
    // number and record then pass to it under the old id.
    holder->insertMenu(action, menu);
    holder->removeAction(action);
    m_mapBlockNumbers.insert(menu->menuAction(), m_mapBlockNumbers.take(action));
    RecordItem(GetParentId(parentId), parentId, menu);
    return menu;
}

bool KQGUIMenuContainer_c::Add(const Block_t& block, const KQstr& id, KQActionItemBase_c* item)
{
    QAction* action = GetAction(item);
    KQPopupMenu_c* menu = action && !IsWithin(block.parentId, id) ? ProvideMenu(block.parentId) : nullptr;
    if (!menu)
        return false;

    action->setVisible(true);
    if (block.number == noBlock) {
        Place(*menu, menu->actions().size(), action);
    } else {
        // The order matters: padding comes first so that the index exists, and the number is noted
        // last because Place() clears it.
        CreateDummyItems(menu, block.number);
        Place(*menu, GetNextIndex(*menu, block.number), action);
        m_mapBlockNumbers.insert(action, block.number);
    }
    RecordItem(block.parentId, id, item);
    return true;
}

bool KQGUIMenuContainer_c::AddNewSeparator(const Block_t& block, const KQstr& id)
{
    auto* separator = new KQFillerAction_c(KQFillerAction_c::eKind_Separator, id, GetWidget());
    if (Add(block, id, separator))
        return true;
    delete separator;
    return false;
}

/// Where the block's next entry goes. This is read off the menu, and not counted from the block's first
/// index, because removals and overfull blocks shift the entries.
qsizetype KQGUIMenuContainer_c::GetNextIndex(const QMenu& menu, unsigned int blockNumber) const
{
    const QList<QAction*> actions = menu.actions();
    // Starts from the block's nominal index and corrects it. For block 2 that is 15; if block 1
    // has entries up to index 15, it becomes 16, and if an entry of block 3 has moved down to 12,
    // it becomes 12. Placeholders have no number and are ignored.
    qsizetype next = blockSize * (blockNumber - 1);
    for (qsizetype index = 0; index < actions.size(); ++index) {
        const unsigned int number = m_mapBlockNumbers.value(actions[index], noBlock);
        if (number > blockNumber)
            return std::min(next, index);
        if (number == blockNumber)
            next = index + 1;
        else if (number != noBlock)
            next = std::max(next, index + 1);
    }
    return next;
}

void KQGUIMenuContainer_c::Place(QMenu& menu, qsizetype index, QAction* action)
{
    m_mapBlockNumbers.remove(action);
    // Past the end this is null, and insertAction() then appends, which shifts nothing and needs
    // no placeholder in return.
    QAction* occupant = menu.actions().value(index);
    menu.insertAction(occupant, action);
    if (occupant)
        DropPlaceholderFrom(menu, index);
}

/// Makes up for an insertion with the nearest placeholder, so that the entries beyond it keep their indexes.
void KQGUIMenuContainer_c::DropPlaceholderFrom(const QMenu& menu, qsizetype index)
{
    for (; index < menu.actions().size(); ++index) {
        if (KQFillerAction_c* placeholder = KQFillerAction_c::AsPlaceholder(menu.actions().at(index))) {
            // The record goes before the object, or it would dangle; the comparison spares another
            // item recorded under that id. Deleting the action also takes it out of the menu.
            if (FindItem(placeholder->GetId()) == placeholder)
                ForgetItem(placeholder->GetId());
            delete placeholder;
            return;
        }
    }
}
