// The action manager's items and blocks.

#define KQ_SOURCE_NAME "KQGUIActionManager"

#include "KQAction.h"
#include "KQGUIActionContainerBase.h"
#include "KQGUIActionManager.h"
#include "KQNewOrRaise.h"

#include <QMenu>
#include <QPointer>
#include <QSet>

#include <algorithm>

using Result = KQGUIActionManager_c::error_c::err_e;

namespace {

// Chooses by the slot's text: a slot that mentions KQstr, such as "1Open(const KQstr&)", is paired
// with the signal that carries a KQstr, and another slot with the one without arguments. The
// leading 2 is the code that SIGNAL() puts before a signature and that the string form of
// connect() expects.
const char* GetSignalFromSlot(const char* slot)
{
    return QByteArray(slot).contains("KQstr") ? "2SignalActivated( const KQstr & )" : "2SignalActivated()";
}

bool SignalExists(const QObject& sender, const char* signal)
{
    // The meta-object lists signatures without that code and in normalized form, so
    // "2SignalActivated( const KQstr & )" is looked up as "SignalActivated(KQstr)". Without both
    // steps a signal that exists would not be found.
    const char* signature = signal[0] == '0' + QSIGNAL_CODE ? signal + 1 : signal;
    return sender.metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signature)) >= 0;
}

/// The part of what a container shows for an item that has @p signal: the item itself, its action or widget,
/// or, for a sub-menu, the action that stands for it in the menu above. Null if none has it.
QObject* FindSender(KQActionItemBase_c& entry, const char* signal)
{
    auto* action = dynamic_cast<QAction*>(&entry);
    auto* widget = dynamic_cast<QWidget*>(&entry);
    auto* menu = qobject_cast<QMenu*>(widget);
    for (QObject* part :
         {static_cast<QObject*>(&entry), static_cast<QObject*>(action), static_cast<QObject*>(widget),
          static_cast<QObject*>(menu ? menu->menuAction() : nullptr)}) {
        // The first match wins, so a signal of the item itself comes before one of its menu
        // action. A cast that does not fit leaves null, hence the test of the part.
        if (part && SignalExists(*part, signal))
            return part;
    }
    return nullptr;
}

} // namespace

// Carries the arguments of a new item from the public methods to AddNewItem(). It holds references
// and plain pointers to what the caller passed, so it is good until that call returns and must not
// be stored.
struct KQGUIActionManager_c::NewItem_t
{
    const KQstr& id;
    const KQstr& text;
    const QIcon& icon;
    const QKeySequence& keys;
    const QObject* receiver;
    const char* slot;
    const KQActionItemUpdateIFace_c* update;
    bool enabled;
    bool toggle;
    int mask;
};

// Adds the records in their order, so a parent has to come before its children: AddItem() refuses
// an item whose parent is not there yet, and AddRecord() passes it over. A failed separator, or a
// failure while a new item is set up, ends the loop, and the records added before it stay.
Result KQGUIActionManager_c::AddActionData(const KQstr& containerId, KQActionData_c* data)
{
    if (!RequireWindow(KQ_SITE))
        return Result::eErr_NoParentWindow;
    const Container_t* container = containerId.isEmpty() ? nullptr : FindContainer(containerId);
    if (!container && !containerId.isEmpty())
        return Result::eErr_UnknownContainer;
    if (!data)
        return Result::eErr_NullArgument;

    // The named container contributes its type and not its id: an item goes to those containers of
    // its parent whose type shares a bit with the mask.
    const int mask = container ? container->type : eContainer_All;
    for (const KQActionDataItem_c* record : *data) {
        if (const Result result = AddRecord(*record, mask); result != Result::eErr_None)
            return result;
    }
    return Result::eErr_None;
}

