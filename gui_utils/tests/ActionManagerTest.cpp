/*
 * Exercises the action manager from end to end: building items, delivering clicks, running
 * updates, removing, clearing and refusing bad calls. One item is a single QAction shared by the
 * containers that show it, so the tests compare the containers' texts and also watch the lifetime
 * of the action. Receiver_c records slot calls in order, and Updater_c leaves its mark in the text
 * of item a. Several tests delete an item, a container or the whole window while the manager is
 * still in use.
 */
#include "ActionTest.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Manager = KQGUIActionManager_c;

// SIGNAL and SLOT connections are looked up by name in the meta object, so this class needs
// Q_OBJECT. Being defined in a source file, it also needs the .moc include at the end.
class Receiver_c : public QObject
{
    Q_OBJECT

public:
    QStringList calls;
    /// Runs inside SlotId().
    std::function<void(const KQstr&)> onId = [](const KQstr&) {};

public slots:
    void SlotPlain() { calls.append("plain"); }
    void SlotChecked(bool checked) { calls.append(checked ? "on" : "off"); }
    void SlotId(const KQstr& id)
    {
        // The hook runs before the id is recorded. If it removes the sending item, the reference
        // must still be valid for the append.
        onId(id);
        calls.append(id);
    }
};

struct Updater_c : KQActionItemUpdateIFace_c
{
    Updater_c(const char* text, bool succeeds) : text(text), succeeds(succeeds) {}
    bool Update(Manager* manager) const override
    {
        // The new text shows that this update ran, independently of the result it returns.
        manager->SetItemText("a", text);
        return succeeds;
    }

    const char* text;
    bool succeeds;
};

void Click(QMenu& menu, QAction* entry)
{
    // Clicks the centre of the entry's rectangle, so the menu must be open and laid out by then.
    menu.setActiveAction(entry);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(entry).center());
}

class ActionManager : public ActionTest_c
{
protected:
    /// Runs the context menu, in which the user does @p act.
    KQstr RunPopup(const std::function<void()>& act)
    {
        // ExecContextMenu() blocks until the menu closes, so the action is queued first and runs
        // inside the menu's event loop. It has to close the menu or choose an entry, or the call
        // would not return.
        QTimer::singleShot(0, act);
        return Actions().ExecContextMenu("Popup", {});
    }

    Receiver_c receiver;
};

TEST_F(ActionManager, MaskSelectsTheContainersOfAnItem)
{
    Add("Root", "all");
    Actions().AddItem("Root", "bar", "bar", true, false, Manager::eContainer_ToolBar);
    Actions().AddItem("Root", "menus", "menus", true, false,
                      Manager::eContainer_MenuBar | Manager::eContainer_ContextMenu);
    // A mask of 0 succeeds, yet the item does not count as existing because no container holds it.
    EXPECT_EQ(Actions().AddItem("Root", "none", "none", true, false, 0), Result::eErr_None);
    Add("menus", "child");

    EXPECT_EQ(Menus(), "all menus(child)");
    EXPECT_EQ(Bar(), "all bar");
    EXPECT_EQ(toolBar->actions().first(), popup->actions().first());
    EXPECT_FALSE(Actions().ItemExists("none"));
}

TEST_F(ActionManager, ReAddingAnItemInNoContainerKeepsOneAction)
{
    unsigned int number = 0;
    Actions().AddBlock("Root", "Block", number);
    const std::pair<const char*, std::function<Result()>> adds[] = {
        {"under a parent", [] { return Actions().AddItem("Root", "none", "none", true, false, 0); }},
        {"to a block", [] { return Actions().AddItemToBlock("Block", "none", "none", true, false, 0); }},
    };
    for (const auto& [where, add] : adds) {
        // The manager does not report such an item as existing, so repeated adds succeed. Each
        // must not leave another QAction in the window, nor may the later add that does reach the
        // containers.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(add(), Result::eErr_None) << where;
        EXPECT_EQ(MainWin().findChildren<QAction*>("none").size(), 1) << where;
    }
    EXPECT_EQ(Actions().AddItem("Root", "none", "none"), Result::eErr_None);
    EXPECT_EQ(MainWin().findChildren<QAction*>("none").size(), 1);
    EXPECT_EQ(All(), "none");
}

