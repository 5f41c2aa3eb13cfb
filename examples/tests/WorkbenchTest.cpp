/*
 * Tests the workbench as a whole: coming back with its saved layout, a second start beside a
 * running one, the notice that single instance is off, and an action that depends on open windows.
 * For a restart, an inner block destroys one workbench before the next is made in the same
 * process. Tests that depend on maximizing or on the active window bring a display with a window
 * manager.
 */
#include "Workbench.h"

#include <KQGUITest.h>
#include <KQToolBar.h>
#include <KQVirtualDisplay.h>

#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The result is not tested for null, so the id must be the object name of an existing action.
QAction& Action(const char* id)
{
    return *g_GetGUIMainWin()->findChild<QAction*>(id);
}

KQToolBar_c& ToolBar(const char* id)
{
    KQToolBar_c* toolBar = nullptr;
    g_GetGUIMainWin()->GetActionManager()->GetToolBar(id, toolBar);
    return *toolBar;
}

// isMaximized() can be true before the window manager has resized the window, so the width of the
// frame is compared with the screen's as well.
bool IsMaximizedOnTheScreen(const QWidget& window)
{
    return window.isMaximized()
           && KQTest::FrameGeometry(window).width() == window.screen()->availableGeometry().width();
}

TEST(Workbench, QuitsCleanlyAndComesBackAsItWasLeft)
{
    KQTest::Arguments_c arguments;
    {
        Workbench_c workbench(arguments.count, arguments.Values());
        // An odd size that is unlikely to be the default, so finding it again shows that it was
        // restored.
        g_GetGUIMainWin()->resize(777, 555);
        g_GetGUIMainWin()->addToolBar(Qt::LeftToolBarArea, &ToolBar("FileBar"));
        Action("WindowBarItem").trigger();
        Action("LockToolBars").trigger();
        // Fires once Run() has started the event loop. Quitting earlier would leave no loop to
        // end, and Run() would not return.
        QTimer::singleShot(0, &Action("Quit"), &QAction::trigger);
        EXPECT_EQ(workbench.Run(), 0);
    }
    EXPECT_THAT(KQTest::ReadFile("Workbench.htm"), KQTest::HasText("did tidy up on exit"));
    // The first workbench is destroyed by now, and no singleton may outlive it into the second.
    EXPECT_EQ(KQSingletonChecker_c::GetClassNames(), QStringList());

    const Workbench_c workbench(arguments.count, arguments.Values());
    EXPECT_EQ(g_GetGUIMainWin()->size(), QSize(777, 555));
    EXPECT_EQ(g_GetGUIMainWin()->toolBarArea(&ToolBar("FileBar")), Qt::LeftToolBarArea);
    EXPECT_TRUE(ToolBar("FileBar").isVisible());
    // Still locked: the first run triggered LockToolBars, which shows in bars that cannot be
    // moved.
    EXPECT_FALSE(ToolBar("FileBar").isMovable());
    EXPECT_FALSE(ToolBar("WindowBar").isVisible());
    EXPECT_FALSE(Action("WindowBarItem").isChecked());
}

TEST(Workbench, ComesBackMaximizedWithItsDocksAndToolBars)
{
    // Declared first, so it outlasts both workbenches.
    const KQTest::VirtualDisplay_c display(KQTest::VirtualDisplay_c::eWindowManager_Openbox);
    KQTest::Arguments_c arguments;
    {
        Workbench_c workbench(arguments.count, arguments.Values());
        // The window manager must have taken on the window before it is asked to maximize it.
        ASSERT_TRUE(KQTest::WaitFor([] { return KQTest::IsFramed(*g_GetGUIMainWin()); }));
        g_GetGUIMainWin()->showMaximized();
        // Once the window manager has done it.
        ASSERT_TRUE(KQTest::WaitFor([] { return IsMaximizedOnTheScreen(*g_GetGUIMainWin()); }));
        QTimer::singleShot(0, &Action("Quit"), &QAction::trigger);
        EXPECT_EQ(workbench.Run(), 0);
    }
    const Workbench_c workbench(arguments.count, arguments.Values());
    EXPECT_TRUE(KQTest::WaitFor([] { return IsMaximizedOnTheScreen(*g_GetGUIMainWin()); }));
    EXPECT_TRUE(ToolBar("FileBar").isVisible());
}

