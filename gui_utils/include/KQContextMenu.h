#pragma once

#include "KQGUIMenuContainer.h"
#include "KQPopupMenu.h"

/// A context menu. Its roots are not shown: their children form its top level, as do the entries of a parent
/// or a block that it does not know.
class KQGUI_EXPORT KQContextMenu_c : public KQGUIMenuContainer_c, public KQPopupMenu_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// For a host that numbers its entries.
    using KQMapQtIdFromItemId_c = QMap<KQstr, int>;

    explicit KQContextMenu_c(QWidget* parent = nullptr, const char* name = nullptr);

    using KQGUIMenuContainer_c::AddItem;
    /// Makes the id known, without an item.
    bool AddItem(const KQstr& id, KQActionItemBase_c* item) override;
    bool Clear() override;

    /// Runs the menu at the screen position @p pos. Returns the id of the entry chosen; an empty text if
    /// there is none, or if its own slot has removed it.
    KQstr Exec(const QPoint& pos);

protected:
    QWidget* GetWidget() override;
    KQPopupMenu_c* GetDefaultMenu() const override;
};
