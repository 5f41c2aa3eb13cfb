/*
 * Runs progress dialogs in a live event loop and checks when they appear, what their bars paint,
 * and how the manager lets the newest one cover the others and wakes them again. Dialogs opened
 * through the fixture share one callback, whose counter tells whether polling runs and whose
 * action lets a test interfere from inside a call. Shown state is read back through the layout,
 * where row 0 is the message and the bars follow. Things that must happen are awaited; for things
 * that must not, LetTimersFire first gives the timers their chance. Dialogs are expected to leave
 * in reverse order of opening, so the order of the reset() calls and scopes matters.
 */
#include "KQGUIProgressDlg.h"
#include "KQGUIProgressDlgMgr.h"

#include <KQErrSite.h>
#include <KQHarnessTest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace KQTest;

namespace {

using Dialog = KQGUIProgressDlg_c;
using Manager = KQGUIProgressDlgMgr_c;

struct Callback_t : Dialog::BClientCallBack_c
{
    bool DlgUpdate() override
    {
        // Counted before the action runs, so a call whose action throws or deletes the dialog
        // still counts.
        ++calls;
        if (action)
            action();
        return true;
    }

    int calls = 0;
    // Optional; when set, it runs inside each call from the dialog or the manager.
    std::function<void()> action;
};

class ProgressDialog : public HarnessTest_c
{
protected:
    /// A dialog on which show() has been called.
    std::unique_ptr<Dialog> Open(unsigned int delay = 0, QWidget* parent = nullptr)
    {
        auto dialog = std::make_unique<Dialog>(parent, "Caption", "Working on a long operation", callback);
        // Set before show(), which starts the wait. With a delay of 0 the dialog is visible as
        // soon as Open returns.
        dialog->SetMinimumDuration(delay);
        dialog->show();
        return dialog;
    }

    /// Waits for the callback to be called a few more times.
    bool IsCalledBack()
    {
        // Counts from the present value, so earlier calls cannot satisfy the wait: after 4 calls
        // it waits for the seventh.
        const int enough = callback.calls + 3;
        return WaitFor([&] { return callback.calls >= enough; });
    }

    // A member of the fixture, so it outlives the dialogs that a test holds as locals.
    Callback_t callback;
};

using ProgressDialogStack = ProgressDialog;

/// Gives every short delay, poll and tick that is running the time to fire.
void LetTimersFire()
{
    // Needed ahead of checks that something did not happen, since such a thing cannot be waited
    // for.
    bool done = false;
    QTimer::singleShot(120, [&] { done = true; });
    EXPECT_TRUE(WaitFor([&] { return done; }));
}

bool Appears(const QWidget& dialog)
{
    return WaitFor([&] { return dialog.isVisible(); });
}

KQstr Add(Dialog& dialog, Dialog::barType_e type, const KQstr& prefix = "Bar")
{
    // The start value shows whether BarAdd wrote to id at all: type None must turn it into an
    // empty string.
    KQstr id = "unset";
    EXPECT_TRUE(dialog.BarAdd(type, prefix, id));
    return id;
}

// Position must be below layout()->count(), because itemAt returns null past the end and is
// dereferenced here.
QWidget& Row(const Dialog& dialog, int position)
{
    return *dialog.layout()->itemAt(position)->widget();
}

QString ShownMessage(const Dialog& dialog)
{
    // The cast to a reference throws if row 0 is not a label, so a changed layout cannot pass
    // unnoticed.
    return dynamic_cast<QLabel&>(Row(dialog, 0)).text();
}

/// The kinds of the visible bars, from the top.
QString VisibleBars(const Dialog& dialog)
{
    QStringList kinds;
    // Starts at 1 to skip the message. Children of a hidden dialog are not visible either, so the
    // result is empty until the dialog is shown.
    for (int i = 1; i < dialog.layout()->count(); ++i) {
        // The kind is the class name without its common prefix and its last two characters, for
        // example StepProgress.
        if (Row(dialog, i).isVisible())
            kinds
                << QString(Row(dialog, i).metaObject()->className()).remove("KQGUIProgressDlgBar").chopped(2);
    }
    return kinds.join(u' ');
}

/// Paints the bar, and returns the columns that are not white.
QList<int> FilledColumns(QWidget& bar)
{
    // grab() paints the widget even when it is not on screen. Each call is one more paint, which
    // also moves a sweeping block on by one step.
    const QImage image = bar.grab().toImage();
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        // One row of pixels at half height stands for the whole bar.
        if (image.pixelColor(x, image.height() / 2) != Qt::white)
            columns << x;
    }
    return columns;
}

} // namespace

