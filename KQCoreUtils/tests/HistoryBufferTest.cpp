/*
 * Exercises the history buffer, which keeps a numbered list of visits and a list of distinct
 * items, together with the views that it tells of changes. Most tests build a history from single
 * letters and compare it as text such as "A[B]C". The later ones let views change, destroy or
 * outlive the buffer while it is telling them, and then check how a floating view follows the
 * widget it is tied to.
 */
#include <KQHarnessTest.h>
#include <KQHistoryViewIFace.h>

namespace {

/// The entries in order, with the current one in brackets: "A[B]C".
QString Entries(const KQHistoryBuffer_c& history)
{
    QString text;
    int expectedNumber = 0;
    for (auto entry = history.GetChronoList().begin(); entry != history.GetChronoList().end(); ++entry) {
        // Numbers run from 1 without gaps, also after entries were removed.
        EXPECT_EQ(entry->first, ++expectedNumber);
        text += entry == history.GetCurrentChrono() ? "[" + entry->second + "]" : entry->second;
    }
    return text;
}

// Adds one entry per letter, then moves to the given number, which keeps the entries after it:
// Visit("ABC", 2) reads "A[B]C".
KQHistoryBuffer_c Visit(const QString& letters, int current)
{
    KQHistoryBuffer_c history;
    for (const QChar letter : letters)
        history.AddItem(letter, nullptr);
    history.SetCurrentItem(current, nullptr);
    return history;
}

// Ties view and buffer in both directions: the view learns its buffer, and the buffer learns whom
// to tell.
struct View_c : KQHistoryUpdateIFace_c
{
    explicit View_c(KQHistoryBuffer_c& history)
    {
        SetHistoryBuffer(&history);
        history.RegisterView(this);
    }

    void HistoryUpdate() override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
    }

    using KQHistoryUpdateIFace_c::m_pHistoryBuffer;
    int updates = 0;
    std::function<void()> onUpdate;
};

TEST(HistoryBuffer, AddingDropsTheForwardEntriesButKeepsTheirItems)
{
    KQHistoryBuffer_c history = Visit("aCB", 1);
    history.AddItem("D", nullptr);
    EXPECT_EQ(Entries(history), "a[D]");
    // The item list outlives the dropped entries and is sorted with capitals before small letters.
    EXPECT_EQ(history.GetItemsList(), (QStringList{"B", "C", "D", "a"}));

    history = Visit("ABC", 2);
    // Choosing an item by its text drops the entries after it, while choosing by number does not.
    history.SetCurrentItem("B", nullptr);
    EXPECT_EQ(Entries(history), "A[B]");

    history = Visit("ABC", 1);
    // The argument refers to entry 3, one of those being dropped, so its text must be taken before
    // they go.
    history.AddItem(history.GetChronoList().at(3), nullptr);
    EXPECT_EQ(Entries(history), "A[C]");
}

TEST(HistoryBuffer, RemovingKeepsTheNearestNumber)
{
    // In "ABCBD" the current number is 3. Without both B the entries are A, C, D, and number 3 is
    // now D. In "ACB" number 3 is gone, so the last entry, C, takes over.
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"ABCBD", 3, "AC[D]", "D"}, {"ABC", 1, "[A]C", "A"}, {"ACB", 3, "A[C]", "C"}, {"B", 1, "", ""}};

    for (const auto& [letters, current, entries, item] : cases) {
        KQHistoryBuffer_c history = Visit(letters, current);
        history.RemoveItem("B", nullptr);
        EXPECT_EQ(Entries(history), entries);
        EXPECT_EQ(history.GetCurrentItem(), item);
        EXPECT_FALSE(history.GetItemsList().contains("B"));
    }
}

TEST(HistoryBuffer, ClearingLeavesTheCurrentItemAndSparesACopy)
{
    KQHistoryBuffer_c history = Visit("ABC", 2);
    const KQHistoryBuffer_c copy = history;

    history.Clear();

    EXPECT_EQ(Entries(history), "[B]");
    EXPECT_EQ(history.GetItemsList(), QStringList{"B"});
    // The brackets show that the copy's current entry points into its own list and not into that
    // of the original.
    EXPECT_EQ(Entries(copy), "A[B]C");
}

TEST(HistoryBuffer, TellsEachViewButTheSenderOnce)
{
    KQHistoryBuffer_c history;
    View_c sender(history), other(history);
    // A second registration of the same view must not make it hear each change twice.
    history.RegisterView(&other);

    // Removing an absent item and choosing a number that does not exist change nothing, so nobody
    // is told.
    history.RemoveItem("A", nullptr);
    history.SetCurrentItem(1, nullptr);
    EXPECT_EQ(other.updates, 0);

    history.AddItem("A", &sender);
    history.AddItem("A", &sender);
    history.Clear();
    history.RemoveItem("A", nullptr);
    EXPECT_EQ(sender.updates, 1);
    // Both additions reach other but not their sender. Clear and RemoveItem name no sender, and
    // together they tell each view once.
    EXPECT_EQ(other.updates, 3);
}

