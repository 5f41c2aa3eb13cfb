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

// Chains the two packages: a logged message goes to the log file and the log window, and through
// the output callback into the reader, from which the monitor hands it to its display and to the
// stream. The packages come from global getters, while the reader and the stream are new for each
// test.
class LogRoad : public GUITest_c
{
protected:
    LogRoad()
    {
        App().RegisterComponent(logger);
        App().RegisterComponent(tracer);
        // The tracer must be initialised before anything is registered with it: as long as it has
        // no view, registering returns false.
        EXPECT_TRUE(logger.Init() && logger.SetUseLogWindow(true) && tracer.Init());
        EXPECT_TRUE(Harness().SetLogger(&logger, true));
        EXPECT_TRUE(tracer.RegisterReader(&reader, "Log", true) && tracer.RegisterWriter(stream));
        EXPECT_TRUE(logger.RegisterOutputCallback(&reader));
    }

    // The logger is given a pointer to the reader, a member of this fixture. This body runs before
    // the members are destroyed, so the callback is taken back while the reader still exists.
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

    // The log file holds markup, so the opening bracket of the tag is escaped, while the window
    // and the trace display show the plain text. The window leaves out the debug message, and puts
    // a notice in place of "Suspended".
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
    // On Linux /dev/full can be opened, but writing to it fails for want of space. So the failure
    // comes up while a line is being copied, not at opening, and its error is logged into the same
    // road that the line came by.
    ASSERT_TRUE(monitor.SlotOpenOutputFile("/dev/full") && monitor.SlotSetWriteToFile(true));
    g_AppLoggerLogInfoMsg("One");
    g_AppLoggerLogInfoMsg("Two");

    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(LogWindowText().count("Raised error."), 1);
    // It was logged while the line was handed out to the display.
    EXPECT_EQ(ShownText(monitor), "One\nTwo");
}

TEST_F(LogRoad, WhatAWriterLogsOrRaisesReachesTheLogButNotTheMonitorAgain)
{
    // Each speaks from inside the monitor's handing out of a line, which the log then feeds back to it.
    struct Chatty_c : RecordingStream_c
    {
        using RecordingStream_c::RecordingStream_c;
        bool ProcessInput(const std::string& line) override
        {
            // Recording comes before logging, so a line fed back to the monitor would show up as a
            // second entry and be logged once more in turn.
            RecordingStream_c::ProcessInput(line);
            g_AppLoggerLogInfoMsg("Heard " + QString::fromStdString(line));
            return true;
        }
    } chatty("Chatty");
    struct Raising_c : RecordingStream_c
    {
        using RecordingStream_c::RecordingStream_c;
        bool ProcessInput(const std::string& line) override
        {
            RecordingStream_c::ProcessInput(line);
            KQ_RAISE(g_errCmn_UnspecifiedMild, KQErrBase_c::eOutcome_RecordAndThrow, "Refused");
            return false;
        }
    } raising("Raising");
    struct LoggingDisplay_c : KQTraceMonDisplayBase_c
    {
        bool ProcessInput(const KQstr&) override { return false; }
        bool ProcessInput(const std::string& line) override
        {
            lines.push_back(line);
            g_AppLoggerLogWarningMsg("Shown " + QString::fromStdString(line));
            return true;
        }
        bool SaveToFile() override { return false; }
        std::vector<std::string> lines;
    };
    auto* display = new LoggingDisplay_c;
    ASSERT_TRUE(tracer.RegisterWriter(chatty) && tracer.RegisterWriter(raising));
    ASSERT_TRUE(tracer.RegisterWriter(display, "Logging"));
    // The ID is built from the registered name: "Logging" becomes "IdLoggingDisplayWriter".
    ASSERT_TRUE(MainWin().findChild<KQTraceMonitor_c*>()->SlotSetActiveWriter("IdLoggingDisplayWriter"));

    g_AppLoggerLogInfoMsg("One");

    EXPECT_THAT(display->lines, ElementsAre("One"));
    for (const std::vector<std::string>* lines : {&chatty.lines, &raising.lines, &stream.lines})
        EXPECT_THAT(*lines, ElementsAre("One"));
    for (const char* text : {"One", "Shown One", "Heard One", "Refused"}) {
        EXPECT_THAT(Log(), HasText(text));
        EXPECT_THAT(LogWindowText(), HasText(text));
    }
}
