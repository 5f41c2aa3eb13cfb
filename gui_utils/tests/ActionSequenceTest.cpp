// Random sequences of the action manager's operations, checked after every step against a small model of what
// each container should show. The seed is printed; KQ_ACTION_SEQUENCE_SEED replays one, and with
// KQ_ACTION_SEQUENCE_TRACE set the steps are listed as they are taken.
//
// The sequences keep to cases whose outcome is plain: a parent has either loose children or blocks, only
// roots of the menu bar alone have blocks, separators stand only under roots, only leaves are hidden, and an
// item never loses its last child.

#include "ActionTest.h"

#include <KQActionData.h>

#include <QMainWindow>

#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

using Manager = KQGUIActionManager_c;

constexpr const char* menuBarId = KQGUIMainWin_c::m_sMenuBarId;
const QStringList toolBarIds{"BarA", "BarB"};
constexpr const char* contextMenuId = "Popup";
constexpr int numSteps = 3000;

/// What the manager should hold.
class Model_c
{
public:
    // A root, item or separator. The tree is held only through parentId, so children are found by
    // scanning the whole map. Texts are not kept, because everything with a text is added with its
    // id as the text.
    struct Node_t
    {
        KQstr parentId; ///< Empty for a root.
        bool separator = false;
        // Never empty for a node in the map, and a subset of the parent's set: ContainersFor()
        // picks from the parent's containers, and Leave() takes children out along with their
        // parent.
        std::set<QString> containerIds;
        bool visible = true;
        bool enabled = true;
        unsigned int block = 0; ///< The number of its block; 0 for a loose child.
        int sequence = 0;       ///< The order of adding.
    };

    // Kept under the block's id, which is unique across all parents, while the number is unique
    // only within one parent. A block stays here without any items until Forget() drops its
    // parent.
    struct Block_t
    {
        KQstr parentId;
        unsigned int number;
    };

    std::map<QString, Node_t> nodes;
    std::map<QString, Block_t> blocks;

    // The result is a bit that ContainersFor() tests against a mask. Any id that is neither the
    // menu bar's nor the context menu's counts as a tool bar.
    static Manager::KQContainerType_e TypeOf(const QString& containerId)
    {
        if (containerId == menuBarId)
            return Manager::eContainer_MenuBar;
        return containerId == contextMenuId ? Manager::eContainer_ContextMenu : Manager::eContainer_ToolBar;
    }

    static QStringList AllContainers() { return QStringList{menuBarId, contextMenuId} + toolBarIds; }

    const Node_t* Find(const QString& id) const
    {
        const auto node = nodes.find(id);
        return node != nodes.end() ? &node->second : nullptr;
    }

    /// The children in @p containerId, in the order shown.
    QStringList Children(const QString& parentId, const QString& containerId) const
    {
        // The key sorts by block first and by adding second: nodes with (block, sequence) of (2,
        // 5), (1, 9) and (1, 7) come out as (1, 7), (1, 9), (2, 5).
        std::vector<std::pair<std::pair<unsigned int, int>, QString>> children;
        for (const auto& [id, node] : nodes) {
            if (node.parentId == parentId && node.containerIds.count(containerId))
                children.push_back({{node.block, node.sequence}, id});
        }
        std::sort(children.begin(), children.end());
        QStringList ids;
        for (const auto& [order, id] : children)
            ids.append(id);
        return ids;
    }

    // Answers for one container, since a mask can put a child in the menu bar but not in a tool
    // bar. Hidden children count, separators do not.
    bool HasItemChildren(const QString& id, const QString& containerId) const
    {
        const QStringList children = Children(id, containerId);
        return std::any_of(children.begin(), children.end(),
                           [&](const QString& child) { return !nodes.at(child).separator; });
    }

    // Unlike HasItemChildren(), this looks across all containers and counts separators too.
    bool HasChildren(const QString& id) const
    {
        return std::any_of(nodes.begin(), nodes.end(),
                           [&](const auto& entry) { return entry.second.parentId == id; });
    }

    bool HasBlocks(const QString& id) const
    {
        return std::any_of(blocks.begin(), blocks.end(),
                           [&](const auto& entry) { return entry.second.parentId == id; });
    }

