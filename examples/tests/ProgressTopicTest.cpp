#include "Workbench.h"

#include <KQGUIApp.h>
#include <KQProgressStatusBar.h>
#include <KQTest.h>

#include <QLabel>
#include <QTimer>

namespace {

TEST(ProgressTopic, AFailingJobShowsBusyAndLeavesTheWindowUsable)
{
    const QString startDir = QDir::currentPath();
    KQTest::Arguments_c arguments;
    const Workbench_c workbench(arguments.count, arguments.Values());
    KQErrMgr_c::SetEnableErrorDlg(false);
    EXPECT_EQ(QDir::currentPath(), startDir);

    KQGUIMainWin_c& window = *g_GetGUIMainWin();
    const auto indicator = [&] { return window.statusBar()->findChild<QLabel*>()->pixmap().toImage(); };
    const QImage idle = indicator();
    QImage busy;
    QTimer::singleShot(0, [&] { busy = indicator(); });

    KQActionItemBase_c* entry = nullptr;
    window.GetActionManager()->GetItem("FailingJob", entry);
    dynamic_cast<QAction&>(*entry).trigger();

    EXPECT_THAT(KQTest::ReadFile("Workbench.htm"), KQTest::HasText("The backup is incomplete."));
    EXPECT_FALSE(idle.isNull() || busy.isNull());
    EXPECT_NE(busy, idle);
    EXPECT_EQ(indicator(), idle);
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
