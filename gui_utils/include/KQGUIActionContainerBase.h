#pragma once

#include "KQActionItemBase.h"

#include <QPointer>
#include <QStringList>

#include <optional>
#include <unordered_map>

/// What the menu bar, the tool bars and the context menus share: a tree of entries, known by their ids, and
/// numbered blocks, which keep groups of entries in order however the entries arrive.
///
/// Hosts normally work through KQGUIActionManager_c. A container does not own the actions that it is given.
/// It refuses by giving false, as it does when an entry would become its own ancestor. An id that is added
/// again stands for the newer entry from then on.
class KQGUI_EXPORT KQGUIActionContainerBase_c
{
public:
    explicit KQGUIActionContainerBase_c(const KQstr& name);
    virtual ~KQGUIActionContainerBase_c();

    /// The kind of container: "menubar", "toolbar" or "contextmenu".
    const KQstr& GetContainerName() const { return m_strContainerName; }

    /// Adds a root of the tree.
    virtual bool AddItem(const KQstr& id, KQActionItemBase_c* item) = 0;
    /// These two add an entry after those that the parent has.
    virtual bool AddItem(const KQstr& parentId, const KQstr& id, KQActionItemBase_c* item) = 0;
    virtual bool AddSeparator(const KQstr& parentId, const KQstr& id) = 0;

    /// Declares a block under an entry. Numbers begin at 1.
    virtual bool AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int number) = 0;
    /// These two add an entry after those that the block has.
    virtual bool AddItemToBlock(const KQstr& blockId, const KQstr& id, KQActionItemBase_c* item) = 0;
    virtual bool AddSeparatorToBlock(const KQstr& blockId, const KQstr& id) = 0;

    /// Removes the entry, and the entries and blocks under it. An unknown id is no failure.
    virtual bool RemoveItem(const KQstr& id);
    /// Empties the widget. The ids stay known until they are removed.
    virtual bool Clear() = 0;

    /// These five give false for an id that has no item.
    virtual bool SetItemEnabled(const KQstr& id, bool enabled) = 0;
    virtual bool SetItemToggleState(const KQstr& id, bool on) = 0;
    virtual bool SetItemVisible(const KQstr& id, bool visible) = 0;
    virtual bool SetItemText(const KQstr& id, const KQstr& text) = 0;
    virtual bool SetItemToolTip(const KQstr& id, const KQstr& text) = 0;

    /// Gives false, and null, for an id that has no item.
    virtual bool GetItem(const KQstr& id, KQActionItemBase_c*& item) const;
    /// The number of entries anywhere under @p parentId, or of all entries if that is empty. Separators and
    /// placeholders count.
    virtual int GetItemCount(const KQstr& parentId) const;
    /// Appends the ids under @p parentId: each after its own descendants, and siblings in ascending order.
    virtual bool GetDescendantIds(const KQstr& parentId, QList<KQstr>& ids) const;
    /// The entries that stand at @p index, whatever their parents, in ascending order.
    virtual QStringList GetItemIdsAtIndex(int index) const;

protected:
    struct Block_t
    {
        KQstr parentId;
        unsigned int number = 0;
    };

    /// Reserves the places of the blocks up to @p blockNumber under @p parent.
    virtual bool CreateDummyItems(KQActionItemBase_c* parent, unsigned int blockNumber) = 0;
    /// The direct child of @p parentId that stands at @p index, or an empty text.
    virtual KQstr GetItemIdFromIndex(const KQstr& parentId, int index) const;
    /// Where the entry stands now; nothing if it has no place.
    virtual std::optional<int> GetItemIndex(const KQstr& id) const = 0;
    /// Calls RemoveItem() for every entry under @p id, deepest first, and then for @p id.
    bool RemoveItemTree(const KQstr& id);

    /// These two change the tree alone, and only the one entry. A root has no parent id.
    void RecordItem(const std::optional<KQstr>& parentId, const KQstr& id, KQActionItemBase_c* item);
    void ForgetItem(const KQstr& id);

    bool HasItem(const KQstr& id) const { return m_mapEntries.count(id) != 0; }
    KQActionItemBase_c* FindItem(const KQstr& id) const;
    std::optional<KQstr> GetParentId(const KQstr& id) const;
    /// These two are in ascending order.
    QStringList GetItemIds() const;
    QStringList GetChildIds(const KQstr& parentId) const;
    /// Whether @p id is @p ancestorId, or lies anywhere under it.
    bool IsWithin(const KQstr& id, const KQstr& ancestorId) const;

    /// By their ids.
    QMap<KQstr, Block_t> m_mapBlocks;

private:
    Q_DISABLE_COPY_MOVE(KQGUIActionContainerBase_c)

    struct Entry_t
    {
        QPointer<KQActionItemBase_c> item;
        std::optional<QString> parentId;
    };

    void Unlink(const KQstr& id, const Entry_t& entry);

    KQstr m_strContainerName;
    std::unordered_map<QString, Entry_t> m_mapEntries;
    /// By the parent's id, which need not be that of an entry.
    std::unordered_map<QString, QStringList> m_mapChildIds;
};
