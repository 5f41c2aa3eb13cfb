/*
 * Checks how messages reach the user as a box, the log or standard error, depending on the state
 * of the application. The tests on GUIMessenger install the messenger in a running harness and
 * reach it through the application's accessor, while those on GUIMessengerWithoutApp call their
 * own instance with no application object present. A box blocks the call that shows it, so its
 * checks and clicks are registered before DlgMsg() is called. The answer is read afterwards from
 * GetDlgResult(), where -1 means that no box was answered.
 */
#include "KQGUIMessenger.h"
#include "KQGUIProgressManager.h"

#include <KQGUITest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace KQTest;
using testing::Not;

namespace {

class GUIMessenger : public GUITest_c
{
protected:
    GUIMessenger() { Harness().SetMessenger(new KQGUIMessenger_c, true); }

    static KQMessenger_c& Messenger() { return *g_GetAppMessenger(); }
};

class GUIMessengerWithoutApp : public HarnessTest_c
{
protected:
    // Removing the application here, before a test body starts, makes the messenger cope with
    // having none.
    GUIMessengerWithoutApp() { Harness().RemoveApplication(true); }

    KQGUIMessenger_c messenger;
};

QString TextOf(const QWidget& box)
{
    return box.findChild<QLabel*>("text")->text();
}

// The first button found is the affirmative one in the boxes used here: Yes for a question and Ok
// for an error.
void ClickFirstButton(QWidget& box)
{
    QTest::mouseClick(box.findChild<QPushButton*>(), Qt::LeftButton);
}

} // namespace

TEST_F(GUIMessenger, ShowsAnswersAndLogs)
{
    WhenModalShows([](QWidget& box) {
        EXPECT_EQ(box.parentWidget(), &MainWin());
        EXPECT_EQ(box.windowTitle(), "Test");
        EXPECT_EQ(TextOf(box), "Overwrite?");
        ClickFirstButton(box);
    });
    // The text is trimmed for both outputs, so "\n Overwrite? \n" appears as "Overwrite?" in the
    // box and in the log.
    EXPECT_TRUE(Messenger().DlgMsg(nullptr, KQMessenger_c::eMsgType_WarningYesNo, "\n Overwrite? \n"));
    EXPECT_EQ(Messenger().GetDlgResult(), QMessageBox::Yes);
    EXPECT_THAT(Log(), HasText("red>Message box: Overwrite?<"));

    EXPECT_TRUE(Messenger().DlgMsg(nullptr, KQMessenger_c::eMsgType_Error, " Only logged ", true));
    // The call that only logs resets the result, so the Yes of the box before it does not linger.
    EXPECT_EQ(Messenger().GetDlgResult(), -1);
    EXPECT_THAT(Log(), HasText("red>Only logged<"));
}

TEST_F(GUIMessenger, DuringStartUpSaysSoAndLogsNothing)
{
    Harness().SetAppStateInitialising();
    QWidget parent;
    WhenModalShows([&](QWidget& box) {
        EXPECT_EQ(box.parentWidget(), &parent);
        EXPECT_EQ(box.windowTitle(), "Import initializing...");
    });
    EXPECT_TRUE(Messenger().DlgMsg(&parent, KQMessenger_c::eMsgType_Info, "Early", false, "Import"));
    EXPECT_THAT(Log(), Not(HasText("Early")));
}

TEST_F(GUIMessenger, RefusesAnUnknownType)
{
    const auto unknown = KQMessenger_c::KQMsgType_e(12);
    // With logging only, an unknown type is reported by the return value. The same type throws
    // when a box is wanted, and neither call leaves a log entry.
    EXPECT_FALSE(Messenger().DlgMsg(nullptr, unknown, "Odd", true));
    EXPECT_THROW(Messenger().DlgMsg(nullptr, unknown, "Odd"), KQErrCmn_PassedInvalidEnum_c);
    EXPECT_THAT(Log(), Not(HasText("Odd")));
}

TEST_F(GUIMessenger, ShowsTheExitMessageOfAnAbort)
{
    Harness().SetAppStateExiting();
    WhenModalShows([](QWidget& box) {
        EXPECT_EQ(TextOf(box),
                  "A non-recoverable error has occurred. Test will now exit.\n\nCause:\nNo disk");
    });
    EXPECT_THROW(KQErrMgr_c::AbortApp("No disk", {}), KQErrCmn_AbortingApp_c);
}

TEST_F(GUIMessenger, CanBeAnsweredWhileTheMainWindowIsBusy)
{
    // A null parent puts the box on the main window, which this scope keeps disabled, yet the box
    // still has to accept the click.
    const KQGUIProgressManager_c busy;
    WhenModalShows(ClickFirstButton);
    Messenger().DlgMsg(nullptr, KQMessenger_c::eMsgType_QuestionYesNo, "Go on?");
    EXPECT_EQ(Messenger().GetDlgResult(), QMessageBox::Yes);
}

TEST_F(GUIMessengerWithoutApp, MakesOneForTheLengthOfTheBox)
{
    // A pre-routine runs as soon as an application object exists, and each time one does, for the rest of
    // the process: it answers only while this test runs.
    static bool answering = false;
    // A static initialiser adds the routine once per process, even if the test is repeated, since
    // a second copy would register a second handler.
    static const bool added = [] {
        qAddPreRoutine([] {
            if (!answering)
                return;
            // Serves both calls below, whose boxes differ in their titles.
            WhenModalShows([](QWidget& box) {
                EXPECT_THAT(box.windowTitle(), testing::AnyOf("Test", "Test internal error. "));
                ClickFirstButton(box);
            });
        });
        return true;
    }();
    ASSERT_TRUE(added);
    answering = true;

    EXPECT_TRUE(messenger.DlgMsg(nullptr, KQMessenger_c::eMsgType_Error, "Failed"));
    EXPECT_EQ(messenger.GetDlgResult(), QMessageBox::Ok);
    // The application made for the box is gone again, so the next call has to make another, which
    // runs the pre-routine again.
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    KQGUIMessenger_c::DebugMsgDialogNoApp("Failed");
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    answering = false;
}

TEST_F(GUIMessengerWithoutApp, WritesToStandardErrorWithoutADisplay)
{
    const WithoutDisplay_c noDisplay;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(messenger.DlgMsg(nullptr, KQMessenger_c::eMsgType_QuestionYesNo, "Go on?"));
    KQGUIMessenger_c::DebugMsgDialogNoApp("Failed");
    // Both calls write one line each and wait for nobody, so the question counts as delivered but
    // its result stays -1.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Test: Go on?\nTest internal error. Failed\n");
    EXPECT_EQ(messenger.GetDlgResult(), -1);
}
