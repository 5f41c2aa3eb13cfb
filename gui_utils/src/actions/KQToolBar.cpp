/*
 * Lays out actions on a tool bar through an ordered vector of places, some with an action on the
 * bar and some that only hold a position. When a shown item gets children, TurnIntoParent takes
 * its action off and leaves its place behind theirs, as the point where the next child goes.
 * Numbered blocks group entries: AppendToBlock adds at the end of one, and other children inherit
 * a number from above. Insert puts an entry into the vector and its action at the matching point
 * of the bar.
 */
#include "KQToolBar.h"

#include "KQFillerAction.h"
#include "KQToolButton.h"

#include <algorithm>

namespace {

/// Calls the one of the two setters that suits @p item.
template <class ActionSetter, class ButtonSetter, class Value>
bool Apply(KQActionItemBase_c* item, ActionSetter setAction, ButtonSetter setButton, const Value& value)
{
    // A null item fails both casts, so the result is false.
    if (QAction* action = dynamic_cast<KQAction_c*>(item))
        (action->*setAction)(value);
    else if (QToolButton* button = dynamic_cast<KQToolButton_c*>(item))
        (button->*setButton)(value);
    else
        return false;
    return true;
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQToolBar_c)

KQToolBar_c::KQToolBar_c(QWidget* parent, const char* name) : KQToolBar_c({}, nullptr, parent, false, name) {}

KQToolBar_c::KQToolBar_c(const KQstr& title, QMainWindow*, QWidget* parent, bool, const char* name,
                         Qt::WindowFlags flags)
    : KQGUIActionContainerBase_c("toolbar"), QToolBar(title, parent)
{
    setObjectName(KQstr(name));
    // Zero flags leave those that QToolBar set for itself, which setWindowFlags would replace.
    if (flags)
        setWindowFlags(flags);
}

bool KQToolBar_c::AddItem(const KQstr& id, KQActionItemBase_c* item)
{
    // The entry gets a place but no action, so nothing appears on the bar. Its children are later
    // inserted before this place.
    m_vecPlaces.push_back({id, nullptr, std::nullopt});
    RecordItem(std::nullopt, id, item);
    return true;
}

bool KQToolBar_c::AddItem(const KQstr& parentId, const KQstr& id, KQActionItemBase_c* item)
{
    QAction* action = dynamic_cast<KQAction_c*>(item);
    // A parent that lies within the new entry would close a loop in the parent chain, and
    // GetBlockNumberUnder follows that chain to its end.
    if (!action || IsWithin(parentId, id))
        return false;
    // If the parent is not recorded, the child still gets a place, but without an action to show.
    Insert(TurnIntoParent(parentId),
           {id, HasItem(parentId) ? action : nullptr, GetBlockNumberUnder(parentId)});
    RecordItem(parentId, id, item);
    return true;
}

bool KQToolBar_c::AddSeparator(const KQstr& referenceId, const KQstr& id)
{
    if (IsWithin(referenceId, id))
        return false;
    auto position = FindPlace(referenceId);
    // Behind a shown reference the separator follows it. A reference without an action stands
    // after its children, so there the separator goes in front of it, as the last child.
    if (position != m_vecPlaces.end() && position->action)
        ++position;
    auto* separator = new KQFillerAction_c(KQFillerAction_c::eKind_Separator, id, this);
    Insert(position, {id, separator, GetBlockNumberUnder(referenceId)});
    RecordItem(referenceId, id, separator);
    return true;
}

bool KQToolBar_c::AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int number)
{
    TurnIntoParent(parentId);
    // Block numbers stay unique across the bar: if 2 and 3 are taken, a request for 2 gets 4.
    while (IsBlockNumberTaken(number))
        ++number;
    m_mapBlocks.insert(blockId, {parentId, number});
    return true;
}

bool KQToolBar_c::AddItemToBlock(const KQstr& blockId, const KQstr& id, KQActionItemBase_c* item)
{
    return AppendToBlock(blockId, id, dynamic_cast<KQAction_c*>(item));
}

bool KQToolBar_c::AddSeparatorToBlock(const KQstr& blockId, const KQstr& id)
{
    auto* separator = new KQFillerAction_c(KQFillerAction_c::eKind_Separator, id, this);
    const bool added = AppendToBlock(blockId, id, separator);
    // A refused separator has no place through which RemoveItem could delete it later.
    if (!added)
        delete separator;
    return added;
}

bool KQToolBar_c::RemoveItem(const KQstr& id)
{
    KQGUIActionContainerBase_c::RemoveItem(id);
    // The stable partition keeps the remaining places in their order on the bar.
    const auto removed = std::stable_partition(m_vecPlaces.begin(), m_vecPlaces.end(),
                                               [&](const Place_t& place) { return place.id != id; });
    for (auto place = removed; place != m_vecPlaces.end(); ++place) {
        removeAction(place->action);
        // Only separators are deleted with their place; for other actions the cast gives null, and
        // the delete does nothing.
        delete dynamic_cast<KQFillerAction_c*>(place->action.data());
    }
    m_vecPlaces.erase(removed, m_vecPlaces.end());
    return true;
}

bool KQToolBar_c::Clear()
{
    clear();
    return true;
}

bool KQToolBar_c::SetItemEnabled(const KQstr& id, bool enabled)
{
    return Apply(FindItem(id), &QAction::setEnabled, &QToolButton::setEnabled, enabled);
}

