#pragma once

#include "KQGUIActionContainerBase.h"

#include <KQBase.h>

#include <QToolBar>

#include <vector>

class KQAction_c;
class QMainWindow;

/// A tool bar, which shows its tree of entries flat. A root, and any entry with children or blocks, is not
/// shown: it marks the place where its children stand together.
///
/// Block numbers hold across the whole bar: a block's entries follow those of all blocks with lower numbers.
class KQGUI_EXPORT KQToolBar_c : public KQGUIActionContainerBase_c, public KQBase_c, public QToolBar
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    explicit KQToolBar_c(QWidget* parent = nullptr, const char* name = nullptr);
    /// The main window and the flag have no effect: the caller docks the bar.
    KQToolBar_c(const KQstr& title, QMainWindow* mainWindow, QWidget* parent, bool newLine = false,
                const char* name = nullptr, Qt::WindowFlags flags = {});

    /// This is also how a host makes its own KQToolButton_c known to the setters.
    bool AddItem(const KQstr& id, KQActionItemBase_c* item) override;
    /// Takes only a KQAction_c. Under an unknown parent it is recorded, but not shown.
    bool AddItem(const KQstr& parentId, const KQstr& id, KQActionItemBase_c* item) override;
    /// Puts a separator after the entry @p referenceId, or after its children. The entry stays on show.
    bool AddSeparator(const KQstr& referenceId, const KQstr& id) override;
    /// A number that is taken gives way to the next free one.
    bool AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int number) override;
    bool AddItemToBlock(const KQstr& blockId, const KQstr& id, KQActionItemBase_c* item) override;
    bool AddSeparatorToBlock(const KQstr& blockId, const KQstr& id) override;
    bool RemoveItem(const KQstr& id) override;
    bool Clear() override;

    bool SetItemEnabled(const KQstr& id, bool enabled) override;
    /// A KQToolButton_c is shown pressed down.
    bool SetItemToggleState(const KQstr& id, bool on) override;
    bool SetItemVisible(const KQstr& id, bool visible) override;
    bool SetItemText(const KQstr& id, const KQstr& text) override;
    bool SetItemToolTip(const KQstr& id, const KQstr& text) override;

protected:
    /// A tool bar needs no placeholders: this does nothing, and succeeds.
    bool CreateDummyItems(KQActionItemBase_c* parent, unsigned int blockNumber) override;
    /// Indexes count along the whole bar, whatever the parent, and pass over the separators.
    KQstr GetItemIdFromIndex(const KQstr& parentId, int index) const override;
    std::optional<int> GetItemIndex(const KQstr& id) const override;

private:
    /// An entry's place along the bar. That of a parent follows those of its children.
    struct Place_t
    {
        KQstr id;
        /// Null while the entry is not shown.
        QPointer<QAction> action;
        /// The block that the entry counts towards.
        std::optional<unsigned int> blockNumber;
    };
    using Position = std::vector<Place_t>::iterator;

    Position FindPlace(const KQstr& id);
    Position TurnIntoParent(const KQstr& id);
    bool AppendToBlock(const KQstr& blockId, const KQstr& id, KQAction_c* action);
    Position GetEndOfBlock(const Block_t& block);
    std::optional<unsigned int> GetBlockNumberUnder(const KQstr& parentId);
    bool IsBlockNumberTaken(unsigned int number) const;
    void Insert(Position position, const Place_t& place);

    std::vector<Place_t> m_vecPlaces;
};