    QStringList Roots(const QString& containerId) const
    {
        std::vector<std::pair<int, QString>> roots;
        for (const auto& [id, node] : nodes) {
            if (node.parentId.isEmpty() && node.containerIds.count(containerId))
                roots.push_back({node.sequence, id});
        }
        std::sort(roots.begin(), roots.end());
        QStringList ids;
        for (const auto& [sequence, id] : roots)
            ids.append(id);
        return ids;
    }

    /// In the form of KQTest::ShownEntries().
    QString Menu(const QString& parentId, const QString& containerId) const
    {
        QStringList entries;
        for (const QString& id : Children(parentId, containerId)) {
            const Node_t& node = nodes.at(id);
            if (node.separator) {
                entries.append("-");
            } else if (node.visible) {
                // A hidden item is left out without a look at its children. It has none, because
                // ShowOrHide() takes only leaves and LooseParents() offers no hidden item as a
                // parent.
                const QString children = Menu(id, containerId);
                // A leaf stands bare and a submenu has its entries in brackets: i1 holding i2,
                // followed by i3, gives "i1(i2) i3".
                entries.append(children.isEmpty() ? id : id + "(" + children + ")");
            }
        }
        return entries.join(u' ');
    }

    /// A tool bar shows an item's children in place of the item.
    QString Bar(const QString& parentId, const QString& containerId) const
    {
        QStringList entries;
        for (const QString& id : Children(parentId, containerId)) {
            const Node_t& node = nodes.at(id);
            if (node.separator)
                entries.append("-");
            else if (!HasItemChildren(id, containerId) && node.visible)
                entries.append(id);
            if (const QString children = Bar(id, containerId); !children.isEmpty())
                entries.append(children);
        }
        return entries.join(u' ');
    }

    /// A context menu shows the children of all its roots together, in the order of their adding.
    QString ContextMenu() const
    {
        // Sequence numbers are unique over all nodes, so roots interleave: children 3 and 7 of one
        // root and 5 of another come out as 3, 5, 7. Block numbers play no part, as a root with
        // blocks is in the menu bar alone.
        std::vector<std::pair<int, QString>> children;
        for (const QString& root : Roots(contextMenuId)) {
            for (const QString& id : Children(root, contextMenuId))
                children.push_back({nodes.at(id).sequence, id});
        }
        std::sort(children.begin(), children.end());
        QStringList entries;
        for (const auto& [sequence, id] : children) {
            const Node_t& node = nodes.at(id);
            if (node.separator) {
                entries.append("-");
            } else if (node.visible) {
                const QString inner = Menu(id, contextMenuId);
                entries.append(inner.isEmpty() ? id : id + "(" + inner + ")");
            }
        }
        return entries.join(u' ');
    }

    QString Shown(const QString& containerId) const
    {
        if (containerId == contextMenuId)
            return ContextMenu();
        QStringList entries;
        for (const QString& root : Roots(containerId)) {
            QString shown;
            if (containerId == menuBarId) {
                const QString children = Menu(root, containerId);
                // The menu bar shows a root even when it has no children, whereas a root in a tool
                // bar contributes only its children and may give an empty string.
                shown = children.isEmpty() ? root : root + "(" + children + ")";
            } else {
                shown = Bar(root, containerId);
            }
            // An empty part would leave a doubled space in the joined text and spoil the
            // comparison.
            if (!shown.isEmpty())
                entries.append(shown);
        }
        return entries.join(u' ');
    }

    /// Takes the item and everything under it out of the container, and forgets what is left in none.
    void Leave(const QString& id, const QString& containerId)
    {
        // Children go first, so that none is left pointing at a forgotten parent. AllChildren()
        // returns a copy, which the loop needs because the recursion may erase nodes from the map.
        for (const QString& child : AllChildren(id))
            Leave(child, containerId);
        Node_t& node = nodes.at(id);
        // Erasing a container that the node is not in does nothing, so a child that was never
        // there simply stays in its others.
        node.containerIds.erase(containerId);
        if (node.containerIds.empty())
            Forget(id);
    }