Result KQGUIActionManager_c::AddRecord(const KQActionDataItem_c& record, int mask)
{
    const KQstr& id = record.GetId();
    if (record.GetType() == KQActionDataItem_c::eType_Separator)
        return AddSeparator(record.GetParentId(), id);

    // No receiver or slot is passed, so AddNewItem() makes no connection of its own.
    Result result =
        AddItem(record.GetParentId(), id, record.GetText(), record.GetIconSet(), record.GetKeySequence(),
                nullptr, nullptr, record.GetUpdate(), record.GetEnabled(), record.GetToggle(), mask);
    if (result != Result::eErr_None)
        return Result::eErr_None; // A refused item is passed over.

    // Each step runs only if the one before it succeeded. An empty tooltip leaves the present one
    // alone, and the toggle state is applied to toggle items alone.
    result = ChangeItem(id, [&](KQGUIActionContainerBase_c& container) {
        return (record.GetTooltip().isEmpty() || container.SetItemToolTip(id, record.GetTooltip()))
               && container.SetItemVisible(id, record.GetVisible())
               && (!record.GetToggle() || container.SetItemToggleState(id, record.GetToggleState()));
    });

    // Connected last, so that setting the item up reaches no slot.
    const bool isWired =
        !record.GetFromMember().isEmpty() && record.GetToObject() && !record.GetToMember().isEmpty();
    // The outcome of the connection is not part of the result, so a record whose signal is not
    // found still counts as added.
    if (result == Result::eErr_None && isWired) {
        CreateConnection(id, record.GetFromMember().toLatin1().constData(), record.GetToObject(),
                         record.GetToMember().toLatin1().constData());
    }
    return result;
}

// Makes a separate action for each container, where AddNewItem() shares one among them. An unknown
// container ends the loop, and the containers served before it keep the item.
Result KQGUIActionManager_c::AddRootItem(const QStringList& containerIds, const KQstr& id, const KQstr& text,
                                         bool enabled)
{
    if (!RequireWindow(KQ_SITE))
        return Result::eErr_NoParentWindow;
    if (id.isEmpty() || text.isEmpty())
        return Result::eErr_EmptyText;

    // The entry is renewed only while no container holds the id, because NewItemEntry() deletes
    // the old entry's actions. A second call can therefore extend an item to further containers.
    if (GetContainersOf(id).isEmpty())
        NewItemEntry(id);
    for (const QString& containerId : containerIds) {
        const Container_t* entry = FindContainer(containerId);
        if (!entry)
            return Result::eErr_UnknownContainer;
        // This also covers an id that is listed twice: for "a", "a" the first pass records the
        // container and the second skips it, without making another action.
        if (GetContainersOf(id).contains(containerId))
            continue;
        KQAction_c* action = CreateAction(KQ_SITE, id, text, {}, {});
        if (!action)
            return Result::eErr_BadAlloc;
        action->setEnabled(enabled);
        entry->container->AddItem(id, action);
        Item_t& item = m_mapItems[id];
        item.containerIds.append(containerId);
        item.actions.emplace_back(action);
    }
    return Result::eErr_None;
}

Result KQGUIActionManager_c::AddRootItem(const KQstr& containerId, const KQstr& id, const KQstr& text,
                                         bool enabled)
{
    return AddRootItem(QStringList{containerId}, id, text, enabled);
}

// The other overloads end here, with empty values for what they lack. The item goes to the
// containers that hold the parent, as far as the mask selects them.
Result KQGUIActionManager_c::AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text,
                                     const QIcon& icon, QKeySequence keys, const QObject* receiver,
                                     const char* slot, const KQActionItemUpdateIFace_c* update, bool enabled,
                                     bool toggle, int mask)
{
    if (text.isEmpty())
        return Result::eErr_EmptyText;
    if (!GetHaveId(parentId))
        return Result::eErr_UnknownId;
    // GetContainersOf() returns a copy, so the list stays whole while AddNewItem() changes the
    // map. The Placement type picks, among the container's AddItem() overloads, the one that takes
    // a parent id.
    return AddNewItem(KQ_SITE, {id, text, icon, keys, receiver, slot, update, enabled, toggle, mask},
                      GetContainersOf(parentId), &KQGUIActionContainerBase_c::AddItem, parentId);
}

Result KQGUIActionManager_c::AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text,
                                     const QIcon& icon, QKeySequence keys, bool enabled, bool toggle,
                                     int mask)
{
    return AddItem(parentId, id, text, icon, keys, nullptr, nullptr, nullptr, enabled, toggle, mask);
}

Result KQGUIActionManager_c::AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text,
                                     const QObject* receiver, const char* slot, bool enabled, bool toggle,
                                     int mask)
{
    return AddItem(parentId, id, text, {}, {}, receiver, slot, nullptr, enabled, toggle, mask);
}