TEST(Workbench, ASecondStartHandsItsCommandLineToTheFirstAndLeavesItsLogAndSettingsAlone)
{
    const KQTest::VirtualDisplay_c display(KQTest::VirtualDisplay_c::eWindowManager_Openbox);
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());
    KQGUIMainWin_c& window = *g_GetGUIMainWin();
    ASSERT_TRUE(KQTest::WaitFor([&] { return QApplication::activeWindow() == &window; }));
    // The user has turned to another window meanwhile.
    QWidget other;
    // Without another active window, the check that the first window comes to the front would hold
    // from the start.
    other.show();
    other.activateWindow();
    ASSERT_TRUE(KQTest::WaitFor([&] { return QApplication::activeWindow() == &other; }));
    g_AppLoggerLogInfoMsg("Before the second start.");
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + "/KQExamples/Workbench.conf";
    // The running workbench has not saved its settings yet, so a file found after the second start
    // could only come from that process.
    ASSERT_FALSE(QFileInfo::exists(settings));

    QProcess second;
    second.start(KQ_PATH_workbench, {"--second", "file.txt"});
    // Waits with WaitFor() because waitForFinished() would block the event loop, which the first
    // workbench needs to respond to the second.
    EXPECT_TRUE(KQTest::WaitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();

    EXPECT_TRUE(KQTest::WaitFor([&] { return QApplication::activeWindow() == &window; }))
        << "the first window is not brought to the front";
    const QString log = KQTest::ReadFile("Workbench.htm");
    // The earlier message is still there, so the second process did not start the log anew. Its
    // argument in the same log shows that the command line arrived.
    EXPECT_THAT(log, KQTest::HasText("Before the second start."));
    EXPECT_THAT(log, KQTest::HasText("--second"));
    EXPECT_FALSE(QFileInfo::exists(settings));
}

TEST(Workbench, LogsOnceThatSingleInstanceIsOffWhenItsRuntimeFolderHasTooLongAPath)
{
    // It asks whether it runs already before there is a log to tell that single instance is off.
    const QString folder = QDir::current().filePath(QString(100, 'x'));
    // The 100 characters come on top of the current folder's path. The name alone is well within
    // the usual limit of 255, so the folder can be made.
    ASSERT_TRUE(QDir().mkdir(folder));
    // A runtime folder has to be accessible to its owner alone, so the length of the path is left
    // as the one reason to refuse it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Declared before the workbench, so the variable is put back after the workbench has gone.
    const KQTest::KeptEnvironment_c kept{"XDG_RUNTIME_DIR"};
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));

    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());

    EXPECT_EQ(KQTest::ReadFile("Workbench.htm")
                  .count("Single instance is off, so every instance of this application runs on its own: the "
                         "runtime folder '"
                         + folder + "' has too long a path"),
              1);
}

TEST(Workbench, OffersToArrangeWindowsWhileThereAreAny)
{
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());
    EXPECT_FALSE(Action("CloseWindows").isEnabled());
    KQTest::WriteFile("dropped.txt", "text");

    Action("NewNote").trigger();
    // Calls the drop handler directly, without a drag. The note and the dropped file make the two
    // windows counted next.
    g_GetGUIMainWin()->CallbackFilesDropped({"dropped.txt"}, {});
    EXPECT_EQ(g_GetGUIMainWin()->GetWinCount(), 2u);
    // The action may be updated a little after the windows change, so both states are waited for.
    ASSERT_TRUE(KQTest::WaitFor([] { return Action("CloseWindows").isEnabled(); }));

    Action("CloseWindows").trigger();
    EXPECT_TRUE(KQTest::WaitFor([] { return !Action("CloseWindows").isEnabled(); }));
}

} // namespace
