/*
 * Runs two recording views against the main window's interactive view manager and checks what each
 * is told, in what order and with what result. Each override logs its call with the shared
 * selection's size at that moment, so the expected strings also pin when the selection changes
 * relative to the notifications.
 */
#include <KQGUITest.h>
#include <KQInteractiveViewMgr.h>

namespace {

using Ids = std::set<KQstr>;

struct View_c : KQInteractiveView_c
{
    bool RevealItem(const KQstr& id) override { return Note("reveal " + id); }
    bool UnRevealItem(const KQstr& id) override { return Note("unreveal " + id); }
    void ClearSelection() override { Note("clear"); }
    bool SetInteractiveItemsSelected(const KQstr& id, bool selected) override
    {
        return Note((selected ? "+" : "-") + id);
    }
    bool IsPrimarySelectionOn() const override { return !primary.empty(); }
    bool GetPrimarySelectedItems(Ids& ids) const override
    {
        // Inserts before reporting the result, so a view that fails still leaves its items in the
        // caller's set.
        ids.insert(primary.begin(), primary.end());
        return succeeds;
    }

    /// Notes the call, and the size of the shared selection at that moment.
    bool Note(const QString& call)
    {
        calls.append(call + "/" + QString::number(GetNumOfSelectedInteractiveItems()));
        return succeeds;
    }

    QStringList calls;
    Ids primary;
    bool succeeds = true;
};

class InteractiveViews : public KQTest::GUITest_c
{
protected:
    // Bound once per test, and dangling after DestroyMainWin, which takes the manager with it.
    KQInteractiveViewMgr_c& manager = *MainWin().GetInteractiveViewMgr();
    View_c first;
    View_c second;
};

TEST_F(InteractiveViews, EveryViewHearsOfAChangeEvenAfterOneRefuses)
{
    EXPECT_TRUE(second.SelectedInteractiveItem("a"));
    first.succeeds = false;
    EXPECT_FALSE(second.SelectedInteractiveItem("b"));
    EXPECT_FALSE(second.DeselectedInteractiveItem("a"));
    EXPECT_FALSE(manager.RevealInteractiveItem("b"));
    EXPECT_FALSE(manager.UnRevealInteractiveItem("b"));

    // The selection grows before the views hear of it but shrinks only afterwards: "-a/2" still
    // counts both a and b, while the later reveal counts b alone.
    EXPECT_EQ(first.calls, QStringList({"+a/1", "+b/2", "-a/2", "reveal b/1", "unreveal b/1"}));
    EXPECT_EQ(second.calls, first.calls);
    Ids selection{"stale"};
    first.GetSelectedInteractiveItems(selection);
    EXPECT_EQ(selection, Ids{"b"});
}

TEST_F(InteractiveViews, DeselectingTheRestClearsAllButTheCurrentView)
{
    manager.SelectItem("a");
    first.SetCurrentInteractiveView();

    EXPECT_TRUE(first.DeselectRestItems("b"));

    EXPECT_EQ(first.calls, QStringList({"+a/1", "+b/1"}));
    // The current view gets no clear, only the new item; the size stays 1 because b replaces a.
    EXPECT_EQ(second.calls, QStringList({"+a/1", "clear/1", "+b/1"}));
    EXPECT_FALSE(manager.IsItemSelected("a"));
}

TEST_F(InteractiveViews, PrimarySelectionsAreGatheredUpToTheFirstFailure)
{
    Ids ids{"given"};
    first.succeeds = false;
    second.primary = {"b"};
    // A view with no primary selection is skipped, so the refusal of the first one does not count
    // here.
    EXPECT_TRUE(first.GetPrimarySelectedInteractiveItems(ids));
    EXPECT_EQ(ids, (Ids{"given", "b"}));

    ids.clear();
    first.primary = {"a"};
    EXPECT_FALSE(first.GetPrimarySelectedInteractiveItems(ids));
    // The first view now fails after adding a, and the second, holding b, is not asked.
    EXPECT_EQ(ids, Ids{"a"});
}

TEST_F(InteractiveViews, ViewIsRegisteredForItsLifeButItsCopyIsNot)
{
    {
        View_c third;
        const View_c copy = third;
        third.SetCurrentInteractiveView();
        EXPECT_EQ(manager.GetInteractiveViewsSize(), 3u);
        EXPECT_EQ(manager.GetInteractiveView(2), &third);
        EXPECT_EQ(manager.GetCurrentInteractiveView(), &third);
    }
    // Destroying the view empties its slot and also resets the current view.
    EXPECT_EQ(manager.GetInteractiveView(2), nullptr);
    EXPECT_EQ(first.GetCurrentInteractiveView(), nullptr);
}

TEST_F(InteractiveViews, ViewMayOutliveTheManager)
{
    App().DestroyMainWin();

    EXPECT_FALSE(first.SelectedInteractiveItem("a"));
    EXPECT_FALSE(KQInteractiveViewMgr_c::InstanceExists());
}

} // namespace
