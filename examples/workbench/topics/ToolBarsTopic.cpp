#include "ToolBarsTopic.h"

#include "Settings.h"

#include <KQToolBar.h>

namespace {

constexpr const char* toolBarsMenu = "ToolBars";
constexpr const char* lockItem = "LockToolBars";
constexpr const char* lockedKey = "ToolBarsLocked";

} // namespace

ToolBarsTopic_c::ToolBarsTopic_c(Settings_c& settings)
{
    // An entry turns into a sub-menu when it gets its first child.
    Actions().AddItem(Id::viewMenu, toolBarsMenu, tr("&Tool Bars"));
    AddToolBar("FileBar", tr("File"), Id::fileMenu);
    AddToolBar("WindowBar", tr("Window"), Id::windowMenu);
    Actions().AddSeparator(toolBarsMenu, "BeforeLockToolBars");
    AddMenuToggle(toolBarsMenu, lockItem, tr("&Lock"), m_bLocked, [this](bool locked) { SetLocked(locked); });

    settings.Persist(*this);
}

void ToolBarsTopic_c::AddToolBar(const KQstr& id, const KQstr& title, const KQstr& menuId)
{
    // With the menu's root on the tool bar too, what is added under that root from now on can show in both.
    Actions().AddToolBar(id);
    Actions().AddRootItem(id, menuId, title);

    KQToolBar_c* toolBar = nullptr;
    Actions().GetToolBar(id, toolBar);
    toolBar->setWindowTitle(title);

    // Restoring the layout also restores the check mark of an item that is named like this.
    QAction& toggle = AddMenuToggle(toolBarsMenu, id + "Item", title, true,
                                    [toolBar](bool shown) { toolBar->setVisible(shown); });
    connect(toolBar->toggleViewAction(), &QAction::triggered, &toggle, &QAction::setChecked);
}

void ToolBarsTopic_c::SetLocked(bool locked)
{
    m_bLocked = locked;
    Actions().SetItemToggleState(lockItem, locked);
    for (const QString& id : Actions().GetToolBarIds())
        Actions().SetToolBarMovable(id, !locked);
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
    SetLocked(locked->second.toBool());
    return true;
}
// docs: "own settings" ends