TEST_F(ActionManager, ClickReachesTheItemsSlotOnceFromAnyContainer)
{
    Actions().AddItem("Root", "a", "a", &receiver, SLOT(SlotId(const KQstr&)));
    Actions().AddItem("Root", "b", "b", &receiver, SLOT(SlotPlain()), true, true);
    EXPECT_EQ(Actions().CreateConnection("b", SIGNAL(toggled(bool)), &receiver, SLOT(SlotChecked(bool))),
              Result::eErr_None);
    MainWin().show();

    QTest::mouseClick(toolBar->widgetForAction(Action("a")), Qt::LeftButton);
    RootMenu().popup({});
    Click(RootMenu(), Action("b"));
    EXPECT_EQ(RunPopup([&] { Click(*popup, Action("a")); }), "a");
    EXPECT_EQ(RunPopup([&] { popup->close(); }), "");

    // QAction emits toggled before triggered, so the click on b records "on" ahead of "plain".
    // Closing the context menu without a choice returns an empty id and adds no call.
    EXPECT_EQ(receiver.calls, QStringList({"a", "on", "plain", "a"}));
}

TEST_F(ActionManager, ConnectionReachesTheEntryThatASubMenuShows)
{
    Add("Root", "Sub");
    Add("Sub", "child");
    QAction* shown = RootMenu().actions().first();
    ASSERT_TRUE(shown->menu());

    // The three signals come from different places: aboutToShow belongs to the QMenu, toggled to
    // the action that opens it. One item id has to reach them all.
    EXPECT_EQ(Actions().CreateConnection("Sub", SIGNAL(SignalActivated()), &receiver, SLOT(SlotPlain())),
              Result::eErr_None);
    EXPECT_EQ(Actions().CreateConnection("Sub", SIGNAL(aboutToShow()), &receiver, SLOT(SlotPlain())),
              Result::eErr_None);
    EXPECT_EQ(Actions().CreateConnection("Sub", SIGNAL(toggled(bool)), &receiver, SLOT(SlotChecked(bool))),
              Result::eErr_None);
    shown->trigger();
    emit shown->menu()->aboutToShow();
    // Made checkable only after trigger(), which would otherwise have emitted toggled as well and
    // added a fourth call.
    shown->setCheckable(true);
    shown->toggle();
    EXPECT_EQ(receiver.calls, QStringList({"plain", "plain", "on"}));

    EXPECT_EQ(Actions().CreateConnection("Sub", SIGNAL(SignalMissing()), &receiver, SLOT(SlotPlain())),
              Result::eErr_NotConnected);
    // child has no menu of its own, so there is no aboutToShow signal to connect to.
    EXPECT_EQ(Actions().CreateConnection("child", SIGNAL(aboutToShow()), &receiver, SLOT(SlotPlain())),
              Result::eErr_NotConnected);
}

TEST_F(ActionManager, SlotMayRemoveItsOwnItemOrTheMenuAroundIt)
{
    const auto addItem = [&](const char* parentId, const char* id) {
        Actions().AddItem(parentId, id, id, &receiver, SLOT(SlotId(const KQstr&)));
    };
    addItem("Root", "a");
    addItem("Root", "b");
    Add("Root", "Sub");
    addItem("Sub", "c");
    // The item is removed while its own click is still being handled; for c, the menu around it
    // goes too. Neither the manager nor the open menu may touch the deleted action afterwards.
    receiver.onId = [](const KQstr& id) { Actions().RemoveItem(id == "c" ? "Sub" : id); };
    MainWin().show();

    QTest::mouseClick(toolBar->widgetForAction(Action("a")), Qt::LeftButton);
    // The id comes back empty because b no longer exists when the menu returns.
    EXPECT_EQ(RunPopup([&] { Click(*popup, Action("b")); }), "");
    RunPopup([&] {
        // With a and b already removed, Sub is the first entry left.
        QAction* sub = popup->actions().first();
        Click(*popup, sub);
        Click(*sub->menu(), Action("c"));
    });

    EXPECT_EQ(receiver.calls, QStringList({"a", "b", "c"}));
    EXPECT_EQ(All(), "");
}