Result KQGUIActionManager_c::AddItem(const KQstr& parentId, const KQstr& id, const KQstr& text, bool enabled,
                                     bool toggle, int mask)
{
    return AddItem(parentId, id, text, {}, {}, nullptr, nullptr, nullptr, enabled, toggle, mask);
}

Result KQGUIActionManager_c::AddSeparator(const KQstr& parentId, const KQstr& id, int mask)
{
    if (!GetHaveId(parentId))
        return Result::eErr_UnknownId;
    if (GetHaveId(id))
        return Result::eErr_IdExists;
    // The containers get just the ids, so the entry stores no action. FindAction() therefore
    // answers eErr_UnknownId for a separator, and with it GetItem() by id alone, SetProperty() and
    // RegisterUpdate().
    Item_t& separator = NewItemEntry(id);
    return AddToContainers(GetContainersOf(parentId), mask, separator.containerIds,
                           [&](auto& container) { return container.AddSeparator(parentId, id); });
}

// A block that some container already holds keeps its number, whatever is requested, and the call
// extends it to further containers of the parent. The number in force is handed back in @p number,
// even if a container then fails.
Result KQGUIActionManager_c::AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int& number,
                                      unsigned int requested, int mask)
{
    if (!GetHaveId(parentId))
        return Result::eErr_UnknownId;
    if (!GetHaveBlockId(blockId)) {
        std::map<unsigned int, KQstr>& siblings = m_mapItems[parentId].blockIds;
        // Numbers are unique among the blocks of one parent. emplace() inserts nothing where the
        // key is taken, so with 1 and 2 in use a request for 1 tries 1, 2 and 3 and settles on 3.
        while (!siblings.emplace(requested, blockId).second)
            ++requested;
        m_mapBlocks[blockId].number = requested;
    }

    Block_t& block = m_mapBlocks[blockId];
    number = block.number;
    return AddToContainers(GetContainersOf(parentId), mask, block.containerIds,
                           [&](auto& container) { return container.AddBlock(parentId, blockId, number); });
}

// The item can reach only containers that hold the block, so the mask once given to AddBlock()
// limits it as well as the one given here.
Result KQGUIActionManager_c::AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text,
                                            const QIcon& icon, QKeySequence keys, const QObject* receiver,
                                            const char* slot, const KQActionItemUpdateIFace_c* update,
                                            bool enabled, bool toggle, int mask)
{
    if (text.isEmpty())
        return Result::eErr_EmptyText;
    if (!GetHaveBlockId(blockId))
        return Result::eErr_UnknownBlock;
    return AddNewItem(KQ_SITE, {id, text, icon, keys, receiver, slot, update, enabled, toggle, mask},
                      m_mapBlocks[blockId].containerIds, &KQGUIActionContainerBase_c::AddItemToBlock,
                      blockId);
}

Result KQGUIActionManager_c::AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text,
                                            const QIcon& icon, QKeySequence keys, bool enabled, bool toggle,
                                            int mask)
{
    return AddItemToBlock(blockId, id, text, icon, keys, nullptr, nullptr, nullptr, enabled, toggle, mask);
}

Result KQGUIActionManager_c::AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text,
                                            const QObject* receiver, const char* slot, bool enabled,
                                            bool toggle, int mask)
{
    return AddItemToBlock(blockId, id, text, {}, {}, receiver, slot, nullptr, enabled, toggle, mask);
}

Result KQGUIActionManager_c::AddItemToBlock(const KQstr& blockId, const KQstr& id, const KQstr& text,
                                            bool enabled, bool toggle, int mask)
{
    return AddItemToBlock(blockId, id, text, {}, {}, nullptr, nullptr, nullptr, enabled, toggle, mask);
}

Result KQGUIActionManager_c::AddSeparatorToBlock(const KQstr& blockId, const KQstr& id, int mask)
{
    if (GetHaveId(id))
        return Result::eErr_IdExists;
    if (!GetHaveBlockId(blockId))
        return Result::eErr_UnknownBlock;
    Item_t& separator = NewItemEntry(id);
    const Result result =
        AddToContainers(m_mapBlocks[blockId].containerIds, mask, separator.containerIds,
                        [&](auto& container) { return container.AddSeparatorToBlock(blockId, id); });
    return result == Result::eErr_UnknownContainer ? Result::eErr_NoSuchContainer : result;
}