    void Forget(const QString& id)
    {
        // The id is read again below, after the node is gone, so callers must not pass a reference
        // to the map's own key.
        nodes.erase(id);
        // Dropping the blocks with their parent frees their ids for use under another root.
        for (auto block = blocks.begin(); block != blocks.end();)
            block = block->second.parentId == id ? blocks.erase(block) : std::next(block);
    }

    QStringList AllChildren(const QString& id) const
    {
        QStringList children;
        for (const auto& [childId, node] : nodes) {
            if (node.parentId == id)
                children.append(childId);
        }
        return children;
    }

    /// The containers that a new child of @p parentId goes into.
    std::set<QString> ContainersFor(const QString& parentId, int mask) const
    {
        // A parent in the menu bar and in BarA, with a mask of menu bar and context menu, yields
        // the menu bar alone. With no overlap the set is empty. The parent must be in the model,
        // or at() throws.
        std::set<QString> ids;
        for (const QString& containerId : nodes.at(parentId).containerIds) {
            if (TypeOf(containerId) & mask)
                ids.insert(containerId);
        }
        return ids;
    }
};

// Drives the manager and the model side by side. Each operation picks a case that is valid by the
// model, calls the manager, asserts the result and then makes the same change in the model;
// Check() compares the two afterwards.
class ActionSequence : public KQTest::GUITest_c
{
protected:
    ActionSequence()
    {
        for (const QString& id : toolBarIds)
            Actions().AddToolBar(id);
        Actions().AddContextMenu(contextMenuId);
        // The pool is small, so ids come back into use soon after a removal, and at most 24 nodes
        // exist at once.
        for (int i = 0; i < 24; ++i)
            m_ids.append("i" + QString::number(i));
    }

    static unsigned int ChooseSeed()
    {
        bool given = false;
        // An unset variable, or one that does not parse as a number, leaves the flag false, and a
        // random seed is used.
        const unsigned int seed = qgetenv("KQ_ACTION_SEQUENCE_SEED").toUInt(&given);
        return given ? seed : std::random_device()();
    }