bool KQToolBar_c::SetItemToggleState(const KQstr& id, bool on)
{
    // setChecked takes effect only on a checkable action. A button is merely shown pressed:
    // setDown emits neither pressed() nor clicked().
    return Apply(FindItem(id), &QAction::setChecked, &QToolButton::setDown, on);
}

bool KQToolBar_c::SetItemVisible(const KQstr& id, bool visible)
{
    return Apply(FindItem(id), &QAction::setVisible, &QToolButton::setVisible, visible);
}

bool KQToolBar_c::SetItemText(const KQstr& id, const KQstr& text)
{
    return Apply(FindItem(id), &QAction::setText, &QToolButton::setText, text);
}

bool KQToolBar_c::SetItemToolTip(const KQstr& id, const KQstr& text)
{
    return Apply(FindItem(id), &QAction::setToolTip, &QToolButton::setToolTip, text);
}

bool KQToolBar_c::CreateDummyItems(KQActionItemBase_c*, unsigned int)
{
    return true;
}

KQstr KQToolBar_c::GetItemIdFromIndex(const KQstr&, int index) const
{
    return GetItemIdsAtIndex(index).value(0);
}

std::optional<int> KQToolBar_c::GetItemIndex(const KQstr& id) const
{
    int index = 0;
    for (const Place_t& place : m_vecPlaces) {
        // Separators have no index, but places without an action do count: A, separator, B gives A
        // 0 and B 1, and nothing for the separator.
        if (place.action && place.action->isSeparator())
            continue;
        if (place.id == id)
            return index;
        ++index;
    }
    return std::nullopt;
}

KQToolBar_c::Position KQToolBar_c::FindPlace(const KQstr& id)
{
    return std::find_if(m_vecPlaces.begin(), m_vecPlaces.end(),
                        [&](const Place_t& place) { return place.id == id; });
}

/// Takes the entry off the bar, and returns the position for its next child.
KQToolBar_c::Position KQToolBar_c::TurnIntoParent(const KQstr& id)
{
    const auto parent = FindPlace(id);
    if (parent == m_vecPlaces.end() || !parent->action)
        return parent;
    removeAction(std::exchange(parent->action, nullptr));

    // The separators that were put after it are its first children.
    const auto pastChildren = std::find_if(parent + 1, m_vecPlaces.end(),
                                           [&](const Place_t& place) { return GetParentId(place.id) != id; });
    // The parent moves behind its separators, and rotate returns its new position: P, s, Q becomes
    // s, P, Q with the result at P, so the next child lands between s and P.
    return std::rotate(parent, parent + 1, pastChildren);
}

bool KQToolBar_c::AppendToBlock(const KQstr& blockId, const KQstr& id, KQAction_c* action)
{
    const auto block = m_mapBlocks.constFind(blockId);
    if (!action || block == m_mapBlocks.cend() || !HasItem(block->parentId) || IsWithin(block->parentId, id))
        return false;
    Insert(GetEndOfBlock(*block), {id, action, block->number});
    RecordItem(block->parentId, id, action);
    return true;
}

/// After the entries of this and all lower blocks and, as far as the higher blocks allow, no further left
/// than the parent's other children.
KQToolBar_c::Position KQToolBar_c::GetEndOfBlock(const Block_t& block)
{
    // Starts at the first entry within the parent's subtree, or at the end of the vector if there
    // is none.
    auto end = std::find_if(m_vecPlaces.begin(), m_vecPlaces.end(),
                            [&](const Place_t& place) { return IsWithin(place.id, block.parentId); });
    for (auto place = m_vecPlaces.begin(); place != m_vecPlaces.end(); ++place) {
        // An entry without a number compares lower than any number and never stops the scan. For
        // block 2 and entries numbered 1, none, 3, the first raises the end to at least 1 and the
        // third caps it at 2.
        if (place->blockNumber > block.number)
            return std::min(end, place);
        if (place->blockNumber)
            end = std::max(end, place + 1);
    }
    return end;
}

/// An entry without a block of its own counts towards the nearest one above it, so that what that block is
/// given later comes after it.
std::optional<unsigned int> KQToolBar_c::GetBlockNumberUnder(const KQstr& parentId)
{
    for (std::optional<KQstr> id = parentId; id; id = GetParentId(*id)) {
        for (const Block_t& block : std::as_const(m_mapBlocks)) {
            if (block.parentId == *id)
                return block.number;
        }
        // An entry that stands in a block passes its number on, so a child added under an item of
        // block 4 also gets 4, unless a block hangs directly on that item.
        if (const auto place = FindPlace(*id); place != m_vecPlaces.end() && place->blockNumber)
            return place->blockNumber;
    }
    return std::nullopt;
}

bool KQToolBar_c::IsBlockNumberTaken(unsigned int number) const
{
    return std::any_of(m_mapBlocks.begin(), m_mapBlocks.end(),
                       [&](const Block_t& block) { return block.number == number; });
}

void KQToolBar_c::Insert(Position position, const Place_t& place)
{
    // Places without an action are unknown to Qt, so the next shown one serves as the anchor;
    // without one, the null anchor appends. It must be found before the vector insertion, which
    // invalidates the iterators.
    const auto nextShown = std::find_if(position, m_vecPlaces.end(),
                                        [](const Place_t& other) { return !other.action.isNull(); });
    QAction* before = nextShown != m_vecPlaces.end() ? nextShown->action.data() : nullptr;
    m_vecPlaces.insert(position, place);
    if (place.action)
        insertAction(before, place.action);
}