TEST(HistoryBuffer, ViewsMayAnswerAChangeWithAChange)
{
    KQHistoryBuffer_c history;
    View_c first(history), second(history);
    first.onUpdate = [&] { history.RemoveItem("X", nullptr); };
    // Naming itself as the sender keeps this view from being told of its own addition, which it
    // would answer without end.
    second.onUpdate = [&] { history.AddItem("B", &second); };

    history.AddItem("X", nullptr);

    EXPECT_EQ(Entries(history), "[B]");
}

TEST(HistoryBuffer, ViewsAndBuffersMayGoInAnyOrder)
{
    auto history = std::make_unique<KQHistoryBuffer_c>();
    View_c survivor(*history);
    auto doomed = std::make_unique<View_c>(*history);
    // The copy takes over the registered views, which is why survivor counts two updates, one from
    // each buffer.
    KQHistoryBuffer_c copy = *history;
    doomed->onUpdate = [] { ADD_FAILURE() << "A destroyed view was told."; };
    // doomed goes while the buffer is telling its views, so it must be skipped in that round and
    // by the copy later.
    survivor.onUpdate = [&] { doomed.reset(); };

    history->AddItem("A", nullptr);
    history.reset();
    copy.AddItem("B", nullptr);

    EXPECT_EQ(survivor.updates, 2);
    EXPECT_EQ(survivor.m_pHistoryBuffer, nullptr);
}

TEST(HistoryBuffer, AViewMayDestroyTheBufferThatTellsIt)
{
    auto history = std::make_unique<KQHistoryBuffer_c>();
    View_c destroyer(*history), next(*history);
    destroyer.onUpdate = [&] { history.reset(); };
    next.onUpdate = destroyer.onUpdate;

    history->AddItem("A", nullptr);

    // Whichever view is told first destroys the buffer, so the other must not be told; the sum
    // holds for either order.
    EXPECT_EQ(destroyer.updates + next.updates, 1);
    EXPECT_EQ(destroyer.m_pHistoryBuffer, nullptr);
    EXPECT_EQ(next.m_pHistoryBuffer, nullptr);
}

struct FloatingView_c : KQHistoryViewIFace_c
{
    void HistoryUpdate() override {}
    void Move(const QPoint& to) override { position = to; }
    QPoint Pos() override { return position; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }

    QPoint position;
    bool visible = false;
};

using HistoryView = KQTest::HarnessTest_c;

TEST_F(HistoryView, FollowsTheConstraintWidgetAndItsWindow)
{
    QWidget window;
    QWidget constraint(&window);
    FloatingView_c view;
    view.SetConstraintWidget(&constraint);
    window.move(100, 100);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.visible);
    view.SetVisible(true);
    view.position = {10, 10};

    constraint.move(1, 2);
    window.move(window.pos() + QPoint(30, 40));
    // The view moves by the sum of both moves: 10 + 1 + 30 = 41 and 10 + 2 + 40 = 52.
    EXPECT_TRUE(KQTest::WaitFor([&] { return view.position == QPoint(41, 52); }));

    constraint.hide();
    EXPECT_FALSE(view.visible);
    // Cleared so that the next check shows whether reappearing puts the view back in its place.
    view.position = {};
    constraint.show();
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.position, QPoint(41, 52));

    view.SetConstraintWidget(nullptr);
    window.hide();
    EXPECT_TRUE(view.visible);
}

TEST_F(HistoryView, MayDestroyItselfWhenItIsShown)
{
    struct Leaving_c : FloatingView_c
    {
        void Show() override
        {
            if (leaves)
                delete this;
        }
        bool leaves = false;
    };
    QWidget constraint;
    constraint.show();

    auto* view = new Leaving_c;
    view->leaves = true;
    // There is nothing to compare afterwards: SetVisible must simply not touch the view once Show
    // has returned.
    view->SetVisible(true);

    view = new Leaving_c;
    view->SetConstraintWidget(&constraint);
    view->SetVisible(true);
    constraint.hide();
    // Set only now, so that the earlier Show calls leave the view alive and the deletion happens
    // while the constraint widget is being shown.
    view->leaves = true;
    const QPointer<QObject> watched = view;
    constraint.show();
    EXPECT_EQ(watched, nullptr);
}

} // namespace
