// The two GUI packages know nothing of each other. These tests wire them together as a host does.

#include "TraceMonTesting.h"

#include <KQGUITest.h>
#include <KQPkgLogger.h>
#include <KQPkgTraceMonitor.h>
#include <KQTraceMonCallbackReader.h>
#include <KQTraceMonitor.h>

using namespace KQTest;
using testing::ElementsAre;

namespace {

class LogRoad : public GUITest_c
{
protected:
    LogRoad()
    {
        App().RegisterComponent(logger);
        App().RegisterComponent(tracer);
        EXPECT_TRUE(logger.Init() && logger.SetUseLogWindow(true) && tracer.Init());
        EXPECT_TRUE(Harness().SetLogger(&logger, true));
        EXPECT_TRUE(tracer.RegisterReader(&reader, "Log", true) && tracer.RegisterWriter(stream));
        EXPECT_TRUE(logger.RegisterOutputCallback(&reader));
    }

    ~LogRoad() override { logger.RegisterOutputCallback(nullptr); }

    QString LogWindowText() const { return logger.GetGUIWindow()->findChild<QTextEdit*>()->toPlainText(); }

    KQPkgLogger_c& logger = g_GetKQPkgLogger();
    KQPkgTraceMonitor_c& tracer = g_GetKQPkgTraceMonitor();
    KQTraceMonCallbackReader_c reader;
    RecordingStream_c stream;
};

} // namespace

TEST_F(LogRoad, AMessageReachesTheFileTheWindowTheTraceDisplayAndAStream)
{
    g_AppLoggerLogInfoMsg(QString("Costs 10 €"));
    g_AppLoggerLogErrorMsg("Bad <tag>");
    g_AppLoggerLogDebugMsg("Detail");
    logger.SetLogToWindowEnabled(false);
    g_AppLoggerLogInfoMsg("Suspended");

    EXPECT_THAT(Log(), HasText("Costs 10 €\n<BR><font color = red>Bad &lt;tag></font>\n"
                               "<BR><font color = orange>Detail</font>\n<BR>Suspended\n<BR>"));
    EXPECT_EQ(LogWindowText(), "Costs 10 €\nBad <tag>\n[Output to Log window has been suspended]");
    EXPECT_EQ(ShownText(*tracer.GetGUIWindow()), "Costs 10 €\nBad <tag>\nDetail\nSuspended");
    EXPECT_THAT(stream.lines, ElementsAre("Costs 10 €", "Bad <tag>", "Detail", "Suspended"));

    App().DestroyMainWin();
    EXPECT_TRUE(logger.LogInfoMsg("Without windows"));
    EXPECT_THAT(Log(), HasText("Without windows"));
}

TEST_F(LogRoad, TheErrorOfAFailingCopyTravelsTheRoadOnlyOnce)
{
    auto& monitor = *MainWin().findChild<KQTraceMonitor_c*>();
    ASSERT_TRUE(monitor.SlotOpenOutputFile("/dev/full") && monitor.SlotSetWriteToFile(true));
    g_AppLoggerLogInfoMsg("One");
    g_AppLoggerLogInfoMsg("Two");

    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(ShownText(monitor).count("Raised error."), 1);
}
