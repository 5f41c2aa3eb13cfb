#include "Workbench.h"

#include <KQGUITest.h>
#include <KQToolBar.h>

#include <QTimer>

namespace {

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

TEST(Workbench, QuitsCleanlyAndComesBackAsItWasLeft)
{
    KQTest::Arguments_c arguments;
    {
        Workbench_c workbench(arguments.count, arguments.Values());
        g_GetGUIMainWin()->resize(777, 555);
        g_GetGUIMainWin()->addToolBar(Qt::LeftToolBarArea, &ToolBar("FileBar"));
        Action("WindowBarItem").trigger();
        Action("LockToolBars").trigger();
        QTimer::singleShot(0, &Action("Quit"), &QAction::trigger);
        EXPECT_EQ(workbench.Run(), 0);
    }
    EXPECT_THAT(KQTest::ReadFile("Workbench.htm"), KQTest::HasText("did tidy up on exit"));
    EXPECT_EQ(KQSingletonChecker_c::GetClassNames(), QStringList());

    const Workbench_c workbench(arguments.count, arguments.Values());
    EXPECT_EQ(g_GetGUIMainWin()->size(), QSize(777, 555));
    EXPECT_EQ(g_GetGUIMainWin()->toolBarArea(&ToolBar("FileBar")), Qt::LeftToolBarArea);
    EXPECT_TRUE(ToolBar("FileBar").isVisible());
    EXPECT_FALSE(ToolBar("FileBar").isMovable());
    EXPECT_FALSE(ToolBar("WindowBar").isVisible());
    EXPECT_FALSE(Action("WindowBarItem").isChecked());
}

TEST(Workbench, OffersToArrangeWindowsWhileThereAreAny)
{
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());
    EXPECT_FALSE(Action("CloseWindows").isEnabled());
    KQTest::WriteFile("dropped.txt", "text");

    Action("NewNote").trigger();
    g_GetGUIMainWin()->CallbackFilesDropped({"dropped.txt"}, {});
    EXPECT_EQ(g_GetGUIMainWin()->GetWinCount(), 2u);
    ASSERT_TRUE(KQTest::WaitFor([] { return Action("CloseWindows").isEnabled(); }));

    Action("CloseWindows").trigger();
    EXPECT_TRUE(KQTest::WaitFor([] { return !Action("CloseWindows").isEnabled(); }));
}

} // namespace