TEST_F(ActionManager, BuildsItemsFromActionData)
{
    const Updater_c updater("updated", true);
    KQActionData_c data;
    data.AddItem("Root", "a", "a", {}, Qt::Key_F2, &receiver, SLOT(SlotChecked(bool)), SIGNAL(toggled(bool)),
                 &updater, true, true);
    data.SetItemToggleState("a", true);
    data.SetItemTooltip("a", "tip");
    // A record with an unknown parent is skipped without ending the walk or changing the result:
    // the records after it are still built.
    data.AddItem("Unknown", "refused", "refused");
    data.AddSeparator("Root", "line");
    data.AddItem("Root", "hidden", "hidden");
    data.SetItemVisible("hidden", false);
    data.AddItem("Root", "off", "off", false);

    EXPECT_EQ(Actions().AddActionData("Bar", &data), Result::eErr_None);

    EXPECT_EQ(Bar(), "a - off");
    // Naming Bar limits the items to the tool bar, but the separator reaches the menus as well.
    EXPECT_EQ(Menus(), "-");
    EXPECT_EQ(Action("a")->toolTip(), "tip");
    EXPECT_EQ(Action("a")->shortcut(), Qt::Key_F2);
    EXPECT_FALSE(Action("off")->isEnabled());
    Action("a")->trigger();
    // Just one call is recorded: applying the initial checked state must not reach the slot, and
    // the trigger then switches the item off.
    EXPECT_EQ(receiver.calls, QStringList{"off"});
    EXPECT_EQ(Actions().SlotUpdate("a"), Result::eErr_None);

    // Known items are passed over, but a known separator ends the walk.
    EXPECT_EQ(Actions().AddActionData({}, &data), Result::eErr_IdExists);
    EXPECT_EQ(Bar(), "updated - off");
}

TEST_F(ActionManager, RemovedItemLeavesOneContainerAndStaysInTheOthers)
{
    Add("Root", "a -line b");
    const QPointer<QAction> action = Action("a");

    for (const char* id : {"a", "-line"})
        EXPECT_EQ(Actions().RemoveItem(id, "Bar"), Result::eErr_None);
    // The text splits where containers differ. The tool bar has lost a and the separator while
    // both menus keep them; the next round takes them from the menu bar, leaving the context menu
    // as their last holder.
    EXPECT_EQ(All(), "a - b | tool bar: b");

    for (const char* id : {"a", "-line"})
        EXPECT_EQ(Actions().RemoveItem(id, Manager::eContainer_MenuBar), Result::eErr_None);
    EXPECT_EQ(Menus(), "b | context menu: a - b");

    EXPECT_EQ(Actions().RemoveItem("a", "Popup"), Result::eErr_None);
    // Leaving its last container deletes the action, so the id is free again and the new a goes to
    // the end.
    EXPECT_TRUE(action.isNull());
    Add("Root", "a");
    EXPECT_EQ(Bar(), "b a");
}

TEST_F(ActionManager, ClearEmptiesAContainerWhateverTheOrderOfItsIds)
{
    // A sorts before its child B, but z sorts after its child y. Clearing in id order thus meets a
    // parent first in one pair and a child first in the other, and must cope with entries that
    // went with their parent.
    Add("Root", "A z -line");
    Add("A", "B");
    Add("z", "y");
    AddBlock("Root", "Block", 2);
    AddToBlock("Block", "b");

    for (const char* id : {"Bar", "Popup", menuBarId}) {
        // B has to survive until the last container is cleared, so this holds at the start of all
        // three rounds.
        EXPECT_TRUE(Actions().ItemExists("B"));
        EXPECT_EQ(Actions().Clear(id), Result::eErr_None);
        EXPECT_EQ(Actions().GetItemCount(id, {}), 0);
    }

    EXPECT_TRUE(toolBar->actions().isEmpty() && popup->actions().isEmpty() && menuBar->actions().isEmpty());
    for (const char* id : {"Root", "A", "B", "y", "b", "-line"})
        EXPECT_FALSE(Actions().ItemExists(id)) << id;
}

TEST_F(ActionManager, UpdatesRunInOrderAndTheLastDecides)
{
    const Updater_c failing("first", false);
    const Updater_c succeeding("second", true);
    Add("Root", "a");
    // With no update registered there is nothing to succeed, so the result is a failure.
    EXPECT_EQ(Actions().SlotUpdate("a"), Result::eErr_Failed);

    Actions().RegisterUpdate("a", &failing);
    Actions().RegisterUpdate("a", &succeeding);
    EXPECT_EQ(Actions().SlotUpdate("a"), Result::eErr_None);
    EXPECT_EQ(All(), "second");

    // Registering the same update again makes it run last, so its failure decides.
    Actions().RegisterUpdate("a", &failing);
    EXPECT_EQ(Actions().SlotUpdate("a"), Result::eErr_Failed);
}

TEST_F(ActionManager, AnUpdateMayDeleteTheWindowAndTheManagerWithIt)
{
    struct Closing_c : KQActionItemUpdateIFace_c
    {
        // Destroys the manager in the middle of SlotUpdate(). The loop must then stop: next would
        // be handed a deleted manager, and its false would replace the success expected here.
        bool Update(Manager*) const override { return g_GetGUIApp()->DestroyMainWin(); }
    };
    const Closing_c closing;
    const Updater_c next("next", false);
    Add("Root", "a");
    Actions().RegisterUpdate("a", &closing);
    Actions().RegisterUpdate("a", &next);

    EXPECT_EQ(Actions().SlotUpdate("a"), Result::eErr_None);
    EXPECT_EQ(g_GetGUIMainWin(), nullptr);
}

