/*
 * Follows the trace monitor through two runs of the workbench. The first, in a child process,
 * shows a log message, starts to read a long file, switches off its log reader and its dock, and
 * quits. The second runs here and must find both still off.
 */
#include "Workbench.h"

#include <KQAppHarness.h>
#include <KQDnDWidgetFactory.h>
#include <KQGUIApp.h>
#include <KQTest.h>
#include <KQTraceMonFileWidget.h>

#include <QAction>
#include <QIcon>
#include <QTextEdit>

namespace {

TEST(TraceTopic, ShowsTheLogQuitsWhileReadingAndComesBackAsItWasLeft)
{
    // Looked up at each call, because no workbench exists yet when these lambdas are made.
    const auto dock = [] { return KQDnDWidgetFactory_c::GetInstance()->GetDockWindow("IdTraceMonitor"); };
    const auto shown = [&] { return dock()->findChild<QTextEdit*>()->toPlainText(); };
    const auto toggle = [] {
        KQActionItemBase_c* item = nullptr;
        g_GetGUIMainWin()->GetActionManager()->GetItem("IdTraceMonitorItem", item);
        dynamic_cast<QAction&>(*item).trigger();
    };
    KQTest::Arguments_c arguments;

    const auto firstRun = [&] {
        const Workbench_c workbench(arguments.count, arguments.Values());
        EXPECT_EQ(dock()->windowTitle(), "Trace Monitor");
        EXPECT_EQ(dock()->windowIcon().pixmap(16).toImage(),
                  QIcon(":/TraceTopic/Resources/Icons/trace_monitor.png").pixmap(16).toImage());
        EXPECT_TRUE(dock()->isVisible() && !dock()->isFloating());
        g_AppLoggerLogDebugMsg("Hello");
        EXPECT_THAT(shown(), KQTest::HasText("Hello"));

        // 10 bytes repeated 200,000 times make 2,000,000 bytes, so that there is plenty left to
        // read at the quit.
        KQTest::WriteFile("long.txt", QByteArray("tick\ntock\n").repeated(200'000));
        auto* file = dock()->findChild<KQTraceMonFileWidget_c*>("IdFile Reader");
        file->SetPath("long.txt");
        file->GetCheckBox()->click();
        // Waits for the first lines only, not for the end of the file.
        EXPECT_TRUE(KQTest::WaitFor([&] { return shown().contains("tock"); }));
        dock()->findChild<QCheckBox*>("IdLog messagesReader")->click();
        toggle();
    };
    // A failed check in the child is unknown to this process, so HasFailure() turns it into exit
    // status 1.
    EXPECT_EXIT((firstRun(), std::_Exit(HasFailure())), testing::ExitedWithCode(0), "");

    const Workbench_c workbench(arguments.count, arguments.Values());
    EXPECT_FALSE(dock()->isVisible());
    toggle();
    EXPECT_TRUE(dock()->isVisible());
    g_AppLoggerLogInfoMsg("Switched off");
    // The dock is back, but its log reader stays switched off from the first run.
    EXPECT_THAT(shown(), testing::Not(KQTest::HasText("Switched off")));
}

} // namespace