// The site comes from the public method that was called, so NewOrRaise() gets the place of the
// request and not this one. Callers have to test the result for null.
KQAction_c* KQGUIActionManager_c::CreateAction(const KQErrSite_c& site, const KQstr& id, const KQstr& text,
                                               const QIcon& icon, const QKeySequence& keys)
{
    auto* action = NewOrRaise<KQAction_c>(site, KQAction_c::GetClassName(), id, icon, text, keys,
                                          m_pWindow.data(), id.toLatin1().constData());
    m_tracker.Insert(action);
    return action;
}

/// Makes the item, and has each container put it under the parent or into the block @p targetId.
Result KQGUIActionManager_c::AddNewItem(const KQErrSite_c& site, const NewItem_t& wanted,
                                        const QStringList& containerIds, Placement place,
                                        const KQstr& targetId)
{
    // GetHaveId() also knows container ids, so an item cannot take the id of a container. The
    // check must come before NewItemEntry(), which would delete the actions of an item still in
    // use.
    if (GetHaveId(wanted.id))
        return Result::eErr_IdExists;
    KQAction_c* action = CreateAction(site, wanted.id, wanted.text, wanted.icon, wanted.keys);
    if (!action)
        return Result::eErr_BadAlloc;
    action->setEnabled(wanted.enabled);
    action->setCheckable(wanted.toggle);

    Item_t& item = NewItemEntry(wanted.id);
    item.actions.emplace_back(action);
    // The lambda answers true throughout, so what can fail here is a container id that
    // FindContainer() does not know. The entry and its action then stay, but without update or
    // connection.
    const Result result = AddToContainers(containerIds, wanted.mask, item.containerIds, [&](auto& container) {
        (container.*place)(targetId, wanted.id, action);
        return true;
    });
    if (result != Result::eErr_None)
        return result;

    if (wanted.update)
        item.updates.push_back(wanted.update);
    // An item that the mask put in no container is unknown to GetHaveId(), so nothing is connected
    // for it. The result is dropped, and the item still counts as added.
    if (wanted.receiver && wanted.slot)
        CreateConnection(wanted.id, GetSignalFromSlot(wanted.slot), wanted.receiver, wanted.slot);
    return Result::eErr_None;
}

/// Calls @p add, until it fails, for the containers that @p mask selects and @p holderIds lacks, and lists
/// them there.
template <class Add>
Result KQGUIActionManager_c::AddToContainers(const QStringList& containerIds, int mask,
                                             QStringList& holderIds, Add add)
{
    bool added = true;
    for (const QString& containerId : containerIds) {
        const Container_t* entry = FindContainer(containerId);
        if (!entry)
            return Result::eErr_UnknownContainer;
        // One shared bit is enough: type 2 is selected by mask 3 and passed over by mask 1.
        // Skipping present holders makes a repeated call harmless for them.
        if (!(entry->type & mask) || holderIds.contains(containerId))
            continue;
        added = added && add(*entry->container);
        holderIds.append(containerId);
    }
    return ToResult(added);
}

Result KQGUIActionManager_c::RemoveItem(const KQstr& id, const KQstr& containerId)
{
    const Container_t* entry = nullptr;
    // Of the operations on one container, removal alone has a code of its own for a missing one.
    if (const Result found = FindItemContainer(containerId, id, entry); found != Result::eErr_None)
        return found == Result::eErr_UnknownContainer ? Result::eErr_NoSuchContainer : found;
    // GetHaveId() also accepts the id of a container, which is no item to remove; this check sorts
    // it out.
    if (GetContainersOf(id).isEmpty())
        return Result::eErr_UnknownId;

    // From here on only copies of the id are used: the argument may belong to the item that is going.
    QList<KQstr> ids;
    // The descendants have to be read while the container still has the item. The id itself goes
    // last, so that ids.last() is the copy to hand on.
    entry->container->GetDescendantIds(id, ids);
    ids.append(id);
    if (!entry->container->RemoveItem(ids.last()))
        return Result::eErr_Failed;
    // The manager's entries follow after the container has let go of the item, because
    // LeaveContainer() deletes the action once no container is left, and the container still uses
    // it during its own removal.
    for (const KQstr& removedId : std::as_const(ids))
        LeaveContainer(removedId, containerId);
    return Result::eErr_None;
}

