/*
 * Fills a menu bar, a tool bar and a context menu through one fixture and compares what they show.
 * The aliases all name that fixture, so the helpers are shared and just the suite names differ.
 * Entries go in through helpers, the action manager or a container itself, and come back as text:
 * Menus() for the two menu containers, Bar() for the tool bar, All() for the three together. In
 * that text a hyphen is a separator and parentheses hold the entries of a sub menu.
 */
#include "ActionTest.h"

#include <KQToolButton.h>

namespace {

using Blocks = ActionTest_c;
using Containers = ActionTest_c;
using MenuBar = ActionTest_c;
using SubMenus = ActionTest_c;
using ToolBar = ActionTest_c;

/// "a0 a1 ..."
QString Series(const QString& prefix, int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(prefix + QString::number(i));
    return ids.join(u' ');
}

TEST_F(Blocks, KeepTheirOrderHoweverTheyAreFilled)
{
    // The position number decides the order: First has 1 and leads, although it is declared and
    // filled after another block. Within a block, entries keep the order of their calls.
    AddBlock("Root", "Third", 3);
    AddToBlock("Third", "c1");
    AddBlock("Root", "First", 1);
    AddBlock("Root", "Second", 2);

    AddToBlock("Second", "b1 -b");
    AddToBlock("First", "a1");
    AddToBlock("Third", "c2");
    AddToBlock("First", "a2 -a");
    AddToBlock("Second", "b2");

    EXPECT_EQ(All(), "a1 a2 - b1 - b2 c1 c2");
}

TEST_F(Blocks, ReserveFifteenPlacesEachWithHiddenPlaceholders)
{
    AddBlock("Root", "First", 1);
    AddBlock("Root", "Second", 2);

    AddToBlock("Second", "b");
    AddToBlock("First", "a");

    // An entry takes over a placeholder instead of adding to the count, so two blocks stay at 30
    // actions. The first covers indexes 0 to 14 and the second starts at 15.
    EXPECT_EQ(RootMenu().actions().size(), 30);
    EXPECT_EQ(Actions().GetItemCount(menuBarId, "Root"), 30);
    EXPECT_EQ(menuBar->GetItemIdsAtIndex(0), QStringList{"a"});
    EXPECT_EQ(menuBar->GetItemIdsAtIndex(15), QStringList{"b"});
    EXPECT_EQ(menuBar->GetItemIdsAtIndex(16), QStringList{"Rootdummy16"});
}

TEST_F(Blocks, MoveOtherEntriesDownAndLoseNone)
{
    Add("Root", "x y");
    AddBlock("Root", "First", 1);
    AddBlock("Root", "Second", 2);
    AddToBlock("Second", "b1");

    // One separator and 40 items make 41 entries, more than the fifteen places, so the block has
    // to grow. Second must still know its own end afterwards: b2 lands right behind b1.
    AddToBlock("First", "-a " + Series("a", 40));
    AddToBlock("Second", "b2");

    EXPECT_EQ(Menus(), "- " + Series("a", 40) + " x y b1 b2");
    EXPECT_EQ(Bar(), "- " + Series("a", 40) + " b1 b2 x y");
}

TEST_F(Blocks, KeepTheirOrderAfterRemovals)
{
    AddBlock("Root", "First", 1);
    AddBlock("Root", "Second", 2);
    AddBlock("Root", "Third", 3);
    AddBlock("Root", "Fourth", 4);
    AddToBlock("First", Series("a", 30));
    AddToBlock("Third", "c1 c2");
    // Empties a block that had outgrown its places. If removals left the block bounds wrong, the
    // additions below, made out of block order, would land among the wrong neighbours.
    for (const QString& id : Series("a", 30).split(u' '))
        Actions().RemoveItem(id);
    Actions().RemoveItem("c1");

    AddToBlock("Fourth", "d");
    AddToBlock("Second", "b");
    AddToBlock("Third", "c3");
    AddToBlock("First", "a");

    EXPECT_EQ(All(), "a b c2 c3 d");
    EXPECT_EQ(Actions().GetItemCount(menuBarId, "Root"), RootMenu().actions().size());
}

TEST_F(Blocks, LeaveTheEntriesOfNestedMenusAlone)
{
    AddBlock("Root", "First", 1);
    AddBlock("Root", "Second", 2);
    AddToBlock("First", "Sub");
    Add("Sub", "A0 A1 A2");

    // Sub is one entry of First, whatever it contains. Counting its three children as well would
    // misplace b and c.
    AddToBlock("Second", "c");
    AddToBlock("First", "b -b");

    EXPECT_EQ(Menus(), "Sub(A0 A1 A2) b - c");
    EXPECT_EQ(Bar(), "A0 A1 A2 b - c");
}

TEST_F(Blocks, TakeTheNextFreeNumberAndKeepIt)
{
    Add("Root", "Other");

    // A taken position gives way to the next free number, so three requests for 1 yield 1, 2 and
    // 3. A known id keeps its number even when 7 is requested, and another parent starts at 1
    // again.
    EXPECT_EQ(AddBlock("Root", "A", 1), 1u);
    EXPECT_EQ(AddBlock("Root", "B", 1), 2u);
    EXPECT_EQ(AddBlock("Root", "C", 1), 3u);
    EXPECT_EQ(AddBlock("Root", "B", 7), 2u);
    EXPECT_EQ(AddBlock("Other", "D", 1), 1u);
}

TEST_F(Blocks, GoWithTheirParentAndCanBeDeclaredAgain)
{
    Add("Root", "Sub");
    AddBlock("Sub", "Block", 1);
    AddToBlock("Block", "old");

    // The block has to go with Sub, or a later addition would aim at a menu that no longer exists.
    Actions().RemoveItem("Sub");
    EXPECT_EQ(Actions().AddItemToBlock("Block", "lost", "lost"), Result::eErr_UnknownBlock);
    Add("Root", "Sub");
    AddBlock("Sub", "Block", 1);
    AddToBlock("Block", "new");

    EXPECT_EQ(Menus(), "Sub(new)");
    EXPECT_EQ(Bar(), "new");
}

TEST_F(SubMenus, TakeThePlaceAndTheLooksOfTheirAction)
{
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    Add("Root", "a");
    Actions().AddItem("Root", "Sub", "Sub", picture, Qt::Key_F5, false, true);
    Add("Root", "b");

    // Sub turns into a sub menu here, with its first children. Its entry must stay between a and b
    // and keep the icon, shortcut, disabled state and checkable flag.
    Add("Sub", "-first x y");

    EXPECT_EQ(Menus(), "a Sub(- x y) b");
    const QAction& entry = *RootMenu().actions().at(1);
    EXPECT_FALSE(entry.isEnabled());
    EXPECT_TRUE(entry.isCheckable());
    EXPECT_FALSE(entry.icon().isNull());
    EXPECT_EQ(entry.shortcut(), Qt::Key_F5);
}

TEST_F(SubMenus, AreShownAndHiddenAsEntriesAndNeverPopUp)
{
    Add("Root", "Sub");
    Actions().SetItemVisible("Sub", false);
    Add("Sub", "x");
    EXPECT_EQ(Menus(), "");

    // This has to act on the entry of the sub menu: making a QMenu itself visible opens it as a
    // popup window.
    Actions().SetItemVisible("Sub", true);
    Actions().SetItemText("Sub", "Renamed");
    EXPECT_TRUE(menuBar->AddItem("Root", "Own", new KQPopupMenu_c("Own", "Own", &MainWin())));

    EXPECT_EQ(ShownEntries(*popup), "Renamed(x)");
    EXPECT_TRUE(RootMenu().actions().at(0)->isEnabled());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(SubMenus, AreDeletedWithEverythingUnderThem)
{
    Add("Root", "a Sub b");
    Add("Sub", "Inner -line");
    Add("Inner", "x");
    // QPointer becomes null when its object is destroyed. The action must be gone as soon as
    // RemoveItem() returns, while the menu may wait for the deferred deletions.
    const QPointer<QMenu> menu = RootMenu().actions().at(1)->menu();
    const QPointer<QAction> action = Action("x");

    EXPECT_EQ(Actions().RemoveItem("Sub"), Result::eErr_None);

    EXPECT_EQ(All(), "a b");
    EXPECT_FALSE(Actions().ItemExists("-line"));
    EXPECT_TRUE(action.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
}

TEST_F(MenuBar, MovesMenusByPosition)
{
    Actions().AddRootItem(menuBarId, "B", "B");
    Actions().AddRootItem(menuBarId, "C", "C", false);
    Add("Root", "leaf");
    EXPECT_FALSE(menuBar->actions().at(2)->isEnabled());

    // Positions count from 1, and each row starts from the order that the previous one left. B at
    // 2 therefore changes nothing, C at 99 goes last and B at 0 goes first.
    const std::tuple<const char*, unsigned int, const char*> moves[] = {{"B", 2, "Root(leaf) B C"},
                                                                        {"C", 1, "C Root(leaf) B"},
                                                                        {"C", 99, "Root(leaf) B C"},
                                                                        {"B", 0, "B Root(leaf) C"}};
    for (const auto& [id, position, expected] : moves) {
        EXPECT_EQ(Actions().PositionMenuBarItem(id, position), Result::eErr_None);
        EXPECT_EQ(ShownEntries(*menuBar), expected);
    }
    EXPECT_EQ(Actions().PositionMenuBarItem("leaf", 1), Result::eErr_Failed);

    Actions().RemoveItem("Root");
    Actions().AddRootItem(menuBarId, "D", "D");
    Actions().PositionMenuBarItem("B", 50);
    EXPECT_EQ(ShownEntries(*menuBar), "B C D");
}

TEST_F(ToolBar, ShowsChildrenTogetherWhereTheirParentStood)
{
    Actions().AddRootItem("Bar", "Second", "Second");
    Add("Second", "s1");
    Add("Root", "a b c -end");
    Add("Second", "s2");
    EXPECT_EQ(Bar(), "a b c - s1 s2");

    // A separator alone does not displace its parent, so a stays visible while b gives way to b1
    // and b2. The real child a1 then hides a too, though a keeps its index.
    Add("a", "-afterA");
    Add("b", "b1 b2");
    EXPECT_EQ(Bar(), "a - b1 b2 c - s1 s2");

    Add("a", "a1");
    EXPECT_EQ(Bar(), "- a1 b1 b2 c - s1 s2");
    EXPECT_EQ(toolBar->GetItemIdsAtIndex(1), QStringList{"a"});
}

TEST_F(ToolBar, PutsABlocksEntryAfterThoseAddedToItsParentMeanwhile)
{
    AddBlock("Root", "Block", 1);
    Add("Root", "loose");
    // The tool bar holds no place for an empty block, so a goes behind loose although the block
    // was declared first.
    AddToBlock("Block", "a");

    EXPECT_EQ(Bar(), "loose a");
}

TEST_F(ToolBar, SetsTheStateOfAHostsToolButton)
{
    auto* button = new KQToolButton_c("Button", "Button", toolBar);
    // A tool button is refused under a parent and accepted without one. The refusal must not
    // register the id, hence the failing SetItemText().
    EXPECT_FALSE(toolBar->AddItem("Root", "Button", button));
    EXPECT_FALSE(toolBar->SetItemText("Button", "Go"));
    EXPECT_TRUE(toolBar->AddItem("Button", button));

    EXPECT_TRUE(toolBar->SetItemText("Button", "Go") && toolBar->SetItemToggleState("Button", true));

    EXPECT_EQ(button->text(), "Go");
    EXPECT_TRUE(button->isDown());
}

TEST_F(Containers, RefuseAnEntryAsItsOwnAncestor)
{
    Add("Root", "a");
    Add("a", "b");
    KQAction_c action("a", "again", nullptr);

    for (KQGUIActionContainerBase_c* container :
         std::array<KQGUIActionContainerBase_c*, 3>{menuBar, toolBar, popup}) {
        container->AddBlock("b", "Block", 1);
        // With b below a, these calls would make an entry its own ancestor, directly or through b.
        // The id new is refused too, although nothing has that id yet, because it names itself as
        // parent.
        EXPECT_FALSE(container->AddItem("a", "a", &action));
        EXPECT_FALSE(container->AddItem("b", "a", &action));
        EXPECT_FALSE(container->AddItem("new", "new", &action));
        EXPECT_FALSE(container->AddSeparator("b", "Root"));
        EXPECT_FALSE(container->AddItemToBlock("Block", "a", &action));
        EXPECT_FALSE(container->AddSeparatorToBlock("Block", "a"));
        EXPECT_EQ(container->GetItemCount("Root"), 2);
    }
    EXPECT_EQ(Menus(), "a(b)");
}

TEST_F(Containers, DifferOnAnUnknownParent)
{
    KQAction_c action("x", "x", nullptr);

    // The menu bar refuses the item. The other two accept it, but the tool bar shows nothing while
    // the context menu lists it at top level.
    EXPECT_FALSE(menuBar->AddItem("Unknown", "x", &action));
    EXPECT_TRUE(toolBar->AddItem("Unknown", "x", &action));
    EXPECT_TRUE(popup->AddItem("Unknown", "x", &action));

    EXPECT_EQ(ShownEntries(*menuBar), "Root");
    EXPECT_EQ(Bar(), "");
    EXPECT_EQ(ShownEntries(*popup), "x");
}

} // namespace
