/*
 * Runs the console tool as a separate process and checks its exit status, its two output streams
 * and its log file. The tests start it through one helper, which waits for it to end and collects
 * the results. Input files have relative names, which work because the child process inherits the
 * current folder.
 */
#include <KQTest.h>

#include <QProcess>

namespace {

using KQTest::HasText;

struct Result_t
{
    int status;
    QString output;
    QString errorOutput;
};

Result_t RunTool(const QStringList& arguments = {})
{
    const KQTest::WithoutDisplay_c noDisplay;
    QProcess tool;
    tool.start(KQ_PATH_console_tool, arguments);
    // Gives up after Qt's default of 30 seconds.
    EXPECT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

TEST(ConsoleTool, RemembersAnArgumentForTheNextRun)
{
    // The order matters: the first run must find no stored name, the second stores one, and the
    // third has to read it back.
    EXPECT_THAT(RunTool().output, HasText("Introduce yourself"));
    EXPECT_THAT(RunTool({"USER=Zoë"}).output, HasText("Hello, Zoë."));
    EXPECT_THAT(RunTool().output, HasText("Hello, Zoë."));
}

TEST(ConsoleTool, StartsReportsAnErrorAndStopsWithoutADisplay)
{
    const Result_t result = RunTool();

    // Without a script or an XML file the tool raises its own error, but reports it and goes on,
    // so the status is still 0.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errorOutput, "");
    EXPECT_THAT(result.output, HasText("ConsoleTool runs on KQCoreUtils 3.00"));
    EXPECT_THAT(result.output, HasText("Error: There is nothing to do."));
    const QString log = KQTest::ReadFile("ConsoleTool.htm");
    EXPECT_THAT(log, HasText("did tidy up on exit"));
    EXPECT_EQ(log.count("End of log."), 1);
}

TEST(ConsoleTool, RunsAScriptAndReadsAnXmlFile)
{
    // The numbers in the table count like arguments of their own: 1 + 2 + 3.5 = 6.5. Lua's print
    // puts the tab between the two values.
    KQTest::WriteFile("good.lua", "print('é', sum(1, {2, 3.5}))");
    KQTest::WriteFile("good.xml", "<parts><part/><part/></parts>");

    const Result_t result = RunTool({"script=good.lua", "xml=good.xml"});

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errorOutput, "");
    EXPECT_THAT(result.output, HasText("é\t6.5\n"));
    EXPECT_THAT(result.output, HasText("part: 2\nparts: 1\n"));
}

TEST(ConsoleTool, BadInputGivesAMessageAndAFailureStatus)
{
    KQTest::WriteFile("bad.lua", "sum('many')");
    KQTest::WriteFile("bad.xml", "<parts>");
    const std::pair<QString, QString> cases[] = {{"script=bad.lua", ":1: sum takes numbers only."},
                                                 {"script=missing.lua", "Cannot read"},
                                                 {"xml=bad.xml", "not well-formed"},
                                                 {"xml=missing.xml", "Cannot read"}};
    // One argument per run, so the failure status can come from that input alone.
    for (const auto& [argument, message] : cases) {
        const Result_t result = RunTool({argument});
        EXPECT_EQ(result.status, 1) << qPrintable(argument);
        EXPECT_THAT(result.output, HasText(message));
    }
}

} // namespace