TEST_F(ProgressDialog, AppearsOnlyAfterItsMinimumDuration)
{
    {
        // The longest delay a timer can take as an int, accepted without an error. The scope
        // removes this dialog before the next one opens.
        const auto longest = Open(std::numeric_limits<int>::max());
        EXPECT_TRUE(errors.empty());
        // One more than an int can hold. The value itself is accepted; the error comes when waking
        // the dialog starts the timer.
        longest->SetMinimumDuration(std::numeric_limits<int>::max() + 1U);
        longest->Sleep(true);
        EXPECT_THROW(longest->Sleep(false), KQErrCmn_UnspecifiedMild_c);
        EXPECT_EQ(LastError().debugDetails, "Invalid QTimer id received when starting it.");
        LetTimersFire();
        EXPECT_FALSE(longest->isVisible());
    }
    const auto dialog = Open(20);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(Appears(*dialog));
    EXPECT_EQ(QApplication::activeModalWidget(), dialog.get());

    // Escape must not dismiss a running operation, while close() does.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ProgressDialog, CutsALongMessageAndStaysOnTheScreen)
{
    const auto dialog = Open();
    const auto shownLength = [&](int length) {
        // "Wide " has five characters, so a length divisible by five is met exactly.
        const QString message = QString("Wide ").repeated(length / 5);
        dialog->SetProgressMsg(message);
        // The getter returns the message in full even when the label shows a cut one.
        EXPECT_EQ(dialog->GetProgressMsg(), message);

        // Lets the layout take up the new text before sizes are measured.
        QApplication::processEvents();
        const QWidget& label = Row(*dialog, 0);
        EXPECT_LE(dialog->width(), dialog->screen()->availableSize().width());
        // A label lower than this would clip its wrapped lines.
        EXPECT_GE(label.height(), label.heightForWidth(label.width()));
        return ShownMessage(*dialog).size();
    };
    EXPECT_EQ(shownLength(500), 500);
    // Up to 500 characters the dialog grows to fit. Beyond that the message is cut, not to 500 but
    // to the allowance of 200.
    EXPECT_EQ(shownLength(600), 200);
    dialog->SetAllowExpandToFitProgressMsg(false);
    // Without growing, 300 characters are already over the allowance.
    EXPECT_EQ(shownLength(300), 200);
    dialog->SetCharsAllowForProgressMsg(800);
    // The allowance of 800 is itself held to 500.
    EXPECT_EQ(shownLength(100'000), 500);
}

TEST_F(ProgressDialog, ACountingBarsLabelIsKeptWithinTheBoundOfTheMessage)
{
    const auto dialog = Open();
    dialog->SetBarType(Dialog::eBarType_MovingUpperLimit);
    const auto* label = Row(*dialog, 1).findChild<QLabel*>();
    for (const int length : {300, 3000}) {
        const QString text = QString("Wide ").repeated(length / 5);
        dialog->SetBarLabel(text);
        QApplication::processEvents();

        EXPECT_EQ(dialog->GetBarLabel(), text);
        // Only the label is cut, before the count is appended, so the count stays readable: 3000
        // characters become 200 followed by ": 0/100".
        const QString shown = (length <= 500 ? text : text.left(200)) + ": 0/100";
        EXPECT_TRUE(label->text() == shown) << length;
        EXPECT_LE(dialog->width(), dialog->screen()->availableSize().width()) << length;
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << length;
    }
}

TEST_F(ProgressDialog, TheReadyMadeCallbackPushesItsMessage)
{
    KQGUIProgressDlgCallback_c pusher;
    pusher.SetPrgMsg("Pushed");
    // With no dialog attached there is nothing to push to, hence false.
    EXPECT_FALSE(pusher.DlgUpdate());
    {
        Dialog dialog(nullptr, "Caption", "First", pusher);
        pusher.SetPrgDlg(&dialog);
        // Callbacks are still disabled, so a direct update leaves the first message in place.
        dialog.DlgUpdate();
        EXPECT_EQ(ShownMessage(dialog), "First");
        dialog.SetEnableCallBack(true);
        EXPECT_TRUE(WaitFor([&] { return ShownMessage(dialog) == "Pushed"; }));
    }
    // The dialog died before the pusher, which must notice this and not reach for it.
    EXPECT_FALSE(pusher.DlgUpdate());
}

TEST_F(ProgressDialog, EachBarKeepsItsOwnValues)
{
    const auto dialog = Open();
    // Two bars with the same prefix must still get different ids. The %2 has to come through
    // literally, not be taken for a placeholder.
    const KQstr first = Add(*dialog, Dialog::eBarType_StepProgress, "Copy %2");
    const KQstr second = Add(*dialog, Dialog::eBarType_StepProgress, "Copy %2");
    EXPECT_TRUE(first.startsWith("Copy %2:"));

    EXPECT_TRUE(dialog->SetProgress(first, 100));
    // Progress and step size are checked against the total in force, 100 by default; a refused
    // value changes nothing.
    EXPECT_FALSE(dialog->SetProgress(first, 101));
    EXPECT_TRUE(dialog->SetProgressStepSize(first, 100));
    EXPECT_FALSE(dialog->SetProgressStepSize(first, 101));
    // Lowering the total does not pull the other values down: progress and step size stay at 100
    // with a total of 50.
    EXPECT_TRUE(dialog->SetTotalSteps(first, 50));
    EXPECT_TRUE(dialog->SetBarLabel(first, "Label"));

    const auto values = [&](const KQstr& id) {
        return std::tuple(dialog->GetBarType(id), dialog->GetTotalSteps(id), dialog->GetProgressStepSize(id),
                          dialog->GetProgress(id), dialog->GetBarLabel(id));
    };
    using testing::FieldsAre;
    EXPECT_THAT(values(first), FieldsAre(Dialog::eBarType_StepProgress, 50U, 100U, 100U, "Label"));
    EXPECT_THAT(values(second), FieldsAre(Dialog::eBarType_StepProgress, 100U, 10U, 0U, ""));
    // This is the id of the bar every dialog starts with. Its step is 1, where a step bar starts
    // with 10.
    EXPECT_THAT(values("Bar00Id"), FieldsAre(Dialog::eBarType_KnightRider, 100U, 1U, 0U, ""));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProgressDialog, BadIdsAndTypesRaise)
{
    const auto dialog = Open();
    KQstr id = Add(*dialog, Dialog::eBarType_StepProgress, "Copy");
    // Removing an empty id just fails, whereas asking for its progress further down raises an
    // error.
    EXPECT_FALSE(dialog->BarRemove(""));
    EXPECT_TRUE(errors.empty());

    // Expects exactly one error and clears it, so the next call is judged by itself.
    const auto expectNotFound = [&](const char* site, const char* details) {
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_THAT(LastError(),
                    testing::FieldsAre("KQErr_KQGUIProgressDlg_CannotFindBarId_c", site, "", details));
        errors.clear();
    };
    // The prefix alone is not an id, because BarAdd appends to it.
    EXPECT_FALSE(dialog->SetProgress("Copy", 1));
    expectNotFound("KQGUIProgressDlg_c::SetProgress", "Copy");
    EXPECT_EQ(dialog->GetTotalSteps("Copy"), 0U);
    expectNotFound("KQGUIProgressDlg_c::GetTotalSteps", "Copy");
    EXPECT_FALSE(dialog->SetBarType("Copy", Dialog::eBarType_KnightRider));
    expectNotFound("KQGUIProgressDlg_c::SetBarType", "Copy");
    EXPECT_FALSE(dialog->BarRemove("Copy"));
    expectNotFound("KQGUIProgressDlg_c::FactoryRemoveBar", "Id: Copy");

    EXPECT_THROW(dialog->GetProgress(""), KQErrCmn_PassedEmptyStr_c);
    EXPECT_THROW(dialog->BarAdd(Dialog::barType_e(5), "Bar", id), KQErrCmn_PassedInvalidEnum_c);
    EXPECT_THROW(dialog->SetBarType(id, Dialog::eBarType_Unknown), KQErrCmn_PassedInvalidEnum_c);
    // Message, default bar and the one added bar: the failed calls left no row behind.
    EXPECT_EQ(dialog->layout()->count(), 3);
}

TEST_F(ProgressDialog, TheDefaultBarCanGoAndComeBack)
{
    const auto dialog = Open();
    Add(*dialog, Dialog::eBarType_MovingUpperLimit);
    EXPECT_TRUE(dialog->BarRemove("Bar00Id"));
    EXPECT_EQ(VisibleBars(*dialog), "MovingUpperLimit");
    // Calls without an id mean the default bar. While it is gone they succeed without effect, so
    // the total reads 0 and not 5.
    EXPECT_TRUE(dialog->SetTotalSteps(5));
    EXPECT_EQ(dialog->GetTotalSteps(), 0U);
    EXPECT_TRUE(dialog->ManualUpdateBars());

    // Setting a type brings the default bar back in its old place above the other.
    EXPECT_TRUE(dialog->SetBarType(Dialog::eBarType_StepProgress));
    EXPECT_EQ(VisibleBars(*dialog), "StepProgress MovingUpperLimit");

    // Adding under the default bar's own id replaces that bar, and the new one goes to the bottom.
    const KQstr id = Add(*dialog, Dialog::eBarType_KnightRider, "Bar00Id");
    EXPECT_EQ(VisibleBars(*dialog), "MovingUpperLimit KnightRider");
    EXPECT_EQ(dialog->GetBarType(id), Dialog::eBarType_KnightRider);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProgressDialog, AddedBarsRiseAboveTheDefaultOneAndKeepTheirPlaceWhenRetyped)
{
    // The delay keeps the dialog hidden while the bars are added. When it appears they stand above
    // the default bar; bars added to a visible dialog go below it.
    const auto dialog = Open(1);
    const KQstr first = Add(*dialog, Dialog::eBarType_StepProgress);
    const KQstr second = Add(*dialog, Dialog::eBarType_StepProgress);
    ASSERT_TRUE(Appears(*dialog));
    EXPECT_EQ(VisibleBars(*dialog), "StepProgress StepProgress KnightRider");

    EXPECT_TRUE(dialog->SetBarType(first, Dialog::eBarType_MovingUpperLimit));
    EXPECT_EQ(dialog->GetBarType(first), Dialog::eBarType_MovingUpperLimit);
    EXPECT_EQ(VisibleBars(*dialog), "MovingUpperLimit StepProgress KnightRider");

    // The bar that is left then belongs at a position that the layout no longer has.
    dialog->BarRemove(first);
    dialog->BarRemove("Bar00Id");
    // Sleeping and waking makes the dialog appear anew with the one bar that remains.
    dialog->Sleep(true);
    dialog->Sleep(false);
    ASSERT_TRUE(Appears(*dialog));
    EXPECT_EQ(VisibleBars(*dialog), "StepProgress");
}

TEST_F(ProgressDialog, TheTypeNoneHidesAllBarsUntilTheNextIsMade)
{
    const auto dialog = Open();
    // None makes no bar, so there is no id to return, and the bars already there are hidden.
    EXPECT_EQ(Add(*dialog, Dialog::eBarType_None), "");
    EXPECT_TRUE(dialog->GetNoBars());
    EXPECT_EQ(VisibleBars(*dialog), "");

    Add(*dialog, Dialog::eBarType_StepProgress);
    EXPECT_EQ(VisibleBars(*dialog), "KnightRider StepProgress");
}

TEST_F(ProgressDialog, TheStepBarFillsByWholeSteps)
{
    const auto dialog = Open();
    dialog->SetBarType(Dialog::eBarType_StepProgress);
    QWidget& bar = Row(*dialog, 1);
    constexpr unsigned int most = std::numeric_limits<unsigned int>::max();
    const struct
    {
        unsigned int total, stepSize, progress;
        // Painted share of the width, counted in whole steps. A total of 100 in steps of 30 has
        // three, so one step fills a third. Progress past the last step fills the bar, and a step
        // of zero or above the total leaves it empty. With all values at the maximum, multiplying
        // progress by step size would overflow.
        double filled;
    } cases[] = {{100, 10, 0, 0},       {100, 10, 5, 0.5}, {100, 30, 1, 1.0 / 3}, {100, 10, 50, 1},
                 {most, most, most, 1}, {100, 0, 5, 0},    {5, 10, 5, 0}};
    for (const auto& [total, stepSize, progress, filled] : cases) {
        // Raised first, because step size and progress above the total are refused. The total
        // under test comes last, as lowering it keeps both.
        dialog->SetTotalSteps(most);
        dialog->SetProgressStepSize(stepSize);
        dialog->SetProgress(progress);
        dialog->SetTotalSteps(total);
        EXPECT_NEAR(FilledColumns(bar).size(), filled * bar.width(), 1) << total << ' ' << stepSize;
    }
}

TEST_F(ProgressDialog, TheSweepingBlockTurnsAtBothEnds)
{
    // Not shown, so no timer moves the block and each FilledColumns call is exactly one step.
    Dialog dialog(nullptr, "Caption", "Message", callback);
    // Half of the default total of 100, which makes each step 100 of the 200 pixels set below.
    dialog.SetProgressStepSize(50);
    QWidget& bar = Row(dialog, 1);
    // Otherwise the layout could undo the fixed size.
    dialog.layout()->setEnabled(false);
    bar.resize(200, 20);

    constexpr int outOfSight = -1;
    // The block moves from 0 to 100 and then out at the right edge. It spends two paints at each
    // end before turning back, which is why outOfSight and 0 each come twice in a row.
    for (const int left : {0, 100, outOfSight, outOfSight, 100, 0, 0, 100})
        EXPECT_EQ(FilledColumns(bar).value(0, outOfSight), left);

    dialog.SetProgressStepSize(0);
    EXPECT_TRUE(FilledColumns(bar).isEmpty());
}

TEST_F(ProgressDialog, TheSweepingBlockMovesByItselfAndByHand)
{
    const auto dialog = Open();
    // The images are taken from the real screen, so the window has to be there first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const auto onScreen = [&] { return dialog->screen()->grabWindow(dialog->winId()).toImage(); };
    LetTimersFire();

    QImage before = onScreen();
    EXPECT_TRUE(WaitFor([&] { return onScreen() != before; }));
    before = onScreen();
    dialog->ManualUpdateBars();
    // No events are processed after the call, so the update must paint at once instead of waiting
    // for the next tick.
    EXPECT_NE(onScreen(), before);
}

TEST_F(ProgressDialog, TheCountingBarShowsItsWholeText)
{
    const auto dialog = Open();
    dialog->SetBarType(Dialog::eBarType_MovingUpperLimit);
    const auto* label = Row(*dialog, 1).findChild<QLabel*>();
    // An empty label still leaves the separator in front of the count.
    EXPECT_EQ(label->text(), ": 0/100");

    // The %2 must survive the insertion of the numbers.
    dialog->SetBarLabel("Files of which 100%2 have a name wider than the dialog");
    dialog->SetTotalSteps(20);
    dialog->SetProgress(7);
    EXPECT_EQ(label->text(), "Files of which 100%2 have a name wider than the dialog: 7/20");
    EXPECT_TRUE(WaitFor([&] { return label->width() >= label->sizeHint().width(); }));
}

TEST_F(ProgressDialog, ACallbackMayDeleteWhatCalledIt)
{
    auto dialog = Open();
    dialog->SetEnableCallBack(true);
    // Stops the manager's poll, so the calls come from the tick of the animated bar.
    Manager::TimerStop();
    // Replaces the very bar whose tick is making the call.
    callback.action = [&] { dialog->SetBarType(Dialog::eBarType_KnightRider); };
    EXPECT_TRUE(IsCalledBack());

    // Goes further and destroys the whole dialog from inside its own call.
    callback.action = [&] { dialog.reset(); };
    EXPECT_TRUE(WaitFor([&] { return !dialog; }));
}

TEST_F(ProgressDialog, LeavesNothingBehind)
{
    QWidget parent;
    const auto countObjects = [&] {
        // Objects can hang on the parent or on the application, so both are counted.
        return parent.findChildren<QObject*>().size() + qApp->findChildren<QObject*>().size();
    };
    const auto use = [](Dialog& dialog) {
        dialog.BarRemove(Add(dialog, Dialog::eBarType_KnightRider));
        dialog.SetBarType(Dialog::eBarType_KnightRider);
        dialog.show();
    };

    // The long delay keeps the dialogs waiting to appear, so timers are pending while they are
    // changed and destroyed.
    const auto outer = Open(2000, &parent);
    const auto before = countObjects();
    for (int i = 0; i < 1000; ++i) {
        // The temporary dialog dies at the end of this statement, which uncovers outer before it
        // is used.
        use(*Open(2000, &parent));
        use(*outer);
    }
    EXPECT_EQ(countObjects(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProgressDialog, OutlivesTheOtherChildrenOfItsParent)
{
    auto parent = std::make_unique<QWidget>();
    new QLabel(parent.get());
    // Released because the parent owns the dialog from here on. The QPointer turns null when the
    // parent deletes it.
    const QPointer<Dialog> dialog = Open(1, parent.get()).release();
    // Works on a copy, since each deletion changes the parent's own list.
    for (QObject* child : QObjectList(parent->children())) {
        if (child != dialog)
            delete child;
    }
    EXPECT_TRUE(Appears(*dialog));

    parent.reset();
    EXPECT_FALSE(dialog);
    // With no dialog left there is nothing to poll, so the timer refuses to start.
    EXPECT_FALSE(Manager::TimerStart());
}

TEST_F(ProgressDialogStack, OnlyTheNewestIsAwakeAndPolled)
{
    const auto outer = Open(1);
    outer->SetBarType(Dialog::eBarType_StepProgress);
    ASSERT_TRUE(Appears(*outer));

    auto inner = Open();
    // Neither a callback nor a new bar may start polling a dialog that is covered.
    outer->SetEnableCallBack(true);
    Add(*outer, Dialog::eBarType_StepProgress);
    LetTimersFire();
    EXPECT_TRUE(outer->GetIsSleeping());
    EXPECT_FALSE(outer->isVisible());
    EXPECT_EQ(callback.calls, 0);

    inner.reset();
    EXPECT_FALSE(outer->GetIsSleeping());
    // Waking starts the minimum duration again, so outer is not visible at once.
    EXPECT_FALSE(outer->isVisible());
    EXPECT_TRUE(Appears(*outer));
    EXPECT_TRUE(IsCalledBack());
}

TEST_F(ProgressDialogStack, ACoveredDialogStaysAsleepWhenItsBarsChange)
{
    const auto outer = Open(1);
    outer->SetEnableCallBack(true);
    auto inner = Open();
    // Each of these touches the bars of the covered dialog and must not wake it or its callback.
    const std::function<void()> changes[] = {
        [&] { Add(*outer, Dialog::eBarType_KnightRider); },
        [&] { outer->SetBarType(Dialog::eBarType_KnightRider); },
        [&] { outer->SetNoBars(false); },
    };
    for (const auto& change : changes) {
        change();
        LetTimersFire();
        EXPECT_TRUE(outer->GetIsSleeping());
        EXPECT_FALSE(outer->isVisible());
        EXPECT_EQ(callback.calls, 0);
        // isVisible() would be false for any child of a hidden dialog, so the check is for a bar
        // hidden in its own right.
        for (int i = 1; i < outer->layout()->count(); ++i)
            EXPECT_TRUE(Row(*outer, i).isHidden()) << i;
    }

    inner.reset();
    ASSERT_TRUE(Appears(*outer));
    EXPECT_EQ(VisibleBars(*outer), "KnightRider KnightRider");
    EXPECT_TRUE(IsCalledBack());
}

TEST_F(ProgressDialogStack, AllSleepAndWakeTogether)
{
    const auto outer = Open();
    const auto inner = Open();
    inner->SetBarType(Dialog::eBarType_StepProgress);
    inner->SetEnableCallBack(true);

    g_GetKQGUIProgressDlgMgr().BarSleepAll(true);
    LetTimersFire();
    EXPECT_FALSE(inner->isVisible());
    EXPECT_EQ(callback.calls, 0);

    Manager::BarSleepAll(false);
    // Waking all shows both dialogs, not just the newest.
    EXPECT_TRUE(outer->isVisible() && inner->isVisible());
    EXPECT_TRUE(IsCalledBack());
}

TEST_F(ProgressDialogStack, NewDialogsCanBeHeldBack)
{
    const auto shown = Open();
    Manager::SetHideNewDialogs(true);
    // A held back dialog that leaves at once must not disturb the others.
    Open().reset();
    auto first = Open();
    auto second = Open();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(first->isVisible() || second->isVisible());
    EXPECT_TRUE(Manager::HiddenStackContains(first.get()));
    EXPECT_FALSE(Manager::StackContains(first.get()));

    // Ending the hold moves the waiting dialogs to the ordinary stack, where they cover each other
    // as usual.
    Manager::SetHideNewDialogs(false);
    EXPECT_TRUE(Manager::StackContains(first.get()));
    EXPECT_FALSE(second->isVisible());
    second.reset();
    EXPECT_TRUE(first->isVisible());
    first.reset();
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProgressDialogStack, LeavingOutOfOrderIsReportedOnceAndKeepsTheOthers)
{
    auto bottom = Open();
    auto middle = Open();
    auto top = Open();
    // Kept only for its address, since the dialog it points to is gone when the manager is asked.
    const Dialog* gone = middle.get();

    middle.reset();
    EXPECT_EQ(LastError().name, "KQErr_KQGUIProgressDlgBarMgr_UnRegisteredOutOfOrder_c");
    EXPECT_FALSE(Manager::StackContains(gone));
    EXPECT_TRUE(Manager::StackContains(top.get()) && Manager::StackContains(bottom.get()));
    EXPECT_FALSE(top->isVisible());

    top.reset();
    EXPECT_TRUE(bottom->isVisible());
    bottom.reset();
    // The other two leave in the right order and add no error of their own.
    EXPECT_EQ(errors.size(), 1U);
}

TEST_F(ProgressDialogStack, AfterAnOutOfOrderLeaveTheAwakeDialogIsPolled)
{
    // Without an animated bar, only the manager calls back.
    const auto pollOnly = [](Dialog& dialog) {
        // Removes the default bar, whose own tick would otherwise call back and hide a stopped
        // poll.
        dialog.BarRemove("Bar00Id");
        dialog.SetEnableCallBack(true);
    };
    auto bottom = Open();
    auto middle = Open();
    auto top = Open();
    middle.reset();
    ASSERT_EQ(LastError().name, "KQErr_KQGUIProgressDlgBarMgr_UnRegisteredOutOfOrder_c");

    {
        // A dialog opened after the disorder must be polled, and so must the bottom one once those
        // above it have left.
        const auto newer = Open();
        pollOnly(*newer);
        EXPECT_TRUE(IsCalledBack());
    }
    top.reset();
    pollOnly(*bottom);
    EXPECT_TRUE(bottom->isVisible());
    EXPECT_TRUE(IsCalledBack());
}

TEST_F(ProgressDialogStack, RegisteringOrLeavingTwiceIsRefused)
{
    const auto outer = Open();
    const auto inner = Open();
    EXPECT_TRUE(Manager::BarUnRegister(*inner));
    // The first call took inner off the stack while the object lives on, so the second finds
    // nothing to remove.
    EXPECT_FALSE(Manager::BarUnRegister(*inner));
    EXPECT_EQ(LastError().name, "KQErr_KQGUIProgressDlgBarMgr_NotRegistered_c");
    EXPECT_FALSE(Manager::BarRegister(*outer));
    EXPECT_EQ(LastError().name, "KQErr_KQGUIProgressDlgBarMgr_AlreadyRegistered_c");
}

TEST_F(ProgressDialogStack, AnErrorClosesAllThenShowsItsDialogAndIsCleared)
{
    KQErrMgr_c::SetEnableErrorDlg(true);
    auto outer = Open(1);
    auto inner = Open();
    inner->SetEnableCallBack(true);
    ASSERT_TRUE(inner->isVisible() && outer->GetIsSleeping());
    ASSERT_TRUE(Manager::StackContains(outer.get()) && Manager::StackContains(inner.get()));

    // By the time the error dialog opens, both progress dialogs must be closed and off the stack;
    // a modal one still open could keep the user from reaching it.
    WhenModalShows([&](QWidget& errorDialog) {
        EXPECT_TRUE(errorDialog.inherits("KQFExceptionHandlerDlg_c"));
        EXPECT_EQ(QApplication::activeModalWidget(), &errorDialog);
        EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 1U);
        EXPECT_FALSE(outer->isVisible() || inner->isVisible());
        EXPECT_FALSE(Manager::StackContains(outer.get()) || Manager::StackContains(inner.get()));
        const auto buttons = errorDialog.findChildren<QPushButton*>();
        // The error dialog also has buttons that are hidden, and a click on one of those would not
        // close it.
        const auto close = std::find_if(buttons.begin(), buttons.end(),
                                        [](const QPushButton* button) { return button->isVisible(); });
        ASSERT_NE(close, buttons.end());
        QTest::mouseClick(*close, Qt::LeftButton);
        EXPECT_FALSE(errorDialog.isVisible());
    });
    KQ_RAISE(g_errCmn_FileAWOL);
    KQErrMgr_c::SetEnableErrorDlg(false);
    // The error is dropped once its dialog has been closed.
    EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0U);
    EXPECT_THAT(Log(), HasText("Raised error. File does not exist."));

    // Changing a closed dialog must not bring it back or restart its callback.
    Add(*outer, Dialog::eBarType_StepProgress);
    LetTimersFire();
    EXPECT_FALSE(outer->isVisible() || inner->isVisible());
    EXPECT_EQ(callback.calls, 0);

    const auto newer = Open();
    // The closed dialogs are older than newer, yet destroying them is not out of order, because
    // they left the stack when the error closed them.
    outer.reset();
    inner.reset();
    EXPECT_TRUE(newer->isVisible());
    EXPECT_EQ(errors.size(), 1U);
}

TEST_F(ProgressDialogStack, AnErrorInsideACallbackClosesTheDialog)
{
    // Two raised errors and a plain C++ exception, which the dialog must treat alike.
    const std::function<void()> failures[] = {[] { KQ_RAISE(g_errCmn_FileAWOL); },
                                              [] { KQ_RAISE(g_errCmn_PassedNullPtr); },
                                              [] { throw std::runtime_error("Failed"); }};
    for (const bool fromPoll : {true, false}) {
        for (const auto& failure : failures) {
            const auto dialog = Open();
            // Leaves a single source of calls: without its bar the dialog is called by the
            // manager's poll, and without the poll by the bar's tick.
            fromPoll ? dialog->BarRemove("Bar00Id") : Manager::TimerStop();
            dialog->SetEnableCallBack(true);
            callback.action = failure;
            // The callback is shared by all rounds, so its count starts afresh in each.
            callback.calls = 0;
            EXPECT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
            // The first failure must also end the calls.
            EXPECT_EQ(callback.calls, 1);
            EXPECT_EQ(KQErrMgr_c::GetNumErrs(), 0U);
        }
    }
}
