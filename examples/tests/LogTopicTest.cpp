/*
 * Checks the workbench's log window: it reports a log file that cannot be written, shows messages
 * as they are logged, keeps in step with its toggle, and comes back as an earlier process left it.
 * A small struct starts the workbench and finds the dock and the toggle for each test.
 */
#include "Workbench.h"

#include <KQAppHarness.h>
#include <KQDnDWidgetFactory.h>
#include <KQGUIApp.h>
#include <KQOwnDisk.h>
#include <KQTest.h>

#include <QAction>
#include <QIcon>
#include <QTextEdit>

namespace {

/// A started workbench, and the ways to its log window.
struct Run_t
{
    // Looked up at each call and not tested for null, so a workbench must be running.
    static QDockWidget& Dock() { return *KQDnDWidgetFactory_c::GetInstance()->GetDockWindow("IdLoggerWin"); }
    static QAction& Toggle()
    {
        KQActionItemBase_c* item = nullptr;
        g_GetGUIMainWin()->GetActionManager()->GetItem("IdLoggerWinItem", item);
        return dynamic_cast<QAction&>(*item);
    }

    // Declared before the workbench, which is built from them and is destroyed first.
    KQTest::Arguments_c arguments;
    Workbench_c workbench{arguments.count, arguments.Values()};
};

TEST(LogTopic, AWorkbenchStartedWhereItCannotWriteSaysSoInItsLogWindow)
{
    KQTest::OwnDisk_c folder(64 * 1024);
    if (!folder.SetReadOnly(true))
        GTEST_SKIP() << "Mounting is not allowed here.";
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.Path());
    {
        // The inner block ends the workbench before the current folder changes back, so it both
        // starts and stops on the read-only disk.
        const Run_t run;
        const QString shown = run.Dock().findChild<QTextEdit*>()->toPlainText();
        EXPECT_EQ(shown.count("cannot be written"), 1);
        EXPECT_THAT(shown, KQTest::HasText("The log file './Workbench.htm' cannot be written: Read-only file "
                                           "system."));
        EXPECT_THAT(shown, testing::Not(KQTest::HasText("These messages also go to")));
    }
    QDir::setCurrent(previous);
}

TEST(LogTopic, TheDockedWindowShowsTheLogAndItsToggleFollowsIt)
{
    const Run_t run;
    g_AppLoggerLogInfoMsg("Hello");
    EXPECT_THAT(run.Dock().findChild<QTextEdit*>()->toPlainText(), KQTest::HasText("Hello"));
    EXPECT_THAT(KQTest::ReadFile("Workbench.htm"), KQTest::HasText("Hello"));
    EXPECT_TRUE(run.Dock().isVisible() && !run.Dock().isFloating() && run.Toggle().isChecked());
    EXPECT_EQ(run.Dock().windowTitle(), "Log Window");
    // QIcon has no comparison, so both icons are rendered at 16 pixels and compared as images.
    EXPECT_EQ(run.Dock().windowIcon().pixmap(16).toImage(),
              QIcon(":/LogTopic/Resources/Icons/log_window.png").pixmap(16).toImage());

    // Closing the dock directly, not through its toggle, must still uncheck the toggle. The next
    // trigger then shows the dock again.
    run.Dock().close();
    EXPECT_FALSE(run.Toggle().isChecked());
    run.Toggle().trigger();
    EXPECT_TRUE(run.Dock().isVisible());
}

TEST(LogTopic, TheNextProcessFindsTheWindowAsItWasLeft)
{
    const auto moveAndHide = [] {
        const Run_t run;
        g_GetGUIMainWin()->addDockWidget(Qt::LeftDockWidgetArea, &run.Dock());
        run.Toggle().trigger();
    };
    // Runs in a child process. The workbench is destroyed when the lambda returns, and only then
    // does _Exit() end the child, without running exit handlers. What the child saved on disk is
    // all that the next workbench can go by.
    EXPECT_EXIT((moveAndHide(), std::_Exit(0)), testing::ExitedWithCode(0), "");

    const Run_t run;
    EXPECT_FALSE(run.Dock().isVisible() || run.Toggle().isChecked());
    EXPECT_EQ(g_GetGUIMainWin()->dockWidgetArea(&run.Dock()), Qt::LeftDockWidgetArea);
}

} // namespace
