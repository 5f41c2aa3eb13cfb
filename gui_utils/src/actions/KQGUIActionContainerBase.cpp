/*
 * Records which items a container holds and how they nest. One map leads from an id to its item
 * and optional parent, a second from a parent to the ids of its children. RecordItem() and
 * ForgetItem() change both, with the help of Unlink(), so that they agree; the walks up and down
 * the tree rely on that.
 */
#include "KQGUIActionContainerBase.h"

KQGUIActionContainerBase_c::KQGUIActionContainerBase_c(const KQstr& name) : m_strContainerName(name) {}

KQGUIActionContainerBase_c::~KQGUIActionContainerBase_c() = default;

bool KQGUIActionContainerBase_c::RemoveItem(const KQstr& id)
{
    // GetChildIds() returns a copy, so the removals may change the child lists during the loop.
    for (const QString& childId : GetChildIds(id))
        RemoveItemTree(childId);
    m_mapBlocks.removeIf([&](const QMap<KQstr, Block_t>::iterator& block) { return block->parentId == id; });
    ForgetItem(id);
    return true;
}

bool KQGUIActionContainerBase_c::RemoveItemTree(const KQstr& id)
{
    for (const QString& childId : GetChildIds(id))
        RemoveItemTree(childId);
    RemoveItem(id);
    return true;
}

bool KQGUIActionContainerBase_c::GetItem(const KQstr& id, KQActionItemBase_c*& item) const
{
    item = FindItem(id);
    return item != nullptr;
}

// Counts all levels, not just the children: where a holds b and b holds c, the count is 2 for a
// and 0 for c. An empty parent id counts every entry.
int KQGUIActionContainerBase_c::GetItemCount(const KQstr& parentId) const
{
    if (parentId.isEmpty())
        return static_cast<int>(m_mapEntries.size());
    QList<KQstr> ids;
    GetDescendantIds(parentId, ids);
    return static_cast<int>(ids.size());
}

// Appends to @p ids without clearing it, descendants before their parent: in the same example, a
// gives c, b.
bool KQGUIActionContainerBase_c::GetDescendantIds(const KQstr& parentId, QList<KQstr>& ids) const
{
    for (const QString& childId : GetChildIds(parentId)) {
        GetDescendantIds(childId, ids);
        ids.append(childId);
    }
    return true;
}

QStringList KQGUIActionContainerBase_c::GetItemIdsAtIndex(int index) const
{
    QStringList ids = GetItemIds();
    ids.removeIf([&](const QString& id) { return GetItemIndex(id) != index; });
    return ids;
}

KQstr KQGUIActionContainerBase_c::GetItemIdFromIndex(const KQstr& parentId, int index) const
{
    for (const QString& childId : GetChildIds(parentId)) {
        if (GetItemIndex(childId) == index)
            return childId;
    }
    return {};
}

void KQGUIActionContainerBase_c::RecordItem(const std::optional<KQstr>& parentId, const KQstr& id,
                                            KQActionItemBase_c* item)
{
    Entry_t& entry = m_mapEntries[id];
    // An id recorded again has to leave its old parent first, or it would be listed twice. A new
    // id has an empty entry here, with no parent to leave.
    Unlink(id, entry);
    entry = {item, parentId};
    if (parentId)
        m_mapChildIds[*parentId].append(id);
}

void KQGUIActionContainerBase_c::ForgetItem(const KQstr& id)
{
    // The extracted node keeps the entry alive while it is unlinked. An unknown id changes
    // nothing.
    if (const auto entry = m_mapEntries.extract(id))
        Unlink(id, entry.mapped());
}

void KQGUIActionContainerBase_c::Unlink(const KQstr& id, const Entry_t& entry)
{
    if (!entry.parentId)
        return;
    QStringList& siblingIds = m_mapChildIds[*entry.parentId];
    siblingIds.removeOne(id.AsQString());
    if (siblingIds.isEmpty())
        m_mapChildIds.erase(*entry.parentId);
}

// Null can mean an unknown id, an entry recorded without an item, or an item deleted since.
KQActionItemBase_c* KQGUIActionContainerBase_c::FindItem(const KQstr& id) const
{
    const auto entry = m_mapEntries.find(id);
    return entry != m_mapEntries.end() ? entry->second.item.data() : nullptr;
}

// Gives no value both for an unknown id and for an entry without a parent.
std::optional<KQstr> KQGUIActionContainerBase_c::GetParentId(const KQstr& id) const
{
    const auto entry = m_mapEntries.find(id);
    if (entry == m_mapEntries.end())
        return std::nullopt;
    return entry->second.parentId;
}

QStringList KQGUIActionContainerBase_c::GetItemIds() const
{
    QStringList ids;
    for (const auto& [id, entry] : m_mapEntries)
        ids.append(id);
    ids.sort();
    return ids;
}

QStringList KQGUIActionContainerBase_c::GetChildIds(const KQstr& parentId) const
{
    const auto children = m_mapChildIds.find(parentId);
    QStringList ids = children != m_mapChildIds.end() ? children->second : QStringList();
    ids.sort();
    return ids;
}

// An id counts as within itself. The walk goes up from @p id and ends at the first id that has no
// recorded parent.
bool KQGUIActionContainerBase_c::IsWithin(const KQstr& id, const KQstr& ancestorId) const
{
    for (std::optional<KQstr> current = id; current; current = GetParentId(*current)) {
        if (*current == ancestorId)
            return true;
    }
    return false;
}