Result KQGUIActionManager_c::RemoveItem(const KQstr& id, int mask)
{
    if (!GetHaveId(id))
        return Result::eErr_UnknownId;
    // The argument may be part of the entry that the last removal destroys. The list of containers
    // is a copy too, as each removal shortens the one in the entry.
    const KQstr itemId = id;
    for (const QString& containerId : GetContainersOf(itemId)) {
        const Container_t* entry = FindContainer(containerId);
        if (!entry)
            return Result::eErr_UnknownContainer;
        if ((entry->type & mask) && RemoveItem(itemId, containerId) != Result::eErr_None)
            return Result::eErr_Failed;
    }
    return Result::eErr_None;
}

Result KQGUIActionManager_c::Clear(const KQstr& containerId)
{
    if (!RequireWindow(KQ_SITE))
        return Result::eErr_NoParentWindow;
    if (containerId.isEmpty())
        return Result::eErr_EmptyText;
    const Container_t* entry = FindContainer(containerId);
    if (!entry)
        return Result::eErr_UnknownContainer;

    // The ids are gathered first, since RemoveItem() erases entries and could invalidate the
    // iterator of a loop over m_mapItems. Items that other containers hold as well survive there.
    QStringList ids;
    for (const auto& [id, item] : m_mapItems) {
        if (item.containerIds.contains(containerId.AsQString()))
            ids.append(id);
    }
    // An item that has gone with its parent by the time of its turn is refused, which does no harm.
    for (const QString& id : std::as_const(ids))
        RemoveItem(id, containerId);
    return ToResult(entry->container->Clear());
}

/// Notes that the container has dropped the item and its blocks, and deletes what is then left in none.
void KQGUIActionManager_c::LeaveContainer(const KQstr& id, const KQstr& containerId)
{
    const auto item = m_mapItems.find(id);
    if (item == m_mapItems.end())
        return; // One of the container's own placeholders.

    auto& blockIds = item->second.blockIds;
    // A block leaves the container together with its parent item. It is erased from m_mapBlocks
    // first, because its id is read from the very node that blockIds.erase() destroys. That call
    // returns the next position, so the iterator is advanced by hand only where the block stays.
    for (auto block = blockIds.begin(); block != blockIds.end();) {
        QStringList& holderIds = m_mapBlocks[block->second].containerIds;
        holderIds.removeOne(containerId.AsQString());
        if (holderIds.isEmpty()) {
            m_mapBlocks.erase(block->second);
            block = blockIds.erase(block);
        } else {
            ++block;
        }
    }

    item->second.containerIds.removeOne(containerId.AsQString());
    if (!item->second.containerIds.isEmpty())
        return;
    // The entry leaves the map before its actions are deleted, so code that runs during their
    // destruction no longer finds it. The updates are plain pointers and are not deleted.
    const auto removed = m_mapItems.extract(item);
    for (const auto& action : removed.mapped().actions)
        delete action;
}

/// A fresh entry for an id that no container holds. An item added under that id before, in no container,
/// goes with its actions, which nothing else can reach.
KQGUIActionManager_c::Item_t& KQGUIActionManager_c::NewItemEntry(const KQstr& id)
{
    // The extracted node lives until the return, so @p id stays readable below even if it refers
    // to the old entry's key.
    const auto stale = m_mapItems.extract(id);
    if (!stale.empty()) {
        for (const auto& action : stale.mapped().actions)
            delete action;
    }
    return m_mapItems[id];
}

const KQGUIActionManager_c::Item_t* KQGUIActionManager_c::FindItem(const KQstr& id) const
{
    const auto item = m_mapItems.find(id);
    return item != m_mapItems.end() ? &item->second : nullptr;
}

// An unknown item and one that no container holds both give an empty list. Being a copy, the list
// can be walked while items are removed.
QStringList KQGUIActionManager_c::GetContainersOf(const KQstr& id) const
{
    const Item_t* item = FindItem(id);
    return item ? item->containerIds : QStringList();
}