TEST_F(ActionManager, KeepsValidPropertiesOfAnItem)
{
    Add("Root", "a");
    QVariant value = "untouched";

    // An invalid QVariant is refused and stores nothing, and the failed read leaves the caller's
    // value as it was.
    EXPECT_EQ(Actions().SetProperty("a", "name", {}), Result::eErr_Failed);
    EXPECT_EQ(Actions().GetProperty("a", "name", value), Result::eErr_Failed);
    EXPECT_EQ(value, "untouched");
    EXPECT_EQ(Actions().SetProperty("a", "name", 7), Result::eErr_None);
    EXPECT_EQ(Actions().GetProperty("a", "name", value), Result::eErr_None);
    EXPECT_EQ(value, 7);
}

TEST_F(ActionManager, RefusesWithFixedNumbersAndChangesNothing)
{
    Add("Root", "a -line");
    Actions().AddRootItem(menuBarId, "MenuOnly", "MenuOnly");
    Manager& actions = Actions();
    const KQActionItemUpdateIFace_c update;
    KQActionItemBase_c* item = nullptr;
    KQToolBar_c* bar = nullptr;
    unsigned int number = 0;

    // Plain numbers instead of enumerators, so that renumbering the enumeration fails here. An id
    // used by another kind of container gives 1; one used by the same kind gives 13, as Bar does
    // below.
    EXPECT_EQ(actions.AddToolBar("Popup"), 1);
    EXPECT_EQ(actions.GetToolBar("Popup", bar), 1);
    // The empty text is reported ahead of the unknown parent, which alone would give 10.
    EXPECT_EQ(actions.AddItem("Unknown", "x", ""), 8);
    EXPECT_EQ(actions.AddRootItem("Bar", "", "x"), 8);
    EXPECT_EQ(actions.RemoveItem("a", ""), 8);
    EXPECT_EQ(actions.AddActionData({}, nullptr), 9);
    EXPECT_EQ(actions.RegisterUpdate("a", nullptr), 9);
    EXPECT_EQ(actions.AddItem("x", "x", "x"), 10);
    EXPECT_EQ(actions.AddBlock("Unknown", "Block", number), 10);
    EXPECT_EQ(actions.SetItemEnabled("Unknown", true), 10);
    EXPECT_EQ(actions.RegisterUpdate("-line", &update), 10);
    EXPECT_EQ(actions.RegisterUpdate("Bar", &update), 10);
    EXPECT_EQ(actions.RemoveItem("Bar", "Bar"), 10);
    // Items, separators and containers share one set of ids, so each of these counts as taken.
    for (const char* id : {"a", "-line", "Bar"})
        EXPECT_EQ(actions.AddItem("a", id, "x"), 11);
    EXPECT_EQ(actions.RemoveItem("a", "Unknown"), 12);
    EXPECT_EQ(actions.SetToolBarMovable("Popup", false), 12);
    EXPECT_EQ(actions.AddMenuBar("Second"), 13);
    EXPECT_EQ(actions.AddToolBar("Bar"), 13);
    EXPECT_EQ(actions.AddContextMenu("Popup"), 13);
    EXPECT_EQ(actions.SetContextMenuVisible("Bar", true, {}), 13);
    EXPECT_EQ(actions.AddSeparatorToBlock("Unknown", "x"), 14);
    // The item exists but is not on this tool bar, which differs from naming an unknown container,
    // 19.
    EXPECT_EQ(actions.GetItem("Bar", "MenuOnly", item), 18);
    EXPECT_EQ(actions.GetItem("Unknown", "a", item), 19);
    EXPECT_EQ(actions.AddRootItem("Unknown", "x", "x"), 19);
    EXPECT_EQ(actions.Clear("Unknown"), 19);
    EXPECT_EQ(actions.CreateConnection("Bar", SIGNAL(SignalActivated()), &receiver, SLOT(SlotPlain())), 20);
    EXPECT_EQ(actions.GetItemCount("Unknown", {}), -1);

    EXPECT_EQ(All(), "a -");
    // These refusals are reported by return value alone and raise no error.
    EXPECT_TRUE(errors.empty());
}

