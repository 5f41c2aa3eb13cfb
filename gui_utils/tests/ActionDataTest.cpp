/*
 * Checks the ordered record list that describes actions before they are built, and the tracker
 * that deletes heap actions when it goes out of scope. List contents are compared as one string of
 * texts in record order, with a hyphen for a separator. Lifetimes are observed through QPointer,
 * which becomes null once its object is destroyed.
 */
#include <KQAction.h>
#include <KQActionData.h>
#include <KQHarnessTest.h>

namespace {

using ActionData = KQTest::HarnessTest_c;
using HeapTracker = KQTest::HarnessTest_c;

QString Texts(KQActionData_c& data)
{
    QStringList texts;
    // ItemsNext() takes no iterator, so the data object itself keeps the position of the walk. A
    // second walk over the same object inside this loop would disturb it.
    for (auto record = data.ItemsBegin(); record != data.ItemsEnd(); record = data.ItemsNext())
        texts.append((*record)->GetType() == KQActionDataItem_c::eType_Separator ? KQstr("-")
                                                                                 : (*record)->GetText());
    return texts.join(u' ');
}

TEST_F(ActionData, InsertsBesideTheFirstRecordWithAnId)
{
    KQActionData_c data;
    KQActionDataItem_c record;
    record.SetText("copied");
    data.AddItem("P", "twin", "first");
    data.AddItem("P", "twin", "second");

    // Ids may repeat, and the first match is the anchor: a and b enclose first, not second. Each
    // later call anchors on a record inserted earlier, so the order of these calls determines the
    // expected text.
    EXPECT_TRUE(data.InsertBefore("twin", "P", "a", "a"));
    EXPECT_TRUE(data.InsertAfter("twin", "P", "b", "b"));
    EXPECT_TRUE(data.InsertBefore("a", "P", "c", "c", {}, {}, nullptr, {}, {}));
    EXPECT_TRUE(data.InsertAfter("b", "P", "d", "d", {}, {}, nullptr, {}, {}));
    EXPECT_TRUE(data.InsertBefore("c", &record));
    EXPECT_TRUE(data.InsertAfter("d", &record));
    EXPECT_TRUE(data.AddSeparatorBefore("a", "P", "s1"));
    EXPECT_TRUE(data.AddSeparatorAfter("b", "P", "s2"));
    EXPECT_FALSE(data.InsertAfter("Twin", "P", "x", "x"));
    // The list holds copies, so changing the record after its insertion must not alter the two
    // entries made from it.
    record.SetText("changed");

    EXPECT_EQ(Texts(data), "copied c - a first b - d copied second");
}

TEST_F(ActionData, ChangesAndRemovesTheFirstRecordWithAnId)
{
    KQActionData_c data;
    data.AddItem("P", "twin", "first");
    data.AddItem("P", "twin", "second");

    data.SetItemText("twin", "changed");
    data.SetItemText("unknown", "lost");
    EXPECT_EQ(Texts(data), "changed second");
    EXPECT_TRUE(data.RemoveItem("twin"));
    EXPECT_EQ(Texts(data), "second");
    EXPECT_TRUE(data.RemoveItem("twin"));
    EXPECT_FALSE(data.RemoveItem("twin"));
}

TEST_F(ActionData, CopiesAreIndependentAndSelfAssignmentChangesNothing)
{
    KQActionData_c data;
    data.AddItem("P", "old", "old");
    {
        KQActionData_c other;
        other.AddItem("P", "a", "a");
        other.AddSeparator("P", "s");
        // Assignment replaces old with a and its separator. The change to other afterwards reaches
        // data only through the append, which gives a, -, b, -. Both must survive the end of
        // other.
        data = other;
        other.SetItemText("a", "b");
        data += other;
    }
    const KQActionData_c& same = data;
    data = same;

    EXPECT_EQ(Texts(data), "a - b -");
}

TEST_F(ActionData, ClearAndAssignmentFreeTheRecordsTheyReplace)
{
    KQActionData_c other;
    other.AddItem("P", "new", "new");
    const std::pair<const char*, std::function<void(KQActionData_c&)>> replacements[] = {
        {"Clear", [](KQActionData_c& data) { data.Clear(); }},
        {"assignment", [&](KQActionData_c& data) { data = other; }},
    };
    for (const auto& [name, replace] : replacements) {
        KQActionData_c data;
        data.AddItem("P", "old", "old");
        data.AddSeparator("P", "line");
        // Watches the records themselves, since a list that merely dropped its pointers would look
        // just as empty. The assigned list must keep its own record, as the last check confirms.
        const std::vector<QPointer<QObject>> replaced(data.begin(), data.end());

        replace(data);

        EXPECT_TRUE(std::none_of(replaced.begin(), replaced.end(), [](const auto& record) { return record; }))
            << name;
    }
    EXPECT_EQ(Texts(other), "new");
}

TEST_F(HeapTracker, DeletesWhatIsStillAliveAndStillItsOwn)
{
    const auto make = [](QObject* parent) { return new KQAction_c("id", "text", parent); };
    KQAction_c* parent = make(nullptr);
    KQAction_c* child = make(static_cast<QAction*>(parent));
    KQAction_c* deletedEarly = make(nullptr);
    const std::unique_ptr<KQAction_c> released(make(nullptr));
    const QPointer<QAction> watched[] = {parent, child, released.get()};
    {
        KQHeapTrackerActionItems_c tracker;
        // Covers the ways a tracked pointer can become stale: child dies with parent, deletedEarly
        // is already gone, and parent is inserted twice. None may be deleted again. The tracker
        // must also leave released alone after Remove(), because the unique_ptr still owns it.
        for (KQAction_c* action : {parent, child, deletedEarly, released.get(), parent})
            EXPECT_TRUE(tracker.Insert(action));
        EXPECT_FALSE(tracker.Insert(nullptr));
        EXPECT_TRUE(tracker.Remove(released.get()));
        delete deletedEarly;
    }

    EXPECT_TRUE(watched[0].isNull());
    EXPECT_TRUE(watched[1].isNull());
    EXPECT_FALSE(watched[2].isNull());
}

} // namespace
