#pragma once

// What both fuzzers of the tool-bar layout restore it into.

#include "KQFuzz.h"

#include <KQGUIActionManager.h>
#include <KQGUIMainWin.h>

#include <QCoreApplication>

namespace KQFuzz {

/// A new main window with three tool bars, "A", "B" and "C", and a menu item that shows whether "A" is on
/// show.
inline KQGUIActionManager_c& NewToolBars()
{
    KQGUIMainWin_c& window = NewMainWindow();
    KQGUIActionManager_c& actions = *window.GetActionManager();
    actions.AddRootItem(KQGUIMainWin_c::m_sMenuBarId, "View", "View");
    actions.AddItem("View", "AItem", "A", true, true);
    for (const char* id : {"A", "B", "C"}) {
        actions.AddToolBar(id);
        actions.AddRootItem(id, KQstr("Root") + id, "Root");
        actions.AddItem(KQstr("Root") + id, KQstr("Item") + id, "Item");
    }
    window.resize(600, 400);
    QCoreApplication::processEvents();
    return actions;
}

} // namespace KQFuzz