TEST_F(ActionManager, RefusesContainerIdsThatCannotBeStored)
{
    // Tool bar settings are comma-separated text that includes the id, as in "(v1),Bar,0,4,1,0",
    // so a comma would split it. Context menus accept one, as the last check shows.
    const std::pair<const char*, std::function<Result()>> adds[] = {
        {"an empty tool bar id", [] { return Actions().AddToolBar(""); }},
        {"a tool bar id with a comma", [] { return Actions().AddToolBar("A,1"); }},
        {"an empty context menu id", [] { return Actions().AddContextMenu(""); }},
    };
    for (const auto& [what, add] : adds) {
        EXPECT_THROW(add(), KQErrCmn_PassedInvalidArg_c) << what;
        // The switch is static and affects later calls too, so it is turned back on before the
        // next row expects a throw.
        KQErrMgr_c::SetEnableThrows(false);
        EXPECT_EQ(add(), Result::eErr_EmptyText) << what;
        KQErrMgr_c::SetEnableThrows(true);
    }
    EXPECT_EQ(Actions().GetToolBarIds(), QStringList{"Bar"});
    EXPECT_EQ(Actions().GetContextMenuIds(), QStringList{"Popup"});
    EXPECT_EQ(Actions().AddContextMenu("A,1"), Result::eErr_None);
}

TEST_F(ActionManager, CopesWithAContainerOrAnActionThatSomeoneDeleted)
{
    Add("Root", "a b");
    // Deleted behind the manager's back, so it has to notice by itself. Other items stay usable,
    // while an add aimed at the lost tool bar is refused.
    delete toolBar;
    delete Action("b");

    EXPECT_EQ(Actions().SetItemText("a", "text"), Result::eErr_None);
    EXPECT_EQ(Menus(), "text");
    EXPECT_EQ(Actions().SetProperty("b", "name", 1), Result::eErr_ItemNotFound);
    EXPECT_EQ(Actions().AddItem("Root", "c", "c"), Result::eErr_UnknownContainer);
    EXPECT_EQ(Actions().Clear("Popup"), Result::eErr_None);
    EXPECT_FALSE(Actions().ToolBarExists("Bar"));
}

TEST_F(ActionManager, RaisesWithoutAWindow)
{
    Manager manager;
    EXPECT_THROW(manager.Clear("Bar"), KQErrCmn_PassedNullPtr_c);
    EXPECT_EQ(LastError().site, "KQGUIActionManager_c::Clear");
    EXPECT_EQ(KQErrMgr_c::GetCurrErr()->GetSiteFile(), "KQGUIActionManager");
    EXPECT_THROW(manager.Init(), KQErrCmn_PassedNullPtr_c);
    EXPECT_THROW(Manager(nullptr, "Id"), KQErrCmn_PassedNullPtr_c);

    KQErrMgr_c::SetEnableThrows(false);
    // The missing window is detected before the null data, which gives 9 when there is a window.
    EXPECT_EQ(manager.AddActionData({}, nullptr), 3);
    EXPECT_EQ(manager.AddToolBar("Bar"), Result::eErr_Failed);
    EXPECT_EQ(manager.GetSettings().size(), 2u);
}

TEST_F(ActionManager, BuildsIntoTheLayoutOfAPlainWindowThatMayGoFirst)
{
    auto window = std::make_unique<QWidget>();
    Manager manager(window.get(), "Id");
    // A plain widget offers no tool bar area, so a layout is required and its absence raises an
    // error.
    EXPECT_EQ(manager.AddToolBar("Bar"), Result::eErr_Failed);
    EXPECT_EQ(LastError().name, "KQErr_KQActMgr_NoParentLayout_c");

    auto* layout = new QVBoxLayout(window.get());
    auto* label = new QLabel;
    EXPECT_EQ(manager.AddMenuBar("Menus"), Result::eErr_None);
    EXPECT_EQ(manager.AddToolBar("Bar", label), Result::eErr_None);
    manager.AddRootItem(QStringList{"Menus", "Bar"}, "File", "File");
    manager.AddItem("File", "Open", "Open");

    EXPECT_EQ(ShownEntries(*layout->menuBar()), "File(Open)");
    // The label was not in the layout before; its new parent widget takes the first place there.
    EXPECT_EQ(layout->indexOf(label->parentWidget()), 0);
    EXPECT_EQ(manager.GetSettings().at(1).second, "(v1),Bar,0,4,1,0");
    EXPECT_FALSE(manager.SetSettings(manager.GetSettings()));
    // The window dies before the manager, which must then raise as if it never had one instead of
    // using a dangling pointer.
    window.reset();
    EXPECT_THROW(manager.ItemExists("Open"), KQErrCmn_PassedNullPtr_c);
}

} // namespace

#include "ActionManagerTest.moc"
