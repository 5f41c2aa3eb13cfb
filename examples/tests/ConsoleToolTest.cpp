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
    KQTest::RemoveDisplay();
    QProcess tool;
    tool.start(KQ_PATH_console_tool, arguments);
    EXPECT_TRUE(tool.waitForFinished());
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

TEST(ConsoleTool, RemembersAnArgumentForTheNextRun)
{
    EXPECT_THAT(RunTool().output, HasText("Introduce yourself"));
    EXPECT_THAT(RunTool({"USER=Zoë"}).output, HasText("Hello, Zoë."));
    EXPECT_THAT(RunTool().output, HasText("Hello, Zoë."));
}

TEST(ConsoleTool, StartsReportsAnErrorAndStopsWithoutADisplay)
{
    const Result_t result = RunTool();

    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errorOutput, "");
    EXPECT_THAT(result.output, HasText("ConsoleTool runs on KQCoreUtils 3.00"));
    EXPECT_THAT(result.output, HasText("Error: There is nothing to do."));
    const QString log = KQTest::ReadFile("ConsoleTool.htm");
    EXPECT_THAT(log, HasText("did tidy up on exit"));
    EXPECT_EQ(log.count("End of log."), 1);
}

} // namespace
