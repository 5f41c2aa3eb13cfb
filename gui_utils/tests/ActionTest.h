#pragma once

#include <KQAction.h>
#include <KQContextMenu.h>
#include <KQGUITest.h>
#include <KQMenuBar.h>
#include <KQToolBar.h>

using Result = KQGUIActionManager_c::error_c::err_e;
using KQTest::ShownEntries;

/// A main window with the root "Root" in its menu bar, in the tool bar "Bar" and in the context menu "Popup".
class ActionTest_c : public KQTest::GUITest_c
{
protected:
    static constexpr const char* menuBarId = KQGUIMainWin_c::m_sMenuBarId;

    ActionTest_c()
    {
        Actions().AddToolBar("Bar");
        Actions().AddContextMenu("Popup");
        Actions().AddRootItem(QStringList{menuBarId, "Bar", "Popup"}, "Root", "Root");
        Actions().GetMenuBar(menuBar);
        Actions().GetToolBar("Bar", toolBar);
        Actions().GetContextMenu("Popup", popup);
    }

    /// These two add items whose texts are their ids. An id that begins with a dash is a separator.
    static void Add(const KQstr& parentId, const QString& ids)
    {
        for (const QString& id : ids.split(u' ')) {
            const Result result =
                id[0] == u'-' ? Actions().AddSeparator(parentId, id) : Actions().AddItem(parentId, id, id);
            EXPECT_EQ(result, Result::eErr_None) << qPrintable(id);
        }
    }

    static void AddToBlock(const KQstr& blockId, const QString& ids)
    {
        for (const QString& id : ids.split(u' ')) {
            const Result result = id[0] == u'-' ? Actions().AddSeparatorToBlock(blockId, id)
                                                : Actions().AddItemToBlock(blockId, id, id);
            EXPECT_EQ(result, Result::eErr_None) << qPrintable(id);
        }
    }

    /// Returns the number that the block was given.
    static unsigned int AddBlock(const KQstr& parentId, const KQstr& blockId, unsigned int requested)
    {
        unsigned int number = 0;
        EXPECT_EQ(Actions().AddBlock(parentId, blockId, number, requested), Result::eErr_None);
        return number;
    }

    static QAction* Action(const KQstr& id)
    {
        KQActionItemBase_c* item = nullptr;
        Actions().GetItem(id, item);
        return dynamic_cast<QAction*>(item);
    }

    QMenu& RootMenu() const { return *menuBar->actions().at(0)->menu(); }

    /// What both menus show under the root; if they differ, both.
    QString Menus() const
    {
        const QString inBar = ShownEntries(RootMenu());
        return inBar == ShownEntries(*popup) ? inBar : inBar + " | context menu: " + ShownEntries(*popup);
    }

    QString Bar() const { return ShownEntries(*toolBar); }
    /// The same for all three containers.
    QString All() const { return Menus() == Bar() ? Bar() : Menus() + " | tool bar: " + Bar(); }

    KQMenuBar_c* menuBar = nullptr;
    KQToolBar_c* toolBar = nullptr;
    KQContextMenu_c* popup = nullptr;
};