// The action made last stands for the item. A root item has one for each container, so this is the
// one for the container added last. For an unknown id @p action is left as it was.
Result KQGUIActionManager_c::FindAction(const KQstr& id, KQActionItemBase_c*& action) const
{
    const Item_t* item = FindItem(id);
    if (!item || item->actions.empty())
        return Result::eErr_UnknownId;
    action = item->actions.back();
    return action ? Result::eErr_None : Result::eErr_ItemNotFound;
}

// An id is present if some container holds it or if it names a container. An entry with no
// containers counts as absent, which lets its id be used anew. Without a window the answer is
// false, so callers that check nothing else first report eErr_UnknownId.
bool KQGUIActionManager_c::GetHaveId(const KQstr& id) const
{
    return RequireWindow(KQ_SITE) && !id.isEmpty() && (!GetContainersOf(id).isEmpty() || FindContainer(id));
}

bool KQGUIActionManager_c::GetHaveBlockId(const KQstr& blockId) const
{
    if (!RequireWindow(KQ_SITE))
        return false;
    const auto block = m_mapBlocks.find(blockId);
    return block != m_mapBlocks.end() && !block->second.containerIds.isEmpty();
}

bool KQGUIActionManager_c::ItemExists(const KQstr& id) const
{
    return GetHaveId(id);
}

Result KQGUIActionManager_c::GetItem(const KQstr& id, KQActionItemBase_c*& item) const
{
    item = nullptr;
    return GetHaveId(id) ? FindAction(id, item) : Result::eErr_UnknownId;
}

// Asks the container and not the manager's entry. The two can differ: KQGUIMenuContainer_c records
// a sub-menu in place of an action that got children, while the manager keeps the action.
Result KQGUIActionManager_c::GetItem(const KQstr& containerId, const KQstr& id,
                                     KQActionItemBase_c*& item) const
{
    item = nullptr;
    const Container_t* entry = nullptr;
    if (const Result found = FindItemContainer(containerId, id, entry); found != Result::eErr_None)
        return found;
    return entry->container->GetItem(id, item) ? Result::eErr_None : Result::eErr_ItemNotFound;
}

/// Finds the container @p containerId for an operation on the item @p id in it. The first check that fails
/// gives its code: eErr_EmptyText for an empty container id, eErr_UnknownId for an unknown item, and
/// eErr_UnknownContainer where no container has that id.
Result KQGUIActionManager_c::FindItemContainer(const KQstr& containerId, const KQstr& id,
                                               const Container_t*& entry) const
{
    if (containerId.isEmpty())
        return Result::eErr_EmptyText;
    if (!GetHaveId(id))
        return Result::eErr_UnknownId;
    entry = FindContainer(containerId);
    return entry ? Result::eErr_None : Result::eErr_UnknownContainer;
}

// An unknown container gives -1, which sets it apart from an empty one; a missing window or an
// empty container id gives 0.
int KQGUIActionManager_c::GetItemCount(const KQstr& containerId, const KQstr& parentId) const
{
    if (!RequireWindow(KQ_SITE))
        return 0;
    if (containerId.isEmpty()) {
        KQ_RAISE(g_errCmn_PassedEmptyStr);
        return 0;
    }
    const Container_t* entry = FindContainer(containerId);
    return entry ? entry->container->GetItemCount(parentId) : -1;
}

/// Calls @p change, until it fails, for each of the item's containers that still exists.
template <class Change>
Result KQGUIActionManager_c::ChangeItem(const KQstr& id, Change change)
{
    if (!GetHaveId(id))
        return Result::eErr_UnknownId;
    for (const QString& containerId : GetContainersOf(id)) {
        // A missing container is passed over here, where AddToContainers() ends with an error.
        // Changes made before a failure are not undone.
        const Container_t* entry = FindContainer(containerId);
        if (entry && !change(*entry->container))
            return Result::eErr_Failed;
    }
    return Result::eErr_None;
}

// Like the setters below, this goes through the containers, because each may show the item by an
// object of its own, such as the action of a sub-menu.
Result KQGUIActionManager_c::SetItemEnabled(const KQstr& id, bool enabled)
{
    return ChangeItem(id, [=](auto& container) { return container.SetItemEnabled(id, enabled); });
}