    // Yields 0 to count - 1, so count must be at least 1. Operations therefore test for an empty
    // list before they call Pick().
    int Random(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool Chance(int percent) { return Random(100) < percent; }
    template <class List>
    auto Pick(const List& list)
    {
        // Returns a copy, so the picked id or map entry survives later changes to the model.
        return *std::next(list.begin(), Random(static_cast<int>(list.size())));
    }

    QString NewId() const
    {
        // Takes the first free id, which makes reuse of a removed id likely. The result is empty
        // when all are taken, and callers then skip the operation.
        for (const QString& id : m_ids) {
            if (!model.Find(id) && !m_reserved.count(id))
                return id;
        }
        return {};
    }

    QStringList Ids(const std::function<bool(const QString&, const Model_c::Node_t&)>& filter) const
    {
        // The ids are copies in the map's sorted order. That order depends on nothing but the
        // model, so a seed replays the same picks.
        QStringList ids;
        for (const auto& [id, node] : model.nodes) {
            if (filter(id, node))
                ids.append(id);
        }
        return ids;
    }

    /// A parent that may take a loose child: a root without blocks, or a visible item.
    QStringList LooseParents(bool forSeparator) const
    {
        return Ids([&](const QString& id, const Model_c::Node_t& node) {
            // A hidden item is excluded below because a child would make it a hidden non-leaf.
            if (node.separator || model.HasBlocks(id))
                return false;
            return node.parentId.isEmpty() || (!forSeparator && node.visible);
        });
    }

    int RandomMask()
    {
        // The full mask stands twice, so it is drawn in two of five cases.
        static const int masks[] = {Manager::eContainer_All, Manager::eContainer_All,
                                    Manager::eContainer_MenuBar, Manager::eContainer_ToolBar,
                                    Manager::eContainer_MenuBar | Manager::eContainer_ContextMenu};
        return masks[Random(std::size(masks))];
    }

    /// Adds the node to the model as the manager was asked to, unless it lands in no container.
    void Expect(const QString& id, const QString& parentId, bool separator, int mask, unsigned int block = 0)
    {
        Model_c::Node_t node;
        node.parentId = parentId;
        node.separator = separator;
        node.containerIds = model.ContainersFor(parentId, mask);
        node.block = block;
        // The number advances even when the node lands nowhere. Only the order matters, so gaps do
        // no harm.
        node.sequence = ++m_numSequence;
        // The manager reports success in this case too, and Check() then expects the id not to
        // exist.
        if (!node.containerIds.empty())
            model.nodes[id] = node;
    }

    void AddRoot()
    {
        const QString id = NewId();
        if (id.isEmpty())
            return;
        QStringList containers;
        for (const QString& container : Model_c::AllContainers()) {
            if (Chance(50))
                containers.append(container);
        }
        // All four draws fail in 1 of 16 cases. Together with the draw of the menu bar alone, that
        // makes 2 in 16 roots fit for blocks.
        if (containers.isEmpty())
            containers.append(menuBarId);
        Step("add root " + id + " to " + containers.join(u','));
        // A failed assertion returns from this method only, before the model is changed; the
        // test's loop notices it through HasFatalFailure().
        ASSERT_EQ(Actions().AddRootItem(containers, id, id), Result::eErr_None);
        Model_c::Node_t node;
        node.containerIds = {containers.begin(), containers.end()};
        node.sequence = ++m_numSequence;
        model.nodes[id] = node;
    }

    void AddItem(bool separator)
    {
        const QStringList parents = LooseParents(separator);
        const QString id = NewId();
        if (parents.isEmpty() || id.isEmpty())
            return;
        const QString parentId = Pick(parents);
        // Separators only go where their parent's whole set of containers is.
        const int mask = separator ? int(Manager::eContainer_All) : RandomMask();
        Step(QString("add %1 %2 under %3, mask %4")
                 .arg(separator ? "separator" : "item", id, parentId)
                 .arg(mask));
        const Result result = separator ? Actions().AddSeparator(parentId, id, mask)
                                        : Actions().AddItem(parentId, id, id, true, false, mask);
        ASSERT_EQ(result, Result::eErr_None);
        Expect(id, parentId, separator, mask);
    }

    void AddExisting()
    {
        if (model.nodes.empty())
            return;
        // Any node will do, a root or a separator included, and the parent may even be the node
        // itself. The model stays as it is, so Check() also proves that the refused call changed
        // nothing.
        const QString id = Pick(model.nodes).first;
        const QStringList parents = LooseParents(false);
        if (parents.isEmpty())
            return;
        Step("add existing " + id);
        ASSERT_EQ(Actions().AddItem(Pick(parents), id, id), Result::eErr_IdExists);
    }

    void AddBlock()
    {
        // Only the menu bar keeps the blocks of each root apart: a context menu shows those of all its roots
        // together, and a tool bar numbers and counts blocks across all of its entries.
        const QStringList roots = Ids([&](const QString& id, const Model_c::Node_t& node) {
            return node.parentId.isEmpty() && !model.HasChildren(id)
                   && node.containerIds == std::set<QString>{menuBarId};
        });
        const QStringList withBlocks = Ids([&](const QString& id, const Model_c::Node_t& node) {
            return node.parentId.isEmpty() && model.HasBlocks(id);
        });
        if (roots.isEmpty())
            return;
        // Mostly returns to a root that already has blocks, so that numbers collide. The other
        // pick is from the roots without children, which may have empty blocks.
        const QString parentId = withBlocks.isEmpty() || Chance(30) ? Pick(roots) : Pick(withBlocks);
        const QString blockId = "B" + QString::number(Random(6));
        const auto requested = static_cast<unsigned int>(1 + Random(4));
        const auto known = model.blocks.find(blockId);
        // A block id in use under another root is passed over, as its outcome is not modelled.
        if (known != model.blocks.end() && known->second.parentId != parentId)
            return;
        Step(QString("add block %1 under %2 from %3").arg(blockId, parentId).arg(requested));
        unsigned int number = 0;
        ASSERT_EQ(Actions().AddBlock(parentId, blockId, number, requested), Result::eErr_None);
        // Adding a known block again succeeds and gives back its first number, whatever number is
        // requested now.
        if (known != model.blocks.end()) {
            ASSERT_EQ(number, known->second.number);
            return;
        }
        // The block gets the first free number from the requested one upwards. With 2 and 3 taken
        // under this root, a request for 2 gives 4, while a request for 1 gives 1.
        unsigned int expected = requested;
        while (std::any_of(model.blocks.begin(), model.blocks.end(), [&](const auto& entry) {
            return entry.second.parentId == parentId && entry.second.number == expected;
        }))
            ++expected;
        ASSERT_EQ(number, expected);
        model.blocks[blockId] = {parentId, number};
    }

    void AddToBlock(bool separator)
    {
        const QString id = NewId();
        if (model.blocks.empty() || id.isEmpty())
            return;
        // The block's parent is sure to be in the model, because Forget() removes blocks along
        // with their parent.
        const auto [blockId, block] = Pick(model.blocks);
        Step(QString("add %1 %2 to block %3").arg(separator ? "separator" : "item", id, blockId));
        const Result result = separator ? Actions().AddSeparatorToBlock(blockId, id)
                                        : Actions().AddItemToBlock(blockId, id, id);
        ASSERT_EQ(result, Result::eErr_None);
        Expect(id, block.parentId, separator, Manager::eContainer_All, block.number);
    }

    void AddActionData()
    {
        KQActionData_c data;
        const QString containerId = Chance(50) ? QString() : Pick(Model_c::AllContainers());
        // A container id selects its whole kind, not just that container: data for BarA under a
        // parent in both bars is expected in BarB as well.
        const int mask = containerId.isEmpty() ? int(Manager::eContainer_All) : Model_c::TypeOf(containerId);
        QStringList added;
        for (int record = 1 + Random(3); record > 0; --record) {
            // A record whose parent is in no container of the kind is refused, and would end the walk.
            QStringList parents = LooseParents(false);
            parents.erase(
                std::remove_if(parents.begin(), parents.end(),
                               [&](const QString& id) { return model.ContainersFor(id, mask).empty(); }),
                parents.end());
            const QString id = NewId();
            if (parents.isEmpty() || id.isEmpty())
                break;
            const QString parentId = Pick(parents);
            // Separators stand only under roots, and LooseParents(false) offers items as well,
            // hence the test of the parent.
            const bool separator = model.Find(parentId)->parentId.isEmpty() && Chance(25);
            separator ? data.AddSeparator(parentId, id) : data.AddItem(parentId, id, id);
            // The model learns of the record now, so that the next may build on it.
            Expect(id, parentId, separator, separator ? int(Manager::eContainer_All) : mask);
            // A record that lands nowhere still takes its id within the list.
            m_reserved.insert(id);
            added.append(id);
        }
        m_reserved.clear();
        Step("add action data " + added.join(u' ') + " to " + (containerId.isEmpty() ? "all" : containerId));
        // The list may be empty when no parent or id was left, and success is expected then too.
        // The model already holds all the records by now.
        ASSERT_EQ(Actions().AddActionData(containerId, &data), Result::eErr_None);
    }

    /// Whole items, but never the last child of an item, whose look would change in a way left open here.
    void Remove()
    {
        const QStringList ids = Ids([&](const QString&, const Model_c::Node_t& node) {
            // Roots and their direct children may always go, since a root may be left without
            // children.
            if (node.parentId.isEmpty() || model.Find(node.parentId)->parentId.isEmpty())
                return true;
            return std::all_of(node.containerIds.begin(), node.containerIds.end(),
                               [&](const QString& containerId) {
                                   // The count includes the item itself, so more than one means
                                   // that a sibling remains. This must hold in each container the
                                   // item is in.
                                   return model.Children(node.parentId, containerId).size() > 1;
                               });
        });
        if (ids.isEmpty())
            return;
        const QString id = Pick(ids);
        const bool fromOne =
            model.Find(id)->parentId.isEmpty() || model.Find(model.Find(id)->parentId)->parentId.isEmpty();
        if (fromOne && Chance(50)) {
            // The item lives on in its other containers, and is forgotten only if this was its
            // last one.
            const QString containerId = Pick(model.nodes.at(id).containerIds);
            Step("remove " + id + " from " + containerId);
            ASSERT_EQ(Actions().RemoveItem(id, containerId), Result::eErr_None);
            model.Leave(id, containerId);
            return;
        }
        Step("remove " + id);
        ASSERT_EQ(Actions().RemoveItem(id), Result::eErr_None);
        for (const QString& containerId : Model_c::AllContainers()) {
            // Leave() forgets the item with its last container, so it must be looked up again on
            // each round before at() is used.
            if (model.Find(id) && model.nodes.at(id).containerIds.count(containerId))
                model.Leave(id, containerId);
        }
    }

    void Clear()
    {
        const QString containerId = Pick(Model_c::AllContainers());
        Step("clear " + containerId);
        ASSERT_EQ(Actions().Clear(containerId), Result::eErr_None);
        // Roots() returns a copy, so Leave() may erase nodes meanwhile. Roots that are also in
        // other containers stay there with their children.
        for (const QString& root : model.Roots(containerId))
            model.Leave(root, containerId);
    }

    void ShowOrHide()
    {
        const QStringList leaves = Ids([&](const QString& id, const Model_c::Node_t& node) {
            // A leaf here has no children in any container. Roots and separators are never hidden.
            return !node.separator && !node.parentId.isEmpty() && !model.HasChildren(id);
        });
        if (leaves.isEmpty())
            return;
        const QString id = Pick(leaves);
        const bool visible = Chance(50);
        Step(QString("%1 %2").arg(visible ? "show" : "hide", id));
        ASSERT_EQ(Actions().SetItemVisible(id, visible), Result::eErr_None);
        model.nodes.at(id).visible = visible;
    }

    void Enable()
    {
        const QStringList items = Ids([](const QString&, const Model_c::Node_t& node) {
            return !node.separator && !node.parentId.isEmpty();
        });
        if (items.isEmpty())
            return;
        const QString id = Pick(items);
        const bool enabled = Chance(50);
        Step(QString("%1 %2").arg(enabled ? "enable" : "disable", id));
        ASSERT_EQ(Actions().SetItemEnabled(id, enabled), Result::eErr_None);
        // The flag is set on this item alone, even if it has children; CheckEnabled() compares
        // each item with its own flag.
        model.nodes.at(id).enabled = enabled;
    }

    /// Stores the tool bars' places, moves the bars about, and restores them.
    void RestoreLayout()
    {
        Step("restore the tool-bar layout");
        const auto area = [](const QString& id) {
            KQToolBar_c* bar = nullptr;
            Actions().GetToolBar(id, bar);
            return MainWin().toolBarArea(bar);
        };
        std::map<QString, Qt::ToolBarArea> stored;
        for (const QString& id : toolBarIds)
            stored[id] = area(id);
        // The settings must be taken before the bars are moved. The model knows nothing of areas,
        // so the places are compared here, while Check() confirms that the bars' contents
        // survived.
        const KQListSettings_c settings = Actions().GetSettings();

        static const Qt::ToolBarArea areas[] = {Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::TopToolBarArea,
                                                Qt::BottomToolBarArea};
        for (const QString& id : toolBarIds) {
            KQToolBar_c* bar = nullptr;
            Actions().GetToolBar(id, bar);
            // Adding a bar that the window already has moves it to the new area.
            MainWin().addToolBar(areas[Random(4)], bar);
        }
        ASSERT_TRUE(Actions().SetSettings(settings));
        for (const QString& id : toolBarIds)
            ASSERT_EQ(area(id), stored[id]) << qPrintable(id);
    }

    void Step(const QString& what)
    {
        // Set before the manager is called, so that a failing step can be named. An operation that
        // finds nothing to do leaves the previous text in place.
        m_strLastStep = what;
        if (qEnvironmentVariableIsSet("KQ_ACTION_SEQUENCE_TRACE"))
            std::cerr << qPrintable(what) << "\n";
    }

    // Reads the real widgets, in the same text form that the model's Shown() builds.
    static QString Shown(const QString& containerId)
    {
        if (containerId == menuBarId) {
            KQMenuBar_c* menuBar = nullptr;
            Actions().GetMenuBar(menuBar);
            return KQTest::ShownEntries(*menuBar);
        }
        if (containerId == contextMenuId) {
            KQContextMenu_c* menu = nullptr;
            Actions().GetContextMenu(containerId, menu);
            return KQTest::ShownEntries(*menu);
        }
        KQToolBar_c* bar = nullptr;
        Actions().GetToolBar(containerId, bar);
        return KQTest::ShownEntries(*bar);
    }

    /// Where the item is an entry of a menu, or of a tool bar, the entry is enabled as the item is. Qt counts
    /// a hidden entry as disabled.
    void CheckEnabled(const QString& id, const Model_c::Node_t& node) const
    {
        for (const QString& containerId : node.containerIds) {
            KQActionItemBase_c* item = nullptr;
            ASSERT_EQ(Actions().GetItem(containerId, id, item), Result::eErr_None) << qPrintable(id);
            const auto* menu = dynamic_cast<QMenu*>(item);
            // A submenu is represented in its parent by its menu action, so that is where its
            // enabled state is read. An item that is neither a menu nor an action gives null and
            // is passed over.
            const auto* action = menu ? menu->menuAction() : dynamic_cast<QAction*>(item);
            // An action with item children in this container is skipped, as a tool bar shows the
            // children in its place.
            if (action && (menu || !model.HasItemChildren(id, containerId))) {
                ASSERT_EQ(action->isEnabled(), node.enabled && node.visible)
                    << qPrintable(id + " in " + containerId);
            }
        }
    }

    void Check() const
    {
        for (const QString& containerId : Model_c::AllContainers())
            ASSERT_EQ(Shown(containerId), model.Shown(containerId)) << qPrintable(containerId);
        // Goes through the whole pool and not just the model's nodes, so that ids which were
        // removed or landed nowhere are checked to be unknown to the manager.
        for (const QString& id : m_ids) {
            const Model_c::Node_t* node = model.Find(id);
            ASSERT_EQ(Actions().ItemExists(id), node != nullptr) << qPrintable(id);
            if (node && !node->separator && !node->parentId.isEmpty()) {
                // An assertion that fails in the called method ends only that method; the macro
                // makes it end this one as well.
                ASSERT_NO_FATAL_FAILURE(CheckEnabled(id, *node));
            }
        }
    }

    Model_c model;
    QString m_strLastStep;
    std::mt19937 m_random;

private:
    QStringList m_ids;
    std::set<QString> m_reserved;
    // Never reset, so a node added later always sorts after the earlier ones in its block or
    // container.
    int m_numSequence = 0;
};

TEST_F(ActionSequence, EveryContainerShowsWhatItWasGivenAfterEachStep)
{
    const unsigned int seed = ChooseSeed();
    std::cout << "KQ_ACTION_SEQUENCE_SEED=" << seed << std::endl;
    SCOPED_TRACE(testing::Message() << "KQ_ACTION_SEQUENCE_SEED=" << seed);
    // Must come before the first Random() call for the seed to replay a run.
    m_random.seed(seed);

    // Each operation has its weight, and these add up to 74, so a loose item is added in 20 of 74
    // steps. Changing the weights or the order changes what a given seed plays.
    const std::vector<std::pair<int, std::function<void()>>> operations = {
        {4, [&] { AddRoot(); }},        {20, [&] { AddItem(false); }}, {4, [&] { AddItem(true); }},
        {3, [&] { AddExisting(); }},    {4, [&] { AddBlock(); }},      {8, [&] { AddToBlock(false); }},
        {2, [&] { AddToBlock(true); }}, {5, [&] { AddActionData(); }}, {10, [&] { Remove(); }},
        {1, [&] { Clear(); }},          {6, [&] { ShowOrHide(); }},    {6, [&] { Enable(); }},
        {1, [&] { RestoreLayout(); }},
    };
    int total = 0;
    for (const auto& [weight, operation] : operations)
        total += weight;

    for (int step = 0; step < numSteps; ++step) {
        int chosen = Random(total);
        for (const auto& [weight, operation] : operations) {
            // Walks the weights until the draw is used up: 25 becomes 21, then 1, then -3, which
            // selects the third entry, a separator.
            if ((chosen -= weight) < 0) {
                operation();
                break;
            }
        }
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << qPrintable(m_strLastStep));
        // A fatal failure inside the operation was reported before the trace above existed, so a
        // further failure is added to name the step. Going on would compare a model that no longer
        // matches.
        if (HasFatalFailure()) {
            ADD_FAILURE() << "The step failed.";
            return;
        }
        ASSERT_NO_FATAL_FAILURE(Check());
    }
}

} // namespace
