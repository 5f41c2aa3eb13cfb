#include "ToolBarsTopic.h"

#include "Settings.h"

#include <KQToolBar.h>

namespace {

constexpr const char* toolBarsMenu = "ToolBars";
constexpr const char* lockItem = "LockToolBars";
constexpr const char* lockedKey = "ToolBarsLocked";

/// Restoring the layout also restores the check mark of an item that is named like this.
KQstr GetToggleId(const KQstr& toolBarId)
{
    return toolBarId + "Item";
}

} // namespace

ToolBarsTopic_c::ToolBarsTopic_c(Settings_c& settings)
{
    const ToolBar_t toolBars[] = {{"FileBar", tr("File"), Id::fileMenu},
                                  {"WindowBar", tr("Window"), Id::windowMenu}};

    // An entry turns into a sub-menu when it gets its first child.
    KQActionData_c entries;
    entries.AddItem(Id::viewMenu, toolBarsMenu, tr("&Tool Bars"));
    for (const ToolBar_t& toolBar : toolBars) {
        AddToolBar(toolBar);
        DeclareToggle(entries, toolBar);
    }
    entries.AddSeparator(toolBarsMenu, "BeforeLockToolBars");
    entries.AddItem(toolBarsMenu, lockItem, tr("&Lock"), {}, {}, this, SLOT(SlotLock(bool)),
                    SIGNAL(toggled(bool)), nullptr, true, true);
    Actions().AddActionData(Id::menuBar, &entries);

    for (const ToolBar_t& toolBar : toolBars)
        FollowToolBar(toolBar);
    settings.Persist(*this);
}

KQToolBar_c& ToolBarsTopic_c::GetToolBar(const KQstr& id)
{
    KQToolBar_c* toolBar = nullptr;
    Actions().GetToolBar(id, toolBar);
    return *toolBar;
}

void ToolBarsTopic_c::AddToolBar(const ToolBar_t& toolBar)
{
    // With the menu's root on the tool bar too, what is added under that root from now on can show in both.
    Actions().AddToolBar(toolBar.id);
    Actions().AddRootItem(toolBar.id, toolBar.menuId, toolBar.title);
    GetToolBar(toolBar.id).setWindowTitle(toolBar.title);
}

/// A checked entry that shows the tool bar while it stays checked.
void ToolBarsTopic_c::DeclareToggle(KQActionData_c& entries, const ToolBar_t& toolBar)
{
    const KQstr id = GetToggleId(toolBar.id);
    entries.AddItem(toolBarsMenu, id, toolBar.title, {}, {}, &GetToolBar(toolBar.id), SLOT(setVisible(bool)),
                    SIGNAL(toggled(bool)), nullptr, true, true);
    entries.SetItemToggleState(id, true);
}

/// The main window offers to hide a tool bar as well, and the entry's check mark follows that.
void ToolBarsTopic_c::FollowToolBar(const ToolBar_t& toolBar)
{
    KQActionItemBase_c* item = nullptr;
    Actions().GetItem(GetToggleId(toolBar.id), item);
    if (auto* toggle = dynamic_cast<QAction*>(item))
        connect(GetToolBar(toolBar.id).toggleViewAction(), &QAction::triggered, toggle, &QAction::setChecked);
}

void ToolBarsTopic_c::SlotLock(bool vbLocked)
{
    m_bLocked = vbLocked;
    for (const QString& id : Actions().GetToolBarIds())
        Actions().SetToolBarMovable(id, !vbLocked);
}

// docs: "own settings" begins
const KQListSettings_c& ToolBarsTopic_c::GetSettings()
{
    return m_listSettings = {{lockedKey, m_bLocked}};
}

bool ToolBarsTopic_c::SetSettings(const KQListSettings_c& settings)
{
    const auto locked = settings.find(lockedKey);
    if (locked == settings.end())
        return false;
    // The entry's slot does the rest.
    Actions().SetItemToggleState(lockItem, locked->second.toBool());
    return true;
}
// docs: "own settings" ends