Result KQGUIActionManager_c::SetItemToggleState(const KQstr& id, bool on)
{
    return ChangeItem(id, [=](auto& container) { return container.SetItemToggleState(id, on); });
}

Result KQGUIActionManager_c::SetItemVisible(const KQstr& id, bool visible)
{
    return ChangeItem(id, [=](auto& container) { return container.SetItemVisible(id, visible); });
}

Result KQGUIActionManager_c::SetItemText(const KQstr& id, const KQstr& text)
{
    return ChangeItem(id, [=](auto& container) { return container.SetItemText(id, text); });
}

Result KQGUIActionManager_c::SetItemTooltip(const KQstr& id, const KQstr& text)
{
    return ChangeItem(id, [=](auto& container) { return container.SetItemToolTip(id, text); });
}

// Works on the manager's own action and asks no container. If there is no action, the code in
// found tells why: no window, an unknown id or a null action.
Result KQGUIActionManager_c::SetProperty(const KQstr& id, const KQstr& name, const QVariant& value)
{
    KQActionItemBase_c* action = nullptr;
    const Result found = RequireWindow(KQ_SITE) ? FindAction(id, action) : Result::eErr_NoParentWindow;
    return action ? ToResult(action->SetProperty(name, value)) : found;
}

Result KQGUIActionManager_c::GetProperty(const KQstr& id, const KQstr& name, QVariant& value) const
{
    KQActionItemBase_c* action = nullptr;
    const Result found = RequireWindow(KQ_SITE) ? FindAction(id, action) : Result::eErr_NoParentWindow;
    return action ? ToResult(action->GetProperty(name, value)) : found;
}

// Connects what the containers show at the time of the call. One connected sender is enough for
// success.
Result KQGUIActionManager_c::CreateConnection(const KQstr& id, const char* signal, const QObject* receiver,
                                              const char* slot)
{
    if (!GetHaveId(id))
        return Result::eErr_UnknownId;
    if (!signal)
        return Result::eErr_NotConnected;

    // A set, because containers share one action, whose signal must reach the slot once.
    QSet<QObject*> senders;
    // The answer is true even where no sender is found, since false would keep ChangeItem() from
    // asking the remaining containers.
    ChangeItem(id, [&](const KQGUIActionContainerBase_c& container) {
        KQActionItemBase_c* entry = nullptr;
        if (QObject* sender = container.GetItem(id, entry) ? FindSender(*entry, signal) : nullptr)
            senders.insert(sender);
        return true;
    });

    bool connected = false;
    // connect() stands to the left of the || so that it runs for each sender; the other way round,
    // the first success would skip the rest. One failure and one success give eErr_None in either
    // order.
    for (const QObject* sender : std::as_const(senders))
        connected = connect(sender, signal, receiver, slot) || connected;
    return connected ? Result::eErr_None : Result::eErr_NotConnected;
}

// The pointer is stored as it is, so the object has to live as long as it is registered. One that
// is registered twice is run twice by SlotUpdate().
Result KQGUIActionManager_c::RegisterUpdate(const KQstr& id, const KQActionItemUpdateIFace_c* update)
{
    if (!update)
        return Result::eErr_NullArgument;
    if (KQActionItemBase_c* item = nullptr; GetItem(id, item) == Result::eErr_UnknownId)
        return Result::eErr_UnknownId;
    m_mapItems[id].updates.push_back(update);
    return Result::eErr_None;
}

Result KQGUIActionManager_c::SlotUpdate(const KQstr& vItemId)
{
    if (KQActionItemBase_c* item = nullptr; GetItem(vItemId, item) == Result::eErr_UnknownId)
        return Result::eErr_UnknownId;
    // Over a copy, since an update may remove the item. One may even delete the window, and this with it.
    const QPointer<KQGUIActionManager_c> alive = this;
    // The last update that ran decides the result: true followed by false counts as false, and so
    // does an item without updates.
    bool lastSucceeded = false;
    for (const KQActionItemUpdateIFace_c* update : std::vector(m_mapItems[vItemId].updates)) {
        if (!alive)
            break;
        lastSucceeded = update->Update(this);
    }
    return ToResult(lastSucceeded);
}
