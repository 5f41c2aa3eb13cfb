/*
 * Checks the plain text display without a monitor around it: what it shows for a line, what it
 * copies to an output file, and what a save leaves on disk. Each test gets a fresh display from
 * the fixture and feeds it through ProcessInput. Results are read back from the shown text, the
 * files and the list of errors. Answers to a file dialog are set up before the call that opens it.
 */
#include "TraceMonTesting.h"

#include <KQHarnessTest.h>
#include <KQTraceMonDisplayPlainText.h>

#include <sys/resource.h>

#include <csignal>

using namespace KQTest;
using namespace std::string_literals;

namespace {

/// Makes every write fail that would take a file beyond @p bytes, as a full disk does.
class FileSizeLimit_c
{
public:
    explicit FileSizeLimit_c(rlim_t bytes)
    {
        // By default this signal ends the process; when it is ignored, the write fails with an
        // error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again.
        const rlimit limit = {bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit_c() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before;
};

class TraceDisplay : public HarnessTest_c
{
protected:
    KQTraceMonDisplayPlainText_c display;
};

} // namespace

TEST_F(TraceDisplay, ShowsEachLineAsItIsWithoutItsLineEnd)
{
    // Markup stays text, a line that is only a line end shows as one blank, and a byte that is not
    // UTF-8 becomes the replacement character.
    const std::pair<std::string, const char*> cases[] = {
        {"<b>bold</b> &amp; <br>\n", "<b>bold</b> &amp; <br>"},
        {"x\n", "x"},
        {"\n", " "},
        {"\r\n", " "},
        {"dos\r\n", "dos"},
        {"  no end", "  no end"},
        {"10 €\n", "10 €"},
        {"\xFF!\n", "\uFFFD!"},
    };
    QStringList expected;
    for (const auto& [line, shown] : cases) {
        EXPECT_TRUE(display.ProcessInput(line));
        expected += shown;
    }
    EXPECT_EQ(ShownText(display), expected.join('\n'));
    EXPECT_FALSE(display.findChild<QTextEdit*>()->document()->isUndoAvailable());
}

TEST_F(TraceDisplay, CopiesLinesUnchangedWhileCopyingIsOn)
{
    EXPECT_FALSE(display.SetWriteToFile(true));
    display.SetOutputFile("missing/out.txt");
    EXPECT_FALSE(display.SetWriteToFile(true));
    // The wish to copy stays on although the file could not be opened.
    EXPECT_TRUE(display.GetWriteToFile());

    display.SetOutputFile("out.txt");
    EXPECT_TRUE(display.SetWriteToFile(true));
    display.ProcessInput("10 €\r\n"s);
    display.SetWriteToFile(false);
    display.ProcessInput("skipped\n"s);
    display.SetWriteToFile(true);
    // Naming the same file again neither empties it nor ends the copying: "more" lands behind the
    // first line.
    display.SetOutputFile("out.txt");
    display.ProcessInput("more\n"s);
    EXPECT_EQ(ReadFile("out.txt"), "10 €\r\nmore\n");

    WriteFile("next.txt", "old");
    display.SetOutputFile("next.txt");
    // Goes to neither file: the new one is opened, and its old text dropped, only by the next
    // SetWriteToFile.
    display.ProcessInput("between\n"s);
    EXPECT_EQ(ReadFile("next.txt"), "old");
    display.SetWriteToFile(true);
    display.ProcessInput("new\n"s);
    display.UnsetOutputFile();
    display.ProcessInput("after\n"s);
    EXPECT_EQ(ReadFile("next.txt"), "new\n");
    EXPECT_EQ(ReadFile("out.txt"), "10 €\r\nmore\n");
}

TEST_F(TraceDisplay, ReportsAFailingCopyOnceAndGoesOnShowing)
{
    // This device can be opened, but every write to it fails for lack of space.
    display.SetOutputFile("/dev/full");
    ASSERT_TRUE(display.SetWriteToFile(true));
    EXPECT_FALSE(display.ProcessInput("one\n"s));
    EXPECT_FALSE(display.ProcessInput("two\n"s));

    EXPECT_EQ(ShownText(display), "one\ntwo");
    // Two lines failed to be copied, yet there is one error, and both lines are shown.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(LastError().name, "KQErrCmn_FileCannotWrite_c");
    EXPECT_THAT(LastError().userDetails, HasText("/dev/full"));
}

TEST_F(TraceDisplay, SavesWhatItShowsIntoThePickedFile)
{
    display.ProcessInput("10 €\n"s);
    display.ProcessInput("<b>\n"s);
    WhenModalShows([](QWidget&) {});
    EXPECT_FALSE(display.SaveToFile());

    // Longer than the new text, so any remainder of it would show up in the comparison.
    WriteFile("saved.txt", "a longer text that was there before");
    WhenAskedForFile("saved.txt");
    EXPECT_TRUE(display.SaveToFile());
    EXPECT_EQ(ReadFile("saved.txt"), "10 €\n<b>");
    EXPECT_TRUE(errors.empty());
}

TEST_F(TraceDisplay, AFailedSaveIsReportedAndLeavesTheOldFileWhole)
{
    WhenAskedForFile("/proc/saved.txt");
    EXPECT_FALSE(display.SaveToFile());
    EXPECT_EQ(LastError().userDetails, "Unable to open file for writing.");

    // Small enough to wait in the file's buffer, so that only the last flush fails.
    display.ProcessInput(std::string(9000, 'x'));
    WriteFile("saved.txt", "precious");
    errors.clear();
    {
        // The 9000 bytes do not fit below 8000, so the save has to fail. The block ends the limit
        // before the checks.
        const FileSizeLimit_c limit(8000);
        WhenAskedForFile("saved.txt");
        EXPECT_FALSE(display.SaveToFile());
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(LastError().name, "KQErrCmn_FileCannotWrite_c");
    EXPECT_EQ(ReadFile("saved.txt"), "precious");
    // No temporary file may stay behind next to the old one.
    EXPECT_EQ(QDir().entryList({"saved*"}), QStringList("saved.txt"));
}
