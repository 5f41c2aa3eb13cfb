#pragma once

#include "KQGUIMenuContainer.h"

#include <KQBase.h>

#include <QMenuBar>

#include <map>

/// A window's menu bar. Its roots are the menus on the bar; any other entry needs a parent that it knows.
class KQGUI_EXPORT KQMenuBar_c : public KQGUIMenuContainer_c, public KQBase_c, public QMenuBar
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    explicit KQMenuBar_c(QWidget* parent = nullptr, const char* name = nullptr);

    using KQGUIMenuContainer_c::AddItem;
    /// Appends a sub-menu to the bar, or a new one that looks like the action @p item.
    bool AddItem(const KQstr& id, KQActionItemBase_c* item) override;
    bool RemoveItem(const KQstr& id) override;
    bool Clear() override;
    /// A sub-menu takes the text as the tool tip of its own window.
    bool SetItemToolTip(const KQstr& id, const KQstr& text) override;

    /// Moves a menu in front of those at @p position and beyond, whose positions then grow by one.
    /// Menus take the positions 1, 2, ... as they are added.
    virtual bool InsertItem(const KQstr& id, unsigned int position);

protected:
    using KQGUIMenuContainer_c::InsertItem;

    /// A menu on the bar counts from 1.
    std::optional<int> GetItemIndex(const KQstr& id) const override;
    QWidget* GetWidget() override;
    KQPopupMenu_c* GetDefaultMenu() const override;

private:
    void ForgetPosition(const KQstr& id);

    /// The ids of the menus on the bar, by their positions, which ascend from left to right.
    std::map<quint64, KQstr> m_mapOrder;
};
